/*
 * Exercises QtPlatform, which turns ui::Desktop model windows into Qt widgets, by declaring
 * windows on a desktop, showing them and then checking the widgets or driving them with QTest
 * input. The fixture attaches the platform to its desktop at construction. Declare registers a
 * window's declaration, Show dispatches the show, Model returns the loaded model window, and
 * WidgetOf casts the widget mapped to one of its controls. Tests either change the model and call
 * Refresh, or send Qt input and check that handlers ran and the model followed. Modal message
 * boxes block the dispatch that opens them, so zero-delay timers answer them from inside their own
 * event loop.
 */
#include "ui/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace ardo::qtui {
namespace {

// The windows and controls of the windows these tests declare.
constexpr ui::WindowName kForm1{"Form1"};
// Form2 and Form5 are declared only inside single tests, as a second window and as a window
// without a caption.
constexpr ui::WindowName kForm2{"Form2"};
constexpr ui::WindowName kForm5{"Form5"};
constexpr ui::ControlName Combo1{"Combo1"};
constexpr ui::ControlName Command1{"Command1"};
constexpr ui::ControlName Label1{"Label1"};
constexpr ui::ControlName List1{"List1"};
constexpr ui::ControlName ProgressBar1{"ProgressBar1"};
constexpr ui::ControlName RichTextBox1{"RichTextBox1"};
constexpr ui::ControlName Text7{"Text7"};
constexpr ui::ControlName Text8{"Text8"};
constexpr ui::ControlName Timer1{"Timer1"};

using ui::ControlKind;

// A desktop on the Qt platform, with windows declared by each test.
class QtPlatformTest : public ::testing::Test {
  protected:
    // Attaching in the constructor binds the platform before any test declares or shows a window,
    // so every show in these tests creates widgets.
    QtPlatformTest() { platform.Attach(desktop); }

    void Declare(ui::WindowName name, const std::function<void(ui::Window&)>& declare) {
        desktop.RegisterWindow(name, declare);
    }
    void Show(ui::WindowName name) {
        // The show runs through desktop.Dispatch, as the long-text test also does; the reference
        // capture is fine because Dispatch is called and finished within this call.
        desktop.Dispatch([&] { desktop.Show(name); });
    }
    // FindLoaded is dereferenced unchecked, so the window must already be loaded; callers use it
    // only after Show.
    ui::Window& Model(ui::WindowName name) { return *desktop.FindLoaded(name); }
    // index -1 picks a control that is not an array element; Text7 uses indices 0 and 1.
    // qobject_cast yields nullptr when the widget is missing or of another type, which the tests
    // check with ASSERT_NE.
    template <typename W>
    W* WidgetOf(ui::WindowName window, ui::ControlName control, int index = -1) {
        ui::Window& w = Model(window);
        return qobject_cast<W*>(platform.WidgetOf(w, &w(control, index)));
    }
    QWidget* WindowWidget(ui::WindowName window) { return platform.WidgetOf(Model(window)); }
    static void Settle() {
        // Pending events are handled first, then deferred deletions are sent explicitly, since
        // deleteLater objects are not removed by a bare processEvents outside an event loop; a
        // last pass handles whatever those deletions posted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Answers the next modal box with OK once it is open, keeping what it showed.
    void AnswerNextBox() {
        // The call that opens the box blocks in the box's own event loop, so the zero-delay timer
        // fires inside it; clicking OK ends that loop and lets the opening call return.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // An ASSERT here only leaves the lambda; the test body then fails on the unset shown
            // values.
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownFormat = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
    }

    QtPlatform platform;
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop{platform, random};
    QString shownTitle, shownText;
    // Starting at AutoText means a box that was never answered fails the PlainText checks.
    Qt::TextFormat shownFormat = Qt::AutoText;
};

// A window with one control of every kind that has a widget, at positions that are whole
// pixels, plus a timer.
void DeclareForm(ui::Window& w) {
    // The caption is a Windows-1252 byte string; byte E9 must appear as U+00E9 in the title.
    w.caption = "Form\xE9";
    // Positions are in twips at 15 per pixel: 1500, 750, 9000 and 6000 become 100, 50, 600 and 400
    // pixels.
    w.left = 1500;
    w.top = 750;
    w.width = 9000;
    w.height = 6000;
    auto& label = w.Add(ControlKind::Label, Label1);
    label.text = "Question Number:";
    label.left = 150;
    label.top = 300;
    label.width = 1500;
    label.height = 300;
    auto& button = w.Add(ControlKind::Button, Command1);
    button.text = "Next";
    button.left = 1500;
    button.top = 600;
    button.width = 1200;
    button.height = 450;
    button.tabIndex = 0;
    auto& combo = w.Add(ControlKind::ComboBox, Combo1);
    combo.text = "Select a Category";
    combo.items = {"Navigation", "Meteorology"};
    combo.left = 150;
    combo.top = 1200;
    combo.width = 3000;
    // 315 twips is 21 pixels, the combo height the geometry check expects; the bar's 195 becomes
    // 13.
    combo.height = 315;
    combo.tabIndex = 1;
    auto& list = w.Add(ControlKind::ListBox, List1);
    list.items = {"Test A", "Test B", "Test C"};
    list.left = 150;
    list.top = 1800;
    list.width = 3000;
    list.height = 1500;
    list.tabIndex = 2;
    // Two Text7 elements share the name and differ by index; their tops 300 and 750 become 20 and
    // 50 pixels.
    for (int i = 0; i < 2; ++i) {
        auto& text = w.Add(ControlKind::TextBox, Text7, i);
        text.left = 4500;
        text.top = 300 + 450 * i;
        text.width = 3000;
        text.height = 300;
        text.tabIndex = 3 + i;
    }
    auto& tall = w.Add(ControlKind::TextBox, Text8);
    // The model keeps CRLF line endings; the widget shows a single newline.
    tall.text = "first\r\nsecond";
    tall.left = 4500;
    tall.top = 1500;
    tall.width = 3000;
    tall.height = 1200;
    auto& rich = w.Add(ControlKind::RichTextBox, RichTextBox1);
    rich.left = 4500;
    rich.top = 3000;
    rich.width = 3000;
    rich.height = 1200;
    auto& bar = w.Add(ControlKind::ProgressBar, ProgressBar1);
    bar.left = 150;
    bar.top = 4500;
    bar.width = 3000;
    bar.height = 195;
    auto& timer = w.Add(ControlKind::Timer, Timer1);
    // The interval reaches the QTimer unchanged (7500), and the timer starts disabled, so it is
    // inactive after show.
    timer.interval = 7500;
    timer.enabled = false;
}

TEST_F(QtPlatformTest, shownWindow_hasWidgetsOfEachKindAtTheTwipsPositionsOverFifteen) {
    Declare(kForm1, DeclareForm);
    Show(kForm1);

    QWidget* window = WindowWidget(kForm1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf16(u"Form\u00E9"));
    // 600 by 400 is the declared 9000 by 6000 twips over 15.
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_EQ(window->pos(), QPoint(100, 50));

    struct Expected {
        QWidget* widget;
        QRect geometry;
    };
    // Each rectangle is the control's twips over 15, for example the button's 1500, 600, 1200, 450
    // becomes 100, 40, 80, 30.
    const Expected expected[] = {
        {WidgetOf<QLabel>(kForm1, Label1), QRect(10, 20, 100, 20)},
        {WidgetOf<QPushButton>(kForm1, Command1), QRect(100, 40, 80, 30)},
        {WidgetOf<QComboBox>(kForm1, Combo1), QRect(10, 80, 200, 21)},
        {WidgetOf<QListWidget>(kForm1, List1), QRect(10, 120, 200, 100)},
        {WidgetOf<QLineEdit>(kForm1, Text7, 1), QRect(300, 50, 200, 20)},
        {WidgetOf<QPlainTextEdit>(kForm1, Text8), QRect(300, 100, 200, 80)},
        {WidgetOf<QTextEdit>(kForm1, RichTextBox1), QRect(300, 200, 200, 80)},
        {WidgetOf<QProgressBar>(kForm1, ProgressBar1), QRect(10, 300, 200, 13)},
    };
    for (const Expected& e : expected) {
        // A null widget has no object name, so the expected position tells which entry failed.
        ASSERT_NE(e.widget, nullptr) << e.geometry.x() << "," << e.geometry.y();
        EXPECT_EQ(e.widget->geometry(), e.geometry) << e.widget->objectName().toStdString();
        EXPECT_TRUE(e.widget->isVisible()) << e.widget->objectName().toStdString();
    }

    EXPECT_EQ(WidgetOf<QLabel>(kForm1, Label1)->text(), "Question Number:");
    auto* combo = WidgetOf<QComboBox>(kForm1, Combo1);
    EXPECT_EQ(combo->currentText(), "Select a Category");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Meteorology");
    auto* list = WidgetOf<QListWidget>(kForm1, List1);
    ASSERT_EQ(list->count(), 3);
    // A list starts with no row selected, so currentRow is -1.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(WidgetOf<QPlainTextEdit>(kForm1, Text8)->toPlainText(), "first\nsecond");
    // A timer control has no widget; its QTimer is found as a child of the window in the timer
    // tests.
    EXPECT_EQ(platform.WidgetOf(Model(kForm1), &Model(kForm1)(Timer1)), nullptr);
}

TEST_F(QtPlatformTest, windowWithoutCaption_hasNoTitleBar) {
    Declare(kForm1, DeclareForm);
    Declare(kForm5, [](ui::Window& w) { w.caption = ""; });
    Show(kForm5);
    Show(kForm1);
    // Form5 is shown first so that the check also proves the frameless flag stays on the
    // captionless window and is not applied to the next one.
    EXPECT_TRUE(WindowWidget(kForm5)->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(WindowWidget(kForm1)->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(QtPlatformTest, maximisedWindow_showsMaximised_andReturnsToTheModelsPlace) {
    Declare(kForm1, [](ui::Window& w) {
        DeclareForm(w);
        w.state = ui::WindowState::Maximised;
        // The click handler only changes the model's state; the platform must then leave maximised
        // and return to the declared 600 by 400.
        w(Command1).onClick = [&w] { w.state = ui::WindowState::Normal; };
    });
    Show(kForm1);
    QWidget* window = WindowWidget(kForm1);
    EXPECT_TRUE(window->isMaximized());
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->size(), QSize(600, 400));
}

TEST_F(QtPlatformTest, refresh_showsWhatHandlersChanged_andHidesWhatTheyHid) {
    Declare(kForm1, [](ui::Window& w) {
        DeclareForm(w);
        w(Command1).onClick = [&w] {
            // Nothing calls Refresh after this click, so the platform must apply what a handler
            // changed once the handler returns.
            w(Label1).text = "Minutes Remaining";
            w(Label1).fore = ui::Color::Rgb(255, 0, 0);
            w(Label1).bold = true;
            // 300 twips is 20 pixels, checked as the label's x.
            w(Label1).left = 300;
            w(Text7, 0).visible = false;
            w(List1).items.push_back("Test D");
            // Row 3 is the entry appended just above, so selection follows the new item count.
            w(List1).selected = 3;
            // The bar keeps hundredths, so 40.25 becomes 4025, while the drawn percentage still
            // rounds down to 40.
            w(ProgressBar1).value = 40.25f;
            w(Combo1).enabled = false;
        };
    });
    Show(kForm1);
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);

    auto* label = WidgetOf<QLabel>(kForm1, Label1);
    EXPECT_EQ(label->text(), "Minutes Remaining");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->x(), 20);
    EXPECT_FALSE(WidgetOf<QLineEdit>(kForm1, Text7, 0)->isVisible());
    auto* list = WidgetOf<QListWidget>(kForm1, List1);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 3);
    auto* bar = WidgetOf<QProgressBar>(kForm1, ProgressBar1);
    EXPECT_EQ(bar->value() * 100 / bar->maximum(), 40);  // drawn from the fraction too
    EXPECT_EQ(bar->value(), 4025);
    EXPECT_FALSE(WidgetOf<QComboBox>(kForm1, Combo1)->isEnabled());
}

TEST_F(QtPlatformTest, mouseClickOnButton_runsItsClickHandlerOnce) {
    int clicks = 0;
    Declare(kForm1, [&clicks](ui::Window& w) {
        DeclareForm(w);
        w(Command1).onClick = [&clicks] { ++clicks; };
    });
    Show(kForm1);
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // Changing the model alone does not touch the widget; Refresh disables the button, and a click
    // on a disabled button runs no handler.
    Model(kForm1)(Command1).enabled = false;
    platform.Refresh();
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtPlatformTest, mouseOnLabelsTextBoxesAndFreeArea_reachesTheirOwnClickHandlers) {
    std::vector<std::string> log;
    Declare(kForm1, [&log](ui::Window& w) {
        DeclareForm(w);
        w.onClick = [&log] { log.push_back("Form1"); };
        w(Label1).onClick = [&log] { log.push_back("Label1"); };
        w(Label1).onDblClick = [&log] { log.push_back("Label1 dbl"); };
        w(Text7, 1).onClick = [&log] { log.push_back("Text7(1)"); };
        w(RichTextBox1).onClick = [&log] { log.push_back("RichTextBox1"); };
    });
    Show(kForm1);
    QTest::mouseClick(WidgetOf<QLabel>(kForm1, Label1), Qt::LeftButton);
    QTest::mouseClick(WidgetOf<QLineEdit>(kForm1, Text7, 1), Qt::LeftButton);
    QTest::mouseClick(WidgetOf<QTextEdit>(kForm1, RichTextBox1)->viewport(), Qt::LeftButton);
    // (590, 390) lies inside the 600 by 400 window but right of and below every control, so only
    // the window's own handler runs.
    QTest::mouseClick(WindowWidget(kForm1), Qt::LeftButton, {}, QPoint(590, 390));
    EXPECT_EQ(log, (std::vector<std::string>{"Label1", "Text7(1)", "RichTextBox1", "Form1"}));

    // A double click as the window system delivers it: one click, then the double click.
    log.clear();
    // The double click is sent to the window's QWindow at the label's centre, so Qt routes it to
    // the label as real input, giving a click before the double click.
    QWidget* window = WindowWidget(kForm1);
    const QPoint onLabel = WidgetOf<QLabel>(kForm1, Label1)->geometry().center();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(log, (std::vector<std::string>{"Label1", "Label1 dbl"}));
}

// Each key-down is logged as the control name, the code and the shift mask. The expected log shows
// Ctrl+C giving the Control key's own "17 2" before "67 2", and a lone Key_Control giving the same
// "17 2".
TEST_F(QtPlatformTest, keyPress_routesKeyDownWithVirtualKeyCodeAndShiftMask_once) {
    std::vector<std::string> log;
    auto record = [&log](const std::string& who) {
        return [&log, who](int code, int shift) {
            log.push_back(who + " " + std::to_string(code) + " " + std::to_string(shift));
        };
    };
    Declare(kForm1, [&record](ui::Window& w) {
        DeclareForm(w);
        w.onKeyDown = record("Form1");
        w(Command1).onKeyDown = record("Command1");
        w(Text7, 0).onKeyDown = record("Text7(0)");
    });
    Show(kForm1);
    QWidget* window = WindowWidget(kForm1);
    auto* button = WidgetOf<QPushButton>(kForm1, Command1);
    auto* text = WidgetOf<QLineEdit>(kForm1, Text7, 0);

    // Key events are delivered only while the window is active, so it is activated before any key
    // is sent.
    QApplication::setActiveWindow(window);
    // The button ignores letters, so the event passes on to the window; still one event.
    // A key with modifiers comes after the modifier keys' own key-down events.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Left);
    QTest::keyClick(text, Qt::Key_Control);
    QTest::keyClick(text, Qt::Key_Tab);  // moves the focus, no key-down
    EXPECT_NE(QApplication::focusWidget(), text);
    // With no focused control, the next keys go to the window and are logged under Form1.
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // Alt+Escape logs the Alt key-down and then Escape, both with mask 4.
    QTest::keyClick(window, Qt::Key_Escape, Qt::AltModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"Command1 17 2", "Command1 67 2", "Text7(0) 16 1",
                                             "Text7(0) 112 1", "Text7(0) 37 0", "Text7(0) 17 2",
                                             "Form1 18 4", "Form1 27 4"}));
}

TEST_F(QtPlatformTest, listAndCombo_chooseEntriesAndDoubleClick) {
    std::vector<std::string> log;
    Declare(kForm1, [&log](ui::Window& w) {
        DeclareForm(w);
        w(List1).onClick = [&log, &w] { log.push_back("List1 " + w(List1).SelectedText()); };
        w(List1).onDblClick = [&log, &w] { log.push_back("dbl " + w(List1).SelectedText()); };
        // The handler rebuilds the list, so after it the widget must show one row, "Only", with no
        // row selected.
        w(Combo1).onClick = [&log, &w] {
            log.push_back("Combo1 " + w(Combo1).text);
            w(List1).Clear();
            w(List1).AddItem("Only");
        };
    });
    Show(kForm1);
    auto* list = WidgetOf<QListWidget>(kForm1, List1);
    // The centre of row 1, "Test B", is the click target for both the single and the double click.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // Settling after each input handles queued signals before the next click, so the double click
    // is not merged into the single one.
    Settle();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    Settle();
    EXPECT_EQ(Model(kForm1)(List1).selected, 1);

    auto* combo = WidgetOf<QComboBox>(kForm1, Combo1);
    // Setting the index alone emits no activated signal; the emit below stands in for the user's
    // pick.
    combo->setCurrentIndex(1);
    emit combo->activated(1);  // as when the user picks the entry from the list
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"List1 Test B", "dbl Test B", "Combo1 Meteorology"}));
    EXPECT_EQ(Model(kForm1)(Combo1).selected, 1);
    EXPECT_EQ(combo->currentText(), "Meteorology");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Only");
    EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(QtPlatformTest, typing_setsTheModelTextAsWindows1252_andRunsChange) {
    int changes = 0;
    Declare(kForm1, [&changes](ui::Window& w) {
        DeclareForm(w);
        w(Text7, 0).onChange = [&changes] { ++changes; };
    });
    Show(kForm1);
    auto* text = WidgetOf<QLineEdit>(kForm1, Text7, 0);
    text->setFocus();
    QTest::keyClicks(text, "caf");
    // Key_Eacute with text U+00E9 and Key_unknown with text U+20AC, the euro sign, are typed as
    // single characters.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_Eacute, QString(QChar(0xE9)), {});
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(QChar(0x20AC)), {});
    // Each character becomes one Windows-1252 byte: é is E9 and the euro sign is 80, the fifth
    // change.
    EXPECT_EQ(Model(kForm1)(Text7, 0).text, "caf\xE9\x80");
    EXPECT_EQ(changes, 5);

    auto* tall = WidgetOf<QPlainTextEdit>(kForm1, Text8);
    tall->moveCursor(QTextCursor::End);
    // A newline typed into the multi-line box is stored in the model as CRLF.
    tall->insertPlainText("\nthird");
    EXPECT_EQ(Model(kForm1)(Text8).text, "first\r\nsecond\r\nthird");
}

TEST_F(QtPlatformTest, texts_areDecodedFromWindows1252_andShownAsPlainText) {
    Declare(kForm1, [](ui::Window& w) {
        DeclareForm(w);
        // Byte 80 decodes to U+20AC, and the tags stay literal because the label uses plain text.
        w(Label1).text = "<b>x</b> \x80";
        w(Command1).text = "<i>\xE9</i>";
        w(Text7, 0).text = "<b>x</b>";
        // Even the rich text box shows its text raw: the RTF header and tags are kept, CRLF
        // becomes a newline and byte E9 becomes é.
        w(RichTextBox1).text = "{\\rtf1 <b>x</b>}\r\n\xE9";
        w(List1).items = {"<b>x</b>"};
        w(Command1).onClick = [] {};
    });
    Show(kForm1);
    auto* label = WidgetOf<QLabel>(kForm1, Label1);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QString::fromUtf16(u"<b>x</b> \u20AC"));
    EXPECT_EQ(WidgetOf<QPushButton>(kForm1, Command1)->text(),
              QString::fromUtf16(u"<i>\u00E9</i>"));
    EXPECT_EQ(WidgetOf<QLineEdit>(kForm1, Text7, 0)->text(), "<b>x</b>");
    EXPECT_EQ(WidgetOf<QTextEdit>(kForm1, RichTextBox1)->toPlainText(),
              QString::fromUtf16(u"{\\rtf1 <b>x</b>}\n\u00E9"));
    EXPECT_EQ(WidgetOf<QListWidget>(kForm1, List1)->item(0)->text(), "<b>x</b>");

    AnswerNextBox();
    // MessageBox blocks until the queued answer clicks OK; bytes 93 and 94 decode to the curly
    // quotes U+201C and U+201D.
    desktop.Dispatch([&] { desktop.MessageBox("<b>x</b> \x93ok\x94"); });
    EXPECT_EQ(shownFormat, Qt::PlainText);
    EXPECT_EQ(shownText, QString::fromUtf16(u"<b>x</b> \u201Cok\u201D"));
    EXPECT_EQ(shownTitle, ui::kProgramTitle);
}

TEST_F(QtPlatformTest, colours_useTheModelsRgbOrThePalettesSystemColours) {
    Declare(kForm1, [](ui::Window& w) {
        DeclareForm(w);
        w.back = ui::Color::Rgb(0, 0, 128);
        w(Label1).back = ui::Color::Rgb(0, 255, 255);
        w(Text7, 0).fore = ui::kWhite;
        w(Text7, 0).back = ui::Color::Rgb(0, 0, 255);
    });
    Show(kForm1);
    // The application palette is read after show, as the reference for controls without model
    // colours.
    const QPalette app = QApplication::palette();
    EXPECT_EQ(WindowWidget(kForm1)->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(WidgetOf<QLabel>(kForm1, Label1)->palette().color(QPalette::Window),
              QColor(0, 255, 255));
    auto* blue = WidgetOf<QLineEdit>(kForm1, Text7, 0);
    EXPECT_EQ(blue->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(blue->palette().color(QPalette::Text), QColor(255, 255, 255));
    auto* plain = WidgetOf<QLineEdit>(kForm1, Text7, 1);
    EXPECT_EQ(plain->palette().color(QPalette::Base), app.color(QPalette::Base));
    // An uncoloured text box takes its text colour from the palette's ButtonText role, not from
    // Text.
    EXPECT_EQ(plain->palette().color(QPalette::Text), app.color(QPalette::ButtonText));
}

TEST_F(QtPlatformTest, windowUnloadedByItsOwnButton_isDeletedAfterTheHandler) {
    Declare(kForm1, [this](ui::Window& w) {
        DeclareForm(w);
        w(Command1).onClick = [this] {
            // The window is unloaded from inside its own button's click, so its widgets must stay
            // alive until the click has been delivered and go only with the deferred deletes that
            // Settle runs.
            desktop.Unload(kForm1);
            desktop.Show(kForm2);
        };
    });
    Declare(kForm2, [](ui::Window& w) { w.caption = "Second"; });
    Show(kForm1);
    QPointer<QWidget> first = WindowWidget(kForm1);
    QPointer<QPushButton> button = WidgetOf<QPushButton>(kForm1, Command1);
    QTest::mouseClick(button.data(), Qt::LeftButton);

    EXPECT_FALSE(desktop.IsLoaded(kForm1));
    ASSERT_FALSE(first.isNull());  // still there while its click was being delivered
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(WindowWidget(kForm2)->isVisible());
    Settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(button.isNull());
}

TEST_F(QtPlatformTest, closeBox_asksTheModel_andTheLastWindowEndsTheProgram) {
    Declare(kForm1, DeclareForm);
    Declare(kForm2, [](ui::Window& w) { w.caption = "Second"; });
    Show(kForm1);
    Show(kForm2);
    QPointer<QWidget> second = WindowWidget(kForm2);
    // close returns false because the close event is refused; the model unloads the window
    // instead.
    EXPECT_FALSE(second->close());  // the model decides: the window is unloaded, not closed
    EXPECT_FALSE(desktop.IsLoaded(kForm2));
    EXPECT_FALSE(platform.Ended());

    // Closing the last loaded window ends the program with exit code 0.
    WindowWidget(kForm1)->close();
    EXPECT_TRUE(platform.Ended());
    EXPECT_EQ(platform.ExitCode(), 0);
}

TEST_F(QtPlatformTest, timer_runsWhileEnabled_andItsTimeoutIsTheModelsTick) {
    int ticks = 0;
    Declare(kForm1, [&ticks](ui::Window& w) {
        DeclareForm(w);
        w(Timer1).onTimer = [&ticks] { ++ticks; };
    });
    Show(kForm1);
    // The window's QTimer is found as a child of its widget, since a timer control has no widget
    // of its own.
    QTimer* timer = WindowWidget(kForm1)->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    Model(kForm1)(Timer1).enabled = true;
    platform.Refresh();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 7500);
    // Invoking the timeout signal by name runs one tick at once without waiting 7.5 seconds.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(ticks, 1);

    Model(kForm1)(Timer1).enabled = false;
    platform.Refresh();
    EXPECT_FALSE(timer->isActive());
}

// Time runs while a message box is open: the timer's ticks are counted and shown at once;
// a box its handler asks for then opens after the open one has closed, not on top of it.
TEST_F(QtPlatformTest, timerTicksWhileAMessageBoxIsOpen_countAndShow_andTheirBoxWaits) {
    // The timer is enabled at declaration, so it runs from show, and the 16th tick requests a box
    // while the first box is still open.
    int ticks = 0;
    Declare(kForm1, [&ticks, this](ui::Window& w) {
        DeclareForm(w);
        w(Timer1).enabled = true;
        w(Timer1).onTimer = [&ticks, &w, this] {
            w(Label1).text = std::to_string(++ticks);
            if (ticks == 16)
                desktop.MessageBox("Time up");
        };
        w(Command1).onClick = [this] { desktop.MessageBox("The exam has already started "); };
    });
    Show(kForm1);
    QTimer* timer = WindowWidget(kForm1)->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);

    std::vector<QString> boxes;
    QString shownWhileOpen;
    // The answer is a std::function so it can reschedule itself; until a modal box is active it
    // retries on the next zero-delay timer.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(0, answer);
            return;
        }
        boxes.push_back(box->text());
        // On the first box, 16 ticks are fired while it is open; the label must already read "16",
        // and the box asked for by the 16th tick must not be on top yet. The rescheduled answer
        // then catches that box once OK closes this one.
        if (boxes.size() == 1) {
            for (int i = 0; i < 16; ++i)
                QMetaObject::invokeMethod(timer, "timeout");
            shownWhileOpen = WidgetOf<QLabel>(kForm1, Label1)->text();
            EXPECT_EQ(QApplication::activeModalWidget(), box) << "a box on top of the open one";
            QTimer::singleShot(0, answer);
        }
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, answer);
    // The click opens the first box, and mouseClick returns only after both boxes have been
    // answered.
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);

    EXPECT_EQ(ticks, 16);
    EXPECT_EQ(shownWhileOpen, "16");
    EXPECT_EQ(boxes, (std::vector<QString>{"The exam has already started ", "Time up"}));
    EXPECT_FALSE(platform.Ended());
}

TEST_F(QtPlatformTest, hourglassPointer_overridesTheCursorWhileShown) {
    Declare(kForm1, DeclareForm);
    Show(kForm1);
    // The cursor must start without an override, so an override left by an earlier step would fail
    // here.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    Model(kForm1).pointer = ui::MousePointer::Hourglass;
    platform.Refresh();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Model(kForm1).pointer = ui::MousePointer::Normal;
    platform.Refresh();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtPlatformTest, fatalReport_isShownThenTheProgramEndsWithExitCodeOne) {
    Declare(kForm1, [](ui::Window& w) {
        DeclareForm(w);
        // An Error thrown out of a handler is reported as "Run-time error '53': File not found
        // (Primary.txt)", built from its number, message and file, and the program then ends with
        // exit code 1.
        w(Command1).onClick = [] { throw Error(53, "File not found", "Primary.txt"); };
    });
    Show(kForm1);
    AnswerNextBox();
    QTest::mouseClick(WidgetOf<QPushButton>(kForm1, Command1), Qt::LeftButton);
    EXPECT_EQ(shownText, "Run-time error '53': File not found (Primary.txt)");
    EXPECT_TRUE(platform.Ended());
    EXPECT_EQ(platform.ExitCode(), 1);
}

TEST_F(QtPlatformTest, screenSize_isThePrimaryScreenInTwips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Screen and work-area sizes are converted at 15 twips per pixel.
    EXPECT_EQ(platform.ScreenWidthTwips(), screen->geometry().width() * 15);
    EXPECT_EQ(platform.ScreenHeightTwips(), screen->geometry().height() * 15);
    EXPECT_EQ(platform.WorkAreaWidthTwips(), screen->availableGeometry().width() * 15);
}

}  // namespace
}  // namespace ardo::qtui
