#include "results/Windows.h"

namespace ardo::results {

void RegisterWindows(ui::Context&) {}

}  // namespace ardo::results
