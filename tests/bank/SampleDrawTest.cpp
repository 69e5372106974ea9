/*
 * Runs the real draw for every sample test with a thousand seeds each and checks the result held
 * in TestState. Each run builds its own recording platform, seeded random source, desktop and
 * state, sets the chosen category, and calls DrawTest with the test name. The drawn questions are
 * then read back from the parallel TestQuestion arrays up to the first empty level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "data/Catalogue.h"
#include "data/DataRoot.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "selection/PrepareTest.h"
#include "state/TestState.h"
#include "tests/selection/DrawFixture.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

// Every test of the bundled sample draws without a shortage, whatever the random numbers:
// a full budget of distinct, enabled questions, at most 75 of them.
namespace {

namespace paths = ardo::data::paths;

TEST(SampleDraw, everySampleTest_drawsItsFullBudgetForManySeeds) {
    const ardo::data::DataRoot root(ARDO_SAMPLE_ROOT);
    std::set<std::pair<std::string, int>> disabled;
    for (const auto& d : ardo::data::ReadDisabledRecords(root, paths::DisabledList(), 1501))
        disabled.insert({d.questionSet, d.questionNo});
    // An empty disabled set would let the check that no disabled question is drawn pass without
    // testing anything.
    ASSERT_FALSE(disabled.empty());

    int tests = 0;
    for (const std::string& category : ardo::data::ReadNameList(root, paths::PrimaryList(), 201)) {
        const auto list = root.Resolve(paths::CategoryTestList(category));
        if (!list || !std::filesystem::exists(*list))
            continue;
        for (const std::string& test :
             ardo::data::ReadNameList(root, paths::CategoryTestList(category), 201)) {
            ++tests;
            for (uint64_t seed = 1; seed <= 1000; ++seed) {
                SCOPED_TRACE(category + " / " + test + ", seed " + std::to_string(seed));
                // Fresh objects for every seed, so nothing from one draw carries into the next.
                ardo::selection::testing::RecordingPlatform platform;
                ardo::ui::MixedRandom random(seed);
                ardo::ui::Desktop desktop(platform, random);
                auto state = std::make_unique<ardo::state::TestState>();
                ardo::ui::Context ctx{desktop, *state, root};
                // The category reaches the draw through the state; DrawTest itself is given only
                // the test name.
                state->ChosenCategory = category;

                ASSERT_NO_THROW(ardo::selection::DrawTest(ctx, test));
                // Any message to the platform fails the run; front() is only evaluated when the
                // assertion fails, that is when a message exists.
                ASSERT_TRUE(platform.messages.empty()) << platform.messages.front();

                double points = 0;
                std::set<std::pair<std::string, int>> drawn;
                int count = 0;
                for (; count <= 100 && !state->TestQuestionLevel[count].empty(); ++count) {
                    const std::pair<std::string, int> q{state->TestQuestionSet[count],
                                                        state->TestQuestionNo[count]};
                    EXPECT_TRUE(drawn.insert(q).second) << q.first << " " << q.second;
                    EXPECT_EQ(disabled.count(q), 0u) << q.first << " " << q.second;
                    points += ardo::data::StrictNumber(state->TestQuestionPoints[count]);
                }
                EXPECT_LE(count, 75);
                // The drawn points must add up to exactly half of TestMinutes, for example 45
                // points for 90 minutes.
                EXPECT_EQ(points, state->TestMinutes / 2);
            }
        }
    }
    EXPECT_GE(tests, 12);
}

}  // namespace
