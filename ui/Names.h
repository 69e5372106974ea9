#pragma once

#include <ostream>
#include <string_view>

namespace ardo::ui {

// The name of a window or of a control, as the program's code writes it. Both are made
// explicitly: the window list (ui/WindowNames.h) and each window module's names header
// define them once, and every declaration, handler and test uses those constants, so a
// misspelt name does not compile. The script driver and the platforms, which meet names
// at run time, make them from the text they are given.
template <typename Kind>
class Name {
  public:
    constexpr explicit Name(std::string_view text) : text_(text) {}
    constexpr std::string_view Text() const { return text_; }
    constexpr bool operator==(const Name&) const = default;
    friend std::ostream& operator<<(std::ostream& out, Name name) { return out << name.text_; }

  private:
    std::string_view text_;
};

using WindowName = Name<struct WindowNameTag>;
using ControlName = Name<struct ControlNameTag>;

}  // namespace ardo::ui
