// The whole program on the Qt desktop with the sample data root, driven through its widgets.
#include "tests/qt/QtRun.h"

#include <gtest/gtest.h>

namespace ardo::qtui {
namespace {

using ardo::testing::QtRun;

TEST(QtRunTest, twoTestsInOneRun_eachShowsItsResultsAtOneClickOnGetResult) {
    QtRun run(ARDO_SAMPLE_ROOT);
    ASSERT_TRUE(run.Shown(ui::windows::kSelectionDialog));
    for (const char* test : {"Air Law Practice 1", "Air Law Practice 2"}) {
        ASSERT_TRUE(run.TakeTest("Air Law", test)) << test;
        EXPECT_FALSE(run.Shown(ui::windows::kFinishDialog)) << test;
        ASSERT_TRUE(run.End()) << test;
    }
}

}  // namespace
}  // namespace ardo::qtui
