#include "selection/Windows.h"

#include "selection/TestSelectionDialog.h"
#include "ui/Desktop.h"

namespace ardo::selection {

void RegisterWindows(ui::Context& ctx) {
    ctx.desktop.RegisterWindow("Dialog",
                               [&ctx](ui::Window& w) { DeclareTestSelectionDialog(w, ctx); });
}

}  // namespace ardo::selection
