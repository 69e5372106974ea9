/*
 * Registers the "Copy not allowed" dialog on the desktop. Its label and OK button are laid out in
 * the registration callback, and OK hides the dialog.
 */
#include "ui/CopyNotice.h"

#include "ui/Desktop.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::ui {

namespace {

constexpr Color kRed = Color::Rgb(255, 0, 0);

}  // namespace

void RegisterCopyNotice(Desktop& desktop) {
    desktop.RegisterWindow(windows::kCopyNotice, [&desktop](Window& w) {
        w.caption = "Dialog Caption";
        w.width = 2775;
        w.height = 1335;
        w.centred = true;

        auto& label = w.Add(ControlKind::Label, dialog5::Label1).Place(120, 120, 2535, 495);
        label.text = "Copy not allowed";
        label.fore = kRed;
        label.bold = true;
        label.fontSize = 14.25;
        label.alignment = Alignment::Centre;

        auto& ok = w.Add(ControlKind::Button, dialog5::OKButton).Place(720, 720, 1215, 375);
        ok.text = "OK";
        // The handler holds the desktop by reference, so the desktop must outlive this window.
        ok.onClick = [&desktop] { desktop.Hide(windows::kCopyNotice); };
    });
}

}  // namespace ardo::ui
