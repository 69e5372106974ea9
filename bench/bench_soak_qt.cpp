// What a run of many tests leaves behind on the Qt desktop: the resident memory after 10 and
// after 200 tests on the sample root, each test taken through the real windows (choose, OK,
// Start, answer, Finish, "Get Result", End) with the event loop running between the clicks,
// as a candidate's clicks are. The baseline is the same tests on the headless platform.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include "app/Program.h"
#include "tests/qt/QtRun.h"
#include "ui/HeadlessPlatform.h"

namespace {

// The first memory mark comes after 10 tests and the last after 200. The per-test growth is taken
// between them, over 190 tests.
constexpr int kFirstMark = 10;
constexpr int kTests = 200;
// Pick compares item text exactly, so these must match the sample root's entries as written.
const char* const kCategory = "Air Law";
const char* const kTest = "Air Law Practice 1";

// Reads the resident page count, the second field of statm, and converts it to KiB. For example,
// 5000 pages of 4096 bytes give 20000. Returns 0 when the file cannot be opened or parsed.
double ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void Report(benchmark::State& st, double start, double atMark, double atEnd) {
    st.counters["rss_start_kB"] = start;
    st.counters["rss_10_kB"] = atMark;
    st.counters["rss_200_kB"] = atEnd;
    // For example, a growth of 190 KiB between the marks gives 1024 bytes per test.
    st.counters["B_per_test_10_to_200"] = (atEnd - atMark) * 1024.0 / (kTests - kFirstMark);
}

// The Qt desktop: each click is one pass of the event loop, so what a handler leaves to be
// deleted later is deleted as in the program.
void BM_QtDesktopTests(benchmark::State& st) {
    using ardo::testing::QtRun;
    namespace form1 = ardo::exam::form1;
    namespace windows = ardo::ui::windows;
    for (auto _ : st) {
        // Each iteration starts from a fresh QtRun on the sample root.
        QtRun run(ARDO_SAMPLE_ROOT);
        const double start = ResidentKiB();
        double atMark = 0, atEnd = 0;
        bool failed = false;
        // One test's clicks in order. A step returns false when it cannot be taken.
        std::vector<std::function<bool()>> steps = {
            [&] { return run.Pick(ardo::selection::dialog::Combo1, kCategory); },
            [&] { return run.Pick(ardo::selection::dialog::List1, kTest); },
            [&] { return run.Press(windows::kSelectionDialog, ardo::selection::dialog::OKButton); },
            [&] { return run.Press(windows::kExamWindow, form1::Label16); },
            [&] { return run.Press(windows::kExamWindow, form1::Command1); },
            [&] { return run.Press(windows::kExamWindow, form1::Label17); },
            [&] { return run.Press(windows::kFinishDialog, ardo::exam::confirmation::OKButton); },
            [&] { return run.Press(windows::kResultsWindow, ardo::results::form2::Command2); },
        };
        int test = 0;
        size_t step = 0;
        // Takes one step per call, then reschedules itself through a zero timer. The event loop
        // therefore handles pending events, including deferred deletions, between any two clicks.
        std::function<void()> next = [&] {
            if (!steps[step]()) {
                failed = true;
                // A failed step ends the desktop through Dispatch, so Run returns and the failure
                // is reported after it.
                run.Desktop().Dispatch([&] { run.Desktop().End(); });
                return;
            }
            if (++step == steps.size()) {
                step = 0;
                ++test;
                if (test == kFirstMark)
                    atMark = ResidentKiB();
                // After the 200th test no step is rescheduled, and ending the desktop lets Run
                // return.
                if (test == kTests) {
                    atEnd = ResidentKiB();
                    run.Desktop().Dispatch([&] { run.Desktop().End(); });
                    return;
                }
            }
            QTimer::singleShot(0, next);
        };
        QTimer::singleShot(0, next);
        // Blocks until the desktop ends, by a failure or after the last test.
        run.Platform().Run();
        if (failed) {
            st.SkipWithError("a step of the test could not be taken");
            return;
        }
        Report(st, start, atMark, atEnd);
    }
}
BENCHMARK(BM_QtDesktopTests)->Iterations(1)->Unit(benchmark::kSecond);

// The baseline: the same tests on the headless platform, which keeps no widgets.
void BM_HeadlessTests(benchmark::State& st) {
    namespace windows = ardo::ui::windows;
    for (auto _ : st) {
        std::ostringstream out;
        // The headless program writes its output into a string stream that is never read.
        ardo::ui::HeadlessPlatform platform(out);
        ardo::app::Options options;
        options.root = ARDO_SAMPLE_ROOT;
        options.seed = 1;
        ardo::app::Program program(options, platform);
        program.Start();
        ardo::ui::Desktop& d = program.GetDesktop();
        // Chooses the item whose text matches exactly, by its index. Returns false when no item
        // matches.
        auto pick = [&](ardo::ui::ControlName control, const std::string& text) {
            ardo::ui::Window& w = *d.FindLoaded(windows::kSelectionDialog);
            const auto& items = w(control).items;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i] == text)
                    return d.Choose(w, w(control), static_cast<int>(i));
            }
            return false;
        };
        auto click = [&](ardo::ui::WindowName window, ardo::ui::ControlName control) {
            ardo::ui::Window* w = d.FindLoaded(window);
            // Returns false when the window is not loaded, without clicking.
            return w != nullptr && d.Click(*w, &(*w)(control));
        };
        const double start = ResidentKiB();
        double atMark = 0;
        for (int test = 1; test <= kTests; ++test) {
            // The && chain stops at the first step that fails, so later clicks are never tried on
            // the wrong window.
            const bool taken =
                pick(ardo::selection::dialog::Combo1, kCategory) &&
                pick(ardo::selection::dialog::List1, kTest) &&
                click(windows::kSelectionDialog, ardo::selection::dialog::OKButton) &&
                click(windows::kExamWindow, ardo::exam::form1::Label16) &&
                click(windows::kExamWindow, ardo::exam::form1::Command1) &&
                click(windows::kExamWindow, ardo::exam::form1::Label17) &&
                click(windows::kFinishDialog, ardo::exam::confirmation::OKButton) &&
                click(windows::kResultsWindow, ardo::results::form2::Command2);
            if (!taken) {
                st.SkipWithError("a step of the test could not be taken");
                return;
            }
            if (test == kFirstMark)
                atMark = ResidentKiB();
        }
        Report(st, start, atMark, ResidentKiB());
    }
}
BENCHMARK(BM_HeadlessTests)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is used only when no platform is set, so an explicit QT_QPA_PLATFORM still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keeps closing the last window between tests from quitting the application's event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
