/*
 * Checks the printed report of the results window against a printer that records each call. The
 * checks cover the title, the test line, the headings, the rule and one row for each question not
 * answered correctly, the split over two sheets, the area used for rows not shown on screen, and
 * failures. RecordingPrinter turns every Printer call into one text line in calls, and Rows parses
 * those lines back into numbered rows. PrintReportTest installs that printer on the fake platform,
 * and each test then draws a test, hands it in and presses Print.
 */
#include "results/PrintReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "tests/results/ResultsFixture.h"
#include "ui/Printer.h"

namespace ardo::results::testing {
namespace {

// A printer that writes down what it is asked to print, one line per call, and can fail at
// a chosen call.
class RecordingPrinter : public ui::Printer {
  public:
    // " bold" is added only for a bold font, so "font 10" is the plain font of the rows.
    void SetFont(int size, bool bold) override {
        Note("font " + std::to_string(size) + (bold ? " bold" : ""));
    }
    // Brackets around the text keep its leading and trailing spaces visible, as in the number cell
    // " 4 ".
    void Text(int x, int y, const std::string& text) override {
        Note("text " + std::to_string(x) + " " + std::to_string(y) + " [" + text + "]");
    }
    void Line(int x1, int y1, int x2, int y2, int width) override {
        Note("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
             " " + std::to_string(y2) + " width " + std::to_string(width));
    }
    void NewPage() override { Note("page"); }
    void EndDoc() override { Note("end"); }
    // AbandonDoc bypasses Note, so it is recorded and never throws even after a failure at failAt;
    // the failure tests rely on "abandon" being the last call.
    void AbandonDoc() override { calls.push_back("abandon"); }

    // The rows printed: page (0 or 1), y, and the No. text.
    struct Row {
        int page;
        int y;
        std::string number;
        bool operator==(const Row&) const = default;
    };
    // Only text calls at x 700 with y of 2900 or more are No. cells of rows; the "No." heading at
    // y 2500 is left out.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        int page = 0;
        for (const std::string& call : calls) {
            int y = 0;
            char number[16] = {};
            // Each NewPage moves the rows that follow onto sheet index 1.
            if (call == "page")
                ++page;
            else if (std::sscanf(call.c_str(), "text 700 %d [%15[^]]]", &y, number) == 2 &&
                     y >= 2900)
                rows.push_back({page, y, number});
        }
        return rows;
    }

    std::vector<std::string> calls;
    // Compared with the number of calls already recorded, so 0 throws on the very first call, the
    // title font.
    int failAt = -1;  // the call (counted from 0) that throws, -1 for none

  private:
    // The throw comes before the push, so the failing call is never recorded.
    void Note(std::string call) {
        if (static_cast<int>(calls.size()) == failAt)
            throw Error(482, "Printer error", "test printer");
        calls.push_back(std::move(call));
    }
};

class PrintReportTest : public ResultsFixture {
  protected:
    // Each test starts with this printer; the failure test sets the pointer to null to model a
    // missing default printer.
    PrintReportTest() { platform.printer = &printer; }

    // A drawn test of n questions, answered wrongly at the given positions, handed in.
    void Finish(int n, const std::set<int>& wrong) {
        DrawTest(n);
        // This text opens the printed test line, as in "Full Law  Test Percentage = ...".
        desktop.Load(ui::windows::kExamWindow)(ui::windows::kExamTestNameBox).text = "Full Law";
        // "b" never matches the correct slot "a", so each listed position is marked Wrong.
        for (int q : wrong)
            state->UserAnswer[q] = "b";
        GetResult();
    }
    void Print() { ASSERT_TRUE(Press(results::form2::Command1)); }

    RecordingPrinter printer;
};

TEST_F(PrintReportTest, report_laysOutTitleTestLineHeadingsRuleAndTheRowsMissed) {
    WriteAreas(30);
    // Positions 3 and 25 wrong, 10 unanswered: 27 of 30 points, 90 %.
    DrawTest(30);
    desktop.Load(ui::windows::kExamWindow)(ui::windows::kExamTestNameBox).text = "Full Law";
    state->UserAnswer[3] = "b";
    state->UserAnswer[10] = "";
    state->UserAnswer[25] = "c";
    GetResult();
    Print();

    // Correct rows are skipped. Rows start at y 2900 and are 250 apart. Each row prints the number
    // at 700, the area at 1200, the topic (the set name) at 6500, the reason at 9200 and the
    // number again at 10300. The score is 27 of 30, which is 90 % and passes the mark of 75.
    const std::vector<std::string> expected = {
        "font 20 bold",
        "text 3500 1000 [Result Statistics]",
        "font 12",
        "text 700 2000 [Full Law  Test Percentage =  90 %    Passed]",
        "font 10 bold",
        "text 700 2500 [No.]",
        "text 1200 2500 [Description]",
        "text 6500 2500 [Topic]",
        "text 9200 2500 [Reason]",
        "text 10000 2500 [Q\\Bank]",
        "line 700 2800 10500 2800 width 5",
        "font 10",
        "text 700 2900 [ 4 ]",
        "text 1200 2900 [Area of Law 4]",
        "text 6500 2900 [Law]",
        "text 9200 2900 [Wrong]",
        "text 10300 2900 [ 4 ]",
        "text 700 3150 [ 11 ]",
        "text 1200 3150 [Area of Law 11]",
        "text 6500 3150 [Law]",
        "text 9200 3150 [No Attempt]",
        "text 10300 3150 [ 11 ]",
        "text 700 3400 [ 26 ]",
        "text 1200 3400 [Area of Law 26]",
        "text 6500 3400 [Law]",
        "text 9200 3400 [Wrong]",
        "text 10300 3400 [ 26 ]",
        "end",
    };
    EXPECT_EQ(printer.calls, expected);
    // The positions after the last question (31 to 45) count as rows that print nothing.
    EXPECT_EQ(state->PrintedRowCount, 3 + 15);
    EXPECT_TRUE(platform.messages.empty());
}

// Which rows go on which sheet: sheet 1 takes 45 rows, the next row starts sheet 2 under its
// own title and headings, and questions after the 90th are never printed.
TEST_F(PrintReportTest, sheets_holdFortyFiveRowsAndASecondSheetOnlyForRowsToPrint) {
    // Builds the inclusive set of positions from `from` to `to`.
    auto range = [](int from, int to) {
        std::set<int> s;
        for (int q = from; q <= to; ++q)
            s.insert(q);
        return s;
    };
    struct Case {
        const char* name;
        int questions;
        std::set<int> wrong;
        int sheetOneRows;
        int16_t printedRowCount;
    };
    // All 45 of the first positions plus positions 50 and 55 give 47 rows, so rows 46 and 47 go
    // onto sheet 2.
    std::set<int> firstAllAndTwoLater = range(0, 44);
    firstAllAndTwoLater.insert({50, 55});
    // Ten early positions plus position 47 give 11 rows, all on sheet 1, so no second sheet is
    // printed.
    std::set<int> tenAndOneLater = range(0, 9);
    tenAndOneLater.insert(47);
    const Case cases[] = {
        {"60, the first 45 wrong and two later", 60, firstAllAndTwoLater, 45, 47},
        {"60, ten wrong among the first 45 and one later", 60, tenAndOneLater, 11, 11},
        {"50, the first 45 wrong, the rest right: no empty sheet 2", 50, range(0, 44), 45, 45},
        {"75 all wrong", 75, range(0, 74), 45, 75},
        {"101 all wrong: the 90th is the last printed", 101, range(0, 100), 45, 90},
    };
    WriteAreas(101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *state = state::TestState{};
        printer.calls.clear();
        Finish(c.questions, c.wrong);
        Print();

        std::vector<RecordingPrinter::Row> expected;
        int k = 0;
        // A std::set iterates in ascending order, which matches the print order; positions 90 and
        // up (question 91 onward) are never printed.
        for (int q : c.wrong) {
            if (q >= 90)
                break;
            const int page = k < c.sheetOneRows ? 0 : 1;
            const int n = page == 0 ? k : k - c.sheetOneRows;
            // For example, the 47th row (k 46) with 45 rows on sheet 1 goes to page 1 with n 1, at
            // y 2900 + 250 = 3150.
            expected.push_back({page, 2900 + 250 * n, " " + std::to_string(q + 1) + " "});
            ++k;
        }
        EXPECT_EQ(printer.Rows(), expected);
        EXPECT_EQ(state->PrintedRowCount, c.printedRowCount);
        // A second sheet is expected only when some row did not fit on sheet 1; the 50-question
        // case has exactly 45 rows and so no NewPage.
        const bool secondSheet = k > c.sheetOneRows;
        const auto title = std::find(printer.calls.begin(), printer.calls.end(),
                                     "text 4000 1000 [Result Statistics Page 2]");
        EXPECT_EQ(title != printer.calls.end(), secondSheet);
        // The rule under the headings is printed once on each sheet.
        EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "page"), secondSheet);
        EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(),
                             "line 700 2800 10500 2800 width 5"),
                  secondSheet ? 2 : 1);
        EXPECT_EQ(printer.calls.back(), "end");
    }
}

TEST_F(PrintReportTest, rowsOfPagesNotShown_readTheirAreaForTheReportAlone) {
    // Question 41 sits at position 40.
    WriteAreas(60, {41});  // question 41 has no Area.txt
    // Positions 2, 30 and 40 are questions 3, 31 and 41. Question 3 is on page 1 and uses
    // AreaName, question 31 is on a page not shown, and question 41 has no area.
    Finish(60, {2, 30, 40});
    // What page 1 left in AreaName is printed as it is.
    state->AreaName[2] = "Area as page 1 showed it";
    Print();

    // Returns the Description text printed at the given y, with the prefix and the closing bracket
    // stripped.
    auto description = [&](int y) {
        for (const std::string& call : printer.calls) {
            const std::string prefix = "text 1200 " + std::to_string(y) + " [";
            if (call.rfind(prefix, 0) == 0)
                return call.substr(prefix.size(), call.size() - prefix.size() - 1);
        }
        return std::string("(no row)");
    };
    EXPECT_EQ(description(2900), "Area as page 1 showed it");
    EXPECT_EQ(description(3150), AreaOf(31));
    EXPECT_EQ(description(3400), "");
    // The shared areas stay as the results pages left them.
    EXPECT_EQ(state->AreaName[30], "");
    EXPECT_EQ(state->AreaName[40], "");
    EXPECT_EQ(state->AreaText, AreaOf(27));
}

// Any failure abandons the document, shows the printer message and leaves the results
// window as it was; the next print starts afresh.
TEST_F(PrintReportTest, failures_abandonTheDocumentAndShowThePrinterMessage) {
    WriteAreas(30);
    struct Case {
        const char* name;
        bool printer;
        int failAt;
    };
    // Calls 0 to 11 are the title, test line, headings, rule and row font, and each row adds five
    // calls. So 14 is the Topic cell of the first row, and 27 is EndDoc after the 15 row calls.
    const Case cases[] = {
        {"no default printer", false, -1},
        {"the printer fails at once", true, 0},
        {"the printer fails among the rows", true, 14},
        {"the printer fails at the end of the document", true, 27},
    };
    Finish(30, {3, 10, 25});
    // The percentage shown on screen is saved so the test can check that failed prints leave it
    // unchanged.
    const std::string percentage = Text(results::form2::Label12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        printer.calls.clear();
        printer.failAt = c.failAt;
        // With a null printer nothing is recorded, but the printer message must still appear
        // exactly once.
        platform.printer = c.printer ? &printer : nullptr;
        Print();

        EXPECT_EQ(platform.messages, std::vector<std::string>{kPrinterMessage});
        EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "end"), 0);
        if (c.printer) {
            EXPECT_EQ(printer.calls.back(), "abandon");
        }
        EXPECT_TRUE(Results().visible);
        EXPECT_EQ(Text(results::form2::Label12), percentage);
        EXPECT_TRUE(platform.fatal.empty());
    }
    // A clean print after the failures reaches "end", so no failure state is carried over to the
    // next print.
    platform.messages.clear();
    printer.calls.clear();
    printer.failAt = -1;
    platform.printer = &printer;
    Print();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(printer.calls.back(), "end");
}

}  // namespace
}  // namespace ardo::results::testing
