#include "selection/Windows.h"

namespace ardo::selection {

void RegisterWindows(ui::Context&) {}

}  // namespace ardo::selection
