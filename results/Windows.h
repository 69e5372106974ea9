#pragma once

#include "ui/Context.h"

namespace ardo::results {

// Declares the windows of this module on the desktop (by name), with their handlers.
void RegisterWindows(ui::Context& ctx);

}  // namespace ardo::results
