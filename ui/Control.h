#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Figure.h"

namespace ardo::ui {

enum class ControlKind {
    Label,
    Button,
    TextBox,
    RichTextBox,
    ComboBox,  // drop-down list with an editable text part
    ListBox,
    PictureBox,
    Image,
    ProgressBar,
    Line,
    Timer,
};

const char* KindName(ControlKind kind);  // "label", "button", "textbox", ...

// A colour: an RGB triple or one of the two system colours the windows use.
struct Color {
    enum class Kind { Rgb, SystemWindow, SystemButtonText };
    Kind kind = Kind::Rgb;
    uint8_t r = 0, g = 0, b = 0;

    static constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return {Kind::Rgb, r, g, b}; }
    static constexpr Color Window() { return {Kind::SystemWindow, 0, 0, 0}; }
    static constexpr Color ButtonText() { return {Kind::SystemButtonText, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

// Horizontal placement of a label's caption.
enum class Alignment { Left, Centre, Right };

inline constexpr Color kBlack = Color::Rgb(0, 0, 0);
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int keyCode, int shift)>;

// Shift mask of key events, as the Windows key events give it.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// One control of a window. Window modules declare controls from their layout tables and
// write their properties; the platform shows them. Sizes and positions are in twips.
struct Control {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int index = -1;  // element of a control array, -1 for a single control

    std::string text;  // caption or text (texts are the data's Windows-1252 bytes)
    int left = 0, top = 0, width = 0, height = 0;
    Color fore = Color::ButtonText();
    Color back = Color::Window();
    bool bold = false;
    double fontSize = 0;                    // points; 0 is the window's own font
    Alignment alignment = Alignment::Left;  // labels
    bool visible = true;
    bool enabled = true;
    int tabIndex = -1;
    bool locked = false;       // text boxes: shows its text but takes no typing
    bool isDefault = false;    // buttons: Enter in the window presses it
    bool handPointer = false;  // the mouse pointer over it is a pointing hand (it acts on a click)

    std::vector<std::string> items;     // combo and list boxes
    std::vector<std::string> itemData;  // the program's own value of each entry, not shown
    int selected = -1;                  // selected entry, -1 for none

    float value = 0;  // progress bar, 0 to 100, single precision as the clock computes it

    int interval = 0;  // timer, milliseconds; `enabled` starts and stops it

    std::shared_ptr<const data::Picture> picture;  // image and picture boxes
    bool stretch = false;                          // image: stretch the picture to the frame

    Handler onClick;
    Handler onDblClick;
    Handler onChange;
    KeyHandler onKeyDown;
    Handler onTimer;
    // The keyboard lock holds here (AttachKeyboardLock): keys run only onKeyDown.
    bool keyboardLocked = false;

    // "Form1.Text7(3)" without the window: "Text7(3)" or "Command1".
    std::string Ref() const;
    // The selected entry's text, "" when none is selected.
    std::string SelectedText() const;
    // The value kept with an entry by AddItem; "" for an entry without one or out of range.
    std::string ItemData(int entry) const;
    void Clear() {
        items.clear();
        itemData.clear();
        selected = -1;
    }
    void AddItem(std::string item, std::string data = {}) {
        items.push_back(std::move(item));
        itemData.resize(items.size() - 1);
        itemData.push_back(std::move(data));
    }
    // Sets position and size (twips) in one go: w.Add(kind, name).Place(l, t, w, h).
    Control& Place(int l, int t, int w, int h) {
        left = l;
        top = t;
        width = w;
        height = h;
        return *this;
    }
};

}  // namespace ardo::ui
