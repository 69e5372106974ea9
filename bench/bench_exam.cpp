// The exam window of a 75-question test (the most it runs): loading Form1 (points, the
// texts of 450 files, answer positions, question list) against the plain reading of the
// same 450 files, and one "Next Question >>" with its figure list against the plain reading
// of one FigArray.txt.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "data/Numbers.h"
#include "exam/ExamNames.h"
#include "exam/Windows.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"
#include "ui/Window.h"

namespace {

namespace fs = std::filesystem;

// ExamDesktop fills exactly this many state slots, and the checks after the loops expect it: 2 x
// 75 = 150 points.
constexpr int kQuestions = 75;
constexpr const char* kSet = "Law";

using SilentPlatform = ardo::testing::RecordingPlatform;

// A data root with 75 four-answer questions of 2 points, each with two figures.
struct ExamRoot {
    // The name takes a random number, so runs at the same time do not share a folder.
    fs::path folder;
    // Six files per question (question, four answers, Correct) times 75 gives 450.
    std::vector<fs::path> textFiles;  // the 450 text files Form1's load reads
    std::vector<fs::path> figureLists;

    // WriteBank writes the whole bank. A BankWriter on the same folder then maps program paths to
    // the files it wrote, so the baselines read the same bytes.
    ExamRoot() {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("ardo-bench-exam-" + std::to_string(seed()));
        ardo::bank::Bank bank;
        for (int n = 1; n <= kQuestions; ++n) {
            auto q =
                ardo::bank::GeneratedQuestion(kSet, static_cast<int16_t>(n), "Medium", "2", "b");
            q.text += " Which of the following describes the reading of the instrument best?";
            q.figures = {"fig-" + std::to_string(n) + "a", "fig-" + std::to_string(n) + "b"};
            bank.questions.push_back(q);
        }
        ardo::bank::WriteBank(bank, folder);
        ardo::bank::BankWriter writer(folder);
        for (int n = 1; n <= kQuestions; ++n) {
            // File numbers count from 0 (question 1 reads Question0.txt), while the figure-list
            // folder counts from 1 (Q1).
            const std::string k = ardo::data::IntText(n - 1);
            for (const char* piece : {"Ques/Question", "Ansa/Answera", "Ansb/Answerb",
                                      "Ansc/Answerc", "Ansd/Answerd", "Correct/Correct"}) {
                textFiles.push_back(
                    writer.FileFor(std::string("QuestionSet/") + kSet + "/" + piece + k + ".txt"));
            }
            figureLists.push_back(writer.FileFor(std::string("Refs/") + kSet + "Ref/Q" +
                                                 std::to_string(n) + "/FigArray.txt"));
        }
    }
    // remove_all with an error_code does not throw if removal fails.
    ~ExamRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// A function-local static, built on the first call and shared by every benchmark, so the
// 75-question bank is written once per run.
ExamRoot& Root() {
    static ExamRoot root;
    return root;
}

// A desktop with the exam windows and the drawn test in the shared state.
struct ExamDesktop {
    SilentPlatform platform;
    ardo::ui::MixedRandom random{1};
    // Members are initialised in declaration order: ctx comes last because it takes desktop,
    // *state and root.
    ardo::data::DataRoot root{Root().folder};
    std::unique_ptr<ardo::state::TestState> state = std::make_unique<ardo::state::TestState>();
    ardo::ui::Desktop desktop{platform, random};
    ardo::ui::Context ctx{desktop, *state, root};

    // The state is filled as a drawn test would leave it: 75 Law questions numbered 1 to 75, each
    // "Medium" and worth "2" points.
    ExamDesktop() {
        const std::string level = "Medium", points = "2", set = kSet;
        for (int i = 0; i < kQuestions; ++i) {
            state->TestQuestionLevel[i] = level;
            state->TestQuestionPoints[i] = points;
            state->TestQuestionSet[i] = set;
            state->TestQuestionNo[i] = static_cast<int16_t>(i + 1);
        }
        ardo::exam::RegisterWindows(ctx);
    }
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_Form1Load(benchmark::State& st) {
    ExamDesktop exam;
    for (auto _ : st) {
        // Load runs inside Dispatch, as Start does for the start-up window. Unloading in the same
        // event makes every iteration a fresh load.
        exam.desktop.Dispatch([&] {
            ardo::ui::Window& form = exam.desktop.Load(ardo::ui::windows::kExamWindow);
            benchmark::DoNotOptimize(&form);
            exam.desktop.Unload(ardo::ui::windows::kExamWindow);
        });
    }
    // A complete load sums 75 questions of 2 points, giving 150.
    if (exam.state->TotalPoints != 2 * kQuestions)
        st.SkipWithError("the test did not load");
}
BENCHMARK(BM_Form1Load)->Unit(benchmark::kMillisecond);

void BM_Baseline_ReadLoadFiles(benchmark::State& st) {
    const auto& files = Root().textFiles;
    for (auto _ : st) {
        size_t bytes = 0;
        for (const auto& f : files)
            bytes += ReadWhole(f).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_ReadLoadFiles)->Unit(benchmark::kMillisecond);

// Next Question at the start of the test, Previous Question from the end, back and forth:
// both do the same work (figure list, list colours, ShowQuestion).
void BM_NextQuestion(benchmark::State& st) {
    ExamDesktop exam;
    exam.desktop.Show(ardo::ui::windows::kExamWindow);
    ardo::ui::Window& form = *exam.desktop.FindLoaded(ardo::ui::windows::kExamWindow);
    // This one click on Label16 happens before the loop, outside the timed part.
    exam.desktop.Click(form, &form(ardo::exam::form1::Label16));
    ardo::ui::Control& next = form(ardo::exam::form1::Label21);
    ardo::ui::Control& previous = form(ardo::exam::form1::Label20);
    bool forward = true;
    for (auto _ : st) {
        // The direction flips at the ends: forward until CurrentQuestion reaches 74, then back
        // until it reaches 0. Every click therefore moves one question and never runs past either
        // end.
        if (forward && exam.state->CurrentQuestion == kQuestions - 1)
            forward = false;
        else if (!forward && exam.state->CurrentQuestion == 0)
            forward = true;
        exam.desktop.Click(form, forward ? &next : &previous);
    }
    // Each question has two figures, so the list left by the last click should hold 2 entries.
    if (form(ardo::exam::form1::Combo1).items.size() != 2)
        st.SkipWithError("the figure list was not filled");
}
BENCHMARK(BM_NextQuestion)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ReadFigArray(benchmark::State& st) {
    const auto& files = Root().figureLists;
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(ReadWhole(files[i]));
        // The benchmark cycles through the 75 lists, so each iteration reads a different file than
        // the one before.
        i = (i + 1) % files.size();
    }
}
BENCHMARK(BM_Baseline_ReadFigArray)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
