/*
 * Runs a text script of user actions against the Desktop, one line at a time. Run strips each
 * line, skips blank lines and # comments, and hands the rest to RunLine. RunLine looks the first
 * word up in a static verb table, then reads the reference and every operand before anything runs.
 * A verb with a query function answers at once. The others go through Perform, which resolves the
 * reference to a loaded window and control, checks the control's kind, calls the action, and
 * prints "refused" when the window is not loaded or the action returns false. A line that cannot
 * be understood throws ScriptError, which Run turns into an error line and exit code 2.
 */
#include "ui/ScriptDriver.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/HeadlessPlatform.h"

namespace ardo::ui {

namespace {

// A line of the script that cannot be understood.
struct ScriptError {
    // The text printed after "error: line N: ". Run prints it and stops the script there.
    std::string message;
};

// Only space and tab separate words; every other byte belongs to a word.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Only ASCII letters, digits and underscore qualify, so any other byte makes IsName reject the
// name.
bool IsNameChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

// A window or control name has at least one character, and each one must be a name character:
// "Form1" passes, while "" and "Form-1" fail.
bool IsName(std::string_view s) {
    if (s.empty())
        return false;
    for (char ch : s) {
        if (!IsNameChar(ch))
            return false;
    }
    return true;
}

// A text in double quotes: \ and " escaped, line breaks written as \n and \r; every other
// byte as it is.
std::string Quote(const std::string& text) {
    std::string r = "\"";
    // Each byte is handled on its own, so the bytes of a multibyte character pass through
    // unchanged.
    for (char ch : text) {
        switch (ch) {
            case '\\':
                r += "\\\\";
                break;
            case '"':
                r += "\\\"";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\r':
                r += "\\r";
                break;
            default:
                r += ch;
        }
    }
    return r + "\"";
}

// The two system colours print as fixed names. An Rgb colour falls out of the switch into the hex
// form below.
std::string FormatColor(const Color& c) {
    switch (c.kind) {
        case Color::Kind::SystemWindow:
            return "system:window";
        case Color::Kind::SystemButtonText:
            return "system:buttontext";
        case Color::Kind::Rgb:
            break;
    }
    // Seven characters "#RRGGBB" plus the terminating null fill the eight bytes. For example,
    // r=255, g=128, b=0 gives "#FF8000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// Booleans print as 1 or 0 in dump lines, as in visible=1.
std::string Flag(bool b) {
    return b ? "1" : "0";
}

// String variables print quoted, in the same form dump uses for control texts.
std::string FormatValue(const std::string& s) {
    return Quote(s);
}

std::string FormatValue(float f) {
    char buf[64];
    // to_chars with no format gives the shortest text that reads back as the same float, so 0.1f
    // prints as 0.1.
    auto result = std::to_chars(buf, buf + sizeof buf, f);  // shortest exact form
    return std::string(buf, result.ptr);
}

// A separate double overload keeps a float from being widened first, which would print the widened
// value's extra digits.
std::string FormatValue(double d) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, d);  // shortest exact form
    return std::string(buf, result.ptr);
}

// Every integer type, bool included, prints in decimal through to_string. The requires clause
// keeps float and double on the overloads above.
template <typename T>
requires std::is_integral_v<T> std::string FormatValue(T v) {
    return std::to_string(v);
}

// Accepts only a token that from_chars consumes whole. "12" and "-4" pass, while "12x", "+3", an
// empty token or a value outside int throw, with `what` naming the operand.
int ParseInt(std::string_view token, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || ec != std::errc{} || end != token.data() + token.size()) {
        throw ScriptError{std::string(what) + " is not a whole number: \"" + std::string(token) +
                          "\""};
    }
    return value;
}

// The controls whose text the type verb may change.
bool IsEditable(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::RichTextBox ||
           kind == ControlKind::ComboBox;
}

// The controls with an item list and a selection. choose, pick and the items= part of dump apply
// only to these.
bool IsList(ControlKind kind) {
    return kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

// Splits a script line into blank-separated words; the rest of the line stays available
// for the texts of `choose` and `type`.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // Skips blanks, then takes bytes up to the next blank. At the end of the line it returns an
    // empty view, which callers treat as a missing word.
    std::string_view Word() {
        while (pos_ < line_.size() && IsBlank(line_[pos_]))
            ++pos_;
        size_t start = pos_;
        while (pos_ < line_.size() && !IsBlank(line_[pos_]))
            ++pos_;
        return line_.substr(start, pos_ - start);
    }

    // Everything after the one blank that ends the last word, kept as it is.
    std::string Rest() {
        // Only one blank is dropped: "type Form1.Text1  a b" yields " a b" with its leading blank,
        // and a line ending right after the reference yields "".
        if (pos_ < line_.size())
            ++pos_;
        std::string rest(line_.substr(pos_));
        // Marks the line as used up, so a following NoMore finds nothing.
        pos_ = line_.size();
        return rest;
    }

    // Called after the last operand. Any further word makes the line an error instead of being
    // ignored.
    void NoMore() {
        std::string_view extra = Word();
        if (!extra.empty()) {
            throw ScriptError{"unexpected \"" + std::string(extra) + "\""};
        }
    }

  private:
    std::string_view line_;
    size_t pos_ = 0;
};

}  // namespace

ScriptDriver::ScriptDriver(Desktop& desktop, const state::TestState& state,
                           HeadlessPlatform& platform)
    : desktop_(desktop), state_(state), platform_(platform) {}

int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int lineNo = 0;
    // Ended is checked before each read, so once an action ends the program the remaining lines
    // are never read.
    while (!desktop_.Ended() && std::getline(script, line)) {
        ++lineNo;
        // Drops the \r of a CRLF line, so scripts with either line ending read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        // Only the first non-blank character decides: "  # note" is skipped, while "click Form1 #
        // note" fails on the unexpected "#".
        if (first == line.size() || line[first] == '#')
            continue;
        try {
            // The line goes on without its leading blanks, so the verb is the first word read.
            RunLine(line.substr(first));
        } catch (const ScriptError& e) {
            platform_.WriteLine("error: line " + std::to_string(lineNo) + ": " + e.message);
            // Only the first bad line is reported. The script stops there, and the code is 2
            // regardless of the platform's own exit code.
            return 2;
        }
        // Each line's output is flushed before the next line is read.
        platform_.Flush();
    }
    if (!desktop_.Ended()) {
        // The script ran out: the program ends as if the candidate had closed it.
        desktop_.Dispatch([this] { desktop_.End(); });
    }
    platform_.Flush();
    // Apart from a script error, the exit code comes from the platform.
    return platform_.ExitCode();
}

// The window is everything before the first dot. The control is everything after it up to "(", and
// the index is the digits between "(" and a ")" that must be the last byte. "Form2.Text3(30)"
// gives Form2, Text3 and 30, while "Form2.Text3()" and "Form2.Text3(-1)" fail.
ScriptDriver::Ref ScriptDriver::ParseRef(const std::string& token) const {
    Ref ref;
    ref.text = token;
    std::string_view s = token;
    size_t dot = s.find('.');
    // With no dot, substr(0, npos) takes the whole token as the window, and the control stays
    // empty.
    ref.window = std::string(s.substr(0, dot));
    bool ok = IsName(ref.window);
    if (ok && dot != std::string_view::npos) {
        std::string_view control = s.substr(dot + 1);
        size_t open = control.find('(');
        if (open != std::string_view::npos) {
            std::string_view index = control.substr(open + 1);
            if (index.size() < 2 || index.back() != ')') {
                ok = false;
            } else {
                index.remove_suffix(1);
                int value = -1;
                auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), value);
                // Rejects trailing bytes and negative values, so index -1 stays reserved for a
                // control that is not an array element.
                ok = ec == std::errc{} && end == index.data() + index.size() && value >= 0;
                ref.index = value;
            }
            control = control.substr(0, open);
        }
        ref.control = std::string(control);
        // A second dot ends up inside the control name and fails here, as in "A.B.C".
        ok = ok && IsName(ref.control);
    }
    if (!ok)
        throw ScriptError{"bad reference \"" + token + "\""};
    return ref;
}

// A window that is declared but not loaded is not an error. It yields a null window, which Perform
// refuses and Dump reports as loaded=0. A control is looked up only in a loaded window.
ScriptDriver::Target ScriptDriver::Resolve(const Ref& ref) {
    if (!desktop_.IsRegistered(WindowName{ref.window})) {
        throw ScriptError{"unknown window \"" + ref.window + "\""};
    }
    Target t;
    t.window = desktop_.FindLoaded(WindowName{ref.window});
    if (t.window != nullptr && !ref.control.empty()) {
        t.control = t.window->Find(ControlName{ref.control}, ref.index);
        if (t.control == nullptr)
            throw ScriptError{"unknown control \"" + ref.text + "\""};
    }
    return t;
}

void ScriptDriver::Refused(const Ref& ref) {
    // Prints the reference exactly as the script wrote it.
    platform_.WriteLine("refused: " + ref.text);
}

namespace {

// What a verb's reference must name.
enum class RefRule { None, WindowOrControl, Control, Window };

// What a verb reads after its reference.
enum class Operand { None, VariableName, Text, Entry, KeyAndShift, TickCount };

// The controls an action applies to; the window itself always qualifies.
enum class Applies { AnyButTimer, List, Editable, Timer };

// The operands of one line, all read before anything runs, so a bad line changes nothing.
struct Operands {
    std::string text;  // choose, type: the text; state: the variable name
    int number = 0;    // pick: the entry; key: the key code; tick: the count
    int shift = 0;     // key: the shift mask
};

// The next word as a whole number `what`; a line without one needs `missing`.
int NeededNumber(LineReader& reader, const std::string& verb, const char* missing,
                 const char* what) {
    std::string_view n = reader.Word();
    if (n.empty())
        throw ScriptError{verb + " needs " + missing};
    return ParseInt(n, what);
}

// Reads what the verb takes, then requires that nothing else follows. For tick, a missing count
// means 1 and a count of 0 is allowed and does nothing. For key, the shift mask defaults to 0.
Operands ReadOperands(const std::string& verb, Operand operand, LineReader& reader) {
    Operands r;
    switch (operand) {
        case Operand::None:
            break;
        case Operand::VariableName:
            r.text = reader.Word();
            if (r.text.empty())
                throw ScriptError{verb + " needs a variable name"};
            break;
        case Operand::Text:
            // The text can hold blanks and may be empty. Rest leaves nothing behind, so the NoMore
            // call below always passes.
            r.text = reader.Rest();
            break;
        case Operand::Entry:
            r.number = NeededNumber(reader, verb, "an entry number", "entry");
            break;
        case Operand::KeyAndShift: {
            r.number = NeededNumber(reader, verb, "a key code", "key code");
            std::string_view mask = reader.Word();
            if (!mask.empty())
                r.shift = ParseInt(mask, "shift mask");
            break;
        }
        case Operand::TickCount: {
            std::string_view n = reader.Word();
            r.number = n.empty() ? 1 : ParseInt(n, "tick count");
            if (r.number < 0)
                throw ScriptError{"tick count below 0"};
            break;
        }
    }
    reader.NoMore();
    return r;
}

// The reason a control of `kind` cannot take the action, or nullptr when it can.
const char* KindRefusal(Applies applies, ControlKind kind) {
    switch (applies) {
        case Applies::List:
            return IsList(kind) ? nullptr : " is not a combo or list box";
        case Applies::Editable:
            return IsEditable(kind) ? nullptr : " is not an editable control";
        case Applies::Timer:
            return kind == ControlKind::Timer ? nullptr : " is not a timer";
        case Applies::AnyButTimer:
            break;
    }
    // The reason is appended to the reference, as in "Form1.Timer1 is a timer: only tick applies".
    return kind == ControlKind::Timer ? " is a timer: only tick applies" : nullptr;
}

}  // namespace

struct ScriptDriver::Call {
    Ref ref;  // empty for a verb without one
    Operands operands;
};

// One verb of the script language. A query answers on the spot, whether its window is
// loaded or not; an action is done as a user would do it, on a loaded window and a control
// of a kind it applies to, and returns false when the user could not do it.
struct ScriptDriver::Verb {
    std::string_view word;
    RefRule ref;
    Operand operand;
    void (*query)(ScriptDriver&, const Call&);
    Applies applies;
    bool (*action)(ScriptDriver&, const Call&, const Target&);
};

const ScriptDriver::Verb& ScriptDriver::FindVerb(const std::string& word) {
    using D = ScriptDriver;
    using T = Target;
    // Built once on first use. Each entry sets exactly one of query and action, and RunLine
    // chooses between them by whether query is null.
    static const Verb kVerbs[] = {
        {"state", RefRule::None, Operand::VariableName,
         [](D& d, const Call& c) { d.DumpState(c.operands.text); }, Applies::AnyButTimer, nullptr},
        {"dump", RefRule::WindowOrControl, Operand::None,
         [](D& d, const Call& c) { d.Dump(c.ref); }, Applies::AnyButTimer, nullptr},
        {"click", RefRule::WindowOrControl, Operand::None, nullptr, Applies::AnyButTimer,
         [](D& d, const Call&, const T& t) { return d.desktop_.Click(*t.window, t.control); }},
        {"dblclick", RefRule::Control, Operand::None, nullptr, Applies::AnyButTimer,
         [](D& d, const Call&, const T& t) {
             // ReadRef has required a control and Resolve has found it, so t.control is set
             // whenever this runs.
             return d.desktop_.DoubleClick(*t.window, *t.control);
         }},
        {"choose", RefRule::Control, Operand::Text, nullptr, Applies::List,
         [](D& d, const Call& c, const T& t) { return d.ChooseText(t, c.operands.text); }},
        {"pick", RefRule::Control, Operand::Entry, nullptr, Applies::List,
         [](D& d, const Call& c, const T& t) {
             return d.desktop_.Choose(*t.window, *t.control, c.operands.number);
         }},
        {"type", RefRule::Control, Operand::Text, nullptr, Applies::Editable,
         [](D& d, const Call& c, const T& t) {
             return d.desktop_.Type(*t.window, *t.control, c.operands.text);
         }},
        {"key", RefRule::WindowOrControl, Operand::KeyAndShift, nullptr, Applies::AnyButTimer,
         [](D& d, const Call& c, const T& t) {
             return d.desktop_.KeyDown(*t.window, t.control, c.operands.number, c.operands.shift);
         }},
        {"tick", RefRule::Control, Operand::TickCount, nullptr, Applies::Timer,
         [](D& d, const Call& c, const T&) {
             // Tick looks the timer up again itself, and this always returns true, so tick is
             // never refused once its window is loaded.
             d.Tick(c.ref, c.operands.number);
             return true;
         }},
        {"close", RefRule::Window, Operand::None, nullptr, Applies::AnyButTimer,
         [](D& d, const Call&, const T& t) { return d.desktop_.Close(*t.window); }},
    };
    for (const Verb& verb : kVerbs) {
        // A linear search over the ten verbs; the words are distinct, so at most one matches.
        if (verb.word == word)
            return verb;
    }
    throw ScriptError{"unknown action \"" + word + "\""};
}

ScriptDriver::Ref ScriptDriver::ReadRef(const Verb& verb, const std::string& token) const {
    const std::string word(verb.word);
    // An empty token means the line ended right after the verb.
    if (token.empty())
        throw ScriptError{word + " needs a reference"};
    Ref ref = ParseRef(token);
    if (verb.ref == RefRule::Control && ref.control.empty())
        throw ScriptError{word + " needs a control, not a window"};
    if (verb.ref == RefRule::Window && !ref.control.empty())
        throw ScriptError{word + " needs a window, not a control"};
    return ref;
}

void ScriptDriver::RunLine(const std::string& line) {
    LineReader reader(line);
    const Verb& verb = FindVerb(std::string(reader.Word()));
    Call call;
    if (verb.ref != RefRule::None)
        call.ref = ReadRef(verb, std::string(reader.Word()));
    call.operands = ReadOperands(std::string(verb.word), verb.operand, reader);
    // Queries bypass Perform, so dump of an unloaded window answers instead of being refused.
    if (verb.query != nullptr) {
        verb.query(*this, call);
        return;
    }
    Perform(verb, call);
}

void ScriptDriver::Perform(const Verb& verb, const Call& call) {
    // Resolve throws for unknown windows and controls before any kind check or action, so those
    // stay script errors rather than refusals.
    Target t = Resolve(call.ref);
    if (t.control != nullptr) {
        // A control of the wrong kind is a script error, not a refusal. Window-only targets skip
        // this check.
        if (const char* refusal = KindRefusal(verb.applies, t.control->kind))
            throw ScriptError{call.ref.text + refusal};
    }
    // An unloaded window is refused without calling the action, since the actions dereference
    // t.window.
    if (t.window == nullptr || !verb.action(*this, call, t))
        Refused(call.ref);
}

// The first item equal to the whole text is chosen. With items {"A","B","B"}, text "B" chooses
// entry 1. No match counts as a refusal.
bool ScriptDriver::ChooseText(const Target& t, const std::string& text) {
    const auto& items = t.control->items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text)
            return desktop_.Choose(*t.window, *t.control, static_cast<int>(i));
    }
    return false;
}

void ScriptDriver::Tick(const Ref& ref, int count) {
    // Each tick finds its timer afresh: a handler may unload the window or load it anew.
    for (int i = 0; i < count; ++i) {
        Window* w = desktop_.FindLoaded(WindowName{ref.window});
        Control* timer = w != nullptr ? w->Find(ControlName{ref.control}, ref.index) : nullptr;
        // Stops early, leaving the remaining ticks undone, when the timer is gone or Desktop::Tick
        // returns false. The line still counts as done.
        if (timer == nullptr || !desktop_.Tick(*w, *timer))
            return;
    }
}

// For a window, prints a WINDOW line and then one CONTROL line per control in declaration order.
// For a control, prints just its line. Extra fields depend on the kind: items and selected for
// lists, value for progress bars, interval for timers, and size for an image or picture box that
// holds a picture.
void ScriptDriver::Dump(const Ref& ref) {
    Target t = Resolve(ref);
    if (t.window == nullptr) {
        platform_.WriteLine("WINDOW " + ref.window + " loaded=0");
        return;
    }
    const Window& w = *t.window;
    auto controlLine = [&w](const Control& c) {
        std::string s = "CONTROL " + w.Name() + "." + c.Ref() + " kind=" + KindName(c.kind) +
                        " text=" + Quote(c.text) + " visible=" + Flag(c.visible) +
                        " enabled=" + Flag(c.enabled) + " fore=" + FormatColor(c.fore) +
                        " back=" + FormatColor(c.back) + " bold=" + Flag(c.bold) +
                        " left=" + std::to_string(c.left) + " top=" + std::to_string(c.top) +
                        " width=" + std::to_string(c.width) + " height=" + std::to_string(c.height);
        if (IsList(c.kind)) {
            s += " items=";
            // Each item is quoted and the items are joined with |, so ["a","b"] prints
            // items="a"|"b".
            for (size_t i = 0; i < c.items.size(); ++i) {
                if (i > 0)
                    s += "|";
                s += Quote(c.items[i]);
            }
            s += " selected=" + std::to_string(c.selected);
        }
        if (c.kind == ControlKind::ProgressBar)
            s += " value=" + FormatValue(c.value);
        if (c.kind == ControlKind::Timer)
            s += " interval=" + std::to_string(c.interval);
        if ((c.kind == ControlKind::Image || c.kind == ControlKind::PictureBox) && c.picture) {
            s += " picture=" + std::to_string(c.picture->WidthTwips()) + "x" +
                 std::to_string(c.picture->HeightTwips());
        }
        return s;
    };
    if (t.control != nullptr) {
        platform_.WriteLine(controlLine(*t.control));
        return;
    }
    platform_.WriteLine("WINDOW " + w.Name() + " caption=" + Quote(w.caption) +
                        " loaded=1 visible=" + Flag(w.visible) +
                        " state=" + (w.state == WindowState::Maximised ? "maximised" : "normal") +
                        " left=" + std::to_string(w.left) + " top=" + std::to_string(w.top) +
                        " width=" + std::to_string(w.width) + " height=" +
                        std::to_string(w.height) + " z=" + std::to_string(desktop_.ZOrder(w)));
    for (const auto& c : w.Controls())
        platform_.WriteLine(controlLine(*c));
}

// Walks the test state's variables and prints only the one whose name matches exactly. A bounded
// array prints each index from 0 through kUpper whose entry differs from a default-constructed
// value, so an all-default array prints nothing. A scalar always prints, even when it holds its
// default.
void ScriptDriver::DumpState(const std::string& name) {
    bool found = false;
    state::ForEachVariable(state_, [&](const char* variable, const auto& value) {
        // Once found is set, every later variable is skipped without comparing names.
        if (found || name != variable)
            return;
        found = true;
        using T = std::decay_t<decltype(value)>;
        if constexpr (state::IsBoundedArray<T>::value) {
            for (int i = 0; i <= T::kUpper; ++i) {
                const auto& entry = value[i];
                // An int array holding 0, 5, 0 prints only name(1)=5.
                if (entry == std::decay_t<decltype(entry)>{})
                    continue;
                platform_.WriteLine(name + "(" + std::to_string(i) + ")=" + FormatValue(entry));
            }
        } else {
            platform_.WriteLine(name + "=" + FormatValue(value));
        }
    });
    if (!found)
        throw ScriptError{"unknown variable \"" + name + "\""};
}

}  // namespace ardo::ui
