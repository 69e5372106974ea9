#pragma once

#include "ui/Context.h"

namespace ardo::ui {
struct Control;
}

namespace ardo::references {

// Refills the exam window's figure list `list` (Form1.Combo1) for CurrentQuestion from its
// FigArray.txt into QuestionFigure(0..10); "Graphic Figures" after a full read, "" after a
// failed one (the entries read before the failure stay). A change of the list's text is
// its change event: the figure window and the finish dialog are raised.
void FillFigureList(ui::Context& ctx, ui::Control& list);

}  // namespace ardo::references
