// The keyboard lock on the Qt desktop, in the real exam window: a key in the question box
// brings up the message on the key press itself and never reaches the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "exam/ExamNames.h"
#include "exam/Windows.h"
#include "references/Windows.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/support/ScriptedRandom.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/CopyNotice.h"
#include "ui/Desktop.h"
#include "ui/KeyboardLock.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

using exam::form1::RichTextBox1;

// Answers every message box with OK as soon as it is open, keeping its text.
class BoxAnswerer {
  public:
    BoxAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

  private:
    QTimer timer_;
};

// A test of two questions on the Qt desktop, started.
class KeyboardLockQtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bank::Bank bank;
        for (int16_t n = 1; n <= 2; ++n)
            bank.questions.push_back(bank::GeneratedQuestion("Law", n, "Low", "1", "a"));
        bank::WriteBank(bank, dir.path().toStdString());
        root = std::make_unique<data::DataRoot>(dir.path().toStdString());
        for (size_t i = 0; i < bank.questions.size(); ++i) {
            state->TestQuestionLevel[i] = bank.questions[i].level;
            state->TestQuestionPoints[i] = bank.questions[i].points;
            state->TestQuestionSet[i] = bank.questions[i].questionSet;
            state->TestQuestionNo[i] = bank.questions[i].number;
        }
        platform.Attach(desktop);
        ctx = std::make_unique<ui::Context>(ui::Context{desktop, *state, *root});
        ui::RegisterCopyNotice(desktop);
        exam::RegisterWindows(*ctx);
        results::RegisterWindows(*ctx);
        references::RegisterWindows(*ctx, [](int) { return std::string(); });
        desktop.Dispatch([this] { desktop.Show(ui::windows::kExamWindow); });
        ui::Window& form1 = *desktop.FindLoaded(ui::windows::kExamWindow);
        ASSERT_TRUE(desktop.Click(form1, &form1(exam::form1::Label16)));  // Start
        question = qobject_cast<QTextEdit*>(platform.WidgetOf(form1, &form1(RichTextBox1)));
        ASSERT_NE(question, nullptr);
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    // The candidate clicks into the question box.
    void Focus() {
        QApplication::setActiveWindow(question->window());
        question->setFocus(Qt::MouseFocusReason);
    }
    bool NoticeShown() const { return desktop.IsVisible(ui::windows::kCopyNotice); }

    QTemporaryDir dir;
    std::unique_ptr<data::DataRoot> root;
    std::unique_ptr<state::TestState> state = std::make_unique<state::TestState>();
    QtPlatform platform;
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop{platform, random};
    std::unique_ptr<ui::Context> ctx;
    QTextEdit* question = nullptr;
};

TEST_F(KeyboardLockQtTest, keysInTheQuestionBox_showTheMessageAndNeverReachIt) {
    const QString text = question->toPlainText();
    ASSERT_FALSE(text.isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("left here"));
    Focus();
    ASSERT_EQ(QApplication::focusWidget(), question);

    BoxAnswerer boxes;
    // Typing, select all and copy: each key (Ctrl with it) brings up the message while the
    // key is pressed; Ctrl alone shows the copy notice after it.
    QTest::keyClick(question, Qt::Key_X);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{ui::kKeyboardDisabledMessage});
    EXPECT_FALSE(NoticeShown());
    for (Qt::Key key : {Qt::Key_A, Qt::Key_C}) {
        desktop.Hide(ui::windows::kCopyNotice);
        Focus();
        QTest::keyClick(question, key, Qt::ControlModifier);
        EXPECT_TRUE(NoticeShown());
    }
    EXPECT_EQ(boxes.texts.size(), 5u);
    EXPECT_EQ(question->toPlainText(), text);
    EXPECT_FALSE(question->textCursor().hasSelection());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("left here"));

    // A key held down counts once: its repeats bring up no message.
    Focus();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
        QApplication::sendEvent(question, &repeat);
    }
    EXPECT_EQ(boxes.texts.size(), 5u);
    EXPECT_EQ(question->toPlainText(), text);

    // Neither a context menu nor a drag takes the text out of the question and answer boxes.
    ui::Window& form1 = *desktop.FindLoaded(ui::windows::kExamWindow);
    for (const exam::form1::AnswerSlot& slot : exam::form1::kAnswerSlots) {
        for (ui::ControlName name : {RichTextBox1, slot.box}) {
            auto* box = qobject_cast<QTextEdit*>(platform.WidgetOf(form1, &form1(name)));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu) << name;
            EXPECT_EQ(box->textInteractionFlags(), Qt::NoTextInteraction) << name;
        }
    }
}

}  // namespace
}  // namespace ardo::qtui
