#pragma once

// The whole program on the Qt desktop, driven through its real widgets: the Qt tests and the
// soak benchmark run tests with it as a candidate does (choose, OK, Start, answer, Finish,
// "Get Result", End). Needs a QApplication.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Program.h"
#include "exam/ExamNames.h"
#include "results/ResultsNames.h"
#include "selection/SelectionNames.h"
#include "ui/Desktop.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::testing {

class QtRun {
  public:
    explicit QtRun(const std::filesystem::path& root, uint64_t seed = 1) {
        app::Options options;
        options.root = root;
        options.seed = seed;
        program_ = std::make_unique<app::Program>(options, platform_);
        platform_.Attach(program_->GetDesktop());
        program_->Start();
        Settle();
    }
    ~QtRun() {
        platform_.Shutdown();
        Settle();
    }

    ui::Desktop& Desktop() { return program_->GetDesktop(); }
    qtui::QtPlatform& Platform() { return platform_; }

    // The widget of a loaded window, or of one of its controls; nullptr when there is none.
    QWidget* Widget(ui::WindowName window) {
        ui::Window* w = Desktop().FindLoaded(window);
        return w != nullptr ? platform_.WidgetOf(*w) : nullptr;
    }
    QWidget* Widget(ui::WindowName window, ui::ControlName control, int index = -1) {
        ui::Window* w = Desktop().FindLoaded(window);
        return w != nullptr ? platform_.WidgetOf(*w, &(*w)(control, index)) : nullptr;
    }
    bool Shown(ui::WindowName window) {
        QWidget* widget = Widget(window);
        return widget != nullptr && widget->isVisible();
    }

    // One click of the left button at the middle of a control, then what the event loop has
    // to do after it (deferred deletions included). On a window system that stacks windows
    // (X11) the click goes to the widget on screen there, so a window left under another
    // does not get it; the offscreen platform has no stacking and the control gets it.
    bool Click(ui::WindowName window, ui::ControlName control, int index = -1) {
        const bool done = Press(window, control, index);
        Settle();
        return done;
    }
    // The click alone, for a caller that returns to the event loop after it.
    bool Press(ui::WindowName window, ui::ControlName control, int index = -1) {
        QWidget* widget = Widget(window, control, index);
        if (widget == nullptr || !widget->isVisible())
            return false;
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        QWidget* target = widget;
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            target = QApplication::widgetAt(at);
        if (target == nullptr)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(at));
        return true;
    }

    // Chooses a category and a test in the selection dialog and clicks OK.
    bool Choose(const std::string& category, const std::string& test) {
        const bool chosen = Pick(selection::dialog::Combo1, category);
        Settle();
        if (!chosen || !Pick(selection::dialog::List1, test))
            return false;
        Settle();
        return Click(ui::windows::kSelectionDialog, selection::dialog::OKButton);
    }

    // One whole test: chooses it, starts, answers slot a of the first question, finishes,
    // clicks "Get Result" once. Returns whether the results window shows after that click.
    bool TakeTest(const std::string& category, const std::string& test) {
        namespace form1 = exam::form1;
        return Choose(category, test) && Click(ui::windows::kExamWindow, form1::Label16) &&
               Click(ui::windows::kExamWindow, form1::Command1) &&
               Click(ui::windows::kExamWindow, form1::Label17) &&
               Click(ui::windows::kFinishDialog, exam::confirmation::OKButton) &&
               Shown(ui::windows::kResultsWindow);
    }

    // End on the results window: back to the selection dialog.
    bool End() {
        return Click(ui::windows::kResultsWindow, results::form2::Command2) &&
               Shown(ui::windows::kSelectionDialog);
    }

    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Chooses the entry of that text in a combo or list box of the selection dialog.
    bool Pick(ui::ControlName control, const std::string& text) {
        ui::Window* w = Desktop().FindLoaded(ui::windows::kSelectionDialog);
        if (w == nullptr)
            return false;
        const ui::Control& c = (*w)(control);
        for (size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i] == text)
                return Desktop().Choose(*w, (*w)(control), static_cast<int>(i));
        }
        return false;
    }

  private:
    qtui::QtPlatform platform_;
    std::unique_ptr<app::Program> program_;
};

}  // namespace ardo::testing
