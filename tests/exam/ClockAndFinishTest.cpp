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
    std::vector<const char*> LockedControls() {
        return {"Command1", "Command2", "Command3", "Command4", "Label20",
                "Label21",  "Label22",  "Label16",  "Label18"};
    }
};

TEST_F(ClockAndFinishTest, clock_countsDownWarnsOnceAndLocksWhenTimeIsUp) {
    OpenThirtyPoints();
    EXPECT_EQ(C("Label5").text, "60");
    Start();

    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(C("Label5").text, "59.9");
    EXPECT_EQ(state->ElapsedMinutes, 0.125);
    EXPECT_FLOAT_EQ(C("ProgressBar1").value, 0.125f * 100 / 30 / 2);  // 0.2083...
    EXPECT_EQ(state->TimeUp, 0);

    ASSERT_EQ(Ticks(438), 438);  // tick 439: 5.125 left, shown as 5.1
    EXPECT_EQ(C("Label5").text, "5.1");
    EXPECT_FALSE(Visible("Dialog4"));
    EXPECT_EQ(state->WarningShown, 0);
    ASSERT_EQ(Ticks(1), 1);  // tick 440: 5 left
    EXPECT_EQ(C("Label5").text, "5");
    EXPECT_TRUE(Visible("Dialog4"));
    EXPECT_EQ(state->WarningShown, 1);
    EXPECT_EQ(desktop->FindLoaded("Dialog4")->operator()("Label1").text,
              "You have 5 minutes of your allotted time left!");
    EXPECT_FLOAT_EQ(C("ProgressBar1").value, 55.0f * 100 / 30 / 2);  // 91.67

    // Once only, even though the remainder keeps rounding to 5.0 and less.
    ASSERT_TRUE(ClickIn("Dialog4", "Command1"));
    EXPECT_FALSE(Visible("Dialog4"));
    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(C("Label5").text, "4.9");
    EXPECT_FALSE(Visible("Dialog4"));
    desktop->Show("Dialog4");

    ASSERT_EQ(Ticks(38), 38);  // tick 479
    EXPECT_EQ(C("Label5").text, "0.1");
    EXPECT_FLOAT_EQ(C("ProgressBar1").value, 59.875f * 100 / 30 / 2);  // 99.79
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(Ticks(1), 1);  // tick 480
    EXPECT_EQ(platform.messages, std::vector<std::string>{kTimeEnded});
    EXPECT_EQ(state->TimeUp, 1);
    EXPECT_EQ(C("Label5").text, "0");
    EXPECT_FALSE(Visible("Dialog4"));
    EXPECT_FLOAT_EQ(C("ProgressBar1").value, 59.875f * 100 / 30 / 2);  // 99.79
    for (const char* name : LockedControls())
        EXPECT_FALSE(C(name).enabled) << name;
    for (int i = 0; i < 96; ++i)
        EXPECT_FALSE(C("Text7", i).enabled) << i;
    EXPECT_FALSE(Click("Command1"));
    EXPECT_FALSE(Click("Text7", 0));

    // The clock goes on, and so does the message.
    ASSERT_EQ(Ticks(1), 1);
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages.back(), kTimeEnded);
    EXPECT_EQ(state->ElapsedMinutes, 60.125);

    // Finish still works and goes straight to the results.
    for (const char* finish : {"Label17", "Label19", "Picture9"})
        EXPECT_TRUE(C(finish).enabled) << finish;
    ASSERT_TRUE(Click("Label17"));
    EXPECT_FALSE(C("Timer1").enabled);
    EXPECT_TRUE(Visible("Form2"));
    EXPECT_FALSE(Visible("Dialog1"));
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(Ticks(1), 0);
}

TEST_F(ClockAndFinishTest, clock_shortTestWarnsOnItsFirstTick) {
    Draw("2");
    Draw("0.5");  // 2.5 points add up to 2 (halves to even): 4 minutes
    Open();
    EXPECT_EQ(C("Label5").text, "4");
    Start();
    Ticks(1);
    EXPECT_EQ(C("Label5").text, "3.9");
    EXPECT_TRUE(Visible("Dialog4"));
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
                ticksDuringMessage += desktop->Tick(Form1(), C("Timer1")) ? 1 : 0;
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
    ASSERT_TRUE(Click("Label17"));
    ASSERT_TRUE(Visible("Dialog1"));
    ui::Window& dialog = *desktop->FindLoaded("Dialog1");
    EXPECT_EQ(dialog.caption, "Dialog Caption");
    EXPECT_EQ(dialog("Label1").text, "Are you sure?");
    EXPECT_EQ(dialog("Text1").text,
              "You Still have 12.5 minutes of your alotted time to go. To continue with the test, "
              "click 'Revert to Test', to proceed to the result, click 'Get Result'. ");

    ASSERT_TRUE(ClickIn("Dialog1", "CancelButton"));
    EXPECT_FALSE(Visible("Dialog1"));
    EXPECT_TRUE(C("Timer1").enabled);
    ASSERT_TRUE(Click("Command1"));
    EXPECT_EQ(state->UserAnswer[0], "a");

    // The dialog stays open beside the running test; Finish refreshes its figure.
    ASSERT_TRUE(Click("Label17"));
    Ticks(3);
    ASSERT_TRUE(Click("Label19"));
    EXPECT_EQ(dialog("Text1").text.substr(0, 25), "You Still have 12.1 minut");

    ASSERT_TRUE(ClickIn("Dialog1", "OKButton"));
    EXPECT_FALSE(C("Timer1").enabled);
    EXPECT_TRUE(Visible("Form2"));
    EXPECT_FALSE(Visible("Dialog1"));
    EXPECT_EQ(state->QuestionResult[0], state->CorrectSlot[0] == "a" ? "Correct" : "Wrong");
    EXPECT_TRUE(platform.messages.empty());

    // The test is over: Finish and "Get Result" do nothing, the rest says so.
    // (A second marking would recount MarksObtained.)
    state->MarksObtained = 99;
    ASSERT_TRUE(Click("Label17"));
    EXPECT_FALSE(Visible("Dialog1"));
    EXPECT_FALSE(Visible("Dialog2"));
    desktop->Dispatch(dialog("OKButton").onClick);
    EXPECT_EQ(state->MarksObtained, 99);
    EXPECT_FALSE(C("Timer1").enabled);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(Click("Label16"));
    ASSERT_TRUE(Click("Label21"));
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"The exam has already started ", kClickStart}));
}

TEST_F(ClockAndFinishTest, finish_afterTimeUpWithATagStillAsksToClearTags) {
    Draw("1");
    Open();
    Start();
    ASSERT_TRUE(Click("Label22"));
    Ticks(16);
    ASSERT_EQ(state->TimeUp, 1);
    ASSERT_TRUE(Click("Label17"));
    EXPECT_TRUE(Visible("Dialog2"));
    EXPECT_FALSE(desktop->IsLoaded("Form2"));
    ASSERT_TRUE(ClickIn("Dialog2", "OKButton"));
    ASSERT_TRUE(Click("Label17"));
    EXPECT_TRUE(Visible("Form2"));
    EXPECT_FALSE(Visible("Dialog1"));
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
    EXPECT_EQ(C("Label5").text, "58");  // as after 16 ticks without the box
    EXPECT_FLOAT_EQ(C("ProgressBar1").value, 2.0f * 100 / 30 / 2);

    ASSERT_EQ(Ticks(450), 450);  // tick 466: 1.75 minutes left
    EXPECT_EQ(C("Label5").text, "1.8");
    platform.messages.clear();
    boxesToHold = 1;
    Start();
    EXPECT_EQ(platform.messages, (std::vector<std::string>{kAlreadyStartedMessage, kTimeEnded}));
    EXPECT_EQ(state->TimeUp, 1);
    EXPECT_EQ(state->ElapsedMinutes, 60.25);  // ticks 467 to 482, the time up at 480
}

}  // namespace
}  // namespace ardo::exam::testing
