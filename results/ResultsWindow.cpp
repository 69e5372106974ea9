#include "results/ResultsWindow.h"

#include <string>

#include "data/Numbers.h"
#include "results/AreaNames.h"
#include "results/PrintReport.h"
#include "results/Review.h"
#include "results/ShowResults.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/KeyboardLock.h"
#include "ui/Window.h"

namespace ardo::results {
namespace {

using ui::ControlKind;

// Design size of the window, and the work-area width of the screen it is laid out for.
constexpr int kDesignWidth = 12000;
constexpr int kDesignHeight = 9000;

// Result rows: first row's top and the pitch; a cell is one pitch high plus the shared
// border, so neighbouring rows and columns overlap by one pixel (15 twips).
constexpr int kFirstRowTop = 960;
constexpr int kRowPitch = 240;
constexpr int kCellHeight = 255;
constexpr int kLabelHeight = 255;
constexpr int kButtonHeight = 495;

ui::Control& Place(ui::Window& w, ControlKind kind, ui::ControlName name, int index,
                   std::string text, int left, int top, int width, int height) {
    ui::Control& c = w.Add(kind, name, index).Place(left, top, width, height);
    c.text = std::move(text);
    return c;
}

ui::Control& PlaceLabel(ui::Window& w, ui::ControlName name, std::string text, int left, int top,
                        int width) {
    return Place(w, ControlKind::Label, name, -1, std::move(text), left, top, width, kLabelHeight);
}

ui::Control& PlaceButton(ui::Window& w, ui::ControlName name, std::string text, int left,
                         int width) {
    return Place(w, ControlKind::Button, name, -1, std::move(text), left, 7680, width,
                 kButtonHeight);
}

void DeclareControls(ui::Window& w) {
    // Header and column headings.
    PlaceLabel(w, form2::Label1, "Candidate  -", 600, 120, 1575);
    PlaceLabel(w, form2::Label2, "Pat Example", 2280, 120, 5535);
    PlaceLabel(w, form2::Label3, "Unique Test No.", 8160, 120, 2175);
    PlaceLabel(w, form2::Label4, "10000", 10440, 120, 975);
    PlaceLabel(w, form2::Label16,
               "Click on an area of knowledge to gain background information on the question.", 480,
               360, 11055);
    PlaceLabel(w, form2::Label5, "No.", 600, 720, 495);
    PlaceLabel(w, form2::Label6, "Area of Knowledge ", 3600, 720, 1815);
    PlaceLabel(w, form2::Label7, "Topic", 8040, 720, 1095);
    PlaceLabel(w, form2::Label8, "Result", 9480, 720, 855);
    PlaceLabel(w, form2::Label15, "Ques Bank No.", 10440, 720, 1215);

    // The 27 rows: No., Area of Knowledge, then the three columns of Text3 (Topic 0 to 26,
    // Result 27 to 53, Ques Bank No. 54 to 80).
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int top = kFirstRowTop + kRowPitch * r;
        Place(w, ControlKind::TextBox, form2::Text2, r, "    " + std::to_string(r + 1), 480, top,
              495, kCellHeight);
    }
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int top = kFirstRowTop + kRowPitch * r;
        Place(w, ControlKind::TextBox, form2::Text1, r, "", 960, top, 6495, kCellHeight);
    }
    struct Column {
        int left, width;
    };
    constexpr Column kColumns[kPages] = {{7440, 1815}, {9240, 1215}, {10440, 975}};
    for (int col = 0; col < kPages; ++col) {
        for (int r = 0; r < kRowsPerPage; ++r) {
            const int top = kFirstRowTop + kRowPitch * r;
            Place(w, ControlKind::TextBox, form2::Text3,
                  Text3Index(static_cast<Text3Column>(col), r), "", kColumns[col].left, top,
                  kColumns[col].width, kCellHeight);
        }
    }

    // Bottom line: marks obtained, marks possible, percentage, verdict (placeholders that
    // ShowResults always overwrites).
    PlaceLabel(w, form2::Label9, "48", 600, 7800, 435);
    PlaceLabel(w, form2::Label10, "Marks out of a posible", 1080, 7800, 2895);
    PlaceLabel(w, form2::Label11, "50", 4080, 7800, 555);
    PlaceLabel(w, form2::Label12, "99", 4680, 7800, 435);
    PlaceLabel(w, form2::Label14, "%", 5160, 7800, 375);
    PlaceLabel(w, form2::Label13, "Passed", 5640, 7800, 1215);

    PlaceButton(w, form2::Command1, "Print ", 7440, 1095);
    PlaceButton(w, form2::Command3, "Next Page", 8760, 1215);
    PlaceButton(w, form2::Command4, "First Page", 8760, 1215);
    PlaceButton(w, form2::Command2, "End", 10200, 1215);
}

// Window load: keeps the work-area width and fits the window to the screen.
void LoadWindow(ui::Context& ctx, ui::Window& w) {
    ctx.state.ScreenWidth = ctx.desktop.WorkAreaWidthTwips();
    if (ctx.state.ScreenWidth == kDesignWidth) {
        w.state = ui::WindowState::Maximised;
    } else {
        w.width = kDesignWidth;
        w.height = kDesignHeight;
    }
}

void SetPagingButtons(ui::Window& w, bool nextPage) {
    w(form2::Command2).visible = true;
    w(form2::Command1).visible = true;
    w(form2::Command3).visible = nextPage;
    w(form2::Command4).visible = !nextPage;
}

}  // namespace

void DeclareResultsWindow(const ui::Context& ctx, ui::Window& w) {
    w.caption = "Form2";
    w.width = kDesignWidth;
    w.height = kDesignHeight;
    DeclareControls(w);
    ui::AttachKeyboardLock(ctx.desktop, w);

    // Handlers live in the window's controls: they keep their own copy of the context.
    ui::Context c = ctx;
    ui::Window* window = &w;
    w.onLoad = [c, window]() mutable { LoadWindow(c, *window); };
    w(form2::Command3).onClick = [c]() mutable { NextPage(c); };
    w(form2::Command4).onClick = [c]() mutable { FirstPage(c); };
    w(form2::Command2).onClick = [c]() mutable { EndTest(c); };
    w(form2::Command1).onClick = [c]() mutable { PrintReport(c); };
    for (int r = 0; r < kRowsPerPage; ++r) {
        AreaCell(w, r).onClick = [c, r]() mutable { ReviewRowClick(c, r); };
        AreaCell(w, r).onDblClick = [c]() mutable { ReviewRowDoubleClick(c); };
        AreaCell(w, r).handPointer = true;
    }
    // Every cell shows the results; none takes typing (the review reads its file names
    // from the cells).
    for (const auto& control : w.Controls()) {
        if (control->kind == ControlKind::TextBox)
            control->locked = true;
    }
    w.onQueryClose = [c]() mutable {
        c.desktop.MessageBox(kClickEndMessage);
        return false;
    };
}

void FillResultRow(const state::TestState& s, ui::Window& w, int row, int q, bool writeNumber) {
    if (!s.QuestionResult[q].empty()) {
        if (writeNumber)
            NumberCell(w, row).text = data::IntText(q + 1);
        ResultCell(w, row).text = s.QuestionResult[q];
        BankNumberCell(w, row).text = data::IntText(s.TestQuestionNo[q]);
        TopicCell(w, row).text = s.TestQuestionSet[q];
    } else {
        NumberCell(w, row).text.clear();
        ResultCell(w, row).text.clear();
        BankNumberCell(w, row).text.clear();
        TopicCell(w, row).text.clear();
    }
}

int LaterPageBase(const state::TestState& s) {
    return s.ResultPage >= 2 ? 2 * kRowsPerPage : kRowsPerPage;
}

void NextPage(ui::Context& ctx) {
    state::TestState& s = ctx.state;
    ui::Window& w = ctx.desktop.Load(kResultsWindow);

    s.ResultPage = data::ToInt16(s.ResultPage + 1, "ResultPage");
    // The page shown decides which page follows: page 2 lists from position 27, page 3
    // from 54.
    const int base = LaterPageBase(s);
    const bool secondPage = base == kRowsPerPage;

    for (int r = 0; r < kRowsPerPage; ++r)
        FillResultRow(s, w, r, base + r, true);

    LoadAreaNamesPage(ctx);

    // A full second page of a longer test leads on to page 3; any other page offers the way
    // back to page 1.
    if (secondPage && s.ResultCount > 2 * kRowsPerPage) {
        s.ThirdPagePending = 1;
        SetPagingButtons(w, true);
    } else {
        s.ThirdPagePending = 0;
        SetPagingButtons(w, false);
    }
}

void FirstPage(ui::Context& ctx) {
    ui::Window& w = ctx.desktop.Load(kResultsWindow);
    ctx.state.ResultPage = 0;
    for (int r = 0; r < kRowsPerPage; ++r)
        NumberCell(w, r).text = data::IntText(r + 1);
    ShowResults(ctx);
}

void EndTest(ui::Context& ctx) {
    ui::Desktop& desktop = ctx.desktop;
    HideTestDialogs(desktop);
    ctx.state.ResultPage = 0;
    ctx.state.CurrentQuestion = 0;
    state::ResetTestState(ctx.state);

    // The dialog was unloaded when the test started: its load runs again here, and it is
    // shown afresh below.
    desktop.Load(ui::windows::kSelectionDialog);
    for (ui::WindowName name :
         {ui::windows::kExamWindow, kResultsWindow, ui::windows::kSelectionDialog}) {
        if (desktop.IsLoaded(name))
            desktop.Unload(name);
    }
    desktop.Show(ui::windows::kSelectionDialog);
}

void HideTestDialogs(ui::Desktop& desktop) {
    for (ui::WindowName name :
         {ui::windows::kFinishDialog, ui::windows::kTagsDialog, ui::windows::kWarningDialog})
        desktop.Hide(name);
}

}  // namespace ardo::results
