#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "data/DataRoot.h"
#include "exam/ExamWindow.h"
#include "references/ReferencesWindow.h"
#include "state/TestState.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/Printer.h"
#include "ui/RandomSource.h"
#include "ui/WindowNames.h"

namespace ardo::app {

// What the command line chooses.
struct Options {
    std::filesystem::path root;                     // the data root folder
    std::optional<uint64_t> seed;                   // fixed random seed: reproducible runs
    std::optional<std::filesystem::path> printPdf;  // print to this PDF file
    std::optional<std::string> script;              // headless script file, "-" for stdin
};

// The room the program's windows need, in twips: the exam window and the references window
// (the largest) each fit in it. The Qt desktop draws every window at the largest scale at
// which a window of this size fits the screen, so each of them is whole on screen.
inline constexpr int kWindowsWidth =
    std::max(exam::kExamWindowWidth, references::kReferencesWindowWidth);
inline constexpr int kWindowsHeight =
    std::max(exam::kExamWindowHeight, references::kReferencesWindowHeight);

// The start-up window.
inline constexpr ui::WindowName kStartWindow = ui::windows::kSelectionDialog;

// One run of the program on a platform: the data root, the shared test state, the random
// source, the desktop with every window of the program declared on it.
class Program {
  public:
    Program(const Options& options, ui::Platform& platform);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the start-up window (its load handler runs inside an event, so a failure in
    // it is the fatal report).
    void Start();

    ui::Desktop& GetDesktop() { return desktop_; }
    state::TestState& GetState() { return *state_; }
    const data::DataRoot& GetRoot() const { return root_; }

  private:
    data::DataRoot root_;
    std::unique_ptr<state::TestState> state_;
    ui::MixedRandom random_;
    ui::Desktop desktop_;
    ui::Context context_;
};

// Runs the program on the headless platform: starts it, then runs `script` with the
// script driver, writing the output to `out`. `printer` is the default printer (the PDF
// printer of --print-pdf, which the caller makes); without one the run has none. Returns
// the exit code (0 end, 1 fatal report, 2 a script line that cannot be understood).
int RunScript(const Options& options, std::istream& script, std::ostream& out,
              std::unique_ptr<ui::Printer> printer = nullptr);

}  // namespace ardo::app
