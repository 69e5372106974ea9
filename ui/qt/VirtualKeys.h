#pragma once

#include <Qt>

namespace ardo::qtui {

// The Windows virtual-key code of a Qt key (letters 65 to 90, digits 48 to 57, F1 = 112,
// Enter 13, Esc 27 and so on, the punctuation keys of a US keyboard as 186 to 222), or 0
// when the key has none. Keypad keys (`modifiers` holds Qt::KeypadModifier) give the
// keypad codes 96 to 111.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift mask of a key event: Shift 1, Ctrl 2, Alt 4. A modifier key reports its own bit
// when it goes down, as Windows does.
int ShiftMask(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace ardo::qtui
