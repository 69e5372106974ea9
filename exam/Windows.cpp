/*
 * Registers the exam window and its three dialogs with the desktop by name, each with a lambda
 * that declares that window when it is first loaded.
 */
#include "exam/Windows.h"

#include "exam/ExamWindow.h"
#include "exam/Finish.h"
#include "exam/WarningDialog.h"
#include "ui/Desktop.h"

namespace ardo::exam {

void RegisterWindows(ui::Context& ctx) {
    // Each lambda keeps ctx by reference, so the context must outlive every window the desktop
    // declares.
    ctx.desktop.RegisterWindow(kExamWindow, [&ctx](ui::Window& w) { DeclareExamWindow(w, ctx); });
    ctx.desktop.RegisterWindow(kFinishDialog,
                               [&ctx](ui::Window& w) { DeclareFinishDialog(w, ctx); });
    ctx.desktop.RegisterWindow(kTagsDialog, [&ctx](ui::Window& w) { DeclareTagsDialog(w, ctx); });
    ctx.desktop.RegisterWindow(kWarningDialog,
                               [&ctx](ui::Window& w) { DeclareWarningDialog(w, ctx); });
}

}  // namespace ardo::exam
