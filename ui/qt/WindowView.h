#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace ardo::ui {
class Desktop;
}

namespace ardo::qtui {

class ControlView;
class QtPlatform;

// The top-level widget of one loaded window of the model, with a child widget (or a
// timer) per control. Sync() brings it in line with the model; user actions on it and
// on its controls go to the Desktop. After Detach() (the window was unloaded) it touches
// the model no more and deletes itself once control returns to the event loop.
class WindowView : public QWidget {
    Q_OBJECT

  public:
    WindowView(QtPlatform& platform, ui::Desktop& desktop, ui::Window& window);
    ~WindowView() override;

    // Brings title, place, size, colours, visibility and every control in line with the
    // model. Returns whether the window became visible in this call.
    bool Sync();
    // The model window is gone: stop the timers, hide, and delete later.
    void Detach();
    // The program has ended: stop the timers and hide; the model is not touched.
    void Close();

    bool Attached() const { return window_ != nullptr; }
    // The scale of the run, at which the window and its controls are drawn.
    double Scale() const;
    ui::Window* Model() const { return window_; }
    QWidget* WidgetOf(const ui::Control& control) const;

    // Runs a user action on the model unless the window is gone, the program has ended or
    // a handler is running (a modal message box is open). A refused action leaves the
    // widgets as the user left them, so the platform refreshes them from the model.
    void Act(const std::function<bool(ui::Desktop&, ui::Window&)>& action);
    // Delivers a timer event to the Desktop and nothing else.
    void Tick(ui::Control& timer);
    // Registers a control's widget (and its inner widgets) for mouse and key events.
    void Watch(QWidget* widget, ControlView* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool HandleKey(QObject* watched, QEvent* event);
    bool HandleMouse(QObject* watched, QEvent* event);
    ControlView* ControlFor(QObject* object) const;
    void FocusFirstControl();
    // Enter presses the window's default button unless a button or a box of several lines
    // has the focus; returns whether it did.
    bool PressDefault(QObject* watched);
    // The model's place and size; a window the model does not maximise has a fixed size.
    void PlaceAsModel(const ui::Window& w);
    void AllowMaximise();
    void SetFrame(const ui::Window& w);

    QtPlatform& platform_;
    ui::Desktop& desktop_;
    ui::Window* window_;
    std::vector<std::unique_ptr<ControlView>> controls_;
    std::map<const QObject*, ControlView*> watched_;
    // The last key press a control was offered: when the control does not take it (a
    // read-only box), Qt passes the same event up to the window, where it is no key-down.
    struct OfferedKey {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        ControlView* control = nullptr;
    } offeredKey_;
    const void* pressed_ = nullptr;  // the control (or this window) the button went down on
    const void* doubled_ = nullptr;  // and the last double click, with its time
    quint64 doubledAt_ = 0;

    struct Applied {
        bool shown = false;
        bool everShown = false;
        std::string caption;
        int left = 0, top = 0, width = 0, height = 0;
        bool placed = false;
        ui::WindowState state = ui::WindowState::Normal;
        ui::Color back;
        bool backSet = false;
    } applied_;
};

}  // namespace ardo::qtui
