#pragma once

#include <ostream>
#include <string_view>

namespace ardo::ui {

// The name of a window or of a control, as the program's code writes it. Both are made
// explicitly: the window list (ui/WindowNames.h) and each window module's names header
// define them once, and every declaration, handler and test uses those constants, so a
// misspelt name does not compile. The script driver and the platforms, which meet names
// at run time, make them from the text they are given.
class WindowName {
  public:
    constexpr explicit WindowName(std::string_view text) : text_(text) {}
    constexpr std::string_view Text() const { return text_; }
    constexpr bool operator==(const WindowName&) const = default;
    friend std::ostream& operator<<(std::ostream& out, WindowName name) {
        return out << name.text_;
    }

  private:
    std::string_view text_;
};

class ControlName {
  public:
    constexpr explicit ControlName(std::string_view text) : text_(text) {}
    constexpr std::string_view Text() const { return text_; }
    constexpr bool operator==(const ControlName&) const = default;
    friend std::ostream& operator<<(std::ostream& out, ControlName name) {
        return out << name.text_;
    }

  private:
    std::string_view text_;
};

}  // namespace ardo::ui
