/*
 * Runs the Finish action of the exam window and declares the two confirmation dialogs it may open.
 * Finish checks in a fixed order: a test already handed over does nothing, a test not started gets
 * a message, any tagged question opens the tags dialog, and time still left opens the finish
 * dialog. Only when none of these stops it is the test handed over at once. HandOver is shared by
 * Finish and the finish dialog's "Get Result", and both first check TestHandedOver, so the results
 * are shown only once.
 */
#include "exam/Finish.h"

#include "data/Numbers.h"
#include "exam/Answering.h"
#include "exam/ExamWindow.h"
#include "results/ShowResults.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"
#include "ui/WindowStacking.h"

namespace ardo::exam {
namespace {

constexpr const char* kNotStartedMessage =
    " Click Start and answer questions before clicking Finish.";
constexpr const char* kTagsLeftText =
    "There is one or more 'tagged' questions still in the list. To continue with the test, "
    "click 'Revert to Test'. To remove all tags, click 'Cancel all Tags'.";

std::string TimeLeftText(const state::TestState& s) {
    // Allowed minutes are TotalPoints x 2, as in AllowedMinutesText; for example 30 points and
    // 47.5 minutes elapsed leave 60 - 47.5 = 12.5, shown with one decimal.
    const double remaining = static_cast<double>(s.TotalPoints) * 2 - s.ElapsedMinutes;
    return "You Still have " + data::OneDecimalText(remaining) +
           " minutes of your alotted time to go. To continue with the test, click 'Revert to "
           "Test', to proceed to the result, click 'Get Result'. ";
}

// Stops the clock and hands the test to the marking; the small dialogs of the exam then
// have nothing more to do and are hidden.
void HandOver(ui::Context& ctx) {
    // Disabling Timer1 first makes TestRunning false before the results are shown.
    ExamWindow(ctx)(form1::Timer1).enabled = false;
    results::ShowResults(ctx);
    ctx.desktop.Hide(kFinishDialog);
    ctx.desktop.Hide(kTagsDialog);
    ctx.desktop.Hide(kWarningDialog);
}

// Shows a confirmation dialog with its message.
void Confirm(ui::Context& ctx, ui::WindowName dialog, const std::string& text) {
    // Load declares the dialog if needed and returns it, so the message is in place before Show
    // displays it.
    ctx.desktop.Load(dialog)(confirmation::Text1).text = text;
    ctx.desktop.Show(dialog);
}

void DeclareConfirmation(ui::Window& w, const char* okCaption) {
    w.caption = "Dialog Caption";
    w.width = 6030;
    w.height = 2970;
    w.centred = true;

    auto& question = w.Add(ui::ControlKind::Label, confirmation::Label1).Place(240, 180, 5415, 285);
    question.text = "Are you sure?";
    question.fore = ui::kBlack;
    question.bold = true;

    auto& text = w.Add(ui::ControlKind::TextBox, confirmation::Text1).Place(240, 540, 5415, 1215);
    text.fore = ui::kBlack;
    text.back = ui::kWhite;

    auto& cancel =
        w.Add(ui::ControlKind::Button, confirmation::CancelButton).Place(2880, 1920, 1335, 375);
    cancel.text = "Revert to test";

    auto& ok = w.Add(ui::ControlKind::Button, confirmation::OKButton).Place(4320, 1920, 1335, 375);
    ok.text = okCaption;
}

}  // namespace

void Finish(ui::Context& ctx) {
    auto& s = ctx.state;
    ui::BringFiguresToFront(ctx.desktop);
    if (TestHandedOver(ctx)) {
        return;
    }
    if (s.TestStarted == 0) {
        ctx.desktop.MessageBox(kNotStartedMessage);
        return;
    }
    // Marks 0 to kMarkUpper inclusive, that is 76 entries, are checked; the first tagged one is
    // enough to stop.
    for (int i = 0; i <= kMarkUpper; ++i) {
        if (s.QuestionMark[i] == kTagged) {
            Confirm(ctx, kTagsDialog, kTagsLeftText);
            return;
        }
    }
    // The tags check comes first, so while any tag is left this point is not reached, whether or
    // not time is up.
    if (s.TimeUp != 1) {
        Confirm(ctx, kFinishDialog, TimeLeftText(s));
        return;
    }
    HandOver(ctx);
}

void DeclareFinishDialog(ui::Window& w, ui::Context& ctx) {
    DeclareConfirmation(w, "Get Result");
    // The recheck makes a second click, or a click after the results are out, do nothing.
    w(confirmation::OKButton).onClick = [&ctx] {
        if (TestHandedOver(ctx)) {
            return;
        }
        HandOver(ctx);
    };
    w(confirmation::CancelButton).onClick = [&ctx] { ctx.desktop.Hide(kFinishDialog); };
}

void DeclareTagsDialog(ui::Window& w, ui::Context& ctx) {
    DeclareConfirmation(w, "Cancel all Tags");
    w(confirmation::OKButton).onClick = [&ctx] {
        // If the exam window is no longer loaded, no tags are removed and the dialog is only
        // hidden.
        if (ui::Window* form = ctx.desktop.FindLoaded(kExamWindow)) {
            for (int i = 0; i <= kMarkUpper; ++i) {
                if (ctx.state.QuestionMark[i] == kTagged) {
                    Untag(*form, ctx, i);
                }
            }
        }
        ctx.desktop.Hide(kTagsDialog);
    };
    w(confirmation::CancelButton).onClick = [&ctx] { ctx.desktop.Hide(kTagsDialog); };
}

}  // namespace ardo::exam
