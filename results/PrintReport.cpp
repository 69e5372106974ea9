#include "results/PrintReport.h"

#include <exception>
#include <string>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "results/ResultsNames.h"
#include "results/ResultsWindow.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Printer.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::results {
namespace {

// The report's layout, in twips from the top-left corner of the printable area.
constexpr int kTitleSize = 20;
constexpr int kTestLineSize = 12;
constexpr int kTableSize = 10;
constexpr int kTitleY = 1000;
constexpr int kFirstTitleX = 3500;
constexpr int kSecondTitleX = 4000;
constexpr int kTestLineX = 700;
constexpr int kTestLineY = 2000;
constexpr int kHeadingY = 2500;
constexpr int kRuleLeft = 700;
constexpr int kRuleRight = 10500;
constexpr int kRuleY = 2800;
constexpr int kRuleWidth = 5;
constexpr int kFirstRowY = 2900;
constexpr int kRowPitch = 250;

// Columns of the table: the No., Description, Topic and Reason rows sit under their
// headings; the bank numbers stand to the right of theirs.
constexpr int kNumberX = 700;
constexpr int kDescriptionX = 1200;
constexpr int kTopicX = 6500;
constexpr int kReasonX = 9200;
constexpr int kBankHeadingX = 10000;
constexpr int kBankX = 10300;

struct Heading {
    int x;
    const char* text;
};
constexpr Heading kHeadings[] = {{kNumberX, "No."},
                                 {kDescriptionX, "Description"},
                                 {kTopicX, "Topic"},
                                 {kReasonX, "Reason"},
                                 {kBankHeadingX, "Q\\Bank"}};

// Rows per sheet, and the questions the report looks at: the first sheet's 45, then 45 more.
constexpr int kRowsPerSheet = 45;
constexpr int kReportedQuestions = 2 * kRowsPerSheet;

constexpr const char* kCorrect = "Correct";

void PrintTableHead(ui::Printer& p) {
    p.SetFont(kTableSize, true);
    for (const Heading& h : kHeadings)
        p.Text(h.x, kHeadingY, h.text);
    p.Line(kRuleLeft, kRuleY, kRuleRight, kRuleY, kRuleWidth);
    p.SetFont(kTableSize, false);
}

// The area text of test position q: what the results pages left in AreaName, or, when they
// left nothing there, the first field of the question's Area.txt (empty when it cannot be
// read, as on the results pages).
std::string AreaOf(const ui::Context& ctx, int q) {
    const state::TestState& s = ctx.state;
    if (!s.AreaName[q].empty())
        return s.AreaName[q];
    const std::string path = data::paths::RefFile(
        s.TestQuestionSet[q], data::IntText(s.TestQuestionNo[q]), data::paths::kArea);
    try {
        return data::ReadFirstField(ctx.root, path);
    } catch (const std::exception&) {
        return {};
    }
}

void PrintRow(const ui::Context& ctx, ui::Printer& p, int q, int n) {
    const state::TestState& s = ctx.state;
    const int y = kFirstRowY + kRowPitch * n;
    p.Text(kNumberX, y, data::PrinterNumberText(q + 1));
    p.Text(kDescriptionX, y, AreaOf(ctx, q));
    p.Text(kTopicX, y, s.TestQuestionSet[q]);
    p.Text(kReasonX, y, s.QuestionResult[q]);
    p.Text(kBankX, y, data::PrinterNumberText(s.TestQuestionNo[q]));
}

std::string TestLine(ui::Context& ctx) {
    // The exam window stays loaded until End; without it the line has no test name.
    ui::Window* exam = ctx.desktop.FindLoaded(ui::windows::kExamWindow);
    std::string line = exam ? (*exam)(ui::windows::kExamTestNameBox).text : std::string();
    ui::Window& results = ctx.desktop.Load(kResultsWindow);
    line += "  Test Percentage =  ";
    line += results(form2::Label12).text;
    line += " %    ";
    line += results(form2::Label13).text;
    return line;
}

void ComposeReport(ui::Context& ctx, ui::Printer& p) {
    state::TestState& s = ctx.state;

    p.SetFont(kTitleSize, true);
    p.Text(kFirstTitleX, kTitleY, "Result Statistics");
    p.SetFont(kTestLineSize, false);
    p.Text(kTestLineX, kTestLineY, TestLine(ctx));
    PrintTableHead(p);

    // Every position of the first 45 not answered correctly takes a row, even one without
    // a question (after the last), which prints nothing.
    s.PrintedRowCount = 0;
    int n = 0;
    for (int i = 0; i < kRowsPerSheet; ++i) {
        if (s.QuestionResult[i] == kCorrect)
            continue;
        ++s.PrintedRowCount;
        if (!s.TestQuestionSet[i].empty())
            PrintRow(ctx, p, i, n);
        ++n;
    }

    if (!s.TestQuestionSet[kRowsPerSheet].empty()) {
        // Questions 46 to 90 go on below, until the first sheet holds 45 rows; the next row
        // starts the second sheet. A sheet 2 is started only for a row it will hold, so a
        // first sheet filled exactly never brings an empty second one.
        bool secondSheet = false;
        for (int q = kRowsPerSheet; q < kReportedQuestions; ++q) {
            if (s.QuestionResult[q] == kCorrect)
                continue;
            if (s.TestQuestionSet[q].empty()) {
                ++n;
                continue;
            }
            if (s.PrintedRowCount == kRowsPerSheet && !secondSheet) {
                p.NewPage();
                p.SetFont(kTitleSize, true);
                p.Text(kSecondTitleX, kTitleY, "Result Statistics Page 2");
                PrintTableHead(p);
                secondSheet = true;
                n = 0;
            }
            ++s.PrintedRowCount;
            PrintRow(ctx, p, q, n);
            ++n;
        }
    }
    p.EndDoc();
}

}  // namespace

void PrintReport(ui::Context& ctx) {
    ui::Printer* printer = ctx.desktop.DefaultPrinter();
    if (!printer) {
        ctx.desktop.MessageBox(kPrinterMessage);
        return;
    }
    try {
        ComposeReport(ctx, *printer);
    } catch (const std::exception& e) {
        // Nothing half-printed: the document begun is dropped, as if never started.
        printer->AbandonDoc();
        ctx.desktop.SayWhy(e);
        ctx.desktop.MessageBox(kPrinterMessage);
    }
}

}  // namespace ardo::results
