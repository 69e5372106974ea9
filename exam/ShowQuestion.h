#pragma once

#include "ui/Context.h"

namespace ardo::exam {

// Puts question CurrentQuestion on the exam window: the question text, the answers with
// the correct one exchanged into slot CorrectSlot, the colours of the chosen slot, the
// three- or four-answer layout and the question number; sets ShownQuestion. Reads the
// shared arrays at CurrentQuestion (IndexError beyond their bounds).
void ShowQuestion(ui::Context& ctx);

}  // namespace ardo::exam
