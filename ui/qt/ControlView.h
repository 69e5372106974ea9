#pragma once

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

class QWidget;
class QTimer;

namespace ardo::qtui {

class WindowView;

// The widget (or timer) that shows one control of a window, and the user actions on it.
// Sync() compares the model with what was last applied and sets only what changed.
class ControlView {
  public:
    ControlView(WindowView& owner, ui::Control& control);
    ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    ui::Control& Model() const { return control_; }
    QWidget* Widget() const { return widget_; }  // nullptr for a timer

    void Sync();
    // Makes the next Sync set every property again.
    void Invalidate() { applied_.valid = false; }
    void StopTimer();

    // Whether a mouse click on the widget is the control's click event (labels, text
    // boxes, pictures, progress bars; buttons report their own clicks), and whether the
    // widget itself has no use for the mouse (then the platform takes the events).
    bool ClicksOnMouse() const;
    bool TakesMouse() const;

  private:
    // Makes the widget (or the timer) for the control's kind, each kind in its own step.
    void Create();
    QWidget* CreateLabel();
    QWidget* CreateButton();
    QWidget* CreateTextBox();
    QWidget* CreateRichTextBox();
    QWidget* CreateComboBox();
    QWidget* CreateListBox();
    QWidget* CreatePicture();
    QWidget* CreateProgressBar();
    QWidget* CreateLine();
    void CreateTimer();
    // The mouse pointer over the widget: a pointing hand where a click acts, an arrow over
    // a locked box.
    void SetPointer();
    void SyncText(bool force = false);
    void SyncItems();
    void SyncColours();
    void SyncPicture();
    void SyncTimer();
    void Typed(const std::string& bytes);

    WindowView& owner_;
    ui::Control& control_;
    QWidget* widget_ = nullptr;
    QTimer* timer_ = nullptr;
    bool multiLine_ = false;
    bool syncing_ = false;  // widget signals during Sync are not user actions

    struct Applied {
        bool valid = false;
        std::string text;
        QRect geometry;
        ui::Color fore, back;
        bool bold = false;
        double fontSize = 0;
        bool visible = false;
        bool enabled = false;
        std::vector<std::string> items;
        int selected = -1;
        float value = -1;
        std::shared_ptr<const data::Picture> picture;
        bool stretch = false;
        bool timerRunning = false;
        int interval = 0;
    } applied_;
};

}  // namespace ardo::qtui
