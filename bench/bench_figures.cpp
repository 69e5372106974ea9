// Figures and the review. ShowFigure of a 1600 x 1200 JPEG (read, unmasked in memory,
// decoded, put into the figure window) beside decoding the same file with libjpeg-turbo
// directly; a review click (Comments.txt, five question files, the references window
// filled with both figure lists) beside reading its six files with std::ifstream.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "references/FigureLists.h"
#include "references/FigureWindow.h"
#include "references/Windows.h"
#include "results/ResultsWindow.h"
#include "results/Review.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/ScriptedRandom.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/JpegEncoder.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSet = "Air Law";
// Each decode yields 1600 x 1200 x 3 = 5,760,000 RGB bytes, the figure used for bytes processed.
constexpr int kSide = 1600, kHeight = 1200;

// A data root with question 1 of "Air Law" (comments, figure lists) and the 1600 x 1200
// figure "chart", masked.
struct FiguresRoot {
    fs::path folder;

    // One Air Law question uses "chart" both as a question figure and as an answer figure.
    // MakeFigureJpeg writes the figure at the benchmark size.
    FiguresRoot() {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("ardo-bench-figures-" + std::to_string(seed()));
        ardo::bank::Bank bank;
        auto q = ardo::bank::GeneratedQuestion(kSet, 1, "Low", "1", "a");
        q.comments = "The altimeter reads the pressure altitude with 1013.25 hPa set.";
        q.figures = {"chart"};
        q.answerFigures = {"chart"};
        bank.questions.push_back(q);
        bank.figures.push_back({"chart", ardo::bank::MakeFigureJpeg("chart", kSide, kHeight)});
        ardo::bank::WriteBank(bank, folder);
    }
    ~FiguresRoot() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Maps a path as the program writes it to the real file below the folder, so the baselines
    // open exactly what the program reads.
    fs::path File(const std::string& programPath) const {
        return ardo::bank::BankWriter(folder).FileFor(programPath);
    }
};

FiguresRoot& Root() {
    static FiguresRoot root;
    return root;
}

// Reads the whole file through the stream buffer. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A headless desktop with the results window (row 0: question 1) and the references windows.
struct Session {
    ardo::testing::RecordingPlatform platform;
    ardo::testing::ScriptedRandom random;
    ardo::ui::Desktop desktop{platform, random};
    std::unique_ptr<ardo::state::TestState> state = std::make_unique<ardo::state::TestState>();
    ardo::data::DataRoot root{Root().folder};
    // Declared after desktop, state and root, because the context is built from all three.
    ardo::ui::Context ctx{desktop, *state, root};
    // A bare control, owned by the session, stands in for the figure list that ShowFigure reads
    // its selection from.
    ardo::ui::Control list;

    Session() {
        ardo::results::RegisterWindows(ctx);
        ardo::references::RegisterWindows(
            ctx, [this](int row) { return ardo::results::BankNumberText(desktop, row); });
        // Row 0 of the results is question 1 of Air Law, answered "b" and marked Wrong, which is
        // the row ReviewRowClick opens.
        state->TestQuestionSet[0] = kSet;
        state->TestQuestionNo[0] = 1;
        state->CorrectLetter[0] = "a";
        state->CorrectSlot[0] = "c";
        state->QuestionResult[0] = "Wrong";
        state->ReviewUserAnswer[0] = "b";
        state->ReviewCorrectSlot[0] = "c";
        ardo::ui::Window& form2 = desktop.Load(ardo::results::kResultsWindow);
        // The results window is loaded and row 0 filled before any click, so ReviewRowClick and
        // BankNumberText find the row.
        ardo::results::FillResultRow(*state, form2, 0, 0, true);
        // A program-style backslash path, resolved by the data root, fills the list from Q1's
        // FigArray.txt.
        ardo::references::ReadFigureEntries(
            ctx, list, std::string("C:\\Ardo\\Refs\\") + kSet + "Ref\\Q1\\FigArray.txt",
            state->QuestionFigure);
        // Selects the first entry, the only figure, "chart".
        list.selected = 0;
    }
};

void BM_ShowFigure(benchmark::State& st) {
    Session session;
    for (auto _ : st) {
        ardo::references::ShowFigure(session.ctx, session.list,
                                     ardo::references::FigurePath::Backslash);
    }
    // Any message from the platform counts as a failure, since a shown figure raises none.
    if (!session.platform.messages.empty())
        st.SkipWithError("the figure was not shown");
    st.SetBytesProcessed(st.iterations() * kSide * kHeight * 3);
}
BENCHMARK(BM_ShowFigure)->Unit(benchmark::kMillisecond);

// Baseline: the same file read and unmasked, then decoded by libjpeg-turbo into a new RGB
// buffer, with no checks of our own.
void BM_DecodeWithLibjpegTurbo(benchmark::State& st) {
    const fs::path file = Root().File("\\Ardo\\FigFiles\\chart.jpg");
    for (auto _ : st) {
        // A new buffer for each iteration, so allocation is counted as it is for ShowFigure.
        std::vector<unsigned char> pixels;
        std::string bytes = ReadAll(file);
        const unsigned char head[4] = {0xFF, 0xD8, 0xFF, 0xE0};
        // The stored figure is masked. These four fixed bytes replace its first four in memory
        // before decoding, which is the unmasking described above the function.
        std::memcpy(bytes.data(), head, 4);
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // Forcing RGB output makes each row output_width x 3 bytes, which matches the stride
        // below.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const size_t stride = static_cast<size_t>(info.output_width) * 3;
        pixels.resize(stride * info.output_height);
        // Each scanline is decoded straight into its place in pixels, one row per call.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    st.SetBytesProcessed(st.iterations() * kSide * kHeight * 3);
}
BENCHMARK(BM_DecodeWithLibjpegTurbo)->Unit(benchmark::kMillisecond);

void BM_ReviewClick(benchmark::State& st) {
    Session session;
    for (auto _ : st) {
        // Each iteration reviews row 0 again, rereading its comments and question files and
        // refilling the references window.
        ardo::results::ReviewRowClick(session.ctx, 0);
        benchmark::DoNotOptimize(session.state->CommentText);
    }
    if (!session.platform.messages.empty())
        st.SkipWithError("the review failed");
}
BENCHMARK(BM_ReviewClick)->Unit(benchmark::kMicrosecond);

// Baseline: the six files of the review opened and read whole with std::ifstream.
void BM_ReadReviewFilesBaseline(benchmark::State& st) {
    // Program-style paths are used, as the review itself builds them, so File maps them to the
    // same files.
    const std::string q = std::string("C:\\Ardo\\QuestionSet\\") + kSet;
    // These are the six files the review reads: Comments.txt, the question and its four answers.
    // The Correct file is not among them.
    std::vector<fs::path> files = {
        Root().File(std::string("C:\\Ardo\\Refs\\") + kSet + "Ref\\Q1\\Comments.txt"),
        Root().File(q + "\\Ques\\Question0.txt"),
        Root().File(q + "\\Ansa\\Answera0.txt"),
        Root().File(q + "\\Ansb\\Answerb0.txt"),
        Root().File(q + "\\Ansc\\Answerc0.txt"),
        Root().File(q + "\\Ansd\\Answerd0.txt")};
    for (auto _ : st) {
        size_t total = 0;
        for (const fs::path& file : files)
            total += ReadAll(file).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadReviewFilesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
