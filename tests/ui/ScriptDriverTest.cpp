/*
 * Tests ScriptDriver, which reads a line-based script of actions against a Desktop and a TestState
 * and prints the results through a HeadlessPlatform into a string stream. The fixture declares the
 * background window and `Main`, which holds one control of each specially dumped kind and has
 * handlers that report through message boxes. It also declares `Other`, which is not loaded. The
 * tests pin the exact output: the quoting and escaping of dump and state lines, "refused:" for
 * actions the window state forbids, and "error: line N" with exit 2 for lines the parser rejects.
 * Exit 1 follows a fatal report, and "end" with exit 0 follows a program end or the end of the
 * script.
 */
#include "ui/ScriptDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "data/DataRoot.h"
#include "data/Errors.h"
#include "state/TestState.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/Background.h"
#include "ui/Desktop.h"
#include "ui/HeadlessPlatform.h"

namespace ardo::ui {
namespace {

// The windows and controls of the windows these tests declare.
constexpr WindowName kMain{"Main"};
constexpr WindowName kOther{"Other"};
constexpr ControlName Combo1{"Combo1"};
constexpr ControlName Command1{"Command1"};
constexpr ControlName Command2{"Command2"};
constexpr ControlName Command3{"Command3"};
constexpr ControlName Command4{"Command4"};
constexpr ControlName Command5{"Command5"};
constexpr ControlName Image1{"Image1"};
constexpr ControlName Label1{"Label1"};
constexpr ControlName List1{"List1"};
constexpr ControlName ProgressBar1{"ProgressBar1"};
constexpr ControlName Text7{"Text7"};
constexpr ControlName Timer1{"Timer1"};

// The tail of a control line with every property at its default.
const std::string kPlain =
    " visible=1 enabled=1 fore=system:buttontext back=system:window bold=0 left=0 top=0"
    " width=0 height=0";

// A small window set: the background window, `Main` (shown at start) with one control of
// every kind the dump treats specially, and `Other` (declared, not loaded).
class ScriptDriverTest : public ::testing::Test {
  protected:
    ScriptDriverTest() {
        RegisterBackground(ctx);
        desktop.RegisterWindow(kMain, [this](Window& w) { DeclareMain(w); });
        desktop.RegisterWindow(kOther, [](Window& w) { w.caption = "Other"; });
        desktop.Dispatch([this] {
            desktop.Show(windows::kBackgroundWindow);
            desktop.Show(kMain);
        });
        // Showing the windows at start-up writes to out; clearing it keeps those lines out of
        // every Run result.
        out.str("");
    }

    void DeclareMain(Window& w) {
        // The quotes in the caption exercise the dump's escaping: they come out as \".
        w.caption = "Main \"one\"";
        w.left = 120;
        w.top = 240;
        w.width = 6000;
        w.height = 4500;
        // HeadlessPlatform prints each message box as "message: ...", so this shows which key code
        // and shift mask reached the window.
        w.onKeyDown = [this](int key, int shift) {
            desktop.MessageBox("key " + std::to_string(key) + " " + std::to_string(shift));
        };
        Control& label = w.Add(ControlKind::Label, Label1);
        // The backslash, quotes and CR LF appear in the dump as \\, \" and \r\n.
        label.text = "a\\b \"q\"\r\nnext";
        label.fore = kWhite;
        // Dumped as #000080, and kWhite as #FFFFFF.
        label.back = Color::Rgb(0, 0, 0x80);
        label.bold = true;
        label.left = 10;
        label.top = 20;
        label.width = 300;
        label.height = 40;
        Control& combo = w.Add(ControlKind::ComboBox, Combo1);
        combo.text = "Select a Category";
        combo.items = {"Air Law", "Met \"x\""};
        // The handler reads combo.text, so choose and pick set the text before firing the click:
        // "choose ... Met "x"" prints "chose Met "x"".
        combo.onClick = [this, &combo] { desktop.MessageBox("chose " + combo.text); };
        w.Add(ControlKind::ListBox, List1);
        w.Add(ControlKind::ProgressBar, ProgressBar1).value = 40;
        Control& timer = w.Add(ControlKind::Timer, Timer1);
        timer.interval = 300;
        // The timer counts LoopVar and disables itself on the third tick, so "tick 10" stops
        // delivering after three events and later ticks deliver none.
        timer.onTimer = [this, &timer] {
            if (++state->LoopVar == 3)
                timer.enabled = false;
        };
        // 4 by 3 pixels dumps as picture=60x45, that is, 15 units per pixel.
        auto picture = std::make_shared<data::Picture>();
        picture->widthPx = 4;
        picture->heightPx = 3;
        w.Add(ControlKind::Image, Image1).picture = picture;
        // Two Text7 entries with indices 0 and 1 dump as Text7(0) and Text7(1); the bare reference
        // Main.Text7 is an unknown control.
        w.Add(ControlKind::TextBox, Text7, 0);
        Control& typed = w.Add(ControlKind::TextBox, Text7, 1);
        typed.onChange = [this, &typed] { desktop.MessageBox("typed " + typed.text); };
        // Command1 is hidden and Command2 disabled, so clicks on them are refused.
        w.Add(ControlKind::Button, Command1).visible = false;
        w.Add(ControlKind::Button, Command2).enabled = false;
        w.Add(ControlKind::Button, Command3).onClick = [this] { desktop.End(); };
        // The driver reports this throw as "fatal: Run-time error '53'" and exits with 1.
        w.Add(ControlKind::Button, Command4).onClick = [] { throw FileError::NotFound("x.txt"); };
        w.Add(ControlKind::Button, Command5).onClick = [this] { desktop.Show(kOther); };
    }

    // Runs the script; returns its output followed by "exit=N".
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        // Each Run builds a fresh driver over the same desktop and state, so window and variable
        // changes carry over between Runs within one test.
        ScriptDriver driver(desktop, *state, platform);
        int code = driver.Run(in);
        // out is never cleared here, so a test that runs several scripts must clear it between
        // them.
        return out.str() + "exit=" + std::to_string(code) + "\n";
    }

    // Members are built in declaration order: out before the platform that writes to it, random
    // before the desktop, and state and root before ctx binds them.
    std::ostringstream out;
    HeadlessPlatform platform{out};
    testing::ScriptedRandom random;
    Desktop desktop{platform, random};
    std::unique_ptr<state::TestState> state = std::make_unique<state::TestState>();
    data::DataRoot root{"unused"};
    Context ctx{desktop, *state, root};
};

// A script that simply runs out prints "end" and exits 0; controls left at their defaults share
// the kPlain tail.
TEST_F(ScriptDriverTest, dumpWindow_printsWindowThenEveryControlInDeclarationOrder) {
    EXPECT_EQ(Run("dump Main\n"),
              "WINDOW Main caption=\"Main \\\"one\\\"\" loaded=1 visible=1 state=normal left=120"
              " top=240 width=6000 height=4500 z=0\n"
              "CONTROL Main.Label1 kind=label text=\"a\\\\b \\\"q\\\"\\r\\nnext\" visible=1"
              " enabled=1 fore=#FFFFFF back=#000080 bold=1 left=10 top=20 width=300 height=40\n"
              "CONTROL Main.Combo1 kind=combobox text=\"Select a Category\"" +
                  kPlain + " items=\"Air Law\"|\"Met \\\"x\\\"\" selected=-1\n" +
                  "CONTROL Main.List1 kind=listbox text=\"\"" + kPlain + " items= selected=-1\n" +
                  "CONTROL Main.ProgressBar1 kind=progressbar text=\"\"" + kPlain + " value=40\n" +
                  "CONTROL Main.Timer1 kind=timer text=\"\"" + kPlain + " interval=300\n" +
                  "CONTROL Main.Image1 kind=image text=\"\"" + kPlain + " picture=60x45\n" +
                  "CONTROL Main.Text7(0) kind=textbox text=\"\"" + kPlain + "\n" +
                  "CONTROL Main.Text7(1) kind=textbox text=\"\"" + kPlain + "\n" +
                  "CONTROL Main.Command1 kind=button text=\"\" visible=0 enabled=1"
                  " fore=system:buttontext back=system:window bold=0 left=0 top=0 width=0"
                  " height=0\n" +
                  "CONTROL Main.Command2 kind=button text=\"\" visible=1 enabled=0"
                  " fore=system:buttontext back=system:window bold=0 left=0 top=0 width=0"
                  " height=0\n" +
                  "CONTROL Main.Command3 kind=button text=\"\"" + kPlain + "\n" +
                  "CONTROL Main.Command4 kind=button text=\"\"" + kPlain + "\n" +
                  "CONTROL Main.Command5 kind=button text=\"\"" + kPlain + "\n" + "end\nexit=0\n");
}

// A window that is not loaded dumps only loaded=0, even through a control reference. Clicking
// Form5 loads and shows it at its default 12000x9000 size, one step below Main (z=1).
TEST_F(ScriptDriverTest, dumpOfOneControlOrOfWindowNotLoaded_printsOnlyThatLine) {
    EXPECT_EQ(Run("dump Main.Text7(1)\n"
                  "dump Other\n"
                  "dump Other.Command1\n"
                  "click Form5\n"
                  "dump Form5\n"),
              "CONTROL Main.Text7(1) kind=textbox text=\"\"" + kPlain + "\n" +
                  "WINDOW Other loaded=0\n"
                  "WINDOW Other loaded=0\n"
                  "WINDOW Form5 caption=\"\" loaded=1 visible=1 state=normal left=0 top=0"
                  " width=12000 height=9000 z=1\n"
                  "end\nexit=0\n");
}

// choose matches an entry by text and pick by zero-based index, and type keeps the rest of the
// line with its double and trailing spaces. Index 2 is refused because the combo has two items.
// After the refused actions the combo still holds the earlier pick, Air Law, with selected=0.
TEST_F(ScriptDriverTest, userActions_fireTheirEventsOrAreRefused) {
    EXPECT_EQ(Run("choose Main.Combo1 Met \"x\"\n"
                  "pick Main.Combo1 0\n"
                  "type Main.Text7(1) two  words \n"
                  "key Main 17 2\n"
                  "click Main.Command1\n"
                  "click Main.Command2\n"
                  "click Other\n"
                  "choose Main.Combo1 Nothing\n"
                  "pick Main.Combo1 2\n"
                  "dump Main.Combo1\n"),
              "message: chose Met \"x\"\n"
              "message: chose Air Law\n"
              "message: typed two  words \n"
              "message: key 17 2\n"
              "refused: Main.Command1\n"
              "refused: Main.Command2\n"
              "refused: Other\n"
              "refused: Main.Combo1\n"
              "refused: Main.Combo1\n"
              "CONTROL Main.Combo1 kind=combobox text=\"Air Law\"" +
                  kPlain + " items=\"Air Law\"|\"Met \\\"x\\\"\" selected=0\n" + "end\nexit=0\n");
}

// tick prints nothing itself; only the state line and the refusal for the timer on the unloaded
// Other show.
TEST_F(ScriptDriverTest, tick_deliversEventsOnlyWhileTimerIsEnabled) {
    EXPECT_EQ(Run("tick Main.Timer1 10\n"
                  "tick Main.Timer1\n"
                  "state LoopVar\n"
                  "tick Other.Timer1\n"),
              "LoopVar=3\n"
              "refused: Other.Timer1\n"
              "end\nexit=0\n");
}

// Arrays print only non-empty entries with their index, so the all-empty TestName prints no line,
// while a scalar such as ChosenCategory prints even when empty. Numbers print in their shortest
// form: 59.875, 0.1 and 70000.
TEST_F(ScriptDriverTest, state_printsScalarsAndNonEmptyArrayEntries) {
    state->CategoryName[0] = "Air Law";
    state->CategoryName[2] = "Met \"x\"\r\n";
    state->LinkQuestionNo[1] = -3;
    state->ElapsedMinutes = 59.875;
    state->HighTarget = 15;
    state->MediumTarget = 0.1;
    state->TotalPoints = 70000;
    EXPECT_EQ(Run("state CategoryName\n"
                  "state LinkQuestionNo\n"
                  "state TestName\n"
                  "state ChosenCategory\n"
                  "state ElapsedMinutes\n"
                  "state HighTarget\n"
                  "state MediumTarget\n"
                  "state LowTarget\n"
                  "state TotalPoints\n"),
              "CategoryName(0)=\"Air Law\"\n"
              "CategoryName(2)=\"Met \\\"x\\\"\\r\\n\"\n"
              "LinkQuestionNo(1)=-3\n"
              "ChosenCategory=\"\"\n"
              "ElapsedMinutes=59.875\n"
              "HighTarget=15\n"
              "MediumTarget=0.1\n"
              "LowTarget=0\n"
              "TotalPoints=70000\n"
              "end\nexit=0\n");
}

TEST_F(ScriptDriverTest, lineThatCannotBeUnderstood_stopsWithErrorAndLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"jump Main", "unknown action \"jump\""},
        {"click", "click needs a reference"},
        {"click Main.", "bad reference \"Main.\""},
        {"click Main.Text7(x)", "bad reference \"Main.Text7(x)\""},
        {"click Main.Text7(-1)", "bad reference \"Main.Text7(-1)\""},
        {"click Form9", "unknown window \"Form9\""},
        {"click Main.Text9", "unknown control \"Main.Text9\""},
        {"dump Main.Text7", "unknown control \"Main.Text7\""},
        {"click Main extra", "unexpected \"extra\""},
        {"pick Main.Combo1 one", "entry is not a whole number: \"one\""},
        {"pick Main.Label1 0", "Main.Label1 is not a combo or list box"},
        {"type Main.Label1 x", "Main.Label1 is not an editable control"},
        {"tick Main.Combo1", "Main.Combo1 is not a timer"},
        {"click Main.Timer1", "Main.Timer1 is a timer: only tick applies"},
        {"tick Main.Timer1 -2", "tick count below 0"},
        {"close Main.Combo1", "close needs a window, not a control"},
        {"dblclick Main", "dblclick needs a control, not a window"},
        {"key Main", "key needs a key code"},
        {"state Nothing", "unknown variable \"Nothing\""},
        {"state", "state needs a variable name"},
        {"state LoopVar extra", "unexpected \"extra\""},
        {"dump Main.Timer1 extra", "unexpected \"extra\""},
        {"pick Main.Combo1", "pick needs an entry number"},
        {"choose Main.Timer1 x", "Main.Timer1 is not a combo or list box"},
        {"key Main 13 x", "shift mask is not a whole number: \"x\""},
        {"tick Main.Timer1 1 2", "unexpected \"2\""},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.script);
        // Cleared for each case because out gathers the output of every Run in this fixture.
        out.str("");
        // Blank and comment lines count; nothing after the bad line runs.
        EXPECT_EQ(Run(std::string("# a comment\n\n  \nstate LoopVar\n") + tc.script +
                      "\r\nclick Main.Command5\n"),
                  std::string("LoopVar=0\nerror: line 5: ") + tc.error + "\nexit=2\n");
        // Command5 would load Other, so Other staying unloaded proves the line after the error
        // never ran.
        EXPECT_FALSE(desktop.IsLoaded(kOther));
    }
}

TEST_F(ScriptDriverTest, programEnd_stopsTheScript) {
    // End from Command3 stops the script, so Command5 never opens Other and no "window:" line
    // appears.
    EXPECT_EQ(Run("click Main.Command3\nclick Main.Command5\n"), "end\nexit=0\n");
}

TEST_F(ScriptDriverTest, fatalReport_stopsTheScriptWithExitCode1) {
    // A fatal report prints no "end" line.
    EXPECT_EQ(Run("click Main.Command4\nclick Main.Command5\n"),
              "fatal: Run-time error '53': File not found (x.txt)\nexit=1\n");
}

TEST_F(ScriptDriverTest, closingLastWindowBesideBackground_endsProgram) {
    // Once only the background is left the program ends, and the final "click Form5" never runs.
    EXPECT_EQ(Run("click Main.Command5\nclose Other\nclose Main\nclick Form5\n"),
              "window: Other shown\n"
              "window: Other unloaded\n"
              "window: Main unloaded\n"
              "end\nexit=0\n");
}

}  // namespace
}  // namespace ardo::ui
