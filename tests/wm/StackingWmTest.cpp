// The window order on screen under openbox: a click on the background, or the focus on it,
// never lets it cover the program's windows, and a click on the exam window leaves the
// figure window and the finish dialog above it. The clicks are the window system's own
// (xdotool); the order is the window manager's (_NET_CLIENT_LIST_STACKING).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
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
#include "ui/Background.h"
#include "ui/Context.h"
#include "ui/CopyNotice.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

namespace names = ui::windows;

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window manager's stacking order of its client windows, bottom first.
std::vector<WId> Stacking() {
    const QString out = RunTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    std::vector<WId> ids;
    const QRegularExpression id("0x[0-9a-fA-F]+");
    for (auto it = id.globalMatch(out); it.hasNext();)
        ids.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
    return ids;
}

// Runs the event loop for a while, as the program does between the user's actions (the
// loop's waits are where requests reach the window system).
void Pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The background, the exam window with a test started, the figure window and the finish
// dialog, on the Qt desktop under the window manager.
class StackingWmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bank::Bank bank;
        for (int16_t n = 1; n <= 2; ++n)
            bank.questions.push_back(bank::GeneratedQuestion("Law", n, "Low", "30", "a"));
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
        ui::RegisterBackground(*ctx);
        ui::RegisterCopyNotice(desktop);
        exam::RegisterWindows(*ctx);
        results::RegisterWindows(*ctx);
        references::RegisterWindows(*ctx, [](int) { return std::string(); });
        desktop.Dispatch([this] {
            desktop.Show(names::kBackgroundWindow);
            desktop.Show(names::kExamWindow);
        });
        ui::Window& form1 = Model(names::kExamWindow);
        ASSERT_TRUE(desktop.Click(form1, &form1(exam::form1::Label16)));  // Start
        Pump(300);
    }

    ui::Window& Model(ui::WindowName name) { return *desktop.FindLoaded(name); }
    WId Id(ui::WindowName name) { return platform.WidgetOf(Model(name))->winId(); }

    // The program's shown windows as the window manager stacks them, top first, by name.
    std::vector<std::string> OnScreen() {
        std::vector<std::string> order;
        const std::vector<WId> ids = Stacking();
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            for (const ui::Window* w : desktop.Order()) {
                QWidget* widget = platform.WidgetOf(*w);
                if (w->visible && widget != nullptr && widget->winId() == *it)
                    order.push_back(w->Name());
            }
        }
        return order;
    }
    // The shown windows in the model's order, top first.
    std::vector<std::string> InModel() const {
        std::vector<std::string> order;
        for (const ui::Window* w : desktop.Order()) {
            if (w->visible)
                order.push_back(w->Name());
        }
        return order;
    }
    // Waits until the window manager's order is `wanted` (or the time is up); returns it.
    std::vector<std::string> Settled(const std::vector<std::string>& wanted) {
        std::vector<std::string> now;
        for (int i = 0; i < 40; ++i) {
            Pump(50);
            now = OnScreen();
            if (now == wanted)
                break;
        }
        return now;
    }
    // A click of the window system at a point of the screen.
    static void ClickAt(QPoint at) {
        RunTool("xdotool",
                {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    QPoint Inside(ui::WindowName window, QPoint offset) {
        return platform.WidgetOf(Model(window))->mapToGlobal(offset);
    }

    QTemporaryDir dir;
    std::unique_ptr<data::DataRoot> root;
    std::unique_ptr<state::TestState> state = std::make_unique<state::TestState>();
    QtPlatform platform;
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop{platform, random};
    std::unique_ptr<ui::Context> ctx;
};

TEST_F(StackingWmTest, backgroundClickAndFocus_leaveTheTestWindowsAboveIt) {
    desktop.Dispatch([this] { desktop.Show(names::kFinishDialog); });
    const std::vector<std::string> wanted{"Dialog1", "Form1", "Form5"};
    ASSERT_EQ(Settled(wanted), wanted);

    // Beside the exam window, twice.
    for (int i = 0; i < 2; ++i) {
        ClickAt(Inside(names::kBackgroundWindow, QPoint(1200, 960)));
        EXPECT_EQ(Settled(wanted), wanted) << "click " << i;
        EXPECT_EQ(InModel(), wanted);
    }
    // The window manager's focus on it, as the window switcher gives it.
    RunTool("xdotool", {"windowactivate", QString::number(Id(names::kBackgroundWindow))});
    EXPECT_EQ(Settled(wanted), wanted);
    EXPECT_TRUE(platform.WidgetOf(Model(names::kExamWindow))->isVisible());
}

TEST_F(StackingWmTest, clickOnTheExamWindow_raisesTheFigureWindowThenTheFinishDialog) {
    desktop.Dispatch([this] {
        desktop.Show(names::kFinishDialog);
        desktop.Show(names::kFigureWindow);
    });
    ASSERT_EQ(Settled({"Form4", "Dialog1", "Form1", "Form5"}),
              (std::vector<std::string>{"Form4", "Dialog1", "Form1", "Form5"}));

    // The question text, then a free spot of the window: each time the window manager
    // raises the exam window, and the click raises both small windows over it again.
    ui::Window& form1 = Model(names::kExamWindow);
    QWidget* question = platform.WidgetOf(form1, &form1(exam::form1::RichTextBox1));
    const std::vector<std::string> wanted{"Dialog1", "Form4", "Form1", "Form5"};
    for (QPoint at : {question->mapToGlobal(QPoint(5, 5)), Inside(names::kExamWindow, {5, 5})}) {
        ClickAt(at);
        EXPECT_EQ(Settled(wanted), wanted);
        EXPECT_EQ(InModel(), wanted);
    }

    // A window the program raises comes up on screen.
    desktop.Dispatch([this] { desktop.BringToFront(names::kExamWindow); });
    const std::vector<std::string> raised{"Form1", "Dialog1", "Form4", "Form5"};
    EXPECT_EQ(Settled(raised), raised);
}

}  // namespace
}  // namespace ardo::qtui

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
