#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "ui/Platform.h"
#include "ui/qt/QtDesktop.h"

class QEventLoop;
class QWidget;

namespace ardo::ui {
class Desktop;
struct Control;
}  // namespace ardo::ui

namespace ardo::qtui {

class QtPrinter;
class WindowView;

// The window model on Qt Widgets: one top-level widget per loaded window, made when the
// window is first refreshed and dropped when it is unloaded. Every refresh brings the
// widgets in line with the model; user actions go to the Desktop. Needs a QApplication.
class QtPlatform : public QObject, public ui::Platform {
    Q_OBJECT

  public:
    explicit QtPlatform(QtOptions options = {});
    ~QtPlatform() override;

    // The desktop whose windows this platform shows. Must be called before the first
    // refresh; the desktop must outlive the platform's event handling.
    void Attach(ui::Desktop& desktop);

    // The scale of the run (see QtOptions): every window is drawn at it.
    double Scale() const { return scale_; }

    // The screen and its available area, in twips at the run's scale: what the window
    // model sees of the screen.
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    int WorkAreaWidthTwips() const override;
    void MessageBox(const std::string& title, const std::string& text) override;
    void WindowChanged(ui::Window& window, ui::WindowEvent event) override;
    void Refresh() override;
    void Fatal(const std::string& text) override;
    void End() override;
    ui::Printer* DefaultPrinter() override;

    // Runs the event loop until the program ends; returns the exit code.
    int Run();

    // Whether the program has ended, and with which exit code (0 at End, 1 after Fatal).
    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }

    // The top-level widget of a loaded window, or the widget of one of its controls;
    // nullptr when the window has not been realised yet or the control has no widget.
    QWidget* WidgetOf(const ui::Window& window, const ui::Control* control = nullptr) const;

    // A user pressed the mouse in the window of `view`: the window system brings it to the
    // top, so the window order follows.
    void UserRaised(WindowView& view);

    // Closes every window at once; nothing of the model is touched afterwards.
    void Shutdown();

  private:
    void ApplyStacking();
    void ApplyCursor();
    QWidget* TopVisibleWidget() const;

    QtOptions options_;
    double scale_ = 1.0;
    ui::Desktop* desktop_ = nullptr;
    std::map<const ui::Window*, QPointer<WindowView>> views_;
    std::vector<QPointer<WindowView>> detached_;
    std::vector<const WindowView*> stacked_;  // visible windows as last stacked, top first
    std::unique_ptr<QtPrinter> printer_;
    bool waitCursor_ = false;
    QEventLoop* loop_ = nullptr;  // the running event loop of Run
    bool ended_ = false;
    int exitCode_ = 0;
};

}  // namespace ardo::qtui
