#pragma once

#include <string>

namespace ardo::ui {

class Window;
class Printer;

enum class WindowEvent { Shown, Hidden, Unloaded };

// What a window system gives the window model. Two realisations: the Qt desktop
// (ui/qt) and the headless script driver (ui/HeadlessPlatform).
class Platform {
  public:
    virtual ~Platform() = default;

    virtual int ScreenWidthTwips() const = 0;
    virtual int ScreenHeightTwips() const = 0;
    virtual int WorkAreaWidthTwips() const = 0;

    // A message box with one OK button; returns when it is closed. The windows have been
    // refreshed before it opens.
    virtual void MessageBox(const std::string& title, const std::string& text) = 0;

    // A window was shown, hidden or unloaded. An unloaded window's object stays valid
    // until the event that unloaded it has been handled.
    virtual void WindowChanged(Window& window, WindowEvent event) = 0;

    // Show what the handlers changed in the model.
    virtual void Refresh() = 0;

    // The fatal error report (message, then the program ends with exit code 1).
    virtual void Fatal(const std::string& text) = 0;

    // The program ends: every window closes at once (exit code 0).
    virtual void End() = 0;

    // The default printer, or nullptr when there is none.
    virtual Printer* DefaultPrinter() = 0;

    // One line for whoever runs the program, beside what the windows show (why a start was
    // refused or the program ended). Standard error unless a platform says otherwise.
    virtual void Diagnostic(const std::string& line);
};

}  // namespace ardo::ui
