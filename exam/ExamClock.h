#pragma once

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

namespace ardo::exam {

// One tick of the exam clock Timer1 (7.5 seconds of exam time): counts the time, shows the
// minutes remaining and the bar, raises the five-minute warning once, and when the time is
// up locks the window (all but Finish) and says so, on every tick until Finish.
void ClockTick(ui::Window& form, ui::Context& ctx);

}  // namespace ardo::exam
