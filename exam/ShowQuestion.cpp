#include "exam/ShowQuestion.h"

#include <array>
#include <string>

#include "data/Numbers.h"
#include "exam/ExamWindow.h"
#include "state/TestState.h"
#include "ui/Window.h"

namespace ardo::exam {
namespace {

// The slot (0 to 3) a letter names, -1 for anything else.
int SlotOf(const std::string& letter) {
    for (size_t i = 0; i < form1::kAnswerSlots.size(); ++i) {
        if (letter == form1::kAnswerSlots[i].letter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SetTopAndHeight(ui::Control& c, int top, int height) {
    c.top = top;
    c.height = height;
}

}  // namespace

void ShowQuestion(ui::Context& ctx) {
    auto& s = ctx.state;
    ui::Window& form = ExamWindow(ctx);
    const int c = s.CurrentQuestion;
    std::array<ui::Control*, 4> box{};
    std::array<ui::Control*, 4> button{};
    for (size_t i = 0; i < 4; ++i) {
        box[i] = &form(form1::kAnswerSlots[i].box);
        button[i] = &form(form1::kAnswerSlots[i].button);
    }

    // The chosen slot blue on green, the others plain; colours before texts.
    if (!s.QuestionText[c].empty()) {
        const int chosen = SlotOf(s.UserAnswer[c]);
        for (int i = 0; i < 4; ++i) {
            ui::Control& b = *box[static_cast<size_t>(i)];
            b.fore = i == chosen ? kChosenBlue : ui::Color::ButtonText();
            b.back = i == chosen ? kAnsweredGreen : ui::kWhite;
        }
    }

    form(form1::RichTextBox1).text = s.QuestionText[c];

    // The correct answer (file letter K) changes places with the answer shown at its slot S.
    const std::array<const std::string*, 4> answer{&s.AnswerTextA[c], &s.AnswerTextB[c],
                                                   &s.AnswerTextC[c], &s.AnswerTextD[c]};
    const int k = SlotOf(s.CorrectLetter[c]);
    const int slot = SlotOf(s.CorrectSlot[c]);
    for (int x = 0; x < 4; ++x) {
        const auto ux = static_cast<size_t>(x);
        if ((k == x) != (slot == x)) {
            if (k == x && slot >= 0) {
                const auto uy = static_cast<size_t>(slot);
                box[ux]->text = *answer[uy];
                box[uy]->text = *answer[ux];
            } else if (k == x) {
                box[ux]->text = *answer[ux];
            }
            // slot == x: filled by the step of slot K.
        } else {
            box[ux]->text = *answer[ux];
        }
    }

    button[2]->enabled = !box[2]->text.empty();

    const bool fourAnswers = !box[3]->text.empty();
    for (size_t i = 0; i < kThreeAnswerLayout.size(); ++i) {
        const AnswerPlace& place = fourAnswers ? kFourAnswerLayout[i] : kThreeAnswerLayout[i];
        SetTopAndHeight(*box[i], place.top, place.boxHeight);
        SetTopAndHeight(*button[i], place.top, place.buttonHeight);
    }
    box[3]->visible = fourAnswers;
    button[3]->visible = fourAnswers;

    s.ShownQuestion = static_cast<int16_t>(c);
    form(form1::Label4).text = data::IntText(c + 1);
    // The points of the question on screen; the window's load has checked the points of
    // every drawn question as numbers.
    if (!s.TestQuestionPoints[c].empty())
        form(form1::Label8).text = data::NumberText(data::StrictNumber(s.TestQuestionPoints[c]));
}

}  // namespace ardo::exam
