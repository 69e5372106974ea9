/*
 * Registers both window declarations under their names. The desktop runs each lambda when it
 * builds that window, and ctx and desktop are captured by reference, so they must outlive these
 * registrations.
 */
#include "references/Windows.h"

#include <utility>

#include "references/FigureWindow.h"
#include "references/ReferencesNames.h"
#include "ui/Desktop.h"

namespace ardo::references {

void RegisterWindows(ui::Context& ctx, BankNumberOfRow bankNumber) {
    ctx.desktop.RegisterWindow(kReferencesWindow, [&ctx, bankNumber](ui::Window& w) {
        DeclareReferencesWindow(w, ctx, bankNumber);
    });
    ui::Desktop& desktop = ctx.desktop;
    ctx.desktop.RegisterWindow(kFigureWindow,
                               [&desktop](ui::Window& w) { DeclareFigureWindow(w, desktop); });
}

}  // namespace ardo::references
