#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Names.h"
#include "ui/Platform.h"
#include "ui/RandomSource.h"
#include "ui/Window.h"

namespace ardo::data {
class DataRoot;
}

namespace ardo::ui {

inline constexpr const char* kProgramTitle = "Ardo Exam";
inline constexpr const char* kProgramName = "ardo-exam";

// Thrown by Desktop::End to leave the running handler at once; Dispatch catches it.
struct ProgramEnd {};

// Owns the windows and the platform services. Windows are declared by the window modules
// (RegisterWindow) and created, with their load handler run, at first reference.
class Desktop {
  public:
    using Declare = std::function<void(Window&)>;

    Desktop(Platform& platform, RandomSource& random);
    ~Desktop();

    // Declares a window by name; `declare` adds its controls and handlers each time the
    // window is created. Throws std::logic_error when the name is declared twice.
    void RegisterWindow(WindowName name, Declare declare) {
        RegisterWindow(std::string(name.Text()), std::move(declare));
    }
    bool IsRegistered(WindowName name) const { return IsRegistered(std::string(name.Text())); }

    // The window, loaded first if it is not loaded: created from its declaration, put at
    // the top of the window order (hidden), then its load handler runs. Throws Error for a
    // name never declared. When the load handler fails the window is unloaded again and
    // the failure passes on to the caller.
    Window& Load(WindowName name) { return Load(std::string(name.Text())); }
    Window* FindLoaded(WindowName name) { return FindLoaded(std::string(name.Text())); }
    bool IsLoaded(WindowName name) const { return IsLoaded(std::string(name.Text())); }
    bool IsVisible(WindowName name) const { return IsVisible(std::string(name.Text())); }

    // Loads it if needed, shows it modeless, on top.
    void Show(WindowName name) { Show(std::string(name.Text())); }
    // Does nothing for a window not loaded.
    void Hide(WindowName name) { Hide(std::string(name.Text())); }
    // Unloads a window: hidden, removed from the window order, its object destroyed only
    // after the outermost running event has been handled.
    void Unload(WindowName name) { Unload(std::string(name.Text())); }
    // Raises a loaded window to the top of the window order without showing it; does
    // nothing for a window not loaded.
    void BringToFront(WindowName name) { BringToFront(std::string(name.Text())); }
    void SendToBack(WindowName name) { SendToBack(std::string(name.Text())); }

    // Loaded windows, top of the window order first.
    const std::vector<Window*>& Order() const { return order_; }
    int ZOrder(const Window& w) const;  // 0 is the top; -1 when not loaded

    // A message box with one OK button and the program's title. While another box is open
    // (a timer's handler run during it) the text waits and shows when that box closes; the
    // same text waits only once.
    void MessageBox(const std::string& text);
    // Whether a message box is open now (a handler waits for its OK).
    bool MessageBoxOpen() const { return boxesOpen_ > 0; }

    // The data root whose files the failures name; SayWhy then names them by their real
    // paths.
    void SetDataRoot(const data::DataRoot* root) { root_ = root; }
    // One line on the platform's diagnostic output saying why `failure` happened (see
    // ExplainFailure). The fatal report says it by itself; a trap calls it where it must.
    void SayWhy(const std::exception& failure);

    double Random() { return random_.Next(); }
    void Reseed() { random_.Reseed(); }

    int ScreenWidthTwips() const { return platform_.ScreenWidthTwips(); }
    int ScreenHeightTwips() const { return platform_.ScreenHeightTwips(); }
    int WorkAreaWidthTwips() const { return platform_.WorkAreaWidthTwips(); }
    Printer* DefaultPrinter() { return platform_.DefaultPrinter(); }

    // Ends the program: every window closes at once. Throws ProgramEnd to leave the
    // running handler.
    [[noreturn]] void End();
    bool Ended() const { return ended_; }

    // Runs a handler: an uncaught failure (ardo::Error or any other exception) becomes the
    // fatal report; ProgramEnd is absorbed; the platform refreshes afterwards. Returns
    // false when the program has ended.
    bool Dispatch(const Handler& handler);

    // User actions. Each returns false (and fires nothing) when a user could not perform
    // it: the window is not loaded or not shown, or the control is hidden or disabled.
    bool CanAct(const Window& w, const Control* c = nullptr) const;
    bool Click(Window& w, Control* c = nullptr);  // nullptr: the window's free area
    bool DoubleClick(Window& w, Control& c);
    bool Choose(Window& w, Control& c, int entry);  // select, then click
    // Sets the text, then fires the change event; refused for a locked box.
    bool Type(Window& w, Control& c, const std::string& text);
    bool KeyDown(Window& w, Control* c, int keyCode, int shift);
    // The window's close box: asks the window (onQueryClose), then unloads it; when no
    // window but the background remains shown, the program ends.
    bool Close(Window& w);

    // A timer event: fires only while the timer is enabled (with an interval above 0) and
    // its window is loaded; returns false otherwise. Time runs whatever box is open: a tick
    // that comes while another handler waits on a message box runs at once. A handler is
    // never re-entered: a tick that comes while its own handler (or a handler not waiting
    // on a box) runs is kept and runs right after that handler returns.
    bool Tick(Window& w, Control& timer);

    // Whether a handler is running now.
    bool Busy() const { return depth_ > 0; }

  private:
    // The same services by the name's text, for the calls above and inside the desktop.
    void RegisterWindow(const std::string& name, Declare declare);
    bool IsRegistered(const std::string& name) const;
    Window& Load(const std::string& name);
    Window* FindLoaded(const std::string& name);
    bool IsLoaded(const std::string& name) const;
    bool IsVisible(const std::string& name) const;
    void Show(const std::string& name);
    void Hide(const std::string& name);
    void Unload(const std::string& name);
    void BringToFront(const std::string& name);
    void SendToBack(const std::string& name);

    bool IsCurrent(const Window& w) const;  // w is the loaded window of its name
    void Raise(Window& w);
    void ReportFatal(const std::string& text);
    void ReleaseUnloaded();
    void ShowBox(const std::string& text);
    void RunTimer(Control& timer);
    void DeliverOwedTicks();

    // A tick kept for later, found again by name (its window may be gone by then).
    struct OwedTick {
        std::string window;
        std::string control;
        int index = -1;
    };

    Platform& platform_;
    RandomSource& random_;
    const data::DataRoot* root_ = nullptr;
    std::map<std::string, Declare> declarations_;
    std::map<std::string, std::unique_ptr<Window>> loaded_;
    std::vector<std::unique_ptr<Window>> unloadedPending_;
    std::vector<Window*> order_;
    int depth_ = 0;
    bool ended_ = false;
    int boxesOpen_ = 0;
    bool deferring_ = false;             // running owed ticks: their messages wait
    bool delivering_ = false;            // DeliverOwedTicks is running
    std::vector<std::string> deferred_;  // messages that show when the open box closes
    std::vector<const Control*> runningTimers_;
    std::vector<OwedTick> owed_;
};

}  // namespace ardo::ui
