/*
 * Builds the references window and fills it for a review. DeclareReferencesWindow lays out the
 * controls, attaches the keyboard locks and wires the load, list-click and Close handlers. Loading
 * the window runs onLoad, which fills both figure lists from the reviewed row's bank number.
 * ShowReview writes the page's texts and refills the lists itself only when the window was already
 * loaded. Both lists go through ReadFigureEntries and write into the shared AnswerFigure and
 * QuestionFigure arrays that the exam window also uses.
 */
#include "references/ReferencesWindow.h"

#include <string>
#include <utility>

#include "data/Numbers.h"
#include "data/Paths.h"
#include "references/FigureLists.h"
#include "references/FigureWindow.h"
#include "references/ReferencesNames.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/KeyboardLock.h"
#include "ui/Window.h"

namespace ardo::references {
namespace {

using ui::ControlKind;

constexpr int kDesignWidth = kReferencesWindowWidth;
constexpr int kDesignHeight = kReferencesWindowHeight;

constexpr ui::Color kLightCyan = ui::Color::Rgb(192, 255, 255);
constexpr ui::Color kListBlue = ui::Color::Rgb(0, 0, 160);

constexpr const char* kQuestionGraphics = "Question Graphics";
constexpr const char* kAnswerGraphics = "Answer Graphics";

// Slot 0 to 3 of a ReviewPage's answers maps to the boxes of a) to d) in this order.
constexpr ui::ControlName kAnswerBoxes[4] = {form3::RichTextBox4, form3::RichTextBox5,
                                             form3::RichTextBox6, form3::RichTextBox7};

// Returns the placed control so callers can set colours or keep it for handlers.
ui::Control& Place(ui::Window& w, ControlKind kind, ui::ControlName name, std::string text,
                   int left, int top, int width, int height) {
    ui::Control& c = w.Add(kind, name).Place(left, top, width, height);
    c.text = std::move(text);
    return c;
}

void DeclareControls(ui::Window& w) {
    Place(w, ControlKind::Label, form3::Label3, "Question", 240, 120, 4575, 375);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox3, "", 240, 480, 6615, 2055);
    // Kept so the colour loop below can reach both lists.
    auto& questionFigures =
        Place(w, ControlKind::ComboBox, form3::Combo1, kQuestionGraphics, 3720, 2640, 3135, 390);
    Place(w, ControlKind::Label, form3::Label5, "a)", 240, 3480, 255, 375);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox4, "", 600, 3120, 6255, 1215);
    Place(w, ControlKind::Label, form3::Label6, "b)", 240, 4800, 255, 375);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox5, "", 600, 4440, 6255, 1215);
    Place(w, ControlKind::Label, form3::Label7, "c)", 240, 6120, 255, 375);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox6, "", 600, 5760, 6255, 1215);
    Place(w, ControlKind::Label, form3::Label8, "d)", 240, 7440, 255, 375);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox7, "", 600, 7080, 6255, 1215);
    // The two boxes at the bottom show the question's place in the bank; for reading only.
    for (ui::Control* box :
         {&Place(w, ControlKind::TextBox, form3::Text1, "", 240, 8520, 3615, 390),
          &Place(w, ControlKind::TextBox, form3::Text2, "", 3960, 8520, 2895, 375)}) {
        // Light cyan marks the locked boxes; locked keeps them read-only.
        box->back = kLightCyan;
        box->locked = true;
    }
    Place(w, ControlKind::Button, form3::Command1, "Close", 8400, 8520, 2295, 375);
    Place(w, ControlKind::Label, form3::Label2, "Background information ", 8880, 120, 4575, 255);
    Place(w, ControlKind::RichTextBox, form3::RichTextBox2, "", 7080, 480, 8055, 7815);
    auto& answerFigures =
        Place(w, ControlKind::ComboBox, form3::Combo2, kAnswerGraphics, 12000, 8520, 3135, 390);
    for (ui::Control* list : {&questionFigures, &answerFigures}) {
        list->fore = ui::kWhite;
        list->back = kListBlue;
    }
}

// Refills one figure list of the window from the reviewed question's list file.
void FillGraphics(ui::Context& ctx, ui::Control& list, const char* caption,
                  const std::string& bankNumber, const char* fileName,
                  state::StrArray<500>& figures) {
    auto& s = ctx.state;
    list.Clear();
    // Set directly rather than through a change-raising setter, so refilling here raises no other
    // window.
    list.text = caption;
    const std::string path =
        data::paths::RefFile(s.TestQuestionSet[s.ReviewIndex], bankNumber, fileName);
    // A failed read leaves the list without a caption, but the entries added before the failure
    // stay.
    if (!ReadFigureEntries(ctx, list, path, figures)) {
        list.text.clear();
    }
}

void FillBothGraphics(ui::Context& ctx, ui::Window& w, const std::string& bankNumber) {
    // The answer list is filled first, then the question list.
    FillAnswerGraphics(ctx, w, bankNumber);
    FillQuestionGraphics(ctx, w, bankNumber);
}

// A choice in one of the two lists: only the figure window is raised (the exam window's
// finish dialog is not this window's business), then the entry's figure is shown.
void ChooseFigure(ui::Context& ctx, const ui::Control& list, int16_t source) {
    // The figure window is raised even when nothing is selected; -1 then ends the choice.
    ctx.desktop.BringToFront(kFigureWindow);
    if (list.selected == -1) {
        return;
    }
    // The choice is kept as text of the list index. The source is 1 for the question list and 0
    // for the answer list.
    ctx.state.FigureChoice = data::IntText(list.selected);
    ctx.state.FigureSource = source;
    ShowFigure(ctx, list, FigurePath::Slash);
}

}  // namespace

void FillAnswerGraphics(ui::Context& ctx, ui::Window& w, const std::string& bankNumber) {
    FillGraphics(ctx, w(form3::Combo2), kAnswerGraphics, bankNumber, data::paths::kAnsFigArray,
                 ctx.state.AnswerFigure);
}

void FillQuestionGraphics(ui::Context& ctx, ui::Window& w, const std::string& bankNumber) {
    FillGraphics(ctx, w(form3::Combo1), kQuestionGraphics, bankNumber, data::paths::kFigArray,
                 ctx.state.QuestionFigure);
}

void DeclareReferencesWindow(ui::Window& w, ui::Context& ctx, BankNumberOfRow bankNumber) {
    w.caption = "References";
    w.width = kDesignWidth;
    w.height = kDesignHeight;
    w.centred = true;
    DeclareControls(w);
    // Keys in the window itself and in its text boxes of question, answers and comments
    // are refused.
    ui::AttachKeyboardLock(ctx.desktop, w);
    for (ui::ControlName box : {form3::RichTextBox2, form3::RichTextBox3, form3::RichTextBox4,
                                form3::RichTextBox5, form3::RichTextBox6, form3::RichTextBox7}) {
        ui::AttachKeyboardLock(ctx.desktop, w(box));
    }

    // The handlers live in the window and capture ctx by reference, so the context must outlive
    // the window.
    ui::Window* window = &w;
    w.onLoad = [&ctx, window, bankNumber] {
        (*window)(form3::Text1).text.clear();
        (*window)(form3::Text2).text.clear();
        // Without a row function the bank number is "", and the lists are filled from that path.
        FillBothGraphics(ctx, *window, bankNumber ? bankNumber(ctx.state.ReviewRow) : "");
    };
    // The lists' addresses are taken once, so each click handler reads the list it belongs to.
    const ui::Control* questionFigures = &w(form3::Combo1);
    const ui::Control* answerFigures = &w(form3::Combo2);
    w(form3::Combo1).onClick = [&ctx, questionFigures] { ChooseFigure(ctx, *questionFigures, 1); };
    w(form3::Combo2).onClick = [&ctx, answerFigures] { ChooseFigure(ctx, *answerFigures, 0); };
    w(form3::Command1).onClick = [&ctx] {
        // Hidden first, then unloaded, so the next review loads it afresh and its load refills the
        // lists.
        ctx.desktop.Hide(kReferencesWindow);
        ctx.desktop.Unload(kReferencesWindow);
    };
}

void ShowReview(ui::Context& ctx, const ReviewPage& page) {
    // Must be read before Load, which always leaves the window loaded.
    const bool wasLoaded = ctx.desktop.IsLoaded(kReferencesWindow);
    ui::Window& w = ctx.desktop.Load(kReferencesWindow);
    w(form3::RichTextBox2).text = page.comments;
    w(form3::RichTextBox3).text = page.question;
    // A slot without a value is skipped and keeps its earlier text.
    for (size_t slot = 0; slot < page.answers.size(); ++slot) {
        if (page.answers[slot]) {
            w(kAnswerBoxes[slot]).text = *page.answers[slot];
        }
    }
    w(form3::Text1).text = page.yourAnswer;
    w(form3::Text2).text = page.correctAnswer;
    // A fresh load has already filled the lists through onLoad, so only a window kept from an
    // earlier review is refilled.
    if (wasLoaded) {
        FillBothGraphics(ctx, w, page.bankNumber);
    }
    ctx.desktop.Show(kReferencesWindow);
}

}  // namespace ardo::references
