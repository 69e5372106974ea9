/*
 * Names each control kind in lowercase and gives bounds-checked readers for a Control's reference,
 * selected text and item data. Any out-of-range index yields an empty string instead of failing.
 */
#include "ui/Control.h"

namespace ardo::ui {

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "label";
        case ControlKind::Button:
            return "button";
        case ControlKind::TextBox:
            return "textbox";
        case ControlKind::RichTextBox:
            return "richtextbox";
        case ControlKind::ComboBox:
            return "combobox";
        case ControlKind::ListBox:
            return "listbox";
        case ControlKind::PictureBox:
            return "picturebox";
        case ControlKind::Image:
            return "image";
        case ControlKind::ProgressBar:
            return "progressbar";
        case ControlKind::Line:
            return "line";
        case ControlKind::Timer:
            return "timer";
    }
    // Reached only for a value outside the listed kinds.
    return "unknown";
}

// A single control (index -1) gives its bare name. Name Text7 with index 3 gives "Text7(3)".
std::string Control::Ref() const {
    if (index < 0)
        return name;
    return name + "(" + std::to_string(index) + ")";
}

std::string Control::SelectedText() const {
    // Both -1 (no selection) and a stale index beyond the items yield "".
    if (selected < 0 || static_cast<size_t>(selected) >= items.size())
        return "";
    return items[static_cast<size_t>(selected)];
}

std::string Control::ItemData(int entry) const {
    if (entry < 0 || static_cast<size_t>(entry) >= itemData.size())
        return "";
    return itemData[static_cast<size_t>(entry)];
}

}  // namespace ardo::ui
