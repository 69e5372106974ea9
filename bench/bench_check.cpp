// `ardo-bank check` of the bundled sample with 1000 draws per test (CheckRoot: every file
// read and checked, then the draws), against a baseline that runs the same draws alone: the
// program's own DrawTest, seeds 1 to 1000 for each of the sample's tests, set up as the
// check sets it up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataRoot.h"
#include "selection/PrepareTest.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Check.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace {

constexpr int kSeeds = 1000;

// The sample's tests, in catalogue order, as the check finds them.
const std::vector<std::pair<std::string, std::string>>& SampleTests() {
    static const auto tests = [] {
        ardo::bank::CheckOptions options;
        options.seeds = 0;
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& d : ardo::bank::CheckRoot(ARDO_SAMPLE_ROOT, options).draws)
            found.emplace_back(d.category, d.test);
        return found;
    }();
    return tests;
}

void BM_CheckSample(benchmark::State& st) {
    ardo::bank::CheckOptions options;
    options.seeds = kSeeds;
    for (auto _ : st) {
        const ardo::bank::CheckReport report = ardo::bank::CheckRoot(ARDO_SAMPLE_ROOT, options);
        if (report.Errors() != 0)
            st.SkipWithError("the sample is not clean");
        benchmark::DoNotOptimize(report.draws.size());
    }
    st.counters["tests"] = static_cast<double>(SampleTests().size());
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(SampleTests().size()) * kSeeds);
}
BENCHMARK(BM_CheckSample)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same draws, nothing else.
void BM_SameDrawsAlone(benchmark::State& st) {
    const auto& tests = SampleTests();
    ardo::data::DataRoot root(ARDO_SAMPLE_ROOT);
    auto state = std::make_unique<ardo::state::TestState>();
    for (auto _ : st) {
        size_t drawn = 0;
        for (const auto& [category, test] : tests) {
            for (int seed = 1; seed <= kSeeds; ++seed) {
                ardo::testing::RecordingPlatform platform;
                ardo::ui::MixedRandom random(static_cast<uint64_t>(seed));
                ardo::ui::Desktop desktop(platform, random);
                ardo::state::ResetTestState(*state);
                state->ChosenCategory = category;
                state->TestLengthClass = 6;
                state->TestMinutes = 40;
                ardo::ui::Context ctx{desktop, *state, root};
                ardo::selection::DrawTest(ctx, test);
                drawn += static_cast<size_t>(state->TestQuestionNo[0]);
            }
        }
        benchmark::DoNotOptimize(drawn);
    }
    st.counters["tests"] = static_cast<double>(tests.size());
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(tests.size()) * kSeeds);
}
BENCHMARK(BM_SameDrawsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
