#pragma once

#include "ui/Context.h"

namespace ardo::results {

// Fills the Area of Knowledge cells Text1(0..26) of page 1 and AreaName(0..26) from the
// first field of each test position's Area.txt (read into AreaText). A row whose file is
// missing or holds no field shows an empty cell and keeps its AreaName; no message, the
// next row goes on. Other failures (an index out of bounds) pass to the caller.
void LoadAreaNames(ui::Context& ctx);

// The same for the page that ResultPage names (2 or 3): Text1(r) and AreaName(base + r).
// A row that cannot be read shows an empty cell. After page 3, ThirdPagePending is 0.
void LoadAreaNamesPage(ui::Context& ctx);

}  // namespace ardo::results
