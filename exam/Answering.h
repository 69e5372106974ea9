#pragma once

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

// The actions of the running test: answering, moving between questions and tagging.
namespace ardo::exam {

// Answer button of slot `letter` ("a" to "d"): records the answer, or withdraws any
// answer already given.
void AnswerClicked(ui::Window& form, ui::Context& ctx, const char* letter);

// "<< Previous Question" and "Next Question >>": nothing at the first / last question.
void PreviousQuestion(ui::Window& form, ui::Context& ctx);
void NextQuestion(ui::Window& form, ui::Context& ctx);

// A click on the question-list box Text7(index).
void GoToQuestion(ui::Window& form, ui::Context& ctx, int index);

// "Tag / Clear": tags or untags the question on screen.
void TagOrClear(ui::Window& form, ui::Context& ctx);

// Removes the tag of question i: its list box shows i + 1 in black, not bold; the mark is 8.
void Untag(ui::Window& form, ui::Context& ctx, int i);

}  // namespace ardo::exam
