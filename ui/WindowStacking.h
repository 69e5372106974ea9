#pragma once

namespace ardo::ui {

class Desktop;

// Raises the figure window Form4, then the finish dialog Dialog1, so that neither falls
// behind the exam window while the candidate works in it; neither is shown by this, and a
// window that is not loaded is left alone. Every action in the exam window starts with it.
void BringFiguresToFront(Desktop& desktop);

}  // namespace ardo::ui
