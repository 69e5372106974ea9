// The real windows of the program on the Qt desktop, at the scale the run fits to the
// screen: the test selection dialog, the exam window, the results window and the references
// window of a whole test, each with every control inside it and the window (with its frame) inside
// the screen's available area; what the candidate cannot change or close. Run once per screen
// (ctest gives the offscreen platform a screen size and a device pixel ratio; see
// CMakeLists.txt) and once by hand at `--scale 1`.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/Program.h"
#include "exam/ExamNames.h"
#include "exam/ExamWindow.h"
#include "references/ReferencesNames.h"
#include "results/ResultsNames.h"
#include "results/ResultsWindow.h"
#include "selection/SelectionNames.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"
#include "ui/qt/Appearance.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

namespace windows = ui::windows;
namespace form1 = exam::form1;
namespace form2 = results::form2;
namespace dialog = selection::dialog;

// The scale of the run: ARDO_TEST_SCALE when ctest gives one, else the fitted scale.
QtOptions RunOptions() {
    QtOptions options;
    if (const QByteArray scale = qgetenv("ARDO_TEST_SCALE"); !scale.isEmpty())
        options.scale = scale.toDouble();
    options.fitWidthTwips = app::kWindowsWidth;
    options.fitHeightTwips = app::kWindowsHeight;
    return options;
}

class WindowsOnScreenTest : public ::testing::Test {
  protected:
    WindowsOnScreenTest() {
        app::Options options;
        options.root = ARDO_SAMPLE_ROOT;
        options.seed = 7;
        program = std::make_unique<app::Program>(options, platform);
        platform.Attach(program->GetDesktop());
        program->Start();
        platform.Refresh();
    }

    ui::Desktop& Desktop() { return program->GetDesktop(); }
    ui::Window& Model(ui::WindowName name) { return *Desktop().FindLoaded(name); }
    QWidget* Widget(ui::WindowName window, ui::ControlName control, int index = -1) {
        ui::Window& w = Model(window);
        return platform.WidgetOf(w, &w(control, index));
    }
    QWidget* WindowWidget(ui::WindowName name) { return platform.WidgetOf(Model(name)); }

    // The window fits the available area with the frame the fit allows for, cannot be
    // resized unless the model maximises it, and holds every control it shows.
    void ExpectWholeOnScreen(ui::WindowName name) {
        SCOPED_TRACE(std::string(name.Text()));
        QWidget* window = WindowWidget(name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        if (Model(name).state == ui::WindowState::Normal) {
            const QSize framed = window->geometry().marginsAdded(kFrameAllowance).size();
            EXPECT_LE(framed.width(), available.width());
            EXPECT_LE(framed.height(), available.height());
            // Placed so that the frame the fit allows for, too, is inside.
            const QRect placed(window->frameGeometry().topLeft(), framed);
            EXPECT_TRUE(available.contains(placed))
                << "placed at " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                << placed.height();
            EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
        }
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(window) || child->objectName().isEmpty())
                continue;
            EXPECT_TRUE(window->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " at " << child->geometry().x() << ","
                << child->geometry().y() << " " << child->geometry().width() << "x"
                << child->geometry().height() << " outside " << window->width() << "x"
                << window->height();
        }
    }

    // Closes the window by its close box and returns the text of the box that answered.
    std::string CloseBoxMessage(ui::WindowName name) {
        std::string shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            shown = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        WindowWidget(name)->close();
        QCoreApplication::processEvents();
        return shown;
    }

    // Typing into a box that only shows its text leaves the text and the model alone.
    void ExpectTypingRefused(ui::WindowName window, ui::ControlName control, int index = -1) {
        SCOPED_TRACE(std::string(control.Text()));
        auto* edit = qobject_cast<QLineEdit*>(Widget(window, control, index));
        ASSERT_NE(edit, nullptr);
        const std::string before = Model(window)(control, index).text;
        const QString shown = edit->text();
        EXPECT_TRUE(edit->isReadOnly());
        edit->setFocus();
        QTest::keyClicks(edit, "Correct");
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(Model(window)(control, index).text, before);
    }

    QtPlatform platform{RunOptions()};
    std::unique_ptr<app::Program> program;
};

TEST_F(WindowsOnScreenTest, wholeTest_everyWindowFitsTheScreen_andKeepsWhatItOnlyShows) {
    // The screen ctest asked for (logical pixels), so that a platform that ignored it
    // cannot pass unseen.
    if (const QByteArray screen = qgetenv("ARDO_TEST_SCREEN"); !screen.isEmpty()) {
        const QSize size = QGuiApplication::primaryScreen()->size();
        EXPECT_EQ(QString::number(size.width()) + "x" + QString::number(size.height()),
                  QString::fromLatin1(screen));
    }
    // The test selection dialog: Enter in the list presses OK.
    ExpectWholeOnScreen(windows::kSelectionDialog);
    ExpectTypingRefused(windows::kSelectionDialog, dialog::Text1);
    ui::Window& chooser = Model(windows::kSelectionDialog);
    // The first category with tests, and its first test.
    const int categories = static_cast<int>(chooser(dialog::Combo1).items.size());
    for (int i = 0; i < categories && chooser(dialog::List1).items.empty(); ++i)
        ASSERT_TRUE(Desktop().Choose(chooser, chooser(dialog::Combo1), i));
    ASSERT_TRUE(Desktop().Choose(chooser, chooser(dialog::List1), 0));
    QTest::keyClick(Widget(windows::kSelectionDialog, dialog::List1), Qt::Key_Return);
    ASSERT_TRUE(Desktop().IsVisible(windows::kExamWindow));

    // The exam window, through Start: its close box keeps the running test.
    ExpectWholeOnScreen(windows::kExamWindow);
    ExpectTypingRefused(windows::kExamWindow, form1::Text2);
    ExpectTypingRefused(windows::kExamWindow, form1::Text7, 0);
    EXPECT_EQ(Widget(windows::kExamWindow, form1::Label16)->cursor().shape(),
              Qt::PointingHandCursor);
    EXPECT_EQ(Widget(windows::kExamWindow, form1::Text7, 3)->cursor().shape(),
              Qt::PointingHandCursor);
    ui::Window& exam = Model(windows::kExamWindow);
    ASSERT_TRUE(Desktop().Click(exam, &exam(form1::Label16)));
    EXPECT_EQ(CloseBoxMessage(windows::kExamWindow), exam::kFinishFirstMessage);
    EXPECT_TRUE(Desktop().IsVisible(windows::kExamWindow));
    EXPECT_FALSE(platform.Ended());

    // Finish, Get Result: the results window keeps its cells and leaves only by End.
    ASSERT_TRUE(Desktop().Click(exam, &exam(form1::Label17)));
    ui::Window& confirm = Model(windows::kFinishDialog);
    ASSERT_TRUE(Desktop().Click(confirm, &confirm(exam::confirmation::OKButton)));
    ASSERT_TRUE(Desktop().IsVisible(windows::kResultsWindow));
    ExpectWholeOnScreen(windows::kResultsWindow);
    ExpectTypingRefused(windows::kResultsWindow, form2::Text1, 0);
    ExpectTypingRefused(windows::kResultsWindow, form2::Text3, 27);
    EXPECT_EQ(CloseBoxMessage(windows::kResultsWindow), results::kClickEndMessage);
    EXPECT_TRUE(Desktop().IsVisible(windows::kResultsWindow));
    ui::Window& results = Model(windows::kResultsWindow);

    // The review of the first row: the largest window of the program.
    ASSERT_TRUE(Desktop().Click(results, &results(form2::Text1, 0)));
    ASSERT_TRUE(Desktop().IsVisible(windows::kReferencesWindow));
    ExpectWholeOnScreen(windows::kReferencesWindow);
    ExpectTypingRefused(windows::kReferencesWindow, references::form3::Text1);
    ui::Window& review = Model(windows::kReferencesWindow);
    ASSERT_TRUE(Desktop().Click(review, &review(references::form3::Command1)));

    ASSERT_TRUE(Desktop().Click(results, &results(form2::Command2)));
    EXPECT_FALSE(Desktop().IsLoaded(windows::kResultsWindow));
}

}  // namespace
}  // namespace ardo::qtui
