/*
 * Registers the results window by name; its declaration later runs with a copy of this context.
 */
#include "results/Windows.h"

#include "results/ResultsWindow.h"
#include "ui/Desktop.h"

namespace ardo::results {

void RegisterWindows(ui::Context& ctx) {
    const ui::Context c = ctx;
    ctx.desktop.RegisterWindow(kResultsWindow, [c](ui::Window& w) { DeclareResultsWindow(c, w); });
}

}  // namespace ardo::results
