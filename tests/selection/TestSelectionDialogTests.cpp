/*
 * Drives the selection dialog through a recording platform to check how a test start behaves at
 * its edges: a screen too wide for the background size, a start whose exam window fails to load, a
 * start after such a failure, and starts refused for a bad definition field or for lack of memory.
 * Each test writes its data with the DrawFixture helpers (AddTest, AddQuestions, Write) before
 * Start builds the run, so the dialog loads the written catalogue. Choices are made with Choose on
 * Combo1 and then List1, and confirmed by clicking OKButton. Queued ScriptedRandom values decide
 * which questions are drawn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <new>

#include "DrawFixture.h"
#include "data/Errors.h"
#include "selection/TestSelectionDialog.h"
#include "selection/Windows.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/Background.h"

namespace ardo::selection::testing {
namespace {

// Adds a scripted random source and a Run to DrawFixture. Start must run once per test before
// Dialog, because Dialog dereferences run_ and the loaded dialog without checking either.
class TestSelectionDialogTest : public DrawFixture {
  protected:
    void Start(RecordingPlatform& platform) {
        // The Run gets whichever platform the test passes, so a test can use its own
        // RecordingPlatform, such as one with a large screen, in place of the fixture's.
        run_ = std::make_unique<Run>(platform, random_, Folder());
        // The background and the program's windows are registered before anything is shown.
        // Loading a window that was never registered throws, as the desktop tests check.
        ui::RegisterBackground(run_->ctx);
        RegisterWindows(run_->ctx);
        run_->desktop.SetDataRoot(&run_->root);
        // Showing inside Dispatch puts any failure of the dialog's load under the desktop's trap.
        // The trap turns such a failure into a fatal report and ends the run, which the wideScreen
        // test checks does not happen.
        run_->desktop.Dispatch([this] { run_->desktop.Show(ui::windows::kSelectionDialog); });
    }
    ui::Window& Dialog() { return *run_->desktop.FindLoaded(ui::windows::kSelectionDialog); }

    // Declared before run_, so it is destroyed after the run that draws from it.
    ardo::testing::ScriptedRandom random_;
    std::unique_ptr<Run> run_;
};

TEST_F(TestSelectionDialogTest, wideScreen_clampsTheBackgroundSizeInsteadOfEnding) {
    AddTest("T", "20", "50", "30", "1");
    Write();
    // A screen larger than the 16-bit twips figures can hold (2667 x 2200 pixels).
    RecordingPlatform wide;
    // 40005 and 33000 twips both exceed 32767, the largest signed 16-bit value, so both background
    // sizes are clamped to it and nothing fatal is reported.
    wide.screenWidth = 40005;
    wide.screenHeight = 33000;
    Start(wide);

    EXPECT_TRUE(wide.fatal.empty());
    EXPECT_FALSE(wide.ended);
    EXPECT_EQ(run_->state->BackWidth, 32767);
    EXPECT_EQ(run_->state->BackHeight, 32767);
    // The background window itself takes the clamped width, not only the state.
    const ui::Window* back = run_->desktop.FindLoaded(ui::windows::kBackgroundWindow);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 32767);
    EXPECT_TRUE(run_->desktop.IsVisible(ui::windows::kSelectionDialog));
}

TEST_F(TestSelectionDialogTest, failedStart_putsTheHourglassBackAndKeepsTheChoices) {
    AddTest("T", "0", "0", "100", "4");
    AddQuestions("T", "S", 1, 30, "Low", "1");
    Write();
    Start(platform);
    // An exam window whose load fails, after noting the pointer the candidate saw.
    ui::MousePointer during = ui::MousePointer::Normal;
    // Declares the exam window that the start will load. Its load records the dialog's pointer at
    // that moment and then throws error 5.
    run_->desktop.RegisterWindow(ui::windows::kExamWindow, [&](ui::Window& w) {
        w.onLoad = [&] {
            during = run_->desktop.FindLoaded(ui::windows::kSelectionDialog)->pointer;
            throw Error(5, "Invalid procedure call", "test window");
        };
    });

    // One value is queued per draw. Once the queue is empty, ScriptedRandom returns 0.
    for (int k = 1; k <= 15; ++k)
        random_.Push((k + 0.5) / 29);  // picks 1 to 15
    ui::Window& dialog = Dialog();
    ASSERT_TRUE(run_->desktop.Choose(dialog, dialog(selection::dialog::Combo1), 0));
    ASSERT_TRUE(run_->desktop.Choose(dialog, dialog(selection::dialog::List1), 0));
    ASSERT_TRUE(run_->desktop.Click(dialog, &dialog(selection::dialog::OKButton)));

    // The hourglass is on while the exam window loads, and the normal pointer is back after the
    // failure. The candidate's chosen test stays selected in List1.
    EXPECT_EQ(during, ui::MousePointer::Hourglass);
    EXPECT_EQ(dialog.pointer, ui::MousePointer::Normal);
    // The failure reaches the candidate as the single not-prepared message, not as a fatal report.
    EXPECT_EQ(platform.messages, std::vector<std::string>{kNotPreparedMessage});
    EXPECT_FALSE(run_->desktop.IsLoaded(ui::windows::kExamWindow));
    EXPECT_EQ(dialog(selection::dialog::List1).SelectedText(), "T");
}

// The first start fails on Broken, whose QuestionLink.txt is removed. Stale values are then
// planted in the state to show that the second start clears them before drawing.
TEST_F(TestSelectionDialogTest, startAfterAFailedStart_drawsFromClearedState) {
    AddTest("Broken", "0", "0", "100", "4");
    AddTest("T", "0", "0", "100", "4");
    AddQuestions("T", "S", 1, 30, "Low", "1");
    Write();
    // Without this file the Broken test cannot be prepared, so the first start fails.
    std::filesystem::remove(Folder() / "TestSets/Cat/BrokenSet/QuestionLink.txt");
    Start(platform);
    // An exam window with no handlers, so a successful start simply shows it.
    run_->desktop.RegisterWindow(ui::windows::kExamWindow, [](ui::Window&) {});

    ui::Window& dialog = Dialog();
    run_->desktop.Choose(dialog, dialog(selection::dialog::Combo1), 0);
    run_->desktop.Choose(dialog, dialog(selection::dialog::List1), 0);
    run_->desktop.Click(dialog, &dialog(selection::dialog::OKButton));
    ASSERT_EQ(platform.messages, std::vector<std::string>{kNotPreparedMessage});
    // What a failed attempt may leave behind...
    run_->state->LowPoolCount = 9;
    run_->state->LowOvershoot = 4;
    run_->state->TestQuestionSet[40] = "Stale";

    // ...does not reach the next start: picks 1 to 15 give exactly the 15 points.
    for (int k = 1; k <= 15; ++k)
        random_.Push((k + 0.5) / 29);
    // Index 1 picks T, whose 30 Low questions are behind the expected LowPoolCount of 30.
    run_->desktop.Choose(dialog, dialog(selection::dialog::List1), 1);
    run_->desktop.Click(dialog, &dialog(selection::dialog::OKButton));
    // The count is still the single message from the failed start, so this start raised none.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(run_->desktop.IsVisible(ui::windows::kExamWindow));
    // The planted values are gone: the stale entry is empty, and the low-pool figures are
    // recomputed rather than carried over.
    EXPECT_EQ(run_->state->TestQuestionSet[40], "");
    EXPECT_EQ(run_->state->LowPoolCount, 30);
    EXPECT_EQ(run_->state->LowOvershoot, 0);
    EXPECT_EQ(run_->state->TestQuestionNo[14], 16);
}

// A refused start keeps its message; one line on standard error says why, naming the file
// by its real path. Any failure is trapped, lack of memory included.
TEST_F(TestSelectionDialogTest, refusedStart_saysWhy_andTrapsEveryFailure) {
    AddTest("T", "0", "0", "100", "4");
    AddQuestions("T", "S", 1, 30, "Low", "1");
    Write();
    // The definition file of test T, written twice below with different sixth fields.
    const std::filesystem::path definition = Folder() / "TestSets/Cat/TSet/TestData.txt";
    // A sixth field of "pass" where a number is expected gives the first refusal. It is reported
    // as a Type mismatch naming this path and field 6.
    std::ofstream(definition, std::ios::binary) << "T,0,0,100,\"4\",pass\r\n";
    Start(platform);
    run_->desktop.RegisterWindow(ui::windows::kExamWindow, [](ui::Window&) {});
    ui::Window& dialog = Dialog();
    run_->desktop.Choose(dialog, dialog(dialog::Combo1), 0);
    run_->desktop.Choose(dialog, dialog(dialog::List1), 0);
    run_->desktop.Click(dialog, &dialog(dialog::OKButton));

    // A numeric sixth field lets the second attempt parse the definition and go on to read
    // QuestionLink.txt.
    std::ofstream(definition, std::ios::binary) << "T,0,0,100,\"4\",75\r\n";
    // The hook throws std::bad_alloc on that read, so the second refusal comes from lack of memory
    // rather than from the data.
    run_->root.SetReadHook([](const std::string& path) {
        if (path.ends_with("QuestionLink.txt"))
            throw std::bad_alloc();
    });
    run_->desktop.Click(dialog, &dialog(dialog::OKButton));

    // Both refusals show the same message, nothing is fatal and the dialog stays open. Each
    // refusal leaves exactly one diagnostic line prefixed with the program name.
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{kNotPreparedMessage, kNotPreparedMessage}));
    EXPECT_TRUE(platform.fatal.empty());
    EXPECT_TRUE(run_->desktop.IsVisible(ui::windows::kSelectionDialog));
    EXPECT_EQ(platform.diagnostics,
              (std::vector<std::string>{
                  "ardo-exam: " + definition.string() + ", field 6: \"pass\": Type mismatch",
                  "ardo-exam: out of memory"}));
}

}  // namespace
}  // namespace ardo::selection::testing
