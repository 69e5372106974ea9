#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace ardo::ui {
class Desktop;
class Platform;
}  // namespace ardo::ui

namespace ardo::qtui {

struct QtOptions {
    std::optional<std::filesystem::path> printPdf;  // print to this PDF instead of the printer
};

// Runs the program on the Qt desktop. `build` is called once the platform exists and
// returns the Desktop made on it; `start` then opens the start-up window. Returns the
// program's exit code (0 at the end, 1 after the fatal report).
int RunQtDesktop(int& argc, char** argv, const QtOptions& options,
                 const std::function<ui::Desktop&(ui::Platform&)>& build,
                 const std::function<void()>& start);

}  // namespace ardo::qtui
