#include <gtest/gtest.h>

#include <climits>

#include "results/Score.h"
#include "tests/results/ResultsFixture.h"

namespace ardo::results::testing {
namespace {

using ScoreTest = ResultsFixture;

// The bottom line of the results: marks, marks possible, percentage (cut, never rounded)
// and verdict, worked in whole numbers.
TEST_F(ScoreTest, bottomLine_showsExactPercentageAndVerdict) {
    struct Case {
        const char* points;  // points of the one correctly answered question
        int32_t total;
        int16_t passMark;
        const char* marks;
        const char* percent;
        const char* verdict;
    };
    const Case cases[] = {
        {"59", 80, 75, "59", "73", "Failed"},     // 73.75 %: cut to 73
        {"29", 50, 58, "29", "58", "Passed"},     // exactly 58 %; floating point shows 57
        {"11", 20, 56, "11", "55", "Failed"},     // 55 % fails a mark of 56
        {"149", 200, 75, "149", "74", "Passed"},  // 74.5 % passes a mark of 75, shows 74
        {"148", 200, 75, "148", "74", "Failed"},  // 74.0 % fails it
        {"2.5", 10, 20, "2", "20", "Passed"},     // the sum keeps halves to even
        {"3.5", 10, 50, "4", "40", "Failed"},    {"50", 50, 100, "50", "100", "Passed"},
        {"0", 0, 75, "0", "0", "Failed"},  // no percentage without points: 0, no crash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " of " + std::to_string(c.total));
        DrawTest(2, c.passMark);
        state->TestQuestionPoints[0] = c.points;
        state->UserAnswer[1] = "";
        state->TotalPoints = c.total;
        GetResult();
        EXPECT_EQ(Text(form2::Label9), c.marks);
        EXPECT_EQ(Text(form2::Label11), std::to_string(c.total));
        EXPECT_EQ(Text(form2::Label12), c.percent);
        EXPECT_EQ(Text(form2::Label13), c.verdict);
    }
    EXPECT_TRUE(platform.fatal.empty());
}

TEST(ScoreArithmetic, extremeValues_stayExactWithoutOverflow) {
    EXPECT_EQ(ScorePercent(32767, INT32_MAX), 0);
    EXPECT_EQ(ScorePercent(32767, 1), 3276700);
    EXPECT_EQ(ScorePercent(-1, 3), -34);  // cut down, not towards zero
    EXPECT_EQ(ScorePercent(5, 0), 0);
    EXPECT_EQ(ScorePercent(5, -10), 0);
    EXPECT_TRUE(ScorePassed(32767, INT32_MAX, -32768));
    EXPECT_FALSE(ScorePassed(32767, INT32_MAX, 32767));
    EXPECT_FALSE(ScorePassed(0, 0, 0));
    EXPECT_FALSE(ScorePassed(-5, -10, 50));
}

}  // namespace
}  // namespace ardo::results::testing
