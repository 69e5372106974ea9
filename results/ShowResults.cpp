#include "results/ShowResults.h"

#include <string>

#include "data/Numbers.h"
#include "results/AreaNames.h"
#include "results/ResultsWindow.h"
#include "results/Score.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::results {
namespace {

// Marks every test position that holds a question and keeps the copies the answer review
// reads. ResultCount ends as 1 + the highest position holding a question.
void MarkTest(state::TestState& s) {
    for (int i = 0; i <= kLastPosition; ++i) {
        s.ReviewUserAnswer[i] = s.UserAnswer[i];
        s.ReviewCorrectSlot[i] = s.CorrectSlot[i];
        if (s.TestQuestionSet[i].empty())
            continue;
        if (s.CorrectSlot[i] == s.UserAnswer[i]) {
            s.QuestionResult[i] = "Correct";
        } else if (s.UserAnswer[i].empty()) {
            s.QuestionResult[i] = "No Attempt";
        } else {
            s.QuestionResult[i] = "Wrong";
        }
        s.ResultCount = static_cast<int16_t>(i + 1);
    }
}

// Rows 0 to 26: result, topic and bank number of the first 27 positions; a row without a
// question gets empty cells.
void FillFirstPage(const state::TestState& s, ui::Window& w) {
    for (int r = 0; r < kRowsPerPage; ++r)
        FillResultRow(s, w, r, r, false);
}

// MarksObtained: the points of the correctly answered questions, read by the strict number
// rule and kept as a 16-bit whole number (halves to even). Throws ConversionError for points
// that are no number and OverflowError beyond the 16-bit range.
void AddUpMarks(state::TestState& s) {
    s.MarksObtained = 0;
    for (int i = 0; i <= kLastPosition; ++i) {
        if (s.QuestionResult[i] != "Correct")
            continue;
        const double points = data::StrictNumber(s.TestQuestionPoints[i], "TestQuestionPoints");
        s.MarksObtained = data::ToInt16(s.MarksObtained + points, "MarksObtained");
    }
}

}  // namespace

void ShowResults(ui::Context& ctx) {
    state::TestState& s = ctx.state;
    // The test is over from here: none of its dialogs may act on what follows.
    HideTestDialogs(ctx.desktop);
    ui::Window& w = ctx.desktop.Load(kResultsWindow);

    MarkTest(s);
    // Page 1 is the page shown from here on.
    s.ResultPage = 0;
    s.ThirdPagePending = 0;
    FillFirstPage(s, w);
    LoadAreaNames(ctx);

    AddUpMarks(s);
    w(form2::Label9).text = data::IntText(s.MarksObtained);
    w(form2::Label12).text = data::IntText(ScorePercent(s.MarksObtained, s.TotalPoints));
    w(form2::Label11).text = data::IntText(s.TotalPoints);
    w(form2::Label13).text =
        ScorePassed(s.MarksObtained, s.TotalPoints, s.PassMark) ? "Passed" : "Failed";

    w(form2::Command2).visible = true;
    w(form2::Command1).visible = true;
    w(form2::Command3).visible = s.ResultCount > kRowsPerPage;
    w(form2::Command4).visible = false;

    ctx.desktop.Show(kResultsWindow);
}

}  // namespace ardo::results
