#pragma once

#include "references/ReferencesWindow.h"
#include "ui/Context.h"

namespace ardo::references {

// Declares the windows of this module on the desktop (by name), with their handlers: the
// references window Form3, whose figure lists take the question's number from the results
// row through `bankNumber`, and the figure window Form4.
void RegisterWindows(ui::Context& ctx, BankNumberOfRow bankNumber);

}  // namespace ardo::references
