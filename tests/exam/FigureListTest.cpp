/*
 * Tests the figure list Combo1 of the exam window: how it fills from each question's FigArray file
 * as the shown question changes, what choosing an entry records and shows, and which windows a
 * click on Form1 brings forward. The subclass adds List() for Combo1 and Z() for a window's
 * stacking place.
 */
#include "references/ReferencesNames.h"
#include "tests/exam/ExamFixture.h"
#include "tools/bank/JpegEncoder.h"

namespace ardo::exam::testing {
namespace {

class FigureListTest : public ExamFixture {
  protected:
    ui::Control& List() { return C(form1::Combo1); }
    // Stacking place of a loaded window; the tests expect 0 for the frontmost, with the finish
    // dialog at 0 above the figure window at 1 and the exam window at 2.
    int Z(ui::WindowName window) { return desktop->ZOrder(Loaded(window)); }
};

// Question 1 lists two figures and question 4 one; question 2's FigArray file is removed and
// question 3's is rewritten with three fields whose middle one is empty, so each step meets a
// different file.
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
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_TRUE(List().items.empty());
    EXPECT_EQ(List().text, "");
    EXPECT_EQ(state->QuestionFigure[0], "chart-1");

    // Three fields: their entries stay, the text is "", the later slots keep their names.
    ASSERT_TRUE(Click(form1::Label21));
    // The empty second field gets no entry, yet the third keeps its own number, Fig.3.
    EXPECT_EQ(List().items, (std::vector<std::string>{"Fig.1", "Fig.3"}));
    EXPECT_EQ(List().text, "");
    EXPECT_EQ(state->QuestionFigure[0], "map");
    EXPECT_EQ(state->QuestionFigure[1], "");
    EXPECT_EQ(state->QuestionFigure[2], "tail");
    EXPECT_EQ(state->LoopIndex, 3);

    // The next full list fills normally again, also when reached through the question list.
    ASSERT_TRUE(Click(form1::Text7, 3));
    EXPECT_EQ(List().items, std::vector<std::string>{"Fig.1"});
    EXPECT_EQ(List().text, "Graphic Figures");
    EXPECT_EQ(state->QuestionFigure[0], "wind");
    EXPECT_EQ(state->QuestionFigure[1], "");
    EXPECT_EQ(state->QuestionFigure[2], "");
}

// Choosing entry 1 stores the index as text in FigureChoice, sets FigureSource to 1 and shows the
// figure window; choosing -1, no entry, keeps both values and brings no message.
TEST_F(FigureListTest, choosingAnEntry_recordsItsPositionAndSourceAndShowsIt) {
    Draw("1").figures = {"chart-1", "chart-2"};
    bank.figures.push_back({"chart-2", bank::MakeFigureJpeg("chart-2", 20, 10)});
    Open();
    Start();
    state->FigureSource = 0;
    ASSERT_TRUE(desktop->Choose(Form1(), List(), 1));
    EXPECT_EQ(state->FigureChoice, "1");
    EXPECT_EQ(state->FigureSource, 1);
    ASSERT_TRUE(Visible(ui::windows::kFigureWindow));
    const ui::Window& figure = *desktop->FindLoaded(ui::windows::kFigureWindow);
    EXPECT_EQ(figure(references::form4::Image1).width, 300);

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
    desktop->Show(ui::windows::kFigureWindow);
    desktop->Show(ui::windows::kFinishDialog);
    desktop->Show(ui::windows::kExamWindow);
    const std::string before = state->UserAnswer[0] + std::to_string(state->CurrentQuestion);

    // Checks the finish dialog in front, then the figure window, then the exam window, and brings
    // the exam window back to the front so every click starts from the same stacking.
    auto expectRaised = [&](const auto& what) {
        EXPECT_EQ(Z(ui::windows::kFinishDialog), 0) << what;
        EXPECT_EQ(Z(ui::windows::kFigureWindow), 1) << what;
        EXPECT_EQ(Z(ui::windows::kExamWindow), 2) << what;
        desktop->BringToFront(ui::windows::kExamWindow);
    };
    // A null control is a click on the window itself, outside any control.
    ASSERT_TRUE(desktop->Click(Form1(), nullptr));
    expectRaised("Form1");
    std::vector<ui::ControlName> only{
        form1::Label1,       form1::Text1,        form1::Text4,        form1::Text5,
        form1::Text6,        form1::Text2,        form1::Label3,       form1::Label4,
        form1::Label7,       form1::Label8,       form1::Label10,      form1::Label2,
        form1::Label5,       form1::Label6,       form1::Label9,       form1::Label11,
        form1::Label12,      form1::Label13,      form1::Label14,      form1::Label15,
        form1::ProgressBar1, form1::RichTextBox1, form1::RichTextBox2, form1::RichTextBox3,
        form1::RichTextBox4, form1::RichTextBox5};
    only.insert(only.end(), form1::kCornerPictures.begin(), form1::kCornerPictures.end());
    for (const auto& name : only) {
        ASSERT_TRUE(Click(name)) << name;
        expectRaised(name);
    }
    // Typing into the list is its change event, which raises the windows too.
    ASSERT_TRUE(desktop->Type(Form1(), List(), "typed"));
    expectRaised("Combo1 change");
    // Neither the answer of question 1 nor the current question changed.
    EXPECT_EQ(state->UserAnswer[0] + std::to_string(state->CurrentQuestion), before);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Visible(ui::windows::kFinishDialog));

    // The handlers of the test raise them first as well.
    for (ui::ControlName name :
         {form1::Command1, form1::Label21, form1::Label20, form1::Label22, form1::Label16}) {
        ASSERT_TRUE(Click(name)) << name;
        expectRaised(name);
    }
    ASSERT_TRUE(Click(form1::Text7, 1));
    expectRaised("Text7(1)");
    ASSERT_TRUE(desktop->Choose(Form1(), List(), -1));
    expectRaised("Combo1 click");
}

// With neither window shown the same kinds of click, Start included, load no figure window, show
// no finish dialog and leave Form1 frontmost.
TEST_F(FigureListTest, clicksWithNeitherWindowOpenShowNothing) {
    Draw("1");
    Open();
    ASSERT_TRUE(desktop->Click(Form1(), nullptr));
    ASSERT_TRUE(Click(form1::RichTextBox1));
    ASSERT_TRUE(Click(form1::Label16));
    EXPECT_FALSE(desktop->IsLoaded(ui::windows::kFigureWindow));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_EQ(desktop->ZOrder(Form1()), 0);
}

}  // namespace
}  // namespace ardo::exam::testing
