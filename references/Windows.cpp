#include "references/Windows.h"

namespace ardo::references {

void RegisterWindows(ui::Context&) {}

}  // namespace ardo::references
