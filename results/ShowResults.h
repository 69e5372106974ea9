#pragma once

#include "ui/Context.h"

namespace ardo::results {

// Marks the test, fills page 1 of the results window and its bottom line, sets its
// buttons and shows it (loading it at first reference).
void ShowResults(ui::Context& ctx);

}  // namespace ardo::results
