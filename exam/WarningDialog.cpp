/*
 * Declares the five-minute warning dialog: a bold fixed message and an OK button that only hides
 * the dialog, leaving it loaded.
 */
#include "exam/WarningDialog.h"

#include "exam/ExamWindow.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::exam {

void DeclareWarningDialog(ui::Window& w, ui::Context& ctx) {
    w.caption = "Dialog Caption";
    w.width = 4800;
    w.height = 1950;
    w.centred = true;

    auto& text = w.Add(ui::ControlKind::Label, dialog4::Label1).Place(240, 240, 4215, 495);
    text.text = "You have 5 minutes of your allotted time left!";
    text.fore = ui::kBlack;
    text.bold = true;

    auto& ok = w.Add(ui::ControlKind::Button, dialog4::Command1).Place(1800, 900, 1215, 375);
    ok.text = "OK";
    ok.onClick = [&ctx] { ctx.desktop.Hide(kWarningDialog); };
}

}  // namespace ardo::exam
