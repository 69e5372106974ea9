/*
 * Checks how the exam window shows, records, withdraws, tags and moves between answers, driven
 * through the fixture. Each test draws its questions with Draw, loads them with Open and begins
 * with Start, then clicks controls and reads them back through C and the shared state. State
 * fields set between Open and Start, such as CorrectSlot or AnswerTextC, are what Start then
 * shows. SlotTexts and SlotColours fold the four answer boxes into one value each, so a single
 * comparison checks every slot.
 */
#include <array>

#include "tests/exam/ExamFixture.h"

namespace ardo::exam::testing {
namespace {

using ui::Color;

// Green marks an answered question's box and the chosen slot, cyan the box of the question on
// screen, and the red fore colour a tagged box.
const Color kGreen = Color::Rgb(0, 255, 0);
const Color kCyan = Color::Rgb(0, 255, 255);
const Color kTagRed = Color::Rgb(192, 0, 0);

class AnsweringTest : public ExamFixture {
  protected:
    // Texts of the answer boxes in slot order a to d; an unused slot reads as an empty string.
    std::array<std::string, 4> SlotTexts() {
        return {C(form1::RichTextBox2).text, C(form1::RichTextBox3).text,
                C(form1::RichTextBox4).text, C(form1::RichTextBox5).text};
    }
    // Fore and back colour of the four answer boxes: 'c' chosen (blue on green), 'p' plain.
    std::string SlotColours() {
        std::string marks;
        for (ui::ControlName name :
             {form1::RichTextBox2, form1::RichTextBox3, form1::RichTextBox4, form1::RichTextBox5}) {
            const auto& box = C(name);
            if (box.fore == Color::Rgb(0, 0, 255) && box.back == kGreen) {
                marks += 'c';
            } else if (box.fore == Color::ButtonText() && box.back == ui::kWhite) {
                marks += 'p';
            } else {
                // Any other pair of colours gives '?', so an unexpected colour fails the string
                // comparison instead of passing as plain or chosen.
                marks += '?';
            }
        }
        return marks;
    }
};

// The correct answer (file letter K) changes places with the answer at its slot S.
TEST_F(AnsweringTest, showQuestion_exchangesCorrectAnswerIntoItsSlot) {
    // k is the correct answer's letter in the file and s the slot it must appear in.
    struct Case {
        const char* k;
        const char* s;
        std::array<const char*, 4> shown;  // which answer each slot a..d shows
    };
    // For K=b, S=d, answers b and d swap, so slots a..d show a, d, c, b. For K=c, S=a they show c,
    // b, a, d. Where K equals S, nothing moves.
    const std::vector<Case> cases{
        {"b", "d", {"a", "d", "c", "b"}}, {"d", "b", {"a", "d", "c", "b"}},
        {"a", "a", {"a", "b", "c", "d"}}, {"c", "a", {"c", "b", "a", "d"}},
        {"d", "d", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("K=") + c.k + " S=" + c.s);
        // Clears the bank so that each case loads only the question it draws.
        bank = {};
        Draw("1", c.k);
        Open();
        // Set after Open and before Start, so the exchange made when the question is shown uses
        // this slot.
        state->CorrectSlot[0] = c.s;
        Start();
        std::array<std::string, 4> expected;
        for (size_t i = 0; i < 4; ++i)
            expected[i] = std::string("Answer ") + c.shown[i] + " of Law 1";
        EXPECT_EQ(SlotTexts(), expected);
        EXPECT_EQ(C(form1::RichTextBox1).text, "Law question 1");
    }
}

TEST_F(AnsweringTest, showQuestion_threeAnswerLayoutAndItsRestore) {
    // The first question has three answers and the second four, so moving between them switches
    // layouts both ways.
    Draw("1", "a", 3);
    Draw("1", "b", 4);
    Open();
    state->CorrectSlot[0] = "c";
    Start();
    struct Geometry {
        ui::ControlName name;
        int top, height;
        bool visible;
    };
    auto check = [&](const std::vector<Geometry>& expected) {
        for (const auto& g : expected) {
            SCOPED_TRACE(g.name);
            EXPECT_EQ(C(g.name).top, g.top);
            EXPECT_EQ(C(g.name).height, g.height);
            EXPECT_EQ(C(g.name).visible, g.visible);
        }
    };
    // With three answers, boxes a to c grow taller and slot d is hidden. With four answers, every
    // box is 975 high and they are placed 960 apart from 3600.
    const std::vector<Geometry> three{
        {form1::RichTextBox2, 3600, 1335, true}, {form1::RichTextBox3, 4900, 1300, true},
        {form1::RichTextBox4, 6200, 1300, true}, {form1::RichTextBox5, 6480, 975, false},
        {form1::Command1, 3600, 1300, true},     {form1::Command2, 4900, 1300, true},
        {form1::Command3, 6200, 1300, true},     {form1::Command4, 6480, 975, false},
    };
    const std::vector<Geometry> four{
        {form1::RichTextBox2, 3600, 975, true}, {form1::RichTextBox3, 4560, 975, true},
        {form1::RichTextBox4, 5520, 975, true}, {form1::RichTextBox5, 6480, 975, true},
        {form1::Command1, 3600, 975, true},     {form1::Command2, 4560, 975, true},
        {form1::Command3, 5520, 975, true},     {form1::Command4, 6480, 975, true},
    };
    check(three);
    // Correct answer a is placed in slot c, so a and c swap, and the empty fourth slot stays
    // blank.
    EXPECT_EQ(SlotTexts(), (std::array<std::string, 4>{"Answer c of Law 1", "Answer b of Law 1",
                                                       "Answer a of Law 1", ""}));
    EXPECT_TRUE(C(form1::Command3).enabled);
    // Label21 moves to the next question and Label20 back to the previous one, so each layout is
    // checked after a move.
    ASSERT_TRUE(Click(form1::Label21));
    check(four);
    ASSERT_TRUE(Click(form1::Label20));
    check(three);
}

// "c)" can be chosen only while slot c shows an answer, whatever the layout.
TEST_F(AnsweringTest, answerButtonC_enabledOnlyWhileSlotCShowsText) {
    Draw("1", "a", 3);
    Draw("1", "a", 4);
    Draw("1", "a", 4);
    Open();
    for (int i = 0; i < 3; ++i)
        state->CorrectSlot[i] = "a";
    // The load has checked the texts; a question whose answer c is lost afterwards must not
    // offer an empty slot.
    state->AnswerTextC[2] = "";
    Start();
    EXPECT_TRUE(C(form1::Command3).enabled);  // three answers: c is the last one shown
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_TRUE(C(form1::Command3).enabled);
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_EQ(C(form1::RichTextBox4).text, "");
    EXPECT_FALSE(C(form1::Command3).enabled);
    // A click on the disabled button is refused, and no answer is recorded for the third question.
    EXPECT_FALSE(Click(form1::Command3));
    EXPECT_EQ(state->UserAnswer[2], "");
    ASSERT_TRUE(Click(form1::Label20));
    EXPECT_TRUE(C(form1::Command3).enabled);
    // Back on the second question, slot c has text again and the answer is recorded at index 1.
    ASSERT_TRUE(Click(form1::Command3));
    EXPECT_EQ(state->UserAnswer[1], "c");
}

TEST_F(AnsweringTest, answer_recordsWithdrawsAndRecordsAgain) {
    Draw("1");
    Draw("1");
    Open();
    Start();
    ASSERT_TRUE(Click(form1::Command2));
    EXPECT_EQ(state->UserAnswer[0], "b");
    // Answering turns the question's number box green; SlotColours "pcpp" marks slot b as chosen.
    EXPECT_EQ(C(form1::Text7, 0).back, kGreen);
    EXPECT_EQ(SlotColours(), "pcpp");

    // Any button of an answered question only withdraws the answer.
    ASSERT_TRUE(Click(form1::Command3));
    EXPECT_EQ(state->UserAnswer[0], "");
    EXPECT_EQ(C(form1::Text7, 0).back, Color::Window());
    EXPECT_EQ(SlotColours(), "pppp");
    ASSERT_TRUE(Click(form1::Command3));
    EXPECT_EQ(state->UserAnswer[0], "c");
    EXPECT_EQ(SlotColours(), "ppcp");

    // Coming back to it shows the chosen slot again; the answered box stays green.
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_EQ(C(form1::Text7, 0).back, kGreen);
    EXPECT_EQ(C(form1::Text7, 1).back, kCyan);
    EXPECT_EQ(SlotColours(), "pppp");
    // Clicking the first number box returns to that question and shows its chosen slot c again.
    // The box left behind goes back to the window colour.
    ASSERT_TRUE(Click(form1::Text7, 0));
    EXPECT_EQ(SlotColours(), "ppcp");
    EXPECT_EQ(C(form1::Text7, 1).back, Color::Window());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AnsweringTest, tag_marksAndAnsweringRemovesItButWithdrawingDoesNot) {
    for (int i = 0; i < 5; ++i)
        Draw("1");
    Open();
    Start();
    ASSERT_TRUE(Click(form1::Text7, 4));
    // Label22 tags the question on screen: a star before its number, red bold text, and mark 9.
    ASSERT_TRUE(Click(form1::Label22));
    auto& box = C(form1::Text7, 4);
    EXPECT_EQ(box.text, "*5");
    EXPECT_EQ(box.fore, kTagRed);
    EXPECT_TRUE(box.bold);
    EXPECT_EQ(box.back, kCyan);
    EXPECT_EQ(state->QuestionMark[4], 9);

    // Answering a tagged question clears the tag, and its mark drops to 8.
    ASSERT_TRUE(Click(form1::Command1));
    EXPECT_EQ(box.text, "5");
    EXPECT_EQ(box.fore, ui::kBlack);
    EXPECT_FALSE(box.bold);
    EXPECT_EQ(box.back, kGreen);
    EXPECT_EQ(state->QuestionMark[4], 8);

    // Label22 toggles. Tagging an answered question and then withdrawing its answer leaves the tag
    // in place, and a second Label22 clears it.
    ASSERT_TRUE(Click(form1::Label22));
    ASSERT_TRUE(Click(form1::Command1));  // withdraws
    EXPECT_EQ(state->UserAnswer[4], "");
    EXPECT_EQ(box.text, "*5");
    EXPECT_EQ(state->QuestionMark[4], 9);
    ASSERT_TRUE(Click(form1::Label22));  // clears
    EXPECT_EQ(box.text, "5");
    EXPECT_FALSE(box.bold);
    EXPECT_EQ(state->QuestionMark[4], 8);
}

TEST_F(AnsweringTest, navigation_stopsAtBothEndsWithoutTouchingColours) {
    Draw("1");
    Draw("1");
    Draw("1");
    Open();
    Start();
    // Going back from the first question keeps it at 0.
    ASSERT_TRUE(Click(form1::Label20));
    EXPECT_EQ(state->CurrentQuestion, 0);
    EXPECT_EQ(C(form1::Text7, 0).back, kCyan);

    ASSERT_TRUE(Click(form1::Label21));
    ASSERT_TRUE(Click(form1::Command1));
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_EQ(state->CurrentQuestion, 2);
    EXPECT_EQ(C(form1::Text7, 0).back, Color::Window());
    EXPECT_EQ(C(form1::Text7, 1).back, kGreen);
    EXPECT_EQ(C(form1::Text7, 2).back, kCyan);
    // Label4 shows the question number counted from one.
    EXPECT_EQ(C(form1::Label4).text, "3");

    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_EQ(state->CurrentQuestion, 2);
    EXPECT_EQ(C(form1::Text7, 2).back, kCyan);
    EXPECT_EQ(C(form1::Label4).text, "3");

    // The box of the question on screen shows it again and stays cyan.
    ASSERT_TRUE(Click(form1::Text7, 2));
    EXPECT_EQ(state->CurrentQuestion, 2);
    EXPECT_EQ(C(form1::Text7, 2).back, kCyan);
    // Boxes of questions not drawn cannot be clicked.
    EXPECT_FALSE(Click(form1::Text7, 3));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AnsweringTest, cancelAllTags_untagsEveryQuestionThenFinishProceeds) {
    for (int i = 0; i < 4; ++i)
        Draw("1");
    Open();
    Start();
    for (int i : {0, 2, 3}) {
        ASSERT_TRUE(Click(form1::Text7, i));
        ASSERT_TRUE(Click(form1::Label22));
    }
    // With tags present, Finish opens the tags dialog instead of the finish dialog.
    ASSERT_TRUE(Click(form1::Label17));
    ASSERT_TRUE(Visible(ui::windows::kTagsDialog));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_EQ(Loaded(ui::windows::kTagsDialog)(exam::confirmation::Text1).text,
              "There is one or more 'tagged' questions still in the list. To continue with the "
              "test, click 'Revert to Test'. To remove all tags, click 'Cancel all Tags'.");

    // "Revert to test" keeps the tags; Finish opens the tags dialog again.
    ASSERT_TRUE(ClickIn(ui::windows::kTagsDialog, exam::confirmation::CancelButton));
    EXPECT_FALSE(Visible(ui::windows::kTagsDialog));
    EXPECT_EQ(state->QuestionMark[2], 9);
    ASSERT_TRUE(Click(form1::Picture9));
    // OKButton cancels every tag: each mark returns to 8 and each box to its plain number, while
    // the last box clicked stays cyan and the clock keeps running.
    ASSERT_TRUE(ClickIn(ui::windows::kTagsDialog, exam::confirmation::OKButton));
    EXPECT_FALSE(Visible(ui::windows::kTagsDialog));
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(state->QuestionMark[i], 8) << i;
        EXPECT_EQ(C(form1::Text7, i).text, std::to_string(i + 1)) << i;
        EXPECT_EQ(C(form1::Text7, i).fore, ui::kBlack) << i;
        EXPECT_FALSE(C(form1::Text7, i).bold) << i;
    }
    EXPECT_EQ(C(form1::Text7, 3).back, kCyan);
    EXPECT_TRUE(C(form1::Timer1).enabled);

    // With no tags left, Finish opens the finish dialog.
    ASSERT_TRUE(Click(form1::Label19));
    EXPECT_TRUE(Visible(ui::windows::kFinishDialog));
    EXPECT_FALSE(Visible(ui::windows::kTagsDialog));
}

// The tag check covers all 76 marks, whatever the length of the test.
TEST_F(AnsweringTest, finish_seesATagBeyondTheTest) {
    Draw("1");
    Open();
    Start();
    // Index 75 is the last of the 76 marks, far beyond the single drawn question, yet Finish still
    // finds the tag.
    state->QuestionMark[75] = 9;
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_TRUE(Visible(ui::windows::kTagsDialog));
}

}  // namespace
}  // namespace ardo::exam::testing
