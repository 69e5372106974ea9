#pragma once

#include <QString>
#include <string_view>

#include "ui/Control.h"

namespace ardo::qtui {

// The name a screen reader reads for a control of a window: the role of a control whose
// text is content or changes ("question text", "answer a", "question 12 in the list",
// "minutes remaining"), else its caption, else what it is ("decoration" for an empty
// label or picture). `window` is the window's name in the model ("Form1").
QString AccessibleName(std::string_view window, const ui::Control& control);

}  // namespace ardo::qtui
