#include "exam/Windows.h"

namespace ardo::exam {

void RegisterWindows(ui::Context&) {}

}  // namespace ardo::exam
