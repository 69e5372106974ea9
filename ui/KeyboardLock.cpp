/*
 * Implements the key-down rule and installs it. The installed handlers hold only a reference to
 * the desktop, so the desktop must outlive the window or control they are attached to.
 */
#include "ui/KeyboardLock.h"

#include "ui/Control.h"
#include "ui/Desktop.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::ui {

namespace {

constexpr int kModifierBits = kShiftMask | kCtrlMask | kAltMask;

}  // namespace

void KeyboardLock(Desktop& desktop, int keyCode, int shift) {
    // Keys during an open box do nothing, not even the notice.
    if (desktop.MessageBoxOpen())
        return;
    if (keyCode != 0)
        desktop.MessageBox(kKeyboardDisabledMessage);
    // Checked after the message box closes; a key code of 0 shows no message but can still show
    // the notice.
    if ((shift & kModifierBits) == kCtrlMask)
        desktop.Show(windows::kCopyNotice);
}

void AttachKeyboardLock(Desktop& desktop, Window& window) {
    window.onKeyDown = [&desktop](int keyCode, int shift) {
        KeyboardLock(desktop, keyCode, shift);
    };
    window.keyboardLocked = true;
}

void AttachKeyboardLock(Desktop& desktop, Control& control) {
    control.onKeyDown = [&desktop](int keyCode, int shift) {
        KeyboardLock(desktop, keyCode, shift);
    };
    control.keyboardLocked = true;
}

}  // namespace ardo::ui
