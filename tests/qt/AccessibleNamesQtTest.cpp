// Accessible names on the real windows of the program on the Qt desktop: every control a
// screen reader can reach has a name, its caption or its role.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <string>

#include "app/Program.h"
#include "exam/ExamNames.h"
#include "selection/SelectionNames.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

namespace dialog = selection::dialog;
namespace form1 = exam::form1;

// Runs the whole program on the Qt desktop with the sample root and seed 7; the platform is
// attached before Start, and processEvents lets the first window build its widgets before a test
// reads them.
class AccessibleNamesQtTest : public ::testing::Test {
  protected:
    AccessibleNamesQtTest() : program(Options(), platform) {
        platform.Attach(program.GetDesktop());
        program.Start();
        QCoreApplication::processEvents();
    }
    static app::Options Options() {
        app::Options options;
        options.root = ARDO_SAMPLE_ROOT;
        options.seed = 7;
        return options;
    }
    ui::Desktop& Desktop() { return program.GetDesktop(); }
    ui::Window& Loaded(ui::WindowName name) {
        ui::Window* w = Desktop().FindLoaded(name);
        if (w == nullptr)
            throw std::runtime_error("not loaded: " + std::string(name.Text()));
        return *w;
    }
    // A control without a widget yields the text (no widget), so a comparison fails with a
    // readable value rather than dereferencing null.
    QString NameOf(ui::WindowName window, ui::ControlName control, int index = -1) {
        ui::Window& w = Loaded(window);
        QWidget* widget = platform.WidgetOf(w, &w(control, index));
        return widget != nullptr ? widget->accessibleName() : QString("(no widget)");
    }
    // Every control with a widget has a name; returns the controls without one.
    std::string Unnamed(ui::WindowName window) {
        std::string unnamed;
        ui::Window& w = Loaded(window);
        for (const auto& control : w.Controls()) {
            if (control->kind == ui::ControlKind::Timer)
                continue;
            QWidget* widget = platform.WidgetOf(w, control.get());
            if (widget == nullptr || widget->accessibleName().trimmed().isEmpty())
                unnamed += control->Ref() + " ";
        }
        return unnamed;
    }
    // Chooses the first category with tests (entry 0 is a heading) and its first test,
    // and starts it with OK.
    void StartFirstTest() {
        ui::Window& d = Loaded(ui::windows::kSelectionDialog);
        ASSERT_TRUE(Desktop().Choose(d, d(dialog::Combo1), 1));
        ASSERT_TRUE(Desktop().Choose(d, d(dialog::List1), 0));
        ASSERT_TRUE(Desktop().Click(d, &d(dialog::OKButton)));
        // Lets the exam window that OK shows build its widgets before the test inspects them.
        QCoreApplication::processEvents();
    }

    // Declared before program, so it is constructed first and already exists when program's
    // constructor receives it.
    QtPlatform platform;
    app::Program program;
};

// The combo box and list are named by role, the buttons by caption, which for CancelButton is End.
TEST_F(AccessibleNamesQtTest, selectionDialog_everyControlIsNamed_byCaptionOrRole) {
    EXPECT_EQ(Unnamed(ui::windows::kSelectionDialog), "");
    EXPECT_EQ(NameOf(ui::windows::kSelectionDialog, dialog::Combo1), "category");
    EXPECT_EQ(NameOf(ui::windows::kSelectionDialog, dialog::List1), "tests of the category");
    EXPECT_EQ(NameOf(ui::windows::kSelectionDialog, dialog::OKButton), "OK");
    EXPECT_EQ(NameOf(ui::windows::kSelectionDialog, dialog::CancelButton), "End");
}

// Boxes of the question list are named from 1, so index 11 is question 12.
TEST_F(AccessibleNamesQtTest, examWindow_everyControlIsNamed_questionAnswersAndListByRole) {
    StartFirstTest();
    const auto exam = ui::windows::kExamWindow;
    EXPECT_EQ(Unnamed(exam), "");
    EXPECT_EQ(NameOf(exam, form1::RichTextBox1), "question text");
    EXPECT_EQ(NameOf(exam, form1::RichTextBox2), "answer a");
    EXPECT_EQ(NameOf(exam, form1::RichTextBox5), "answer d");
    EXPECT_EQ(NameOf(exam, form1::Command3), "choose answer c");
    EXPECT_EQ(NameOf(exam, form1::Text7, 11), "question 12 in the list");
    EXPECT_EQ(NameOf(exam, form1::Label16), "Start");
    EXPECT_EQ(NameOf(exam, form1::Label22), "Tag / Clear");
    EXPECT_EQ(NameOf(exam, form1::Label5), "minutes remaining");
}

}  // namespace
}  // namespace ardo::qtui
