// The question draw on a test with 1500 question links and a 1500-record disabled list:
// DrawTest (links, 3000 Level and Points files, the disabled list, the 501 x 501 disabled
// scan, TestData.txt, the three level draws, assembly and trimming) against two baselines
// that only open and read the same files: through the data layer's readers, and whole with
// fopen and fread. The same draw on a copy of the bank with every name in another case
// (as copied from Windows) shows the cost of the case-insensitive look-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/DataRoot.h"
#include "data/Paths.h"
#include "selection/PrepareTest.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPerLevel = 500;  // 3 x 500 = 1500 links
constexpr int kDisabled = 1500;
constexpr const char* kCategory = "Bench";
constexpr const char* kTest = "Long Test";
const char* const kSets[] = {"Lo", "Me", "Hi"};
const char* const kLevels[] = {"Low", "Medium", "High"};

// A data root in a temp folder: one test linking 1500 questions (levels interleaved, points
// 1 to 5), and a disabled list of 1500 records, none of them 0, so the draw scans all 501
// consulted records for every pooled link.
struct PrepareRoot {
    fs::path folder;

    PrepareRoot() {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("ardo-bench-prepare-" + std::to_string(seed()));
        ardo::bank::Bank bank;
        ardo::bank::BankTest test;
        test.name = kTest;
        test.highPercent = "30";
        test.mediumPercent = "30";
        test.lowPercent = "40";
        test.lengthCode = "5";
        test.passMark = "75";
        for (int n = 1; n <= kPerLevel; ++n) {
            for (int level = 0; level < 3; ++level) {
                bank.questions.push_back(
                    ardo::bank::GeneratedQuestion(kSets[level], static_cast<int16_t>(n),
                                                  kLevels[level], std::to_string(n % 5 + 1), "a"));
                test.links.push_back({0, kSets[level], static_cast<int16_t>(n), 0});
            }
        }
        bank.categories.push_back({kCategory, {test}});
        for (int i = 1; i <= kDisabled; ++i) {
            // A few real questions among records that name no linked set.
            if (i % 50 == 0) {
                bank.disabled.push_back({static_cast<int16_t>(i / 50), "Lo"});
            } else {
                bank.disabled.push_back({static_cast<int16_t>(i), "Gone"});
            }
        }
        ardo::bank::WriteBank(bank, folder);
    }
    ~PrepareRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

PrepareRoot& Root() {
    static PrepareRoot root;
    return root;
}

std::string Upper(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

// A copy of the bench root with every folder and file name in upper case.
struct UpperCaseRoot {
    fs::path folder;

    UpperCaseRoot() {
        folder = Root().folder.string() + "-upper";
        Copy(Root().folder, folder);
    }
    ~UpperCaseRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static void Copy(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / Upper(entry.path().filename().string());
            if (entry.is_directory()) {
                Copy(entry.path(), target);
            } else {
                fs::copy_file(entry.path(), target);
            }
        }
    }
};

UpperCaseRoot& OtherCaseRoot() {
    static UpperCaseRoot root;
    return root;
}

using NullPlatform = ardo::testing::RecordingPlatform;

// `firstStart`: a new data root each time, so the folders are listed afresh (the first
// start of a run); otherwise one root for the whole run, as in a program that starts test
// after test.
void DrawTestOn(benchmark::State& st, const fs::path& folder, bool firstStart = false) {
    auto root = std::make_unique<ardo::data::DataRoot>(folder);
    NullPlatform platform;
    uint64_t seed = 0;
    for (auto _ : st) {
        st.PauseTiming();
        if (firstStart)
            root = std::make_unique<ardo::data::DataRoot>(folder);
        auto state = std::make_unique<ardo::state::TestState>();
        state->ChosenCategory = kCategory;
        ardo::ui::MixedRandom random(++seed);
        ardo::ui::Desktop desktop(platform, random);
        ardo::ui::Context ctx{desktop, *state, *root};
        st.ResumeTiming();

        ardo::selection::DrawTest(ctx, kTest);
        benchmark::DoNotOptimize(state->TestQuestionSet[0]);
    }
    st.SetItemsProcessed(st.iterations() * 3 * kPerLevel);
}

void BM_DrawTest(benchmark::State& st) {
    DrawTestOn(st, Root().folder);
}
BENCHMARK(BM_DrawTest)->Unit(benchmark::kMillisecond);

// Every name in another case: each file is missing as written and found ignoring case.
void BM_DrawTestEveryNameInOtherCase(benchmark::State& st) {
    DrawTestOn(st, OtherCaseRoot().folder);
}
BENCHMARK(BM_DrawTestEveryNameInOtherCase)->Unit(benchmark::kMillisecond);

void BM_DrawTestEveryNameInOtherCaseFirstStart(benchmark::State& st) {
    DrawTestOn(st, OtherCaseRoot().folder, true);
}
BENCHMARK(BM_DrawTestEveryNameInOtherCaseFirstStart)->Unit(benchmark::kMillisecond);

// Baseline 1: the same files read through the data layer's readers, nothing else.
void BM_ReadSameFilesThroughReaders(benchmark::State& st) {
    namespace data = ardo::data;
    data::DataRoot root(Root().folder);
    for (auto _ : st) {
        size_t total = 0;
        const auto links =
            data::ReadQuestionLinks(root, data::paths::QuestionLink(kCategory, kTest), 2001);
        for (const data::LinkRecord& link : links) {
            const std::string k = std::to_string(link.questionNo - 1);
            total += data::ReadFirstField(root, data::paths::LevelFile(link.questionSet, k)).size();
            total +=
                data::ReadFirstField(root, data::paths::PointsFile(link.questionSet, k)).size();
        }
        total += data::ReadDisabledRecords(root, data::paths::DisabledList(), 1501).size();
        total += data::ReadTestDefinition(root, data::paths::TestData(kCategory, kTest))
                     .highPercent.size();
        benchmark::DoNotOptimize(total);
    }
    st.SetItemsProcessed(st.iterations() * 3 * kPerLevel);
}
BENCHMARK(BM_ReadSameFilesThroughReaders)->Unit(benchmark::kMillisecond);

// Opens, reads whole and closes one file; its size.
size_t Slurp(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return 0;
    char buffer[4096];
    size_t total = 0;
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        total += got;
    std::fclose(f);
    return total;
}

// Baseline 2: the same files opened, read whole and closed with fopen/fread, paths built by
// plain concatenation below the folder.
void BM_ReadSameFilesRaw(benchmark::State& st) {
    const fs::path& folder = Root().folder;
    const fs::path testFolder = folder / "TestSets" / kCategory / (std::string(kTest) + "Set");
    if (!fs::exists(folder / "QuestionSet" / "Hi" / "Points" / "Points499.txt") ||
        !fs::exists(testFolder / "QuestionLink.txt")) {
        st.SkipWithError("the bank writer placed the files elsewhere");
        return;
    }
    for (auto _ : st) {
        size_t total = Slurp(testFolder / "QuestionLink.txt");
        for (int n = 1; n <= kPerLevel; ++n) {
            const std::string k = std::to_string(n - 1);
            for (const char* set : kSets) {
                const fs::path setFolder = folder / "QuestionSet" / set;
                total += Slurp(setFolder / "Level" / ("Level" + k + ".txt"));
                total += Slurp(setFolder / "Points" / ("Points" + k + ".txt"));
            }
        }
        total += Slurp(folder / "History" / "Disabled.txt");
        total += Slurp(testFolder / "TestData.txt");
        benchmark::DoNotOptimize(total);
    }
    st.SetItemsProcessed(st.iterations() * 3 * kPerLevel);
}
BENCHMARK(BM_ReadSameFilesRaw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
