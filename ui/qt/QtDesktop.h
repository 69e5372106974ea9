#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace ardo::ui {
class Desktop;
class Platform;
}  // namespace ardo::ui

namespace ardo::qtui {

// The range of scales a run takes by hand (--scale).
inline constexpr double kMinScale = 0.5;
inline constexpr double kMaxScale = 4.0;

struct QtOptions {
    std::optional<std::filesystem::path> printPdf;  // print to this PDF instead of the printer
    // The scale of the run (logical pixels per layout pixel); without it, the largest
    // scale at which a window of fitWidth x fitHeight twips, with its frame, fits the
    // available area of the primary screen (scale 1 when no size is given).
    std::optional<double> scale;
    int fitWidthTwips = 0;
    int fitHeightTwips = 0;
};

// How to run without a display, said with the line that there is none.
inline constexpr const char* kHeadlessHint =
    "run headless with --script FILE, or on Qt's offscreen platform with "
    "QT_QPA_PLATFORM=offscreen";

// Runs the program on the Qt desktop. `build` is called once the platform exists and
// returns the Desktop made on it; `start` then opens the start-up window. Returns the
// program's exit code (0 at the end, 1 after the fatal report). When Qt cannot start its
// platform it writes one line to standard error saying so and how to run headless, and
// the process exits with code 2.
int RunQtDesktop(int& argc, char** argv, const QtOptions& options,
                 const std::function<ui::Desktop&(ui::Platform&)>& build,
                 const std::function<void()>& start);

}  // namespace ardo::qtui
