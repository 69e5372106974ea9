#pragma once

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

namespace ardo::exam {

// Finish (Label17, Label19, Picture9): refuses before Start, sends the candidate to Dialog2
// while any question is tagged, asks for confirmation in Dialog1 while time remains, and
// otherwise hands the test to the results.
void Finish(ui::Context& ctx);

// The confirmation dialogs: Dialog1 (time left: "Get Result" / "Revert to test") and
// Dialog2 (tags left: "Cancel all Tags" / "Revert to test").
void DeclareFinishDialog(ui::Window& w, ui::Context& ctx);
void DeclareTagsDialog(ui::Window& w, ui::Context& ctx);

}  // namespace ardo::exam
