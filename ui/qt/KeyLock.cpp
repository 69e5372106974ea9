/*
 * Decides from a control's keyboardLocked flag, or with no control the window's, whether
 * auto-repeated key presses are ignored; with neither, nothing is held.
 */
#include "ui/qt/KeyLock.h"

#include <QKeyEvent>

#include "ui/Control.h"
#include "ui/Window.h"

namespace ardo::qtui {

KeyLock::KeyLock(const ui::Window* window, const ui::Control* control) {
    if (control != nullptr) {
        holds_ = control->keyboardLocked;
    } else {
        holds_ = window != nullptr && window->keyboardLocked;
    }
}

bool KeyLock::Ignores(const QKeyEvent& key) const {
    return holds_ && key.isAutoRepeat();
}

}  // namespace ardo::qtui
