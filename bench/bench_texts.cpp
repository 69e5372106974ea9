// Loading the texts of a full 101-question test: LoadQuestionTexts (mapping every path
// through the data root, reading each file whole, deciphering) against the plain reading
// of the same 606 files with std::ifstream.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/Cipher.h"
#include "data/DataRoot.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "state/QuestionTexts.h"
#include "state/TestState.h"

namespace {

namespace fs = std::filesystem;
using ardo::data::paths::TextFile;

// 101 questions times the six files of kFiles gives the 606 files that both benchmarks read.
constexpr int kQuestions = 101;
constexpr TextFile kFiles[] = {TextFile::Question, TextFile::AnswerA, TextFile::AnswerB,
                               TextFile::AnswerC,  TextFile::AnswerD, TextFile::Correct};
// Questions take these sets in turn by i % 3.
const char* const kSets[] = {"Meteorology", "Air Law", "Navigation"};

// A data root in a temp folder holding the six enciphered text files of 101 questions.
struct TextsRoot {
    fs::path folder;
    std::vector<fs::path> files;  // the 606 files, in the order they are loaded

    // The random suffix gives each run its own folder, while the fixed mt19937 seed gives the same
    // text lengths every run.
    TextsRoot() {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("ardo-bench-texts-" + std::to_string(seed()));
        std::mt19937 rng(12345);
        for (int i = 0; i < kQuestions; ++i) {
            // Questions 0, 1 and 2 share i / 3 but fall in three different sets, so each (set,
            // number) pair and each path occurs once.
            const std::string k = ardo::data::IntText(i / 3);
            for (TextFile file : kFiles) {
                // The Correct file stays the single byte "c"; every other file gets generated
                // text.
                std::string text = "c";
                if (file != TextFile::Correct) {
                    // rng() % 301 is 0 to 300, so lengths run from 100 to 400 bytes.
                    size_t length = 100 + rng() % 301;
                    text.clear();
                    while (text.size() < length)
                        text += "The altimeter reads QNH. ";
                    // Cuts the last repetition so the text is exactly `length` bytes.
                    text.resize(length);
                }
                ardo::data::CipherText(text);
                std::string program = ardo::data::paths::QuestionTextFile(SetOf(i), file, k);
                // The separators are turned into '/' below so the relative path can be joined to a
                // POSIX folder.
                std::string relative = program.substr(8);  // below "C:\Ardo\"
                for (char& c : relative) {
                    if (c == '\\')
                        c = '/';
                }
                fs::path path = folder / relative;
                fs::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << text;
                files.push_back(path);
            }
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TextsRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static const char* SetOf(int i) { return kSets[i % 3]; }
};

// The static is built on first call, so both benchmarks share one folder, which is removed at
// program exit.
TextsRoot& Root() {
    static TextsRoot root;
    return root;
}

void BM_LoadQuestionTexts(benchmark::State& state) {
    ardo::data::DataRoot root(Root().folder);
    auto s = std::make_unique<ardo::state::TestState>();
    for (int i = 0; i < kQuestions; ++i) {
        s->TestQuestionLevel[i] = "Medium";
        // The set of each question must match the set its files were written under, or the lookups
        // miss them.
        s->TestQuestionSet[i] = TextsRoot::SetOf(i);
        s->TestQuestionNo[i] = static_cast<int16_t>(i / 3 + 1);
    }
    for (auto _ : state) {
        ardo::state::LoadQuestionTexts(*s, root);
        // Keeps the loaded result observable, so the work inside the loop cannot be dropped.
        benchmark::DoNotOptimize(s->QuestionText[kQuestions - 1].data());
    }
    // Counts 606 items per iteration, the same count as BM_Baseline, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kQuestions * 6);
}
BENCHMARK(BM_LoadQuestionTexts)->Unit(benchmark::kMicrosecond);

void BM_Baseline(benchmark::State& state) {
    const std::vector<fs::path>& files = Root().files;
    std::vector<std::string> texts(files.size());
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            // Opening at the end makes tellg the file size; the string is sized to it, then read
            // from offset 0. The buffers outlive the iterations and keep their sizes, so later
            // resizes find the room already there.
            std::ifstream in(files[i], std::ios::binary | std::ios::ate);
            texts[i].resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(texts[i].data(), static_cast<std::streamsize>(texts[i].size()));
        }
        benchmark::DoNotOptimize(texts.back().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
