#include "exam/ShowQuestion.h"

#include <array>
#include <string>

#include "data/Numbers.h"
#include "exam/ExamWindow.h"
#include "state/TestState.h"
#include "ui/Window.h"

namespace ardo::exam {
namespace {

// Slot a to d: its answer box and its button.
constexpr std::array<const char*, 4> kLetters{"a", "b", "c", "d"};
constexpr std::array<const char*, 4> kBoxes{"RichTextBox2", "RichTextBox3", "RichTextBox4",
                                            "RichTextBox5"};
constexpr std::array<const char*, 4> kButtons{"Command1", "Command2", "Command3", "Command4"};

// The slot (0 to 3) a letter names, -1 for anything else.
int SlotOf(const std::string& letter) {
    for (size_t i = 0; i < kLetters.size(); ++i) {
        if (letter == kLetters[i]) {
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
        box[i] = &form(kBoxes[i]);
        button[i] = &form(kButtons[i]);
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

    form("RichTextBox1").text = s.QuestionText[c];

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

    if (box[3]->text.empty()) {
        SetTopAndHeight(*box[0], 3600, 1335);
        SetTopAndHeight(*box[1], 4900, 1300);
        SetTopAndHeight(*box[2], 6200, 1300);
        box[3]->visible = false;
        SetTopAndHeight(*button[0], 3600, 1300);
        SetTopAndHeight(*button[1], 4900, 1300);
        SetTopAndHeight(*button[2], 6200, 1300);
        button[3]->visible = false;
    } else {
        SetTopAndHeight(*box[0], 3600, 975);
        SetTopAndHeight(*box[1], 4560, 975);
        SetTopAndHeight(*box[2], 5520, 975);
        box[3]->visible = true;
        SetTopAndHeight(*button[0], 3600, 975);
        SetTopAndHeight(*button[1], 4560, 975);
        SetTopAndHeight(*button[2], 5520, 975);
        button[3]->visible = true;
    }

    s.ShownQuestion = static_cast<int16_t>(c);
    form("Label4").text = data::IntText(c + 1);
    // The points of the question on screen; the window's load has checked the points of
    // every drawn question as numbers.
    if (!s.TestQuestionPoints[c].empty())
        form("Label8").text = data::NumberText(data::StrictNumber(s.TestQuestionPoints[c]));
}

}  // namespace ardo::exam
