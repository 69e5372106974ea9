/*
 * Tests the keyboard lock attached to a window and to its rich text box. On a locked target, every
 * key-down with a non-zero key code brings up the keyboard-disabled message. The copy notice
 * appears only when Ctrl is the only one of Shift, Ctrl and Alt held. The RecordingPlatform
 * collects each message, and its onMessage hook runs while the message is open, which lets tests
 * check what happens during the message and in what order.
 */
#include "ui/KeyboardLock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingPlatform.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/CopyNotice.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"

namespace ardo::ui {
namespace {

constexpr WindowName kLocked{"Form1"};
constexpr ControlName RichTextBox1{"RichTextBox1"};
constexpr ControlName Text1{"Text1"};

// A shown window with the lock on itself and on RichTextBox1, and a text box without it,
// beside the copy notice.
class KeyboardLockTest : public ::testing::Test {
  protected:
    KeyboardLockTest() {
        RegisterCopyNotice(desktop);
        // The builder runs when Form1 loads: the window itself and RichTextBox1 get the lock,
        // while Text1 is left without it.
        desktop.RegisterWindow(kLocked, [this](Window& w) {
            AttachKeyboardLock(desktop, w);
            AttachKeyboardLock(desktop, w.Add(ControlKind::RichTextBox, RichTextBox1));
            w.Add(ControlKind::TextBox, Text1);
        });
        desktop.Dispatch([this] { desktop.Show(kLocked); });
    }
    // Dereferenced without a check because the constructor has already shown the window.
    Window& Form() { return *desktop.FindLoaded(kLocked); }
    bool NoticeShown() const { return desktop.IsVisible(windows::kCopyNotice); }

    testing::RecordingPlatform platform;
    testing::ScriptedRandom random;
    Desktop desktop{platform, random};
};

TEST_F(KeyboardLockTest, keyAndShiftMask_giveTheMessageAndTheNoticeOnlyForCtrlAlone) {
    struct Case {
        const char* what;
        int keyCode;
        int shift;
        bool message;
        bool notice;
    };
    // The notice rule looks only at the Ctrl, Shift and Alt bits: an extra bit above Alt with Ctrl
    // still counts as Ctrl alone, and key code 0 gives no message but still the notice when Ctrl
    // is held.
    const Case cases[] = {
        {"C", 'C', 0, true, false},
        {"Shift+C", 'C', kShiftMask, true, false},
        {"Ctrl alone", 17, kCtrlMask, true, true},
        {"Ctrl+C", 'C', kCtrlMask, true, true},
        {"Ctrl+Shift+C", 'C', kCtrlMask | kShiftMask, true, false},
        {"Ctrl+Alt+C", 'C', kCtrlMask | kAltMask, true, false},
        {"Ctrl+Shift+Alt+C", 'C', 7, true, false},
        {"Alt+C", 'C', kAltMask, true, false},
        {"Ctrl with a bit above Alt", 'C', 8 | kCtrlMask, true, true},
        {"key code 0 with Ctrl", 0, kCtrlMask, false, true},
        {"key code 0", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // A null target is the form itself; both passes hit a locked target.
        for (Control* target : {static_cast<Control*>(nullptr), &Form()(RichTextBox1)}) {
            // The notice and messages are reset so each pass sees only the effects of its own key.
            desktop.Hide(windows::kCopyNotice);
            platform.messages.clear();
            ASSERT_TRUE(desktop.KeyDown(Form(), target, c.keyCode, c.shift)) << c.what;
            EXPECT_EQ(platform.messages, c.message
                                             ? std::vector<std::string>{kKeyboardDisabledMessage}
                                             : std::vector<std::string>{})
                << c.what;
            EXPECT_EQ(NoticeShown(), c.notice) << c.what;
        }
    }
}

TEST_F(KeyboardLockTest, noticeComesAfterTheMessageIsAnswered) {
    bool noticeDuringMessage = true;
    // The flag starts true, so the test also fails if no message is ever shown.
    platform.onMessage = [&] { noticeDuringMessage = NoticeShown(); };
    desktop.KeyDown(Form(), &Form()(RichTextBox1), 'C', kCtrlMask);
    EXPECT_FALSE(noticeDuringMessage);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(KeyboardLockTest, unlockedControlAndTheNotice_haveNoRule) {
    // Text1 carries no lock, and keys on the notice window, with or without its OK button, neither
    // message nor hide the notice.
    desktop.KeyDown(Form(), &Form()(Text1), 'C', kCtrlMask);
    desktop.Show(windows::kCopyNotice);
    Window& notice = *desktop.FindLoaded(windows::kCopyNotice);
    desktop.KeyDown(notice, nullptr, 'C', kCtrlMask);
    desktop.KeyDown(notice, &notice(dialog5::OKButton), 'C', 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(NoticeShown());
}

TEST_F(KeyboardLockTest, keysWhileTheMessageIsOpen_belongToTheBox) {
    // A key held down repeats while the box is open: the repeats are the box's.
    int repeats = 3;
    // Three nested Ctrl+C presses arrive while the box is open; they add no second message and
    // never bring up the notice.
    platform.onMessage = [&] {
        while (repeats-- > 0)
            desktop.KeyDown(Form(), &Form()(RichTextBox1), 'C', kCtrlMask);
    };
    // The outer key is plain C, so by itself it gives the message but no notice.
    desktop.KeyDown(Form(), &Form()(RichTextBox1), 'C', 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{kKeyboardDisabledMessage});
    EXPECT_FALSE(NoticeShown());
}

TEST_F(KeyboardLockTest, noticeOk_hidesItLoaded_andTheNextCtrlShowsItAgain) {
    desktop.KeyDown(Form(), nullptr, 17, kCtrlMask);
    Window& notice = *desktop.FindLoaded(windows::kCopyNotice);
    // OK hides the notice but keeps the same window object loaded, and the next Ctrl re-shows that
    // object at z order 0, the front.
    ASSERT_TRUE(desktop.Click(notice, &notice(dialog5::OKButton)));
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(desktop.FindLoaded(windows::kCopyNotice), &notice);
    desktop.KeyDown(Form(), nullptr, 17, kCtrlMask);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(desktop.FindLoaded(windows::kCopyNotice), &notice);
    EXPECT_EQ(desktop.ZOrder(notice), 0);
}

}  // namespace
}  // namespace ardo::ui
