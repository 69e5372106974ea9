/*
 * Drives the exam window Form1 through ExamFixture: what loading sets up, which drawn tests the
 * load refuses, where correct answers are placed, and how the window acts before and after Start.
 * Each test draws questions into the bank first and then calls Prepare or Open, because both write
 * that bank and build a fresh state and desktop from it. A click returns false only when refused,
 * and every message box text lands in platform.messages.
 */
#include <map>

#include "data/Errors.h"
#include "selection/SelectionNames.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace ardo::exam::testing {
namespace {

using ui::Color;

// The reply to every action before Start; the eight clicks in beforeStart_everyActionAsksForStart
// give eight copies of it.
constexpr const char* kClickStart = "Please click 'Start' to proceed.";

class ExamWindowTest : public ExamFixture {};

// Points 2, 3 and 5 give TotalPoints 10, shown as 20 in Label5; the second question has three
// answers and correct letter b, which QuestionText[1] and CorrectLetter[1] check.
TEST_F(ExamWindowTest, load_setsTutorialPointsListAndFlashing) {
    Draw("2");
    Draw("3", "b", 3);
    Draw("5");
    Prepare();
    // Set after Prepare but before Show, so it is the load itself that clears entry 500 while
    // entry 501 keeps its value.
    state->LinkLevel[500] = "High";
    state->LinkLevel[501] = "Low";
    desktop->Show(ui::windows::kExamWindow);

    EXPECT_EQ(Texts({form1::Text1, form1::Text4, form1::Text5, form1::Text6, form1::Text3}),
              (std::vector<std::string>{
                  "Answer by clicking the button on the right of the answer.",
                  "Step through the questions by clicking the 'Next' and 'Previous' Question "
                  "buttons. Go directly to a question by clicking the question number on the "
                  "left.",
                  "Graphic figs can be found in the drop-down list below this tutorial.",
                  "The 'Tag/Clear' button marks/un-marks a question for later recall.",
                  "Start the test by clicking the flashing green start button. "}));
    EXPECT_EQ(Form1().caption, "Form1");
    EXPECT_EQ(state->TotalPoints, 10);
    EXPECT_EQ(C(form1::Label5).text, "20");
    EXPECT_EQ(state->TestStarted, 0);
    EXPECT_EQ(state->CurrentQuestion, 0);
    EXPECT_EQ(state->QuestionText[1], "Law question 2");
    EXPECT_EQ(state->CorrectLetter[1], "b");
    EXPECT_EQ(state->LinkLevel[500], "");
    EXPECT_EQ(state->LinkLevel[501], "Low");

    // The boxes of the drawn questions can be clicked; the others are empty and cannot.
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(C(form1::Text7, i).enabled) << i;
        EXPECT_EQ(C(form1::Text7, i).text, std::to_string(i + 1));
    }
    for (int i : {3, 74, 75, 95}) {
        EXPECT_FALSE(C(form1::Text7, i).enabled) << i;
        EXPECT_EQ(C(form1::Text7, i).text, "") << i;
    }
    // These positions fit columns of 32 boxes, rows 240 apart from top 360 and columns 360 apart
    // from left 480: box 33 is column 1, row 1 (840, 600) and box 95 is column 2, row 31 (1200).
    EXPECT_EQ(C(form1::Text7, 33).left, 840);
    EXPECT_EQ(C(form1::Text7, 33).top, 360 + 240);
    EXPECT_EQ(C(form1::Text7, 95).left, 1200);
    EXPECT_EQ(C(form1::Text7, 95).top, 360 + 31 * 240);

    EXPECT_FALSE(C(form1::Timer1).enabled);
    EXPECT_TRUE(C(form1::Timer2).enabled);
    EXPECT_EQ(C(form1::Timer2).interval, 300);

    // Before Start the control alternates between the two greens every tick.
    std::vector<Color> flashes;
    // Each Timer2 tick swaps Label16 between the two greens, and Label18 always takes the same
    // colour.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(desktop->Tick(Form1(), C(form1::Timer2)));
        EXPECT_EQ(C(form1::Label18).back, C(form1::Label16).back);
        flashes.push_back(C(form1::Label16).back);
    }
    EXPECT_EQ(flashes, (std::vector<Color>{Color::Rgb(0, 255, 0), Color::Rgb(0, 192, 0),
                                           Color::Rgb(0, 255, 0)}));
    // After Start the ticks are still delivered, and after two of them both controls show the
    // darker green.
    Start();
    ASSERT_TRUE(desktop->Tick(Form1(), C(form1::Timer2)));
    ASSERT_TRUE(desktop->Tick(Form1(), C(form1::Timer2)));
    EXPECT_EQ(C(form1::Label16).back, Color::Rgb(0, 192, 0));
    EXPECT_EQ(C(form1::Label18).back, Color::Rgb(0, 192, 0));
}

// The selection dialog is registered here with only its list, item 1 selected, and loaded before
// Show, so the load copies Air Law 2 into Text2.
TEST_F(ExamWindowTest, load_takesTestNameFromSelectionDialog) {
    Draw("1");
    Prepare();
    desktop->RegisterWindow(ui::windows::kSelectionDialog, [](ui::Window& w) {
        auto& list = w.Add(ui::ControlKind::ListBox, selection::dialog::List1);
        list.items = {"Air Law 1", "Air Law 2"};
        list.selected = 1;
    });
    desktop->Load(ui::windows::kSelectionDialog);
    desktop->Show(ui::windows::kExamWindow);
    EXPECT_EQ(C(form1::Text2).text, "Air Law 2");
}

// Only the exact width 12000 maximises; 11985 and 19200 leave the window Normal at 12000 by 9000.
// The bank is reset so each Open prepares one question on a fresh desktop.
TEST_F(ExamWindowTest, load_maximisesOnlyOnAnEightHundredPixelWorkArea) {
    for (int width : {12000, 11985, 19200}) {
        SCOPED_TRACE(width);
        bank = {};
        Draw("1");
        platform.workAreaWidth = width;
        Open();
        EXPECT_EQ(state->ScreenWidth, width);
        if (width == 12000) {
            EXPECT_EQ(Form1().state, ui::WindowState::Maximised);
        } else {
            EXPECT_EQ(Form1().state, ui::WindowState::Normal);
            EXPECT_EQ(Form1().width, 12000);
            EXPECT_EQ(Form1().height, 9000);
        }
    }
}

// A drawn test the window cannot run is refused as a test that has not been prepared: the
// load throws (the start's trap shows its message) and the window does not stay loaded.
TEST_F(ExamWindowTest, load_refusesTestsTheWindowCannotRun) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool refused;
    };
    // The limits these cases pin: at most 75 questions, a positive points total, a non-empty text
    // for every question, and a lower-case correct letter a to d, with d only for four answers.
    const std::vector<Case> cases{
        {"75 questions", [this] { DrawMany(75, "1"); }, false},
        {"76 questions", [this] { DrawMany(76, "1"); }, true},
        {"points total 0",
         [this] {
             Draw("0");
             Draw("0");
         },
         true},
        {"points total -1",
         [this] {
             Draw("2");
             Draw("-3");
         },
         true},
        {"empty question text", [this] { Draw("1").text = ""; }, true},
        {"empty text after the first",
         [this] {
             Draw("1");
             Draw("1").text = "";
             Draw("1");
         },
         true},
        {"correct letter e", [this] { Draw("1", "e"); }, true},
        {"correct letter empty", [this] { Draw("1", ""); }, true},
        {"correct letter upper case", [this] { Draw("1", "B"); }, true},
        {"correct d, three answers", [this] { Draw("1", "d", 3); }, true},
        {"correct c, three answers", [this] { Draw("1", "c", 3); }, false},
        {"correct d, four answers", [this] { Draw("1", "d", 4); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset so each case prepares only its own draws.
        bank = {};
        c.draw();
        Prepare();
        if (c.refused) {
            EXPECT_THROW(desktop->Load(ui::windows::kExamWindow), Error);
            EXPECT_FALSE(desktop->IsLoaded(ui::windows::kExamWindow));
        } else {
            EXPECT_NO_THROW(desktop->Load(ui::windows::kExamWindow));
        }
    }
}

TEST_F(ExamWindowTest, load_missingQuestionFilePassesItsFileError) {
    Draw("1");
    // This edit with no content leaves an answer file missing, so the load fails with that file's
    // FileError and the window is not left loaded.
    bank.rawEdits.push_back({"QuestionSet/Law/Ansb/Answerb0.txt", std::nullopt});
    Prepare();
    EXPECT_THROW(desktop->Load(ui::windows::kExamWindow), FileError);
    EXPECT_FALSE(desktop->IsLoaded(ui::windows::kExamWindow));
}

TEST_F(ExamWindowTest, answerPositions_reseedPerQuestionAndNeverUseSlotDOfThreeAnswers) {
    Draw("1", "a", 4);
    Draw("1", "a", 3);
    Draw("1", "a", 4);
    // The scripted numbers match the expected slots in order: 0.999 gives d for four answers and c
    // for three, then 0.0 gives a.
    auto scripted = std::make_unique<ardo::testing::ScriptedRandom>();
    for (double r : {0.999, 0.999, 0.0})
        scripted->Push(r);
    // Taken before the move; the object lives on inside random, which Prepare hands to the
    // desktop, so its reseed count can be read after Open.
    ardo::testing::ScriptedRandom& numbers = *scripted;
    random = std::move(scripted);
    Open();
    EXPECT_EQ(state->CorrectSlot[0], "d");
    EXPECT_EQ(state->CorrectSlot[1], "c");
    EXPECT_EQ(state->CorrectSlot[2], "a");
    EXPECT_EQ(state->CorrectSlot[3], "");
    // Once before the loop, once per question, once more for a three-answer question.
    EXPECT_EQ(numbers.reseeds, 1 + 3 + 1);
}

// Reseeding once per question, many times within one clock tick, must still spread the
// correct answers over all four slots.
TEST_F(ExamWindowTest, answerPositions_spreadOverTheSlotsWithClockReseeding) {
    // Seventy-five questions, the most a load accepts; Prepare runs once and later runs unload and
    // reload the same test, so four loads give 300 placements.
    DrawMany(75, "1");
    random = std::make_unique<ui::MixedRandom>();
    std::map<std::string, int> counts;
    for (int run = 0; run < 4; ++run) {
        if (run == 0) {
            Prepare();
        } else {
            desktop->Unload(ui::windows::kExamWindow);
        }
        desktop->Load(ui::windows::kExamWindow);
        for (int i = 0; i < 75; ++i)
            ++counts[state->CorrectSlot[i]];
    }
    // All four letters must occur before their counts are checked.
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [slot, n] : counts) {
        // 300 draws: 75 expected per slot; 40 and 110 lie almost five standard deviations out.
        EXPECT_GT(n, 40) << slot;
        EXPECT_LT(n, 110) << slot;
    }
}

// Seven controls and box 1 of the question list each answer with kClickStart and Finish (Label17)
// with its own message; all clicks are handled, yet nothing in the test changes.
TEST_F(ExamWindowTest, beforeStart_everyActionAsksForStart) {
    Draw("1");
    Draw("1");
    Open();
    for (ui::ControlName name : {form1::Command1, form1::Command2, form1::Command3, form1::Command4,
                                 form1::Label20, form1::Label21, form1::Label22}) {
        ASSERT_TRUE(Click(name)) << name;
    }
    ASSERT_TRUE(Click(form1::Text7, 1));
    EXPECT_EQ(platform.messages, std::vector<std::string>(8, kClickStart));
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_EQ(platform.messages.back(),
              " Click Start and answer questions before clicking Finish.");
    EXPECT_EQ(state->UserAnswer[0], "");
    EXPECT_EQ(state->QuestionMark[0], 0);
    EXPECT_EQ(state->CurrentQuestion, 0);
    EXPECT_EQ(C(form1::RichTextBox1).text, "");
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
}

// Points 4 and 2 give 12 minutes. A tick of 7500 ms is 0.125 minutes, so after Label21 moves to
// question 2 and one tick, 12 - 0.125 = 11.875 shows as 11.9; Label18 only brings the
// already-started message.
TEST_F(ExamWindowTest, start_showsFirstQuestionStartsClockAndRefusesASecondStart) {
    Draw("4");
    Draw("2");
    bank.questions[0].figures = {"chart-1"};
    Open();
    Start();
    EXPECT_EQ(C(form1::RichTextBox1).text, "Law question 1");
    EXPECT_EQ(C(form1::Label4).text, "1");
    EXPECT_EQ(C(form1::Label5).text, "12");
    EXPECT_EQ(C(form1::Text7, 0).back, Color::Rgb(0, 255, 255));
    EXPECT_EQ(C(form1::Combo1).items, std::vector<std::string>{"Fig.1"});
    EXPECT_TRUE(C(form1::Timer1).enabled);
    EXPECT_EQ(C(form1::Timer1).interval, 7500);
    EXPECT_EQ(state->TestStarted, 1);
    EXPECT_TRUE(platform.messages.empty());

    ASSERT_TRUE(Click(form1::Label21));
    Ticks(1);
    ASSERT_TRUE(Click(form1::Label18));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"The exam has already started "});
    EXPECT_EQ(state->CurrentQuestion, 1);
    EXPECT_EQ(C(form1::Label4).text, "2");
    EXPECT_EQ(state->ElapsedMinutes, 0.125);
    EXPECT_EQ(C(form1::Label5).text, "11.9");
}

}  // namespace
}  // namespace ardo::exam::testing
