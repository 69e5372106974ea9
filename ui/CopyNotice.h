#pragma once

#include "ui/Names.h"

namespace ardo::ui {

class Desktop;

// The controls of the copy notice Dialog5.
namespace dialog5 {
inline constexpr ControlName Label1{"Label1"};  // "Copy not allowed"
inline constexpr ControlName OKButton{"OKButton"};
}  // namespace dialog5

// Declares the copy notice Dialog5 "Dialog Caption", 2775 x 1335 twips: "Copy not allowed"
// in red bold 14.25-point type, centred, over an "OK" button that hides the notice (it stays
// loaded). The keyboard lock shows it; nothing else changes its contents.
void RegisterCopyNotice(Desktop& desktop);

}  // namespace ardo::ui
