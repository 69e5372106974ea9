/*
 * Tests Desktop, which loads, stacks and drives the program's windows, against a platform that
 * logs each call as a line of text. The fixture declares windows through RegisterWindow, drives
 * them with Load, Show, Click, Choose, Type, KeyDown, Tick and Close, and compares the logged
 * events. The tests cover loading on first reference, stacking order, unloading a window from its
 * own handler, and refusing actions a user could not perform. They also cover key preview, timers
 * that fire while a message box is open, fatal reports for uncaught failures and the end of the
 * program.
 */
#include "ui/Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "tests/support/ScriptedRandom.h"

namespace ardo::ui {
namespace {

// The windows and controls of the windows these tests declare.
constexpr WindowName kA{"A"};
constexpr WindowName kB{"B"};
constexpr WindowName kC{"C"};
constexpr WindowName kD{"D"};
constexpr WindowName kForm5{"Form5"};
constexpr WindowName kForm9{"Form9"};
constexpr ControlName Combo1{"Combo1"};
constexpr ControlName Command1{"Command1"};
constexpr ControlName Text1{"Text1"};
constexpr ControlName Timer1{"Timer1"};

// Records what the desktop asks of the platform, one entry per call.
class RecordingPlatform : public Platform {
  public:
    // A fixed 12000 x 9000 twip screen, which these tests do not vary.
    int ScreenWidthTwips() const override { return 12000; }
    int ScreenHeightTwips() const override { return 9000; }
    int WorkAreaWidthTwips() const override { return 12000; }
    void MessageBox(const std::string& title, const std::string& text) override {
        log.push_back("message " + title + ": " + text);
        if (duringMessage)
            duringMessage();
    }
    void WindowChanged(Window& w, WindowEvent event) override {
        // Indexed by the WindowEvent value, so the order must follow the enum: shown, hidden,
        // unloaded.
        const char* names[] = {"shown", "hidden", "unloaded"};
        log.push_back(w.Name() + " " + names[static_cast<int>(event)]);
    }
    void Refresh() override { log.push_back("refresh"); }
    void Fatal(const std::string& text) override { log.push_back("fatal " + text); }
    void End() override { log.push_back("end"); }
    Printer* DefaultPrinter() override { return nullptr; }

    std::vector<std::string> log;
    std::function<void()> duringMessage;  // what happens while the box is open
};

class DesktopTest : public ::testing::Test {
  protected:
    // Declares a window with a button Command1 whose click runs `onClick`.
    void Declare(WindowName name, Handler onClick = {}, Handler onLoad = {}) {
        // The lambda copies both handlers because it runs at each load, after Declare has
        // returned.
        desktop.RegisterWindow(name, [onClick, onLoad](Window& w) {
            w.caption = "design";
            Control& b = w.Add(ControlKind::Button, Command1);
            b.text = "design";
            b.onClick = onClick;
            w.onLoad = onLoad;
        });
    }
    // The logged calls without the refreshes, for tests that care only about what windows did.
    std::vector<std::string> Events() {
        std::vector<std::string> r;
        for (const auto& e : platform.log) {
            if (e != "refresh")
                r.push_back(e);
        }
        return r;
    }

    RecordingPlatform platform;
    testing::ScriptedRandom random;
    // Declared after platform and random, which it is built from, so both are constructed first.
    Desktop desktop{platform, random};
};

TEST_F(DesktopTest, loadAtFirstReference_runsLoadHandlerOnceAndLeavesWindowHiddenOnTop) {
    int loads = 0;
    Declare(kA);
    Declare(kB, {}, [&] { ++loads; });
    desktop.Load(kA);
    // Loading again returns the same window and does not rerun its load handler.
    Window& b = desktop.Load(kB);
    Window& again = desktop.Load(kB);

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(&b, &again);
    EXPECT_FALSE(b.visible);
    // A newly loaded window is on top, at ZOrder 0, even though it is hidden.
    EXPECT_EQ(desktop.ZOrder(b), 0);
    EXPECT_TRUE(Events().empty());  // loading shows nothing
}

TEST_F(DesktopTest, unknownWindow_loadThrowsError) {
    EXPECT_THROW(desktop.Load(kForm9), Error);
    EXPECT_FALSE(desktop.IsLoaded(kForm9));
}

// Showing A again raises it but logs nothing, and the second Hide of B logs nothing either,
// because each event is reported only on a change.
TEST_F(DesktopTest, show_raisesToTopAndReportsShownOnlyWhenItWasHidden) {
    Declare(kA);
    Declare(kB);
    desktop.Show(kA);
    desktop.Show(kB);
    desktop.Show(kA);
    desktop.Hide(kB);
    desktop.Hide(kB);

    EXPECT_EQ(Events(), (std::vector<std::string>{"A shown", "B shown", "B hidden"}));
    EXPECT_EQ(desktop.ZOrder(*desktop.FindLoaded(kA)), 0);
    EXPECT_EQ(desktop.ZOrder(*desktop.FindLoaded(kB)), 1);
}

TEST_F(DesktopTest, bringToFrontAndSendToBack_reorderWithoutShowingOrLoading) {
    Declare(kA);
    Declare(kB);
    Declare(kC);
    desktop.Show(kA);
    desktop.Load(kB);  // hidden
    desktop.Show(kC);  // order: C, B, A
    platform.log.clear();

    desktop.BringToFront(kB);
    EXPECT_FALSE(desktop.IsVisible(kB));
    EXPECT_EQ(desktop.ZOrder(*desktop.FindLoaded(kB)), 0);

    desktop.SendToBack(kB);
    EXPECT_EQ(desktop.ZOrder(*desktop.FindLoaded(kB)), 2);
    EXPECT_EQ(desktop.ZOrder(*desktop.FindLoaded(kC)), 0);

    // D is declared but never loaded. Reordering a window that is not loaded does nothing and
    // loads nothing.
    Declare(kD);
    desktop.BringToFront(kD);
    desktop.SendToBack(kD);
    EXPECT_FALSE(desktop.IsLoaded(kD));
    EXPECT_TRUE(Events().empty());
}

TEST_F(DesktopTest, unloadInOwnHandler_keepsWindowAliveUntilHandlerReturns) {
    // Lives as long as the window object that holds it. The flag is shared: the window
    // loaded again at the end outlives this test body.
    struct Sentinel {
        std::shared_ptr<bool> destroyed;
        ~Sentinel() { *destroyed = true; }
    };
    auto destroyedFlag = std::make_shared<bool>(false);
    const bool& destroyed = *destroyedFlag;
    bool aliveInHandler = false;
    desktop.RegisterWindow(kA, [&](Window& w) {
        // The sentinel is held only by the onChange handler's capture, so it dies exactly when the
        // window's controls do.
        auto sentinel = std::make_shared<Sentinel>();
        sentinel->destroyed = destroyedFlag;
        Control& b = w.Add(ControlKind::Button, Command1);
        b.text = "design";
        b.onClick = [this, &w, &aliveInHandler, &destroyed] {
            desktop.Unload(kA);
            w(Command1).text = "changed after unload";  // the object is still valid
            aliveInHandler = !desktop.IsLoaded(kA) && !destroyed;
        };
        b.onChange = [sentinel] {};
    });
    desktop.Show(kA);
    Window& a = *desktop.FindLoaded(kA);
    a(Command1).text = "changed";

    ASSERT_TRUE(desktop.Click(a, &a(Command1)));

    EXPECT_TRUE(aliveInHandler);
    EXPECT_TRUE(destroyed);  // gone once the handler returned
    EXPECT_EQ(Events(), (std::vector<std::string>{"A shown", "A unloaded"}));
    // A later load starts again from the design state.
    EXPECT_EQ(desktop.Load(kA)(Command1).text, "design");
}

// The load handler's failure unloads the window and reaches the caller. The caller's own try block
// catches it, so the desktop does not end.
TEST_F(DesktopTest, failingLoad_unloadsWindowAgainAndPassesFailureOn) {
    Declare(kA, {}, [] { throw FileError::NotFound("x.txt"); });
    bool trapped = false;
    desktop.Dispatch([&] {
        try {
            desktop.Show(kA);
        } catch (const Error&) {
            trapped = true;
        }
    });
    EXPECT_TRUE(trapped);
    EXPECT_FALSE(desktop.IsLoaded(kA));
    EXPECT_FALSE(desktop.Ended());
}

TEST_F(DesktopTest, actionsAUserCannotPerform_areRefusedAndFireNothing) {
    struct Case {
        const char* name;
        std::function<void(Desktop&, Window&, Control&)> setUp;
    };
    // Each case makes the combo box unusable in a different way.
    const Case cases[] = {
        {"window hidden", [](Desktop& d, Window& w, Control&) { d.Hide(WindowName{w.Name()}); }},

        {"control hidden", [](Desktop&, Window&, Control& c) { c.visible = false; }},
        {"control disabled", [](Desktop&, Window&, Control& c) { c.enabled = false; }},
    };
    // Each case gets its own platform, random source and desktop, so a window hidden in one case
    // cannot affect the next.
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        int fired = 0;
        RecordingPlatform p;
        testing::ScriptedRandom r;
        Desktop d(p, r);
        d.RegisterWindow(kA, [&fired](Window& w) {
            Control& c = w.Add(ControlKind::ComboBox, Combo1);
            c.items = {"x", "y"};
            c.onClick = [&fired] { ++fired; };
            c.onDblClick = [&fired] { ++fired; };
            c.onChange = [&fired] { ++fired; };
            c.onKeyDown = [&fired](int, int) { ++fired; };
        });
        d.Show(kA);
        Window& w = *d.FindLoaded(kA);
        Control& c = w(Combo1);
        tc.setUp(d, w, c);

        // Every action returns false and runs no handler, leaving the selection at -1 and the text
        // empty.
        EXPECT_FALSE(d.Click(w, &c));
        EXPECT_FALSE(d.DoubleClick(w, c));
        EXPECT_FALSE(d.Choose(w, c, 1));
        EXPECT_FALSE(d.Type(w, c, "typed"));
        EXPECT_FALSE(d.KeyDown(w, &c, 65, 0));
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(c.selected, -1);
        EXPECT_EQ(c.text, "");
    }
}

// Choose sets the selection and the text before the click handler runs, so the handler sees the
// chosen entry's text.
TEST_F(DesktopTest, chooseOnComboBox_setsSelectionAndTextThenClicks) {
    std::string seen;
    desktop.RegisterWindow(kA, [&seen, this](Window& w) {
        Control& c = w.Add(ControlKind::ComboBox, Combo1);
        c.items = {"Air Law", "Meteorology"};
        c.onClick = [&seen, this] { seen = desktop.FindLoaded(kA)->operator()(Combo1).text; };
    });
    desktop.Show(kA);
    Window& w = *desktop.FindLoaded(kA);

    EXPECT_TRUE(desktop.Choose(w, w(Combo1), 1));
    EXPECT_EQ(seen, "Meteorology");
    EXPECT_EQ(w(Combo1).selected, 1);
    EXPECT_FALSE(desktop.Choose(w, w(Combo1), 2));  // no such entry
}

// Without keyPreview only the control's handler runs. With it, the window's handler runs first and
// receives the key code and the shift mask, which kCtrlMask makes 2.
TEST_F(DesktopTest, keyDown_runsWindowHandlerFirstOnlyWithKeyPreview) {
    std::vector<std::string> calls;
    desktop.RegisterWindow(kA, [&calls](Window& w) {
        w.onKeyDown = [&calls](int key, int shift) {
            calls.push_back("window " + std::to_string(key) + "/" + std::to_string(shift));
        };
        w.Add(ControlKind::TextBox, Text1).onKeyDown = [&calls](int, int) {
            calls.push_back("control");
        };
    });
    desktop.Show(kA);
    Window& w = *desktop.FindLoaded(kA);

    desktop.KeyDown(w, &w(Text1), 65, kCtrlMask);
    EXPECT_EQ(calls, (std::vector<std::string>{"control"}));

    calls.clear();
    w.keyPreview = true;
    desktop.KeyDown(w, &w(Text1), 65, kCtrlMask);
    EXPECT_EQ(calls, (std::vector<std::string>{"window 65/2", "control"}));
}

TEST_F(DesktopTest, tick_firesOnlyWhileEnabled_andRunsWhileAnotherHandlerWaitsOnABox) {
    int ticks = 0;
    desktop.RegisterWindow(kA, [&ticks, this](Window& w) {
        Control& t = w.Add(ControlKind::Timer, Timer1);
        t.interval = 7500;
        t.onTimer = [&ticks] { ++ticks; };
        w.Add(ControlKind::Button, Command1).onClick = [this] { desktop.MessageBox("Wait"); };
    });
    Window& w = desktop.Load(kA);  // timers run on hidden windows too
    Control& timer = w(Timer1);

    // An enabled timer fires and Tick returns true. A disabled one does not fire and Tick returns
    // false.
    EXPECT_TRUE(desktop.Tick(w, timer));
    timer.enabled = false;
    EXPECT_FALSE(desktop.Tick(w, timer));
    timer.enabled = true;

    int ticksWhileOpen = 0;
    // While the click handler's box is open, the platform ticks three times. Those ticks run at
    // once, because the handler waiting on the box is not the timer's own.
    platform.duringMessage = [&] {
        for (int i = 0; i < 3; ++i)
            desktop.Tick(w, timer);
        ticksWhileOpen = ticks;
    };
    desktop.Show(kA);
    platform.log.clear();
    desktop.Click(w, &w(Command1));

    // Four ticks: the one enabled tick before the box, plus the three during it. The five
    // refreshes include one for each of those three ticks.
    EXPECT_EQ(ticksWhileOpen, 4);  // counted while the box was open, and shown at once
    EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "refresh"), 5);
}

// A timer's own box: the ticks that come while it is open are kept, never re-entering the
// handler, and run when it returns; what they say shows once, after the box has closed.
// Ticks during that later box run at once, and their message waits for it to close.
TEST_F(DesktopTest, ticksDuringTheirOwnHandlersBox_runAfterIt_andItsMessagesNeverStack) {
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    desktop.RegisterWindow(kA, [&, this](Window& w) {
        Control& t = w.Add(ControlKind::Timer, Timer1);
        t.interval = 7500;
        t.onTimer = [&, this] {
            deepest = std::max(deepest, ++depth);
            ++ticks;
            desktop.MessageBox("Time up");
            --depth;
        };
    });
    Window& w = desktop.Load(kA);
    Control& timer = w(Timer1);
    int boxes = 0;
    int open = 0;
    int mostOpen = 0;
    platform.duringMessage = [&] {
        mostOpen = std::max(mostOpen, ++open);
        // Only the first two boxes tick again, so the chain of boxes ends.
        if (++boxes <= 2) {
            for (int i = 0; i < 3; ++i)
                desktop.Tick(w, timer);
        }
        --open;
    };
    desktop.Tick(w, timer);

    // Box 1 (tick 1); ticks 2 to 4 kept, run after it and say it once: box 2; ticks 5 to 7
    // run during box 2 and say it once more when it closes: box 3.
    EXPECT_EQ(ticks, 7);
    // A deepest of 1 shows the timer handler never ran inside itself. A mostOpen of 1 shows no box
    // opened while another was open.
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(mostOpen, 1);
}

// The windows are refreshed before the box opens, and every box carries the program's title.
TEST_F(DesktopTest, messageBox_refreshesWindowsFirstAndCarriesProgramTitle) {
    desktop.MessageBox("Click a test before clicking OK.");
    EXPECT_EQ(platform.log, (std::vector<std::string>{
                                "refresh", "message Ardo Exam: Click a test before clicking OK."}));
}

// Program errors are reported as run-time errors with their number and text, and their detail in
// parentheses. Any other exception is reported by its what() text. Dispatch returns false, the
// desktop ends, and later dispatches run nothing.
TEST_F(DesktopTest, uncaughtFailure_becomesFatalReportAndNothingRunsAfterIt) {
    struct Case {
        const char* name;
        Handler fail;
        std::string report;
    };
    const Case cases[] = {
        {"program error", [] { throw FileError::NotFound("TestSets\\Primary.txt"); },
         "fatal Run-time error '53': File not found (TestSets\\Primary.txt)"},
        {"index error", [] { throw IndexError("CategoryName(201)"); },
         "fatal Run-time error '9': Subscript out of range (CategoryName(201))"},
        {"other exception", [] { throw std::runtime_error("out of memory"); },
         "fatal out of memory"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        RecordingPlatform p;
        testing::ScriptedRandom r;
        Desktop d(p, r);
        bool after = false;
        EXPECT_FALSE(d.Dispatch([&] {
            tc.fail();
            after = true;
        }));
        EXPECT_FALSE(after);
        EXPECT_TRUE(d.Ended());
        EXPECT_EQ(p.log, (std::vector<std::string>{tc.report}));
        EXPECT_FALSE(d.Dispatch([&] { after = true; }));
        EXPECT_FALSE(after);
    }
}

// End during B's load, inside A's click handler, stops A's handler before afterShow is set. The
// click still returns true, and the next click is refused.
TEST_F(DesktopTest, endInsideNestedLoad_stopsEveryRunningHandler) {
    bool afterShow = false;
    Declare(kA, [&] {
        desktop.Show(kB);  // B's load ends the program
        afterShow = true;
    });
    Declare(kB, {}, [this] { desktop.End(); });
    desktop.Show(kA);
    Window& a = *desktop.FindLoaded(kA);
    platform.log.clear();

    EXPECT_TRUE(desktop.Click(a, &a(Command1)));
    EXPECT_FALSE(afterShow);
    EXPECT_TRUE(desktop.Ended());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"end"}));  // no refresh after the end
    EXPECT_FALSE(desktop.Click(a, &a(Command1)));
}

// Closing B leaves Form5 and A, so the program goes on. Closing A leaves only Form5, which ends
// it.
TEST_F(DesktopTest, closeBox_unloadsWindowAndEndsWhenOnlyBackgroundRemains) {
    Declare(kForm5);
    Declare(kA);
    Declare(kB);
    desktop.Show(kForm5);
    desktop.Show(kA);
    desktop.Show(kB);
    platform.log.clear();

    EXPECT_TRUE(desktop.Close(*desktop.FindLoaded(kB)));
    EXPECT_FALSE(desktop.IsLoaded(kB));
    EXPECT_FALSE(desktop.Ended());

    EXPECT_TRUE(desktop.Close(*desktop.FindLoaded(kA)));
    EXPECT_TRUE(desktop.Ended());
    EXPECT_EQ(Events(), (std::vector<std::string>{"B unloaded", "A unloaded", "end"}));
}

// A locked text box refuses Type, keeping its text and running no change handler, but a click
// still reaches its click handler.
TEST_F(DesktopTest, lockedBox_refusesTypingButStillTakesClicks) {
    std::vector<std::string> fired;
    desktop.RegisterWindow(kA, [&fired](Window& w) {
        Control& box = w.Add(ControlKind::TextBox, Text1);
        box.text = "shown";
        box.locked = true;
        box.onChange = [&fired] { fired.push_back("change"); };
        box.onClick = [&fired] { fired.push_back("click"); };
    });
    desktop.Show(kA);
    Window& w = *desktop.FindLoaded(kA);

    EXPECT_FALSE(desktop.Type(w, w(Text1), "typed"));
    EXPECT_EQ(w(Text1).text, "shown");
    EXPECT_TRUE(desktop.Click(w, &w(Text1)));
    EXPECT_EQ(fired, (std::vector<std::string>{"click"}));
}

// When onQueryClose returns false, the window stays open. Close still returns true because the
// request was handled, and only the window's own message is logged. Once the handler returns true,
// the window unloads and, with no other window left, the program ends.
TEST_F(DesktopTest, closeBoxRefusedByTheWindow_keepsItOpenWithItsMessageOnly) {
    bool refuse = true;
    desktop.RegisterWindow(kA, [this, &refuse](Window& w) {
        w.onQueryClose = [this, &refuse] {
            if (refuse)
                desktop.MessageBox("stay");
            return !refuse;
        };
    });
    desktop.Show(kA);
    platform.log.clear();

    EXPECT_TRUE(desktop.Close(*desktop.FindLoaded(kA)));
    EXPECT_TRUE(desktop.IsVisible(kA));
    EXPECT_FALSE(desktop.Ended());
    EXPECT_EQ(Events(), (std::vector<std::string>{"message Ardo Exam: stay"}));

    refuse = false;
    EXPECT_TRUE(desktop.Close(*desktop.FindLoaded(kA)));
    EXPECT_TRUE(desktop.Ended());
}

}  // namespace
}  // namespace ardo::ui
