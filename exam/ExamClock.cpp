#include "exam/ExamClock.h"

#include "data/Numbers.h"
#include "exam/ExamWindow.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::exam {
namespace {

constexpr const char* kTimeEndedMessage =
    "Your alotted time is ended, please press 'Finish' to see your result";

// When the time is up only Finish stays usable.
void LockExamWindow(ui::Window& form) {
    for (ui::ControlName name :
         {form1::Command1, form1::Command2, form1::Command3, form1::Command4, form1::Label20,
          form1::Label21, form1::Label22, form1::Label16, form1::Label18}) {
        form(name).enabled = false;
    }
    for (int i = 0; i < kListBoxes; ++i) {
        form(form1::Text7, i).enabled = false;
    }
}

}  // namespace

void ClockTick(ui::Window& form, ui::Context& ctx) {
    auto& s = ctx.state;
    const double allowed = static_cast<double>(s.TotalPoints) * 2;
    // The allowed minutes over the number of 7.5-second ticks in them: 0.125 each.
    s.ElapsedMinutes += allowed / ((static_cast<double>(s.TotalPoints) * 120) / 7.5);

    if (allowed <= s.ElapsedMinutes) {
        s.TimeUp = 1;
        LockExamWindow(form);
        ctx.desktop.Hide(kWarningDialog);
        form(form1::Label5).text = data::IntText(0);
        // A tick that comes while this message is open is dropped by the desktop, so the
        // messages never pile up; the next delivered tick shows it again.
        ctx.desktop.MessageBox(kTimeEndedMessage);
        return;
    }

    const float used = static_cast<float>(s.ElapsedMinutes * 100 / s.TotalPoints / 2);
    form(form1::ProgressBar1).value = used;
    const double remaining = allowed - s.ElapsedMinutes;
    form(form1::Label5).text = data::OneDecimalText(remaining);
    s.TimeUp = 0;
    // R is the remainder as shown, to one decimal place: R <= 5 exactly when 10 R <= 50.
    const double tenthsShown = data::RoundHalfEven(remaining * 10);
    if (s.WarningShown == 0 && tenthsShown <= 50) {
        ctx.desktop.Show(kWarningDialog);
        s.WarningShown = 1;
    }
}

}  // namespace ardo::exam
