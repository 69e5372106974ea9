/*
 * Keeps the window model: declarations by name, loaded windows owned in a map, a top-first window
 * order of raw pointers, and a handler depth that decides when postponed work runs. User actions
 * pass CanAct, then run their handler through Dispatch. Dispatch turns failures into the fatal
 * report and, once the outermost handler returns, frees unloaded windows, refreshes the platform
 * and runs timer ticks owed meanwhile. Message boxes are counted so that texts raised while one is
 * open wait instead of stacking. End throws ProgramEnd to unwind nested handlers, and ended_ then
 * refuses every later action and tick.
 */
#include "ui/Desktop.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "data/Errors.h"
#include "ui/Background.h"
#include "ui/Diagnostics.h"
#include "ui/WindowNames.h"

namespace ardo::ui {

// Platforms that do not override this write each line to standard error.
void Platform::Diagnostic(const std::string& line) {
    std::cerr << line << '\n';
}

Desktop::Desktop(Platform& platform, RandomSource& random) : platform_(platform), random_(random) {}

Desktop::~Desktop() = default;

void Desktop::RegisterWindow(const std::string& name, Declare declare) {
    // emplace leaves an existing entry untouched, so a second declaration of a name throws and the
    // first one stays.
    if (!declarations_.emplace(name, std::move(declare)).second) {
        throw std::logic_error("window declared twice: " + name);
    }
}

bool Desktop::IsRegistered(const std::string& name) const {
    return declarations_.count(name) != 0;
}

Window& Desktop::Load(const std::string& name) {
    // A loaded window is returned as it is; neither its declaration nor its load handler runs
    // again.
    if (auto it = loaded_.find(name); it != loaded_.end())
        return *it->second;
    auto declaration = declarations_.find(name);
    if (declaration == declarations_.end()) {
        throw Error(424, "Object required", "window " + name);
    }
    auto created = std::make_unique<Window>(name);
    // The declaration runs on a fresh object each time, so a window loaded again after Unload
    // starts from its declared state.
    declaration->second(*created);
    Window& w = *created;
    if (w.centred) {
        // Worked example on a 12000 x 9000 twip screen: a 2775 x 1335 window gets left (12000 -
        // 2775) / 2 = 4612 and top (9000 - 1335) / 2 = 3832; max keeps a window larger than the
        // screen at 0.
        w.left = std::max(0, (platform_.ScreenWidthTwips() - w.width) / 2);
        w.top = std::max(0, (platform_.ScreenHeightTwips() - w.height) / 2);
    }
    // The window is registered and put on top before onLoad runs, so the load handler already
    // finds it loaded.
    loaded_.emplace(name, std::move(created));
    order_.insert(order_.begin(), &w);
    if (w.onLoad) {
        // A window whose load fails does not stay half made: it is unloaded again and the
        // failure goes on to the handler that referenced it.
        try {
            // Copied so the running function stays alive even if the handler replaces w.onLoad.
            Handler onLoad = w.onLoad;
            onLoad();
        } catch (const Error&) {
            // Other throws, such as ProgramEnd from End, pass through with the window still
            // loaded.
            Unload(name);
            throw;
        } catch (const std::exception&) {
            Unload(name);
            throw;
        }
    }
    return w;
}

Window* Desktop::FindLoaded(const std::string& name) {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

bool Desktop::IsLoaded(const std::string& name) const {
    return loaded_.count(name) != 0;
}

bool Desktop::IsVisible(const std::string& name) const {
    auto it = loaded_.find(name);
    return it != loaded_.end() && it->second->visible;
}

bool Desktop::IsCurrent(const Window& w) const {
    // Compared by address, so a reference to a window that was unloaded, or replaced by a new load
    // of the same name, is not current.
    auto it = loaded_.find(w.Name());
    return it != loaded_.end() && it->second.get() == &w;
}

void Desktop::Show(const std::string& name) {
    Window& w = Load(name);
    // w still refers to a live object here, because Unload keeps it in unloadedPending_ until the
    // outermost handler ends.
    if (!IsCurrent(w))
        return;  // its own load handler unloaded it
    bool wasVisible = w.visible;
    w.visible = true;
    Raise(w);
    // Only a hidden-to-shown change is reported; showing a visible window again just raises it.
    if (!wasVisible)
        platform_.WindowChanged(w, WindowEvent::Shown);
}

void Desktop::Hide(const std::string& name) {
    Window* w = FindLoaded(name);
    if (w == nullptr || !w->visible)
        return;
    w->visible = false;
    platform_.WindowChanged(*w, WindowEvent::Hidden);
}

void Desktop::Unload(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end())
        return;
    // Not destroyed yet: handlers further up the stack may still hold a Window& to it.
    // ReleaseUnloaded frees it when the handler depth returns to 0.
    std::unique_ptr<Window> w = std::move(it->second);
    loaded_.erase(it);
    w->visible = false;
    order_.erase(std::remove(order_.begin(), order_.end(), w.get()), order_.end());
    Window& gone = *w;
    unloadedPending_.push_back(std::move(w));
    // gone stays valid because moving the unique_ptr does not move the object.
    platform_.WindowChanged(gone, WindowEvent::Unloaded);
}

void Desktop::BringToFront(const std::string& name) {
    if (Window* w = FindLoaded(name))
        Raise(*w);
}

void Desktop::SendToBack(const std::string& name) {
    Window* w = FindLoaded(name);
    if (w == nullptr)
        return;
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    order_.push_back(w);
}

int Desktop::ZOrder(const Window& w) const {
    auto it = std::find(order_.begin(), order_.end(), &w);
    // With order_ {A, B, C}, ZOrder(C) is 2.
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void Desktop::Raise(Window& w) {
    // Removing first keeps each window in the order once.
    order_.erase(std::remove(order_.begin(), order_.end(), &w), order_.end());
    order_.insert(order_.begin(), &w);
}

void Desktop::MessageBox(const std::string& text) {
    if (boxesOpen_ > 0 || deferring_) {
        // Another box is open: this one shows when it closes, never on top of it, and the
        // same text waits there once.
        if (std::find(deferred_.begin(), deferred_.end(), text) == deferred_.end())
            deferred_.push_back(text);
        return;
    }
    ShowBox(text);
    // Texts that waited are shown oldest first; a box shown here may queue more texts, which this
    // loop picks up too.
    while (!deferred_.empty() && !ended_) {
        // Copied before erase, which would invalidate a reference to the front.
        const std::string next = deferred_.front();
        deferred_.erase(deferred_.begin());
        ShowBox(next);
    }
}

void Desktop::ShowBox(const std::string& text) {
    platform_.Refresh();
    ++boxesOpen_;
    try {
        platform_.MessageBox(kProgramTitle, text);
    } catch (...) {
        --boxesOpen_;
        throw;
    }
    --boxesOpen_;
    // A timer's handler run while the box was open may have ended the program.
    if (ended_ && depth_ > 0)
        throw ProgramEnd{};
}

void Desktop::End() {
    if (!ended_) {
        ended_ = true;
        // The platform hears the end once; later calls only throw again.
        platform_.End();
    }
    throw ProgramEnd{};
}

void Desktop::SayWhy(const std::exception& failure) {
    platform_.Diagnostic(std::string(kProgramName) + ": " + ExplainFailure(failure, root_));
}

void Desktop::ReportFatal(const std::string& text) {
    // Only the first fatal report, and none after End, reaches the platform.
    if (ended_)
        return;
    ended_ = true;
    platform_.Fatal(text);
}

bool Desktop::Dispatch(const Handler& handler) {
    // After the end the handler is not run and the depth is untouched.
    if (ended_)
        return false;
    ++depth_;
    try {
        if (handler)
            handler();
    } catch (const ProgramEnd&) {
        // The program has ended; nothing more of this handler runs.
    } catch (const Error& e) {
        // The diagnostic line comes first, then the fatal report with the error's own text.
        if (!ended_)
            SayWhy(e);
        ReportFatal(e.Report());
    } catch (const std::exception& e) {
        if (!ended_)
            SayWhy(e);
        ReportFatal(e.what());
    } catch (...) {
        // Throws that are not exceptions get a fixed text and no diagnostic line.
        ReportFatal("Unknown error");
    }
    --depth_;
    // An inner event that ended the program leaves the handlers around it as well.
    if (ended_ && depth_ > 0)
        throw ProgramEnd{};
    // DeliverOwedTicks runs handlers through Dispatch at depth 0 again; its delivering_ flag stops
    // that from nesting.
    if (depth_ == 0) {
        ReleaseUnloaded();
        if (!ended_)
            platform_.Refresh();
        DeliverOwedTicks();
    }
    return !ended_;
}

void Desktop::ReleaseUnloaded() {
    unloadedPending_.clear();
}

bool Desktop::CanAct(const Window& w, const Control* c) const {
    if (ended_ || !IsCurrent(w) || !w.visible)
        return false;
    // A null control means the window itself, which needs only the checks above.
    return c == nullptr || (c->visible && c->enabled);
}

bool Desktop::Click(Window& w, Control* c) {
    if (!CanAct(w, c))
        return false;
    // Copied before running so the handler survives replacing the control's own handler.
    Handler h = c != nullptr ? c->onClick : w.onClick;
    Dispatch(h);
    return true;
}

bool Desktop::DoubleClick(Window& w, Control& c) {
    if (!CanAct(w, &c))
        return false;
    Handler h = c.onDblClick;
    Dispatch(h);
    return true;
}

bool Desktop::Choose(Window& w, Control& c, int entry) {
    if (!CanAct(w, &c))
        return false;
    // -1 clears the selection; with 3 items, -1 to 2 are accepted.
    if (entry < -1 || entry >= static_cast<int>(c.items.size()))
        return false;
    c.selected = entry;
    // A combo box's text follows the chosen entry; clearing the selection leaves the text.
    if (c.kind == ControlKind::ComboBox && entry >= 0) {
        c.text = c.items[static_cast<size_t>(entry)];
    }
    Handler h = c.onClick;
    Dispatch(h);
    return true;
}

bool Desktop::Type(Window& w, Control& c, const std::string& text) {
    if (!CanAct(w, &c) || c.locked)
        return false;
    c.text = text;
    Handler h = c.onChange;
    Dispatch(h);
    return true;
}

bool Desktop::KeyDown(Window& w, Control* c, int keyCode, int shift) {
    if (!CanAct(w, c))
        return false;
    KeyHandler windowHandler = w.onKeyDown;
    KeyHandler controlHandler = c != nullptr ? c->onKeyDown : KeyHandler{};
    // A key on the window itself always reaches the window handler; a key on a control does only
    // with keyPreview. Both run in one Dispatch, window first, so an End there skips the control
    // handler.
    bool preview = c == nullptr || w.keyPreview;
    Dispatch([&] {
        if (preview && windowHandler)
            windowHandler(keyCode, shift);
        if (controlHandler)
            controlHandler(keyCode, shift);
    });
    return true;
}

bool Desktop::Close(Window& w) {
    if (!CanAct(w))
        return false;
    std::string name = w.Name();
    std::function<bool()> query = w.onQueryClose;
    Dispatch([&] {
        // A query that returns false cancels the close and the window stays loaded.
        if (query && !query())
            return;
        Unload(name);
        // The background window alone does not keep the program running.
        bool anyShown = std::any_of(order_.begin(), order_.end(), [](const Window* o) {
            return o->visible && o->Name() != windows::kBackgroundWindow.Text();
        });
        if (!anyShown)
            End();
    });
    return true;
}

bool Desktop::Tick(Window& w, Control& timer) {
    // Unlike CanAct, visibility is not checked: the timers of a hidden but loaded window still
    // fire.
    if (ended_ || !IsCurrent(w))
        return false;
    if (timer.kind != ControlKind::Timer || !timer.enabled || timer.interval <= 0)
        return false;
    const bool ownHandlerRunning =
        std::find(runningTimers_.begin(), runningTimers_.end(), &timer) != runningTimers_.end();
    if (Busy() && (boxesOpen_ == 0 || ownHandlerRunning)) {
        // Its own handler (or a handler without a box) is running: never re-entered, the
        // tick runs as soon as the handler has returned.
        owed_.push_back({w.Name(), timer.name, timer.index});
        return true;
    }
    // Time runs whatever box is open: a tick that comes while a handler waits on a message
    // box runs now and shows at once.
    RunTimer(timer);
    // Refreshes while a box is open so that the tick's changes show at once.
    if (Busy() && !ended_)
        platform_.Refresh();
    return true;
}

void Desktop::RunTimer(Control& timer) {
    runningTimers_.push_back(&timer);
    Handler h = timer.onTimer;
    try {
        // Dispatch rethrows ProgramEnd at depth above 0; caught so the timer is still removed
        // below. The handler waiting on the box leaves through ShowBox.
        Dispatch(h);
    } catch (const ProgramEnd&) {
        // The program ended inside a box: the handler that opened it leaves when it closes.
    }
    runningTimers_.erase(std::find(runningTimers_.begin(), runningTimers_.end(), &timer));
}

void Desktop::DeliverOwedTicks() {
    // RunTimer dispatches, and Dispatch at depth 0 calls back here; the flag keeps one delivery
    // loop.
    if (delivering_)
        return;
    delivering_ = true;
    while (!owed_.empty() && !ended_) {
        std::vector<OwedTick> batch;
        // Ticks owed while this batch runs go to owed_ and are handled in the next pass.
        batch.swap(owed_);
        // The ticks owed run one after the other; what they would say waits for the end of
        // the batch and is said once.
        deferring_ = true;
        for (const OwedTick& tick : batch) {
            Window* w = FindLoaded(tick.window);
            Control* timer =
                w != nullptr ? w->Find(ControlName{tick.control}, tick.index) : nullptr;
            // Checked again because the timer may have been disabled, or its window unloaded,
            // since the tick was owed.
            if (timer != nullptr && timer->kind == ControlKind::Timer && timer->enabled &&
                timer->interval > 0 && !ended_) {
                RunTimer(*timer);
            }
        }
        deferring_ = false;
        if (!deferred_.empty() && !ended_) {
            // The first waiting text opens a box inside a handler, so a failure there becomes the
            // fatal report; MessageBox then shows the rest.
            Dispatch([this] {
                const std::string first = deferred_.front();
                deferred_.erase(deferred_.begin());
                MessageBox(first);
            });
        }
    }
    // Texts left waiting after the end are dropped.
    deferred_.clear();
    delivering_ = false;
}

}  // namespace ardo::ui
