#pragma once

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

namespace ardo::exam {

// Dialog4, the five-minute warning; its OK hides it.
void DeclareWarningDialog(ui::Window& w, ui::Context& ctx);

}  // namespace ardo::exam
