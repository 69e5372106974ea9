// ardo-exam: the candidate's program. Without --script it runs on the Qt desktop; with it,
// headless, driven by the script.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/DataRootChoice.h"
#include "app/Program.h"
#include "ui/qt/QtDesktop.h"
#include "ui/qt/QtPrinter.h"

#ifndef ARDO_SAMPLE_ROOT
// With no build-time sample root, the build-tree sample is an empty path, and ChooseDataRoot skips
// empty samples.
#define ARDO_SAMPLE_ROOT ""
#endif
#ifndef ARDO_VERSION
// The version that --version prints when the build sets none.
#define ARDO_VERSION "0.1.0"
#endif

namespace {

// This text is printed by --help and matches the options the loop in main accepts.
constexpr const char* kUsage =
    "usage: ardo-exam [--root DIR] [--seed N] [--print-pdf PATH] [--script FILE]\n"
    "                 [--scale F] [--help] [--version]\n"
    "\n"
    "  --root DIR        the data root (a copy of the content's Ardo folder); without it,\n"
    "                    $ARDO_ROOT, else ~/.local/share/ardo-exam/Ardo when it exists,\n"
    "                    else the sample data root installed with the program\n"
    "  --seed N          fixed random seed, so that every run draws the same\n"
    "  --print-pdf PATH  print the result report to this PDF file\n"
    "  --script FILE     run headless, driven by the actions in FILE (- for stdin)\n"
    "  --scale F         draw the windows at scale F (0.5 to 4); without it, the largest\n"
    "                    scale at which every window fits the screen\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

// Every command-line error goes to stderr with the program prefix and returns exit code 2, so
// callers can write return UsageError(...).
int UsageError(const std::string& message) {
    std::cerr << "ardo-exam: " << message << " (see --help)\n";
    return 2;
}

// The whole string must parse: "1.5x" fails because end stops at 'x'. "inf" parses but fails
// isfinite, and any number outside kMinScale to kMaxScale is also rejected.
bool ParseScale(const std::string& value, double& scale) {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    return !value.empty() && ec == std::errc{} && end == value.data() + value.size() &&
           std::isfinite(scale) && scale >= ardo::qtui::kMinScale && scale <= ardo::qtui::kMaxScale;
}

// A variable that is set but empty counts as unset.
bool HasValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    ardo::app::Options options;
    ardo::qtui::QtOptions qtOptions;
    bool haveRoot = false;
    // Options are handled left to right, so "--bogus --help" fails on --bogus before --help is
    // seen. If an option is given twice, the later value wins.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "ardo-exam " << ARDO_VERSION << "\n";
            return 0;
        }
        // Every option left after --help and --version takes exactly one value.
        if (arg != "--root" && arg != "--seed" && arg != "--print-pdf" && arg != "--script" &&
            arg != "--scale") {
            return UsageError("unknown option " + arg);
        }
        if (i + 1 >= argc)
            return UsageError("missing value for " + arg);
        // The next argument is always taken as the value, even if it looks like an option: "--root
        // --seed" sets the root to "--seed".
        std::string value = argv[++i];
        if (arg == "--root") {
            options.root = value;
            haveRoot = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            // Integer from_chars accepts no sign and no spaces, so "-1", "+5" and " 5" are
            // rejected. A value above the uint64_t range gives result_out_of_range.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (value.empty() || ec != std::errc{} || end != value.data() + value.size()) {
                return UsageError("--seed needs a whole number from 0, not \"" + value + "\"");
            }
            options.seed = seed;
        } else if (arg == "--print-pdf") {
            options.printPdf = value;
        } else if (arg == "--scale") {
            double scale = 0;
            if (!ParseScale(value, scale))
                return UsageError("--scale needs a number from 0.5 to 4, not \"" + value + "\"");
            qtOptions.scale = scale;
        } else {
            // Only --script can reach this branch, because the filter above let through nothing
            // else.
            options.script = value;
        }
    }
    if (!haveRoot) {
        // The search order is $ARDO_ROOT, then $HOME's copy, then the installed sample, then the
        // build-tree sample. Either variable may be null when unset.
        options.root = ardo::app::ChooseDataRoot(
            {std::getenv("ARDO_ROOT"),
             std::getenv("HOME"),
             {ardo::app::InstalledSample(), std::filesystem::path(ARDO_SAMPLE_ROOT)}});
    }
    std::error_code ec;
    // These checks apply however the root was chosen. An empty result means no candidate was
    // found, and a $ARDO_ROOT that names a missing path is reported here.
    if (options.root.empty() || !std::filesystem::exists(options.root, ec))
        return UsageError("data root not found: \"" + options.root.string() + "\"");
    // With the error_code overload, a path that cannot be examined reports false rather than
    // throwing.
    if (!std::filesystem::is_directory(options.root, ec))
        return UsageError("data root is not a folder: \"" + options.root.string() + "\"");

    if (options.script) {
        // The headless run has a default printer only with --print-pdf: Qt writes the PDF,
        // started on its offscreen platform at the first print.
        std::unique_ptr<ardo::ui::Printer> printer;
        // The PDF printer is made only when asked for, so a headless run without --print-pdf has
        // no default printer.
        if (options.printPdf)
            printer = ardo::qtui::MakeOffscreenPdfPrinter(*options.printPdf);
        // "-" reads the script from standard input.
        if (*options.script == "-")
            return ardo::app::RunScript(options, std::cin, std::cout, std::move(printer));
        // A folder is rejected before opening, so it gets its own message instead of the generic
        // one below.
        if (std::filesystem::is_directory(*options.script, ec))
            return UsageError("script is a folder: \"" + *options.script + "\"");
        std::ifstream file(*options.script, std::ios::binary);
        if (!file)
            return UsageError("cannot read script \"" + *options.script + "\"");
        return ardo::app::RunScript(options, file, std::cout, std::move(printer));
    }

    // Any one of the three variables is enough to try the Qt desktop; for example,
    // QT_QPA_PLATFORM=offscreen passes this check.
    if (!HasValue("DISPLAY") && !HasValue("WAYLAND_DISPLAY") && !HasValue("QT_QPA_PLATFORM")) {
        std::cerr << "ardo-exam: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are "
                     "unset); "
                  << ardo::qtui::kHeadlessHint << "\n";
        return 2;
    }
    qtOptions.printPdf = options.printPdf;
    // Every window is drawn at the scale at which the largest of them fits the screen.
    qtOptions.fitWidthTwips = ardo::app::kWindowsWidth;
    qtOptions.fitHeightTwips = ardo::app::kWindowsHeight;
    // The program is made inside the factory callback because it needs the platform that
    // RunQtDesktop creates. The start callback dereferences it, so it relies on the factory having
    // run first.
    std::unique_ptr<ardo::app::Program> program;
    return ardo::qtui::RunQtDesktop(
        argc, argv, qtOptions,
        [&](ardo::ui::Platform& platform) -> ardo::ui::Desktop& {
            program = std::make_unique<ardo::app::Program>(options, platform);
            return program->GetDesktop();
        },
        [&] { program->Start(); });
}
