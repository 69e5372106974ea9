#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

namespace ardo::references {

// The references window's size in its layout (twips): wider and taller than the exam window.
inline constexpr int kReferencesWindowWidth = 15405;
inline constexpr int kReferencesWindowHeight = 9255;

// The text of the "Ques Bank No." cell of a results row, as the results window shows it.
// The references window's figure lists take the question's number from there.
using BankNumberOfRow = std::function<std::string(int row)>;

// Declares the references window Form3 "References" with its handlers. Its load clears the
// two answer lines and fills the two figure lists for results row ReviewRow (test question
// ReviewIndex); "Close" hides it and unloads it. The keyboard lock holds in the window
// itself and in its rich-text boxes.
void DeclareReferencesWindow(ui::Window& w, ui::Context& ctx, BankNumberOfRow bankNumber);

// FillAnswerGraphics / FillQuestionGraphics: refill Combo2 / Combo1 of the references window
// `w` and AnswerFigure / QuestionFigure from the AnsFigArray.txt / FigArray.txt of
// TestQuestionSet(ReviewIndex) and question number `bankNumber`; the list's text is its
// caption after a full read and "" after a failed one, without a message.
void FillAnswerGraphics(ui::Context& ctx, ui::Window& w, const std::string& bankNumber);
void FillQuestionGraphics(ui::Context& ctx, ui::Window& w, const std::string& bankNumber);

// What a review shows in the references window, every text read before the window is
// touched.
struct ReviewPage {
    std::string bankNumber;  // the reviewed row's "Ques Bank No." text, for the figure lists
    std::string comments;
    std::string question;
    // The answers in the slots a to d where the exam window showed them; a slot without
    // a value keeps the text it has.
    std::array<std::optional<std::string>, 4> answers;
    std::string yourAnswer;
    std::string correctAnswer;
};

// Puts a review into the references window and shows it modeless: loads the window if it
// is not loaded (its load fills the figure lists), or refills both lists when it was open
// from an earlier review. Called by the results window's row click once everything the
// review needs has been read, so that a review that fails never reaches the window.
void ShowReview(ui::Context& ctx, const ReviewPage& page);

}  // namespace ardo::references
