#include "tests/exam/ExamFixture.h"

namespace ardo::exam::testing {
namespace {

class FigureListTest : public ExamFixture {
  protected:
    ui::Control& List() { return C("Combo1"); }
    int Z(const std::string& window) { return desktop->ZOrder(*desktop->FindLoaded(window)); }
};

TEST_F(FigureListTest, fillFigureList_followsTheQuestionOnScreen) {
    Draw("1").figures = {"chart-1", "chart-2"};
    Draw("1");
    Draw("1");
    Draw("1").figures = {"wind"};
    bank.rawEdits.push_back({"Refs/LawRef/Q2/FigArray.txt", std::nullopt});
    bank.rawEdits.push_back({"Refs/LawRef/Q3/FigArray.txt", "\"map\",\"\",\"tail\"\r\n"});
    Open();
    Start();
    EXPECT_EQ(List().items, (std::vector<std::string>{"Fig.1", "Fig.2"}));
    EXPECT_EQ(List().text, "Graphic Figures");
    EXPECT_EQ(state->QuestionFigure[0], "chart-1");
    EXPECT_EQ(state->QuestionFigure[1], "chart-2");
    EXPECT_EQ(state->QuestionFigure[2], "");
    EXPECT_EQ(state->LoopIndex, 11);

    // No FigArray.txt: an empty list without its caption; the slots keep their names.
    ASSERT_TRUE(Click("Label21"));
    EXPECT_TRUE(List().items.empty());
    EXPECT_EQ(List().text, "");
    EXPECT_EQ(state->QuestionFigure[0], "chart-1");

    // Three fields: their entries stay, the text is "", the later slots keep their names.
    ASSERT_TRUE(Click("Label21"));
    EXPECT_EQ(List().items, (std::vector<std::string>{"Fig.1", "Fig.3"}));
    EXPECT_EQ(List().text, "");
    EXPECT_EQ(state->QuestionFigure[0], "map");
    EXPECT_EQ(state->QuestionFigure[1], "");
    EXPECT_EQ(state->QuestionFigure[2], "tail");
    EXPECT_EQ(state->LoopIndex, 3);

    // The next full list fills normally again, also when reached through the question list.
    ASSERT_TRUE(Click("Text7", 3));
    EXPECT_EQ(List().items, std::vector<std::string>{"Fig.1"});
    EXPECT_EQ(List().text, "Graphic Figures");
    EXPECT_EQ(state->QuestionFigure[0], "wind");
    EXPECT_EQ(state->QuestionFigure[1], "");
    EXPECT_EQ(state->QuestionFigure[2], "");
}

TEST_F(FigureListTest, choosingAnEntry_recordsItsPositionAndSource) {
    Draw("1").figures = {"chart-1", "chart-2"};
    Open();
    Start();
    state->FigureSource = 0;
    ASSERT_TRUE(desktop->Choose(Form1(), List(), 1));
    EXPECT_EQ(state->FigureChoice, "1");
    EXPECT_EQ(state->FigureSource, 1);

    state->FigureChoice = "x";
    state->FigureSource = 0;
    ASSERT_TRUE(desktop->Choose(Form1(), List(), -1));
    EXPECT_EQ(state->FigureChoice, "x");
    EXPECT_EQ(state->FigureSource, 0);
    EXPECT_TRUE(platform.messages.empty());
}

// Every click on the exam window raises the figure window, then the finish dialog above it;
// the decoration, labels, texts and the figure list's text change do nothing else.
TEST_F(FigureListTest, clicksOnTheExamWindowRaiseFigureWindowThenFinishDialog) {
    Draw("1");
    Draw("1");
    Open();
    Start();
    desktop->Show("Form4");
    desktop->Show("Dialog1");
    desktop->Show("Form1");
    const std::string before = state->UserAnswer[0] + std::to_string(state->CurrentQuestion);

    auto expectRaised = [&](const std::string& what) {
        EXPECT_EQ(Z("Dialog1"), 0) << what;
        EXPECT_EQ(Z("Form4"), 1) << what;
        EXPECT_EQ(Z("Form1"), 2) << what;
        desktop->BringToFront("Form1");
    };
    ASSERT_TRUE(desktop->Click(Form1(), nullptr));
    expectRaised("Form1");
    std::vector<std::string> only{"Label1",       "Text1",        "Text4",        "Text5",
                                  "Text6",        "Text2",        "Label3",       "Label4",
                                  "Label7",       "Label8",       "Label10",      "Label2",
                                  "Label5",       "Label6",       "Label9",       "Label11",
                                  "Label12",      "Label13",      "Label14",      "Label15",
                                  "ProgressBar1", "RichTextBox1", "RichTextBox2", "RichTextBox3",
                                  "RichTextBox4", "RichTextBox5"};
    for (int i = 1; i <= 8; ++i)
        only.push_back("Picture" + std::to_string(i));
    for (const auto& name : only) {
        ASSERT_TRUE(Click(name)) << name;
        expectRaised(name);
    }
    ASSERT_TRUE(desktop->Type(Form1(), List(), "typed"));
    expectRaised("Combo1 change");
    EXPECT_EQ(state->UserAnswer[0] + std::to_string(state->CurrentQuestion), before);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Visible("Dialog1"));

    // The handlers of the test raise them first as well.
    for (const char* name : {"Command1", "Label21", "Label20", "Label22", "Label16"}) {
        ASSERT_TRUE(Click(name)) << name;
        expectRaised(name);
    }
    ASSERT_TRUE(Click("Text7", 1));
    expectRaised("Text7(1)");
    ASSERT_TRUE(desktop->Choose(Form1(), List(), -1));
    expectRaised("Combo1 click");
}

TEST_F(FigureListTest, clicksWithNeitherWindowOpenShowNothing) {
    Draw("1");
    Open();
    ASSERT_TRUE(desktop->Click(Form1(), nullptr));
    ASSERT_TRUE(Click("RichTextBox1"));
    ASSERT_TRUE(Click("Label16"));
    EXPECT_FALSE(desktop->IsLoaded("Form4"));
    EXPECT_FALSE(Visible("Dialog1"));
    EXPECT_EQ(desktop->ZOrder(Form1()), 0);
}

}  // namespace
}  // namespace ardo::exam::testing
