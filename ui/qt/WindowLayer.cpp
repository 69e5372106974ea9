#include "ui/qt/WindowLayer.h"

#include <QWidget>

#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::qtui {

bool KeptBelow(const ui::Window& window) {
    return window.Name() == ui::windows::kBackgroundWindow.Text();
}

void SetWindowLayer(QWidget& widget, const ui::Window& window) {
    widget.setWindowFlag(Qt::WindowStaysOnBottomHint, KeptBelow(window));
}

}  // namespace ardo::qtui
