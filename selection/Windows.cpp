/*
 * Registers the test selection dialog under kSelectionDialog with a builder that declares its
 * controls.
 */
#include "selection/Windows.h"

#include "selection/TestSelectionDialog.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"

namespace ardo::selection {

void RegisterWindows(ui::Context& ctx) {
    // ctx is captured by reference, so it must outlive the desktop.
    ctx.desktop.RegisterWindow(ui::windows::kSelectionDialog,
                               [&ctx](ui::Window& w) { DeclareTestSelectionDialog(w, ctx); });
}

}  // namespace ardo::selection
