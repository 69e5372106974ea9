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

    auto& text = w.Add(ui::ControlKind::Label, "Label1");
    text.text = "You have 5 minutes of your allotted time left!";
    text.left = 240;
    text.top = 240;
    text.width = 4215;
    text.height = 495;
    text.fore = ui::kBlack;
    text.bold = true;

    auto& ok = w.Add(ui::ControlKind::Button, "Command1");
    ok.text = "OK";
    ok.left = 1800;
    ok.top = 900;
    ok.width = 1215;
    ok.height = 375;
    ok.onClick = [&ctx] { ctx.desktop.Hide(kWarningDialog); };
}

}  // namespace ardo::exam
