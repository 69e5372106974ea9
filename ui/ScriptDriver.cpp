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
    std::string message;
};

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsNameChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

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

std::string FormatColor(const Color& c) {
    switch (c.kind) {
        case Color::Kind::SystemWindow:
            return "system:window";
        case Color::Kind::SystemButtonText:
            return "system:buttontext";
        case Color::Kind::Rgb:
            break;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string Flag(bool b) {
    return b ? "1" : "0";
}

std::string FormatValue(const std::string& s) {
    return Quote(s);
}

std::string FormatValue(float f) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, f);  // shortest exact form
    return std::string(buf, result.ptr);
}

std::string FormatValue(double d) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, d);  // shortest exact form
    return std::string(buf, result.ptr);
}

template <typename T>
requires std::is_integral_v<T> std::string FormatValue(T v) {
    return std::to_string(v);
}

int ParseInt(std::string_view token, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || ec != std::errc{} || end != token.data() + token.size()) {
        throw ScriptError{std::string(what) + " is not a whole number: \"" + std::string(token) +
                          "\""};
    }
    return value;
}

bool IsEditable(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::RichTextBox ||
           kind == ControlKind::ComboBox;
}

bool IsList(ControlKind kind) {
    return kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

// Splits a script line into blank-separated words; the rest of the line stays available
// for the texts of `choose` and `type`.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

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
        if (pos_ < line_.size())
            ++pos_;
        std::string rest(line_.substr(pos_));
        pos_ = line_.size();
        return rest;
    }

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
    while (!desktop_.Ended() && std::getline(script, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first == line.size() || line[first] == '#')
            continue;
        try {
            RunLine(line.substr(first));
        } catch (const ScriptError& e) {
            platform_.WriteLine("error: line " + std::to_string(lineNo) + ": " + e.message);
            return 2;
        }
        platform_.Flush();
    }
    if (!desktop_.Ended()) {
        // The script ran out: the program ends as if the candidate had closed it.
        desktop_.Dispatch([this] { desktop_.End(); });
    }
    platform_.Flush();
    return platform_.ExitCode();
}

ScriptDriver::Ref ScriptDriver::ParseRef(const std::string& token) const {
    Ref ref;
    ref.text = token;
    std::string_view s = token;
    size_t dot = s.find('.');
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
                ok = ec == std::errc{} && end == index.data() + index.size() && value >= 0;
                ref.index = value;
            }
            control = control.substr(0, open);
        }
        ref.control = std::string(control);
        ok = ok && IsName(ref.control);
    }
    if (!ok)
        throw ScriptError{"bad reference \"" + token + "\""};
    return ref;
}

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
    platform_.WriteLine("refused: " + ref.text);
}

void ScriptDriver::RunLine(const std::string& line) {
    LineReader reader(line);
    std::string verb(reader.Word());

    if (verb == "state") {
        std::string name(reader.Word());
        if (name.empty())
            throw ScriptError{"state needs a variable name"};
        reader.NoMore();
        DumpState(name);
        return;
    }

    static const char* const kVerbs[] = {"click", "dblclick", "choose", "pick", "type",
                                         "key",   "tick",     "close",  "dump"};
    bool known = false;
    for (const char* v : kVerbs)
        known = known || verb == v;
    if (!known)
        throw ScriptError{"unknown action \"" + verb + "\""};

    std::string refToken(reader.Word());
    if (refToken.empty())
        throw ScriptError{verb + " needs a reference"};
    Ref ref = ParseRef(refToken);
    bool needsControl = verb == "dblclick" || verb == "choose" || verb == "pick" ||
                        verb == "type" || verb == "tick";
    if (needsControl && ref.control.empty()) {
        throw ScriptError{verb + " needs a control, not a window"};
    }
    if (verb == "close" && !ref.control.empty()) {
        throw ScriptError{"close needs a window, not a control"};
    }

    if (verb == "dump") {
        reader.NoMore();
        Dump(ref);
        return;
    }

    // The arguments are read before anything runs, so a bad line changes nothing.
    std::string text;
    int number = 0;
    int shift = 0;
    if (verb == "choose" || verb == "type") {
        text = reader.Rest();
    } else if (verb == "pick") {
        std::string_view n = reader.Word();
        if (n.empty())
            throw ScriptError{"pick needs an entry number"};
        number = ParseInt(n, "entry");
        reader.NoMore();
    } else if (verb == "key") {
        std::string_view code = reader.Word();
        if (code.empty())
            throw ScriptError{"key needs a key code"};
        number = ParseInt(code, "key code");
        std::string_view mask = reader.Word();
        if (!mask.empty())
            shift = ParseInt(mask, "shift mask");
        reader.NoMore();
    } else if (verb == "tick") {
        std::string_view n = reader.Word();
        number = n.empty() ? 1 : ParseInt(n, "tick count");
        if (number < 0)
            throw ScriptError{"tick count below 0"};
        reader.NoMore();
    } else {
        reader.NoMore();
    }

    Target t = Resolve(ref);
    if (t.control != nullptr) {
        ControlKind kind = t.control->kind;
        if ((verb == "choose" || verb == "pick") && !IsList(kind)) {
            throw ScriptError{ref.text + " is not a combo or list box"};
        }
        if (verb == "type" && !IsEditable(kind)) {
            throw ScriptError{ref.text + " is not an editable control"};
        }
        if (verb == "tick" && kind != ControlKind::Timer) {
            throw ScriptError{ref.text + " is not a timer"};
        }
        if (verb != "tick" && kind == ControlKind::Timer) {
            throw ScriptError{ref.text + " is a timer: only tick applies"};
        }
    }
    if (t.window == nullptr) {
        Refused(ref);
        return;
    }

    bool done = true;
    if (verb == "click") {
        done = desktop_.Click(*t.window, t.control);
    } else if (verb == "dblclick") {
        done = desktop_.DoubleClick(*t.window, *t.control);
    } else if (verb == "choose") {
        const auto& items = t.control->items;
        int entry = -1;
        for (size_t i = 0; i < items.size() && entry < 0; ++i) {
            if (items[i] == text)
                entry = static_cast<int>(i);
        }
        done = entry >= 0 && desktop_.Choose(*t.window, *t.control, entry);
    } else if (verb == "pick") {
        done = desktop_.Choose(*t.window, *t.control, number);
    } else if (verb == "type") {
        done = desktop_.Type(*t.window, *t.control, text);
    } else if (verb == "key") {
        done = desktop_.KeyDown(*t.window, t.control, number, shift);
    } else if (verb == "tick") {
        Tick(ref, number);
    } else if (verb == "close") {
        done = desktop_.Close(*t.window);
    }
    if (!done)
        Refused(ref);
}

void ScriptDriver::Tick(const Ref& ref, int count) {
    // Each tick finds its timer afresh: a handler may unload the window or load it anew.
    for (int i = 0; i < count; ++i) {
        Window* w = desktop_.FindLoaded(WindowName{ref.window});
        Control* timer = w != nullptr ? w->Find(ControlName{ref.control}, ref.index) : nullptr;
        if (timer == nullptr || !desktop_.Tick(*w, *timer))
            return;
    }
}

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

void ScriptDriver::DumpState(const std::string& name) {
    bool found = false;
    state::ForEachVariable(state_, [&](const char* variable, const auto& value) {
        if (found || name != variable)
            return;
        found = true;
        using T = std::decay_t<decltype(value)>;
        if constexpr (state::IsBoundedArray<T>::value) {
            for (int i = 0; i <= T::kUpper; ++i) {
                const auto& entry = value[i];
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
