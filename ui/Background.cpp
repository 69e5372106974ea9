#include "ui/Background.h"

#include "ui/Desktop.h"

namespace ardo::ui {

namespace {

// A calm mid blue behind the program's windows.
constexpr Color kBackgroundBlue = Color::Rgb(0x1F, 0x4E, 0x8C);

}  // namespace

void RegisterBackground(Context& ctx) {
    Desktop& desktop = ctx.desktop;
    desktop.RegisterWindow(windows::kBackgroundWindow, [&desktop](Window& w) {
        w.caption = "";
        w.back = kBackgroundBlue;
        w.left = 0;
        w.top = 0;
        w.width = desktop.ScreenWidthTwips();
        w.height = desktop.ScreenHeightTwips();
        // A click lets whatever window the background covers come up.
        w.onClick = [&desktop] { desktop.SendToBack(windows::kBackgroundWindow); };
    });
}

}  // namespace ardo::ui
