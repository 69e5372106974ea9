#include "exam/ExamWindow.h"
#include "tests/exam/ExamFixture.h"

namespace ardo::exam::testing {
namespace {

constexpr const char* kTimeEnded =
    "Your alotted time is ended, please press 'Finish' to see your result";
constexpr const char* kClickStart = "Please click 'Start' to proceed.";

class ClockAndFinishTest : public ExamFixture {
  protected:
    // A test of 15 two-point questions: 30 points, 60 minutes, 480 ticks.
    void OpenThirtyPoints() {
        DrawMany(15, "2");
        Open();
    }
    std::vector<ui::ControlName> LockedControls() {
        return {form1::Command1, form1::Command2, form1::Command3, form1::Command4, form1::Label20,
                form1::Label21,  form1::Label22,  form1::Label16,  form1::Label18};
    }
};

TEST_F(ClockAndFinishTest, clock_countsDownWarnsOnceAndLocksWhenTimeIsUp) {
    OpenThirtyPoints();
    EXPECT_EQ(C(form1::Label5).text, "60");
    Start();

    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(C(form1::Label5).text, "59.9");
    EXPECT_EQ(state->ElapsedMinutes, 0.125);
    EXPECT_FLOAT_EQ(C(form1::ProgressBar1).value, 0.125f * 100 / 30 / 2);  // 0.2083...
    EXPECT_EQ(state->TimeUp, 0);

    ASSERT_EQ(Ticks(438), 438);  // tick 439: 5.125 left, shown as 5.1
    EXPECT_EQ(C(form1::Label5).text, "5.1");
    EXPECT_FALSE(Visible(ui::windows::kWarningDialog));
    EXPECT_EQ(state->WarningShown, 0);
    ASSERT_EQ(Ticks(1), 1);  // tick 440: 5 left
    EXPECT_EQ(C(form1::Label5).text, "5");
    EXPECT_TRUE(Visible(ui::windows::kWarningDialog));
    EXPECT_EQ(state->WarningShown, 1);
    EXPECT_EQ(Loaded(ui::windows::kWarningDialog)(exam::dialog4::Label1).text,
              "You have 5 minutes of your allotted time left!");
    EXPECT_FLOAT_EQ(C(form1::ProgressBar1).value, 55.0f * 100 / 30 / 2);  // 91.67

    // Once only, even though the remainder keeps rounding to 5.0 and less.
    ASSERT_TRUE(ClickIn(ui::windows::kWarningDialog, exam::dialog4::Command1));
    EXPECT_FALSE(Visible(ui::windows::kWarningDialog));
    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(C(form1::Label5).text, "4.9");
    EXPECT_FALSE(Visible(ui::windows::kWarningDialog));
    desktop->Show(ui::windows::kWarningDialog);

    ASSERT_EQ(Ticks(38), 38);  // tick 479
    EXPECT_EQ(C(form1::Label5).text, "0.1");
    EXPECT_FLOAT_EQ(C(form1::ProgressBar1).value, 59.875f * 100 / 30 / 2);  // 99.79
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(Ticks(1), 1);  // tick 480
    EXPECT_EQ(platform.messages, std::vector<std::string>{kTimeEnded});
    EXPECT_EQ(state->TimeUp, 1);
    EXPECT_EQ(C(form1::Label5).text, "0");
    EXPECT_FALSE(Visible(ui::windows::kWarningDialog));
    EXPECT_FLOAT_EQ(C(form1::ProgressBar1).value, 59.875f * 100 / 30 / 2);  // 99.79
    for (ui::ControlName name : LockedControls())
        EXPECT_FALSE(C(name).enabled) << name;
    for (int i = 0; i < 96; ++i)
        EXPECT_FALSE(C(form1::Text7, i).enabled) << i;
    EXPECT_FALSE(Click(form1::Command1));
    EXPECT_FALSE(Click(form1::Text7, 0));

    // The clock goes on, and so does the message.
    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages.back(), kTimeEnded);
    EXPECT_EQ(state->ElapsedMinutes, 60.125);

    // Finish still works and goes straight to the results.
    for (ui::ControlName finish : {form1::Label17, form1::Label19, form1::Picture9})
        EXPECT_TRUE(C(finish).enabled) << finish;
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_FALSE(C(form1::Timer1).enabled);
    EXPECT_TRUE(Visible(ui::windows::kResultsWindow));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(Ticks(1), 0);
}

TEST_F(ClockAndFinishTest, clock_shortTestWarnsOnItsFirstTick) {
    Draw("2");
    Draw("0.5");  // 2.5 points add up to 2 (halves to even): 4 minutes
    Open();
    EXPECT_EQ(C(form1::Label5).text, "4");
    Start();
    Ticks(1);
    EXPECT_EQ(C(form1::Label5).text, "3.9");
    EXPECT_TRUE(Visible(ui::windows::kWarningDialog));
}

// A time-up message never stacks on an open one: the ticks that come while it is open are
// counted (the clock's handler is never re-entered: they run once it has returned) and say
// it once more when the box has closed.
TEST_F(ClockAndFinishTest, clock_timeUpMessageNeverStacks) {
    Draw("1");  // 2 minutes, 16 ticks
    Open();
    Start();
    int ticksDuringMessage = 0;
    int boxes = 0;
    int open = 0;
    platform.onMessage = [&] {
        EXPECT_EQ(++open, 1) << "a box on top of another";
        if (++boxes == 1) {
            for (int i = 0; i < 3; ++i)
                ticksDuringMessage += desktop->Tick(Form1(), C(form1::Timer1)) ? 1 : 0;
            EXPECT_EQ(state->ElapsedMinutes, 2.0);  // kept until the handler returns
        }
        --open;
    };
    ASSERT_EQ(Ticks(16), 16);
    EXPECT_EQ(platform.messages, (std::vector<std::string>{kTimeEnded, kTimeEnded}));
    EXPECT_EQ(ticksDuringMessage, 3);
    EXPECT_EQ(state->ElapsedMinutes, 2.375);
    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(platform.messages.size(), 3u);
}

TEST_F(ClockAndFinishTest, finish_withTimeLeftAsksThenRevertsOrGetsResult) {
    OpenThirtyPoints();
    Start();
    Ticks(380);  // 47.5 minutes used
    ASSERT_TRUE(Click(form1::Label17));
    ASSERT_TRUE(Visible(ui::windows::kFinishDialog));
    ui::Window& dialog = Loaded(ui::windows::kFinishDialog);
    EXPECT_EQ(dialog.caption, "Dialog Caption");
    EXPECT_EQ(dialog(form1::Label1).text, "Are you sure?");
    EXPECT_EQ(dialog(form1::Text1).text,
              "You Still have 12.5 minutes of your alotted time to go. To continue with the test, "
              "click 'Revert to Test', to proceed to the result, click 'Get Result'. ");

    ASSERT_TRUE(ClickIn(ui::windows::kFinishDialog, exam::confirmation::CancelButton));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_TRUE(C(form1::Timer1).enabled);
    ASSERT_TRUE(Click(form1::Command1));
    EXPECT_EQ(state->UserAnswer[0], "a");

    // The dialog stays open beside the running test; Finish refreshes its figure.
    ASSERT_TRUE(Click(form1::Label17));
    Ticks(3);
    ASSERT_TRUE(Click(form1::Label19));
    EXPECT_EQ(dialog(form1::Text1).text.substr(0, 25), "You Still have 12.1 minut");

    ASSERT_TRUE(ClickIn(ui::windows::kFinishDialog, exam::confirmation::OKButton));
    EXPECT_FALSE(C(form1::Timer1).enabled);
    EXPECT_TRUE(Visible(ui::windows::kResultsWindow));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_EQ(state->QuestionResult[0], state->CorrectSlot[0] == "a" ? "Correct" : "Wrong");
    EXPECT_TRUE(platform.messages.empty());

    // The test is over: Finish and "Get Result" do nothing, the rest says so.
    // (A second marking would recount MarksObtained.)
    state->MarksObtained = 99;
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
    EXPECT_FALSE(Visible(ui::windows::kTagsDialog));
    desktop->Dispatch(dialog(confirmation::OKButton).onClick);
    EXPECT_EQ(state->MarksObtained, 99);
    EXPECT_FALSE(C(form1::Timer1).enabled);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(Click(form1::Label16));
    ASSERT_TRUE(Click(form1::Label21));
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"The exam has already started ", kClickStart}));
}

TEST_F(ClockAndFinishTest, finish_afterTimeUpWithATagStillAsksToClearTags) {
    Draw("1");
    Open();
    Start();
    ASSERT_TRUE(Click(form1::Label22));
    Ticks(16);
    ASSERT_EQ(state->TimeUp, 1);
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_TRUE(Visible(ui::windows::kTagsDialog));
    EXPECT_FALSE(desktop->IsLoaded(ui::windows::kResultsWindow));
    ASSERT_TRUE(ClickIn(ui::windows::kTagsDialog, exam::confirmation::OKButton));
    ASSERT_TRUE(Click(form1::Label17));
    EXPECT_TRUE(Visible(ui::windows::kResultsWindow));
    EXPECT_FALSE(Visible(ui::windows::kFinishDialog));
}

// Time runs whatever box is open: 16 ticks while "The exam has already started " stays
// open cost exactly what 16 ticks cost without it. A time-up that falls while that box is
// open shows when it closes, never on top of it.
TEST_F(ClockAndFinishTest, clockKeepsCountingWhileAMessageBoxIsOpen) {
    OpenThirtyPoints();
    Start();
    int boxesToHold = 1;
    platform.onMessage = [&] {
        if (boxesToHold-- > 0) {
            ASSERT_EQ(Ticks(16), 16);
        }
    };
    Start();  // the second Start opens its box; 16 ticks come while it is open
    EXPECT_EQ(platform.messages, std::vector<std::string>{kAlreadyStartedMessage});
    EXPECT_EQ(state->ElapsedMinutes, 2);
    EXPECT_EQ(C(form1::Label5).text, "58");  // as after 16 ticks without the box
    EXPECT_FLOAT_EQ(C(form1::ProgressBar1).value, 2.0f * 100 / 30 / 2);

    ASSERT_EQ(Ticks(450), 450);  // tick 466: 1.75 minutes left
    EXPECT_EQ(C(form1::Label5).text, "1.8");
    platform.messages.clear();
    boxesToHold = 1;
    Start();
    EXPECT_EQ(platform.messages, (std::vector<std::string>{kAlreadyStartedMessage, kTimeEnded}));
    EXPECT_EQ(state->TimeUp, 1);
    EXPECT_EQ(state->ElapsedMinutes, 60.25);  // ticks 467 to 482, the time up at 480
}

}  // namespace
}  // namespace ardo::exam::testing
