// The results pages of a full 101-question test: ShowResults (marking, page 1 with its 27
// Area.txt reads through the data root, totals) and Next Page (page 2, 27 more reads),
// against the plain reading of the same 27 Area.txt files with std::ifstream.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "results/ResultsWindow.h"
#include "results/ShowResults.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/ScriptedRandom.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 101;
constexpr const char* kSet = "Air Law";

// A data root in a temp folder with 101 questions, each with its Area.txt.
struct AreasRoot {
    fs::path folder;

    AreasRoot() {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("ardo-bench-results-" + std::to_string(seed()));
        ardo::bank::Bank bank;
        for (int k = 1; k <= kQuestions; ++k) {
            auto q = ardo::bank::GeneratedQuestion(kSet, static_cast<int16_t>(k), "Low", "1", "a");
            q.area = "Altimetry and the setting of the subscale, part " + std::to_string(k);
            bank.questions.push_back(q);
        }
        ardo::bank::WriteBank(bank, folder);
    }
    ~AreasRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The Area.txt of question number k, as the bank writer placed it.
    fs::path AreaFile(int k) const {
        return ardo::bank::BankWriter(folder).FileFor(std::string("Refs\\") + kSet + "Ref\\Q" +
                                                      std::to_string(k) + "\\Area.txt");
    }
};

AreasRoot& Root() {
    static AreasRoot root;
    return root;
}

using NullPlatform = ardo::testing::RecordingPlatform;

// A headless desktop with the results window and a finished 101-question test.
struct Session {
    NullPlatform platform;
    ardo::testing::ScriptedRandom random;
    ardo::ui::Desktop desktop{platform, random};
    std::unique_ptr<ardo::state::TestState> state = std::make_unique<ardo::state::TestState>();
    ardo::data::DataRoot root{Root().folder};
    ardo::ui::Context ctx{desktop, *state, root};

    Session() {
        ardo::results::RegisterWindows(ctx);
        for (int i = 0; i < kQuestions; ++i) {
            state->TestQuestionSet[i] = kSet;
            state->TestQuestionNo[i] = static_cast<int16_t>(i + 1);
            state->TestQuestionPoints[i] = "1";
            state->CorrectSlot[i] = "a";
            state->UserAnswer[i] = i % 4 == 0 ? "b" : "a";
        }
        state->TotalPoints = kQuestions;
        state->PassMark = 75;
    }
};

void BM_ShowResults(benchmark::State& st) {
    Session session;
    for (auto _ : st) {
        ardo::results::ShowResults(session.ctx);
        benchmark::DoNotOptimize(session.state->MarksObtained);
    }
    st.SetItemsProcessed(st.iterations() * 27);  // Area.txt reads
}
BENCHMARK(BM_ShowResults)->Unit(benchmark::kMicrosecond);

void BM_NextPage(benchmark::State& st) {
    Session session;
    ardo::results::ShowResults(session.ctx);
    for (auto _ : st) {
        session.state->ResultPage = 0;  // from page 1 each time
        ardo::results::NextPage(session.ctx);
        benchmark::DoNotOptimize(session.state->AreaText);
    }
    st.SetItemsProcessed(st.iterations() * 27);
}
BENCHMARK(BM_NextPage)->Unit(benchmark::kMicrosecond);

// Baseline: the 27 files of page 1 opened and read whole with std::ifstream, first line kept.
void BM_ReadAreaFilesBaseline(benchmark::State& st) {
    std::vector<fs::path> files;
    for (int k = 1; k <= 27; ++k)
        files.push_back(Root().AreaFile(k));
    for (auto _ : st) {
        size_t total = 0;
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string line;
            std::getline(in, line);
            total += line.size();
        }
        benchmark::DoNotOptimize(total);
    }
    st.SetItemsProcessed(st.iterations() * 27);
}
BENCHMARK(BM_ReadAreaFilesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
