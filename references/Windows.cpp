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
    ctx.desktop.RegisterWindow(kFigureWindow, [](ui::Window& w) { DeclareFigureWindow(w); });
}

}  // namespace ardo::references
