/*
 * Carries out the candidate's actions during a running test. Each public action first passes
 * BeginTestAction, which shows a message and stops when the clock is not running. It then changes
 * the shared state (CurrentQuestion, UserAnswer, QuestionMark) and repaints that question's Text7
 * box: green when answered, cyan when current, and red bold with a leading star when tagged.
 */
#include "exam/Answering.h"

#include "data/Numbers.h"
#include "exam/ExamWindow.h"
#include "exam/ShowQuestion.h"
#include "references/FigureLists.h"
#include "state/TestState.h"
#include "ui/Window.h"
#include "ui/WindowStacking.h"

namespace ardo::exam {
namespace {

// The list box of the question that was on screen: green when answered, else plain.
void RestoreShownBox(ui::Window& form, ui::Context& ctx) {
    // Reads ShownQuestion, not CurrentQuestion, so after Previous or Next has moved
    // CurrentQuestion this still repaints the box that was on screen.
    const auto& s = ctx.state;
    form(form1::Text7, s.ShownQuestion).back =
        s.UserAnswer[s.ShownQuestion].empty() ? ui::Color::Window() : kAnsweredGreen;
}

// After Previous or Next has changed CurrentQuestion.
void MoveSteps(ui::Window& form, ui::Context& ctx) {
    references::FillFigureList(ctx, form(form1::Combo1));
    RestoreShownBox(form, ctx);
    ShowQuestion(ctx);
    // Painted last, so cyan covers the green of an answered question while it is current.
    form(form1::Text7, ctx.state.CurrentQuestion).back = kCurrentCyan;
}

}  // namespace

void Untag(ui::Window& form, ui::Context& ctx, int i) {
    auto& box = form(form1::Text7, i);
    box.fore = ui::kBlack;
    box.bold = false;
    box.text = data::IntText(i + 1);
    ctx.state.QuestionMark[i] = kUntagged;
}

void AnswerClicked(ui::Window& form, ui::Context& ctx, const char* letter) {
    if (!BeginTestAction(form, ctx)) {
        return;
    }
    auto& s = ctx.state;
    const int c = s.CurrentQuestion;
    auto& box = form(form1::Text7, c);
    // An answered question takes no new letter: the first click clears it and the box turns plain.
    // A second click is needed to answer again. A tag is left as it is.
    if (!s.UserAnswer[c].empty()) {
        // Any answer button of an answered question only withdraws the answer.
        s.UserAnswer[c] = "";
        box.back = ui::Color::Window();
        ShowQuestion(ctx);
        return;
    }
    s.UserAnswer[c] = letter;
    box.back = kAnsweredGreen;
    // Giving an answer also clears a tag.
    if (s.QuestionMark[c] == kTagged) {
        Untag(form, ctx, c);
    }
    ShowQuestion(ctx);
}

void PreviousQuestion(ui::Window& form, ui::Context& ctx) {
    if (!BeginTestAction(form, ctx)) {
        return;
    }
    auto& s = ctx.state;
    if (s.CurrentQuestion > 0) {
        s.CurrentQuestion = data::ToInt16(s.CurrentQuestion - 1.0, "CurrentQuestion");
        MoveSteps(form, ctx);
    }
}

void NextQuestion(ui::Window& form, ui::Context& ctx) {
    if (!BeginTestAction(form, ctx)) {
        return;
    }
    auto& s = ctx.state;
    // An empty text in the next slot marks the last question. With 20 questions, at
    // CurrentQuestion 19 slot 20 is empty, so nothing happens.
    if (!s.QuestionText[s.CurrentQuestion + 1].empty()) {
        s.CurrentQuestion = data::ToInt16(s.CurrentQuestion + 1.0, "CurrentQuestion");
        MoveSteps(form, ctx);
    }
}

void GoToQuestion(ui::Window& form, ui::Context& ctx, int index) {
    if (!BeginTestAction(form, ctx)) {
        return;
    }
    auto& s = ctx.state;
    RestoreShownBox(form, ctx);
    s.CurrentQuestion = data::ToInt16(index, "CurrentQuestion");
    references::FillFigureList(ctx, form(form1::Combo1));
    ShowQuestion(ctx);
    form(form1::Text7, s.CurrentQuestion).back = kCurrentCyan;
}

void TagOrClear(ui::Window& form, ui::Context& ctx) {
    if (!BeginTestAction(form, ctx)) {
        return;
    }
    auto& s = ctx.state;
    const int c = s.CurrentQuestion;
    if (s.QuestionMark[c] == kTagged) {
        Untag(form, ctx, c);
        return;
    }
    auto& box = form(form1::Text7, c);
    box.fore = kTagRed;
    box.bold = true;
    // Question 7 (c = 6) shows "*7".
    box.text = data::IntText(c + 1).insert(0, 1, '*');
    s.QuestionMark[c] = kTagged;
}

}  // namespace ardo::exam
