#include <gtest/gtest.h>

#include "tests/results/ResultsFixture.h"

namespace ardo::results::testing {
namespace {

using EndTestTest = ResultsFixture;

TEST_F(EndTestTest, end_clearsStateAndReopensTheDialogOnce) {
    WriteAreas(60);
    DrawTest(60);
    state->CurrentQuestion = 12;
    for (const char* name : {"Form3", "Form4", "Dialog1", "Dialog4"})
        desktop.Show(name);
    GetResult();
    ASSERT_TRUE(Press("Command3"));
    ASSERT_TRUE(Press("Command3"));
    desktop.Show("Dialog2");  // a dialog left open must not outlive the test
    ASSERT_TRUE(Press("Command2"));

    EXPECT_FALSE(desktop.IsLoaded("Form1"));
    EXPECT_FALSE(desktop.IsLoaded("Form2"));
    EXPECT_TRUE(desktop.IsVisible("Dialog"));
    EXPECT_EQ(dialogLoads, 2);  // loaded to empty its list, unloaded, loaded afresh
    EXPECT_EQ(desktop.Load("Dialog")("Combo1").items,
              (std::vector<std::string>{"Air Law", "Meteorology"}));
    EXPECT_TRUE(desktop.IsVisible("Form3"));
    EXPECT_TRUE(desktop.IsVisible("Form4"));
    for (const char* name : {"Dialog1", "Dialog2", "Dialog4"}) {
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
    ASSERT_TRUE(Press("Command3"));
    ASSERT_TRUE(Press("Command3"));
    ASSERT_TRUE(Press("Command2"));

    struct Case {
        int questions;
        bool nextPage;
    };
    for (Case c : {Case{10, false}, Case{27, false}, Case{28, true}}) {
        SCOPED_TRACE(c.questions);
        DrawTest(c.questions);
        state->UserAnswer[0] = "";
        GetResult();
        EXPECT_EQ(state->ResultPage, 0);
        EXPECT_EQ(state->ResultCount, c.questions);
        EXPECT_EQ(Text("Label9"), std::to_string(c.questions - 1));
        EXPECT_EQ(Text("Label11"), std::to_string(c.questions));
        EXPECT_EQ(Visible("Command3"), c.nextPage);
        EXPECT_FALSE(Visible("Command4"));
        EXPECT_EQ(Text("Text3", 27), "No Attempt");
        for (int r = 0; r < 27; ++r) {
            SCOPED_TRACE(r);
            const bool used = r < c.questions;
            EXPECT_EQ(Text("Text2", r), used ? "    " + std::to_string(r + 1) : "");
            EXPECT_EQ(Text("Text1", r), used ? AreaOf(r + 1) : "");
            EXPECT_EQ(Text("Text3", 54 + r), used ? std::to_string(r + 1) : "");
        }
        ASSERT_TRUE(Press("Command2"));
        EXPECT_TRUE(desktop.IsVisible("Dialog"));
    }
    EXPECT_TRUE(platform.fatal.empty());
}

}  // namespace
}  // namespace ardo::results::testing
