#pragma once

#include "ui/Context.h"

namespace ardo::exam {

// Declares the windows of this module on the desktop (by name), with their handlers.
void RegisterWindows(ui::Context& ctx);

}  // namespace ardo::exam
