#pragma once

#include <string>

#include "ui/Context.h"

namespace ardo::ui {
class Desktop;
class Window;
}  // namespace ardo::ui

namespace ardo::results {

// The five texts of a reviewed question, deciphered, answers in file order.
struct ReviewTexts {
    std::string question;
    std::string answerA, answerB, answerC, answerD;
};

// LoadReviewTexts: reads and deciphers the question and answer texts of the question on
// results row ReviewRow of `form2`, from the set in its Topic cell and the number in its
// "Ques Bank No." cell. Throws FileError at the first file it cannot read.
ReviewTexts LoadReviewTexts(ui::Context& ctx, ui::Window& form2);

// A click on the Area of Knowledge cell of row `row` (0 to 26) of the results window: sets
// ReviewRow and ReviewIndex, reads Comments.txt and the five texts, and only then puts the
// review into the references window (CommentText and the review texts are written with it)
// and shows that window. Any failure shows "There is no refference for this question." and
// leaves the references window as it was.
void ReviewRowClick(ui::Context& ctx, int row);

// A double click on that cell: the references window to the front, loaded (hidden) first
// when it is not loaded.
void ReviewRowDoubleClick(ui::Context& ctx);

// The text of the "Ques Bank No." cell of row `row` as the results window shows it; "" when
// the results window is not loaded. Throws IndexError for a row outside 0 to 26.
std::string BankNumberText(ui::Desktop& desktop, int row);

}  // namespace ardo::results
