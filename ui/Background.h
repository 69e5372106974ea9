#pragma once

#include "ui/Context.h"

namespace ardo::ui {

inline constexpr const char* kBackgroundWindow = "Form5";

// Declares the plain full-screen background window Form5; its click sends it to the back.
void RegisterBackground(Context& ctx);

}  // namespace ardo::ui
