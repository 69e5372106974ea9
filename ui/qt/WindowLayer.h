#pragma once

class QWidget;

namespace ardo::ui {
class Window;
}

namespace ardo::qtui {

// Whether the window system keeps this window below every other window of the program:
// the full-screen background window. With a window manager a click on it, the focus or the
// window switcher would otherwise bring it over the windows it stands behind.
bool KeptBelow(const ui::Window& window);

// Sets the window system's layer of a top-level widget before it is first shown: the
// background window stays at the bottom, every other window in the normal layer.
void SetWindowLayer(QWidget& widget, const ui::Window& window);

}  // namespace ardo::qtui
