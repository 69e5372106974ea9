#pragma once

namespace ardo::ui {

class Desktop;
class Window;
struct Control;

inline constexpr const char* kKeyboardDisabledMessage = "The keyboard is currently disabled.";

// The key-down rule of the exam, results, references and figure windows. A key code other
// than 0 shows "The keyboard is currently disabled." and waits for OK; then, when Ctrl is
// held without Shift or Alt (shift mask And 7 is 2), the copy notice Dialog5 is shown
// modeless. Pressing Ctrl alone is such a key. The rule keeps no state. A key that comes
// while a message box is open belongs to that box and runs nothing, so a key held down
// never stacks one message on another.
void KeyboardLock(Desktop& desktop, int keyCode, int shift);

// Makes the rule the key-down handler of a window or of one of its controls, and marks it
// locked: the platform lets none of its keys reach the widget's own handling (no typing,
// no copying, no selecting).
void AttachKeyboardLock(Desktop& desktop, Window& window);
void AttachKeyboardLock(Desktop& desktop, Control& control);

}  // namespace ardo::ui
