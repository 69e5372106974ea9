#include "ui/qt/WindowLayer.h"

#include <QWidget>

#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::qtui {

bool KeptBelow(const ui::Window& window) {
    return window.Name() == ui::windows::kBackgroundWindow.Text();
}

void SetWindowLayer(QWidget& widget, const ui::Window& window) {
    const bool below = KeptBelow(window);
    widget.setWindowFlag(Qt::WindowStaysOnBottomHint, below);
    // A window manager may lift an undecorated window the size of the screen into the
    // full-screen layer, over everything, while it has the focus: the background never
    // takes it.
    widget.setWindowFlag(Qt::WindowDoesNotAcceptFocus, below);
}

}  // namespace ardo::qtui
