#pragma once

#include "ui/Context.h"

namespace ardo::references {

// Refills the exam window's figure list (Form1.Combo1) for CurrentQuestion from its
// FigArray.txt into QuestionFigure(0..10); "Graphic Figures" after a full read, "" after a
// failed one (the entries read before the failure stay).
void FillFigureList(ui::Context& ctx);

// Raises the figure window, then the finish dialog Dialog1; neither is shown by this.
void BringFiguresToFront(ui::Context& ctx);

}  // namespace ardo::references
