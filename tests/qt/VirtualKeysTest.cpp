/*
 * Checks the mapping from Qt key events to Windows virtual-key values. VirtualKeyCode turns a Qt
 * key plus its modifiers into a key code, or 0 when the key has none. ShiftMask turns them into a
 * bit mask with 1 for Shift, 2 for Ctrl and 4 for Alt. Both are pure functions, so each case
 * stands alone and no desktop or widget is needed.
 */
#include "ui/qt/VirtualKeys.h"

#include <gtest/gtest.h>

namespace ardo::qtui {
namespace {

TEST(VirtualKeysTest, qtKeys_mapToWindowsVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // Letters give their upper-case code whatever the Shift state (Z with Shift is 90). Return and
    // keypad Enter both give 13, and Backtab, the Shift+Tab key, gives Tab's 9.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},           {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},           {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_F1, Qt::NoModifier, 112},         {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Return, Qt::NoModifier, 13},      {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},      {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9},   {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_Left, Qt::NoModifier, 37},        {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},       {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Shift, Qt::ShiftModifier, 16},    {Qt::Key_Control, Qt::NoModifier, 17},
        {Qt::Key_Alt, Qt::NoModifier, 18},         {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Home, Qt::NoModifier, 36},        {Qt::Key_End, Qt::NoModifier, 35},
        {Qt::Key_PageUp, Qt::NoModifier, 33},      {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_Space, Qt::NoModifier, 32},       {Qt::Key_Insert, Qt::NoModifier, 45},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},   {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_5, Qt::KeypadModifier, 101},      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 56}, {Qt::Key_unknown, Qt::NoModifier, 0},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    // The Shift cases of symbols give the code of the digit they share a key with in this table:
    // '!' gives 49, the code of 1 (48 + 1), and '*' gives 56, the code of 8. With the keypad
    // modifier, 5 and '*' take the separate codes 101 and 106 instead. Keys without a mapping,
    // such as Key_unknown and VolumeUp, give 0.
    for (const Case& c : cases) {
        // On failure the Qt key is printed in hexadecimal, the form Qt's key constants are defined
        // in, so the failing case can be found.
        EXPECT_EQ(VirtualKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
    }
}

TEST(VirtualKeysTest, shiftMask_setsShiftCtrlAltBits_andAModifierKeyReportsItself) {
    EXPECT_EQ(ShiftMask(Qt::Key_C, Qt::NoModifier), 0);
    EXPECT_EQ(ShiftMask(Qt::Key_C, Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftMask(Qt::Key_C, Qt::ControlModifier), 2);
    EXPECT_EQ(ShiftMask(Qt::Key_C, Qt::AltModifier), 4);
    // The bits are OR'd together: 1 + 2 + 4 gives 7 when Shift, Ctrl and Alt are all held.
    EXPECT_EQ(ShiftMask(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier), 7);
    // The keypad modifier adds no bit to the mask.
    EXPECT_EQ(ShiftMask(Qt::Key_5, Qt::KeypadModifier), 0);
    // Pressing Ctrl alone is a key-down with the Ctrl bit set, whatever the window system
    // reports for the modifiers at that moment.
    EXPECT_EQ(ShiftMask(Qt::Key_Control, Qt::NoModifier), 2);
    // Shift and Alt pressed alone likewise set their own bit, 1 and 4, even though the modifiers
    // passed are empty.
    EXPECT_EQ(ShiftMask(Qt::Key_Shift, Qt::NoModifier), 1);
    EXPECT_EQ(ShiftMask(Qt::Key_Alt, Qt::NoModifier), 4);
}

}  // namespace
}  // namespace ardo::qtui
