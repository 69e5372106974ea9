// A long headless session: one `ardo-exam --script -` process sits N tests one after the
// other (start, answer, figure, finish, results, review a row and its figure, print to PDF,
// End), driven a test at a time through a pipe. Reported: the resident memory (VmRSS) after
// the start, after the first test, after the 100th and at the end, and the wall time per test
// over the first and the last 100. The 10-test run is the baseline for the 1000-test run:
// a session that leaks grows with N, one that slows down shows it in the last 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"
#include "tests/support/ScriptProcess.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"

namespace {

namespace fs = std::filesystem;
using ardo::testing::ScriptProcess;
using Clock = std::chrono::steady_clock;

// 15 one-point questions drawn from 20, each with two question figures, an answer figure,
// an area and a background text for the review.
constexpr const char* kBank =
    "category: Law\n"
    "test Law / Soak: passmark=50 length=4 high=0 medium=0 low=100\n"
    "links Law / Soak: Law 1-20\n"
    "questions Law 1-20: level=Low points=1 correct=a area=Rules {n} "
    "comments=Background of Law {n} figures=small, wide answer-figures=answer\n"
    "figure small 400x300\n"
    "figure wide 800x200\n"
    "figure answer 300x300\n";

// One test, then a `state` line whose answer marks the test's end in the output.
constexpr const char* kOneTest =
    "choose Dialog.Combo1 Law\n"
    "choose Dialog.List1 Soak\n"
    "click Dialog.OKButton\n"
    "click Form1.Label16\n"
    "click Form1.Command1\n"
    "click Form1.Label21\n"
    "click Form1.Command2\n"
    "pick Form1.Combo1 0\n"
    "click Form1.Label17\n"
    "click Dialog1.OKButton\n"
    "click Form2.Text1(0)\n"
    "pick Form3.Combo2 0\n"
    "click Form3.Command1\n"
    "click Form2.Command1\n"
    "click Form2.Command2\n"
    "state ResultPage\n";
constexpr const char* kDone = "ResultPage=";
constexpr std::chrono::seconds kPatience{60};

// A test's answer holds only window changes: a message, a refusal or the program's end
// means the road went somewhere else.
bool RoadFollowed(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end() - 1,
                       [](const std::string& line) { return line.rfind("window: ", 0) == 0; });
}

double MeanMs(const std::vector<double>& ms, size_t from, size_t count) {
    return std::accumulate(ms.begin() + static_cast<long>(from),
                           ms.begin() + static_cast<long>(from + count), 0.0) /
           static_cast<double>(count);
}

void BM_SoakSession(benchmark::State& state) {
    const int tests = static_cast<int>(state.range(0));
    ardo::data::testing::TempFolder folder;
    ardo::bank::WriteBank(ardo::bank::ParseBankSource(kBank), folder.Path() / "root");
    const std::string pdf = (folder.Path() / "report.pdf").string();

    for (auto _ : state) {
        ScriptProcess exam({ARDO_EXAM_PATH, "--script", "-", "--root",
                            (folder.Path() / "root").string(), "--seed", "1", "--print-pdf", pdf});
        if (!exam.Started() || !exam.Send("state ResultPage\n") ||
            !exam.ReadUntil(kDone, kPatience)) {
            state.SkipWithError("ardo-exam did not start");
            break;
        }
        const long rssStart = exam.ResidentKiB();
        long rssFirst = 0;
        long rss100 = 0;
        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(tests));
        for (int t = 0; t < tests; ++t) {
            const auto begin = Clock::now();
            exam.Send(kOneTest);
            const auto answer = exam.ReadUntil(kDone, kPatience);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            if (!answer || !RoadFollowed(*answer)) {
                std::string why = "test " + std::to_string(t + 1) + " left the road";
                if (answer) {
                    for (const std::string& line : *answer)
                        if (line.rfind("window: ", 0) != 0)
                            why += ": " + line;
                }
                state.SkipWithError(why.c_str());
                return;
            }
            if (t == 0)
                rssFirst = exam.ResidentKiB();
            if (t == 99)
                rss100 = exam.ResidentKiB();
        }
        const long rssEnd = exam.ResidentKiB();
        exam.ReadToEnd(kPatience);

        const size_t window = std::min<size_t>(100, ms.size());
        state.counters["rss_start_KiB"] = static_cast<double>(rssStart);
        state.counters["rss_test1_KiB"] = static_cast<double>(rssFirst);
        if (rss100 > 0)
            state.counters["rss_test100_KiB"] = static_cast<double>(rss100);
        state.counters["rss_end_KiB"] = static_cast<double>(rssEnd);
        state.counters["growth_KiB"] = static_cast<double>(rssEnd - rssFirst);
        state.counters["first100_ms"] = MeanMs(ms, 0, window);
        state.counters["last100_ms"] = MeanMs(ms, ms.size() - window, window);
        state.counters["ms_per_test"] =
            std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    }
}
BENCHMARK(BM_SoakSession)
    ->Arg(10)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
