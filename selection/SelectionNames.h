#pragma once

#include "ui/Names.h"
#include "ui/WindowNames.h"

// The controls of the test selection dialog, by the names the layout gives them.
namespace ardo::selection::dialog {

using ui::ControlName;
inline constexpr ControlName Image1{"Image1"};
inline constexpr ControlName Text1{"Text1"};  // the program's name
inline constexpr ControlName Text2{"Text2"};  // how to start
inline constexpr ControlName Text3{"Text3"};
inline constexpr ControlName Combo1{"Combo1"};              // the category box
inline constexpr ControlName List1{"List1"};                // the tests of the category
inline constexpr ControlName CancelButton{"CancelButton"};  // "End"
inline constexpr ControlName OKButton{"OKButton"};

}  // namespace ardo::selection::dialog
