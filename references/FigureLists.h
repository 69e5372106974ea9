#pragma once

#include <string>

#include "state/TestState.h"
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

// Reads the eleven slots of the figure list file `path` into `figures` (QuestionFigure or
// AnswerFigure) and adds the entry "Fig.k" to `list` for every non-empty slot k - 1 read,
// keeping the figure's name as the entry's data: a list shows the figures of its own
// entries whatever later fills write into the shared arrays. Returns false when the file
// is missing or short; the slots and entries read before the failure stay. Never throws
// for the file's sake.
bool ReadFigureEntries(ui::Context& ctx, ui::Control& list, const std::string& path,
                       state::StrArray<500>& figures);

}  // namespace ardo::references
