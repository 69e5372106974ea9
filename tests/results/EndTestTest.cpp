/*
 * Checks the End button of the results window. After End, the exam and results windows are
 * unloaded and the shared test state is cleared. The selection dialog is loaded afresh and shown,
 * and the finished test's dialogs are hidden. A test drawn afterwards starts on page 1 and lists
 * only its own rows. Both tests reach End the same way: draw a test, hand it over with GetResult,
 * page forward with Command3, then press Command2.
 */
#include <gtest/gtest.h>

#include "tests/results/ResultsFixture.h"

namespace ardo::results::testing {
namespace {

using EndTestTest = ResultsFixture;

TEST_F(EndTestTest, end_clearsStateAndReopensTheDialogOnce) {
    WriteAreas(60);
    DrawTest(60);
    // A nonzero question index set before the hand-over lets the test see End put it back to 0.
    state->CurrentQuestion = 12;
    for (ui::WindowName name : {ui::windows::kReferencesWindow, ui::windows::kFigureWindow,
                                ui::windows::kFinishDialog, ui::windows::kWarningDialog})
        desktop.Show(name);
    GetResult();
    // Two Next Page presses on a 60-question test reach page 3, so End is pressed from a page
    // other than the first.
    ASSERT_TRUE(Press(form2::Command3));
    ASSERT_TRUE(Press(form2::Command3));
    desktop.Show(ui::windows::kTagsDialog);  // a dialog left open must not outlive the test
    ASSERT_TRUE(Press(form2::Command2));

    EXPECT_FALSE(desktop.IsLoaded(ui::windows::kExamWindow));
    EXPECT_FALSE(desktop.IsLoaded(ui::windows::kResultsWindow));
    EXPECT_TRUE(desktop.IsVisible(ui::windows::kSelectionDialog));
    EXPECT_EQ(dialogLoads, 2);  // loaded to empty its list, unloaded, loaded afresh
    // Exactly two items, not four, shows that the list filled by the first load was emptied before
    // the dialog was loaded again.
    EXPECT_EQ(desktop.Load(ui::windows::kSelectionDialog)(selection::dialog::Combo1).items,
              (std::vector<std::string>{"Air Law", "Meteorology"}));
    // End leaves the references and figure windows visible and hides only the small dialogs.
    EXPECT_TRUE(desktop.IsVisible(ui::windows::kReferencesWindow));
    EXPECT_TRUE(desktop.IsVisible(ui::windows::kFigureWindow));
    for (ui::WindowName name :
         {ui::windows::kFinishDialog, ui::windows::kTagsDialog, ui::windows::kWarningDialog}) {
        EXPECT_FALSE(desktop.IsVisible(name)) << name;
    }
    EXPECT_EQ(state->ResultPage, 0);
    EXPECT_EQ(state->CurrentQuestion, 0);
    EXPECT_EQ(state->ThirdPagePending, 0);
    EXPECT_EQ(state->ResultCount, 0);
    EXPECT_EQ(state->QuestionResult[0], "");
    EXPECT_EQ(state->AreaName[0], "");
    EXPECT_EQ(state->TotalPoints, 0);
    EXPECT_TRUE(platform.fatal.empty());
}

// After End on page 3, the next tests start on page 1 with only their own rows.
TEST_F(EndTestTest, nextTestAfterEnd_showsOnlyItsOwnRows) {
    WriteAreas(60);
    DrawTest(60);
    GetResult();
    ASSERT_TRUE(Press(form2::Command3));
    ASSERT_TRUE(Press(form2::Command3));
    ASSERT_TRUE(Press(form2::Command2));

    struct Case {
        int questions;
        bool nextPage;
    };
    // These cases sit on the 27-row page boundary: 27 questions fit on page 1 with no Next Page,
    // while 28 need a second page.
    for (Case c : {Case{10, false}, Case{27, false}, Case{28, true}}) {
        SCOPED_TRACE(c.questions);
        DrawTest(c.questions);
        // Question 1 is left unanswered, so the marks are one less than the questions: with 10
        // questions Label9 shows "9" and Label11 shows "10".
        state->UserAnswer[0] = "";
        GetResult();
        EXPECT_EQ(state->ResultPage, 0);
        EXPECT_EQ(state->ResultCount, c.questions);
        EXPECT_EQ(Text(form2::Label9), std::to_string(c.questions - 1));
        EXPECT_EQ(Text(form2::Label11), std::to_string(c.questions));
        EXPECT_EQ(Visible(form2::Command3), c.nextPage);
        EXPECT_FALSE(Visible(form2::Command4));
        // Text3 index 27 is the Reason cell of row 0, which belongs to the unanswered question 1.
        EXPECT_EQ(Text(form2::Text3, 27), "No Attempt");
        for (int r = 0; r < 27; ++r) {
            SCOPED_TRACE(r);
            const bool used = r < c.questions;
            // Rows past the new test are blank, so nothing of the 60-question test's page 3 is
            // left in them.
            EXPECT_EQ(Text(form2::Text2, r), used ? "    " + std::to_string(r + 1) : "");
            EXPECT_EQ(Text(form2::Text1, r), used ? AreaOf(r + 1) : "");
            EXPECT_EQ(Text(form2::Text3, 54 + r), used ? std::to_string(r + 1) : "");
        }
        // Each case ends with End so that the next case starts from cleared state.
        ASSERT_TRUE(Press(form2::Command2));
        EXPECT_TRUE(desktop.IsVisible(ui::windows::kSelectionDialog));
    }
    EXPECT_TRUE(platform.fatal.empty());
}

}  // namespace
}  // namespace ardo::results::testing
