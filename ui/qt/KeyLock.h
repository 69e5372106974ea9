#pragma once

class QKeyEvent;

namespace ardo::ui {
class Window;
struct Control;
}  // namespace ardo::ui

namespace ardo::qtui {

// The keyboard lock on Qt. A key press on a locked window or control (ui::AttachKeyboardLock)
// goes to the model's key-down and no further: the widget never types, copies or selects
// with it. A key held down on it counts once: its repeats run nothing, so holding a key, even
// the one that answers the message box, never brings up one lock message after another.
class KeyLock {
  public:
    // `control` is the control the key was delivered to, nullptr for the window itself.
    KeyLock(const ui::Window* window, const ui::Control* control);

    bool Holds() const { return holds_; }
    // Whether the press runs nothing at all: a repeat of a key held down where the lock holds.
    bool Ignores(const QKeyEvent& key) const;

  private:
    bool holds_ = false;
};

}  // namespace ardo::qtui
