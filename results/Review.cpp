#include "results/Review.h"

#include <array>
#include <exception>
#include <optional>
#include <string>

#include "data/Catalogue.h"
#include "data/Cipher.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "data/QuestionFiles.h"
#include "references/ReferencesWindow.h"
#include "results/ResultsWindow.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::results {
namespace {

constexpr const char* kNoReference = "There is no refference for this question.";

// The number a cell shows, read as the leading number of its text.
int CellNumber(const ui::Control& cell) {
    return data::ToInt16(data::LeadingNumber(cell.text), cell.Ref());
}

// 0 to 3 for the letters "a" to "d", -1 for anything else.
int LetterSlot(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'd') {
        return -1;
    }
    return letter[0] - 'a';
}

// The answers in the slots where the exam window showed them: the right answer (letter L)
// in slot S and the answer of letter S in slot L, every other answer in its own slot. A
// letter L outside a to d leaves slot S without a value (its box keeps its text).
std::array<std::optional<std::string>, 4> ShownAnswers(const ReviewTexts& t,
                                                       const std::string& correctLetter,
                                                       const std::string& correctSlot) {
    const std::array<const std::string*, 4> byLetter = {&t.answerA, &t.answerB, &t.answerC,
                                                        &t.answerD};
    const int l = LetterSlot(correctLetter);
    const int s = LetterSlot(correctSlot);
    std::array<std::optional<std::string>, 4> shown;
    for (int x = 0; x < 4; ++x) {
        const auto ux = static_cast<size_t>(x);
        if ((l == x) == (s == x)) {
            shown[ux] = *byLetter[ux];
        } else if (l == x) {
            if (s < 0) {
                shown[ux] = *byLetter[ux];
            } else {
                shown[ux] = *byLetter[static_cast<size_t>(s)];
                shown[static_cast<size_t>(s)] = *byLetter[ux];
            }
        }
        // s == x with another l: slot x is written when slot l is taken.
    }
    return shown;
}

}  // namespace

ReviewTexts LoadReviewTexts(ui::Context& ctx, ui::Window& form2) {
    const int row = ctx.state.ReviewRow;
    const std::string set = TopicCell(form2, row).text;
    const std::string k = data::IntText(CellNumber(BankNumberCell(form2, row)) - 1);
    const auto read = [&](data::TextFile file) {
        std::string text = data::ReadQuestionFile(ctx.root, set, file, k);
        data::CipherText(text);
        return text;
    };
    ReviewTexts t;
    t.question = read(data::TextFile::Question);
    t.answerA = read(data::TextFile::AnswerA);
    t.answerB = read(data::TextFile::AnswerB);
    t.answerC = read(data::TextFile::AnswerC);
    t.answerD = read(data::TextFile::AnswerD);
    return t;
}

void ReviewRowClick(ui::Context& ctx, int row) {
    auto& s = ctx.state;
    s.ReviewRow = static_cast<int16_t>(row);
    try {
        if (s.ResultPage >= 0 && s.ResultPage < kPages) {
            s.ReviewIndex = static_cast<int16_t>(row + kRowsPerPage * s.ResultPage);
        }
        const int q = s.ReviewIndex;
        ui::Window& form2 = ctx.desktop.Load(kResultsWindow);

        // Everything the review shows is read before the references window is touched.
        references::ReviewPage page;
        page.bankNumber = BankNumberCell(form2, row).text;
        page.comments = data::ReadFirstField(
            ctx.root,
            data::paths::RefFile(s.TestQuestionSet[q], page.bankNumber, data::paths::kComments));
        const ReviewTexts texts = LoadReviewTexts(ctx, form2);
        page.question = texts.question;
        page.answers = ShownAnswers(texts, s.CorrectLetter[q], s.CorrectSlot[q]);
        const int n = CellNumber(NumberCell(form2, row));
        const std::string& given = s.ReviewUserAnswer[n - 1];
        page.yourAnswer = given.empty() ? "You did not answer this question."
                                        : "Your answer was: (" + given + ")";
        page.correctAnswer = "The correct answer is: (" + s.ReviewCorrectSlot[n - 1] + ")";

        s.CommentText = page.comments;
        s.ReviewQuestionText = texts.question;
        s.ReviewAnswerA = texts.answerA;
        s.ReviewAnswerB = texts.answerB;
        s.ReviewAnswerC = texts.answerC;
        s.ReviewAnswerD = texts.answerD;
        references::ShowReview(ctx, page);
    } catch (const std::exception& e) {
        // Any failure of the review, lack of memory included; standard error says why.
        ctx.desktop.SayWhy(e);
        ctx.desktop.MessageBox(kNoReference);
    }
}

void ReviewRowDoubleClick(ui::Context& ctx) {
    ctx.desktop.Load(ui::windows::kReferencesWindow);
    ctx.desktop.BringToFront(ui::windows::kReferencesWindow);
}

std::string BankNumberText(ui::Desktop& desktop, int row) {
    ui::Window* form2 = desktop.FindLoaded(kResultsWindow);
    return form2 != nullptr ? BankNumberCell(*form2, row).text : std::string();
}

}  // namespace ardo::results
