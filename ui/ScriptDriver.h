#pragma once

#include <istream>
#include <optional>
#include <string>

namespace ardo::state {
struct TestState;
}

namespace ardo::ui {

class Desktop;
class HeadlessPlatform;
class Window;
struct Control;

// The program's automation interface: runs a script of user actions, one per line,
// against the windows of a running program on the headless platform, and prints what a
// candidate would see (see HeadlessPlatform) plus the answers to `dump` and `state`.
//
//   click REF | dblclick REF | choose REF TEXT | pick REF N | type REF TEXT
//   key REF KEYCODE SHIFT | tick REF [N] | close REF | dump REF | state NAME
//
// REF is `Window`, `Window.Control` or `Window.Control(i)`. Blank lines and lines starting
// with `#` are skipped. An action a user could not perform prints `refused: REF`.
class ScriptDriver {
  public:
    ScriptDriver(Desktop& desktop, const state::TestState& state, HeadlessPlatform& platform);

    // Runs the script until it runs out (the program then ends: "end") or the program
    // ends. Returns the exit code: 0 at the end, 1 after the fatal report, 2 after
    // "error: line N: ..." for a line that cannot be understood (nothing after it runs).
    int Run(std::istream& script);

  private:
    struct Ref {
        std::string text;  // as written in the script
        std::string window;
        std::string control;  // empty: the window itself
        int index = -1;
    };
    struct Target {
        Window* window = nullptr;  // nullptr: the window is not loaded
        Control* control = nullptr;
    };

    struct Verb;  // a verb of the script language and what it reads and does
    struct Call;  // one line's reference and operands

    // The verb of `word`; throws the script error for a word that is not one.
    static const Verb& FindVerb(const std::string& word);
    // A line: its verb, its reference and operands, all read and checked before the verb
    // runs, so a line that cannot be understood changes nothing.
    void RunLine(const std::string& line);
    Ref ParseRef(const std::string& token) const;
    // The reference of `verb`, checked against what the verb must name.
    Ref ReadRef(const Verb& verb, const std::string& token) const;
    // An action: on the loaded window, refused when it is not loaded or the action fails.
    void Perform(const Verb& verb, const Call& call);
    // The loaded window and control of a reference; throws the script error for a window
    // never declared or a control the loaded window does not have.
    Target Resolve(const Ref& ref);
    void Refused(const Ref& ref);

    bool ChooseText(const Target& t, const std::string& text);
    void Dump(const Ref& ref);
    void DumpState(const std::string& name);
    void Tick(const Ref& ref, int count);

    Desktop& desktop_;
    const state::TestState& state_;
    HeadlessPlatform& platform_;
};

}  // namespace ardo::ui
