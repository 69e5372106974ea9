#pragma once

#include "ui/Context.h"
#include "ui/WindowNames.h"

namespace ardo::ui {

// Declares the plain full-screen background window Form5; its click sends it to the back.
void RegisterBackground(Context& ctx);

}  // namespace ardo::ui
