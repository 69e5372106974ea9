/*
 * Checks the results window. It covers the design layout, sizing on load, how each answer is
 * marked and copied for review, and the hiding of the exam's dialogs at hand-over. It also covers
 * points that fail to convert, paging through up to three pages of 27 rows, the way back with
 * First Page, and Area.txt files that are missing or fail to read. Each test draws a test through
 * the fixture and hands it over with GetResult. It then reads cells and shared state, clicking
 * Command3 (Next Page) and Command4 (First Page) as a user would.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <new>

#include "data/Errors.h"
#include "tests/results/ResultsFixture.h"

namespace ardo::results::testing {
namespace {

using ResultsWindowTest = ResultsFixture;

TEST_F(ResultsWindowTest, designState_holdsTheLayoutOfTheResultsWindow) {
    // Results() only loads the window, with no hand-over, so the values read here are the design
    // state.
    ui::Window& w = Results();
    EXPECT_EQ(w.caption, "Form2");
    EXPECT_EQ(w(form2::Label1).text, "Candidate  -");
    EXPECT_FALSE(w(form2::Label2).text.empty());
    EXPECT_EQ(w(form2::Label4).text, "10000");
    EXPECT_EQ(w(form2::Label10).text, "Marks out of a posible");
    EXPECT_EQ(w(form2::Command1).text, "Print ");
    EXPECT_EQ(w(form2::Command3).text, "Next Page");
    EXPECT_EQ(w(form2::Command4).text, "First Page");
    EXPECT_EQ(w(form2::Command2).text, "End");
    // Next Page and First Page share one place.
    EXPECT_EQ(w(form2::Command3).left, w(form2::Command4).left);
    EXPECT_EQ(w(form2::Command3).top, w(form2::Command4).top);

    // The 27 rows have their tops at 960 + 240·r, so row 26 is at 7200. Text3 is one array of 81
    // cells in three columns: 0–26 at left 7440, 27–53 at left 9240 and 54–80 at left 10440.
    for (int r = 0; r < 27; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(w(form2::Text2, r).text, "    " + std::to_string(r + 1));
        EXPECT_EQ(w(form2::Text1, r).left, 960);
        EXPECT_EQ(w(form2::Text1, r).top, 960 + 240 * r);
        EXPECT_EQ(w(form2::Text3, r).left, 7440);
        EXPECT_EQ(w(form2::Text3, 27 + r).left, 9240);
        EXPECT_EQ(w(form2::Text3, 54 + r).left, 10440);
        EXPECT_EQ(w(form2::Text3, 54 + r).top, 960 + 240 * r);
    }
    // An index one past either array throws IndexError.
    EXPECT_THROW(w(form2::Text1, 27), IndexError);
    EXPECT_THROW(w(form2::Text3, 81), IndexError);
}

TEST_F(ResultsWindowTest, load_maximisesOnlyOnAnEightHundredPixelWorkArea) {
    struct Case {
        int workArea;
        ui::WindowState state;
    };
    // Only a work area exactly 12000 wide maximises the window; 15360 and 11985 both stay normal,
    // and the size is 12000 by 9000 in every case.
    for (Case c : {Case{12000, ui::WindowState::Maximised}, Case{15360, ui::WindowState::Normal},
                   Case{11985, ui::WindowState::Normal}}) {
        SCOPED_TRACE(c.workArea);
        platform.workAreaWidth = c.workArea;
        // The window is unloaded so the next Results() loads it again and reruns the load logic
        // against the new width.
        desktop.Unload(ui::windows::kResultsWindow);
        ui::Window& w = Results();
        EXPECT_EQ(state->ScreenWidth, c.workArea);
        EXPECT_EQ(w.state, c.state);
        EXPECT_EQ(w.width, 12000);
        EXPECT_EQ(w.height, 9000);
    }
}

TEST_F(ResultsWindowTest, marking_setsEachResultAndKeepsCopiesForReview) {
    WriteAreas(4);
    DrawTest(4);
    state->UserAnswer[1] = "b";  // wrong slot
    state->UserAnswer[2] = "";   // not answered
    // With the correct slot "c", the answer "C" is marked Wrong.
    state->CorrectSlot[3] = "c";
    state->UserAnswer[3] = "C";  // comparison is case-sensitive
    GetResult();

    EXPECT_EQ(state->QuestionResult[0], "Correct");
    EXPECT_EQ(state->QuestionResult[1], "Wrong");
    EXPECT_EQ(state->QuestionResult[2], "No Attempt");
    EXPECT_EQ(state->QuestionResult[3], "Wrong");
    // The result slot past the fourth question stays empty.
    EXPECT_EQ(state->QuestionResult[4], "");
    EXPECT_EQ(state->ResultCount, 4);
    EXPECT_EQ(state->ReviewUserAnswer[1], "b");
    EXPECT_EQ(state->ReviewCorrectSlot[3], "c");
    // Only question 1 is correct, and at one point each that gives 1 mark.
    EXPECT_EQ(state->MarksObtained, 1);

    // Row cells of page 1; rows without a question are blank.
    EXPECT_EQ(Text(form2::Text2, 0), "    1");
    EXPECT_EQ(Text(form2::Text1, 1), AreaOf(2));
    EXPECT_EQ(state->AreaName[1], AreaOf(2));
    EXPECT_EQ(Text(form2::Text3, 1), "Law");
    EXPECT_EQ(Text(form2::Text3, 27 + 1), "Wrong");
    // Index 54 + 3 is the Q\Bank cell of row 3, which holds the question number "4".
    EXPECT_EQ(Text(form2::Text3, 54 + 3), "4");
    for (int r = 4; r < 27; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Text(form2::Text2, r), "");
        EXPECT_EQ(Text(form2::Text1, r), "");
        EXPECT_EQ(Text(form2::Text3, r), "");
        EXPECT_EQ(Text(form2::Text3, 27 + r), "");
        EXPECT_EQ(Text(form2::Text3, 54 + r), "");
    }
    EXPECT_TRUE(Results().visible);
    EXPECT_TRUE(desktop.IsVisible(ui::windows::kExamWindow));  // the exam window stays as it was
    EXPECT_TRUE(platform.fatal.empty());
}

TEST_F(ResultsWindowTest, handOver_hidesTheDialogsOfTheFinishedTest) {
    DrawTest(1);
    for (ui::WindowName name :
         {ui::windows::kFinishDialog, ui::windows::kTagsDialog, ui::windows::kWarningDialog})
        desktop.Show(name);
    GetResult();
    for (ui::WindowName name :
         {ui::windows::kFinishDialog, ui::windows::kTagsDialog, ui::windows::kWarningDialog}) {
        EXPECT_FALSE(desktop.IsVisible(name)) << name;
        // The dialogs are hidden but stay loaded.
        EXPECT_TRUE(desktop.IsLoaded(name)) << name;
    }
}

TEST_F(ResultsWindowTest, pointsThatAreNoNumber_failToTheCaller) {
    DrawTest(2);
    state->TestQuestionPoints[1] = "two";
    // Calling ShowResults directly rather than through Dispatch lets the ConversionError reach the
    // test.
    EXPECT_THROW(ShowResults(ctx), ConversionError);
    // A wrong answer's points are never read.
    state->UserAnswer[1] = "b";
    // With a wrong answer the text "two" is never converted.
    EXPECT_NO_THROW(ShowResults(ctx));
}

// Page sizes: which pages exist, what each shows and which buttons it offers.
TEST_F(ResultsWindowTest, paging_followsTheTestLength) {
    struct Page {
        int firstNumber;  // number shown in row 0
        int rows;         // rows holding a question
        bool next;        // Next Page offered (else First Page)
        int16_t thirdPagePending;
    };
    struct Case {
        int questions;
        bool nextOnFirst;
        std::vector<Page> later;
    };
    // 27 questions fit on one page, and 28 add a page 2 with one row. 54 fill two pages, while 55
    // need a third page and set ThirdPagePending on page 2. 81 fill three pages, and 101 still
    // give three pages: questions 82 and up count in ResultCount and Label9 but are never listed.
    const Case cases[] = {
        {27, false, {}},
        {28, true, {{28, 1, false, 0}}},
        {54, true, {{28, 27, false, 0}}},
        {55, true, {{28, 27, true, 1}, {55, 1, false, 0}}},
        {81, true, {{28, 27, true, 1}, {55, 27, false, 0}}},
        {101, true, {{28, 27, true, 1}, {55, 27, false, 0}}},
    };
    WriteAreas(101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        // The state is reset and the window unloaded so each case starts as a fresh test.
        ResetTestState(*state);
        desktop.Unload(ui::windows::kResultsWindow);
        DrawTest(c.questions);
        GetResult();
        EXPECT_EQ(state->ResultCount, c.questions);
        EXPECT_EQ(Text(form2::Label9), std::to_string(c.questions));  // every question counts
        EXPECT_EQ(Visible(form2::Command3), c.nextOnFirst);
        EXPECT_FALSE(Visible(form2::Command4));
        EXPECT_TRUE(Visible(form2::Command1));
        EXPECT_TRUE(Visible(form2::Command2));

        for (size_t p = 0; p < c.later.size(); ++p) {
            const Page& page = c.later[p];
            SCOPED_TRACE(page.firstNumber);
            ASSERT_TRUE(Press(form2::Command3));
            EXPECT_EQ(state->ResultPage, static_cast<int16_t>(p + 1));
            EXPECT_EQ(state->ThirdPagePending, page.thirdPagePending);
            EXPECT_EQ(Visible(form2::Command3), page.next);
            EXPECT_EQ(Visible(form2::Command4), !page.next);
            EXPECT_TRUE(Visible(form2::Command1));
            EXPECT_TRUE(Visible(form2::Command2));
            for (int r = 0; r < 27; ++r) {
                SCOPED_TRACE(r);
                const int q = page.firstNumber - 1 + r;
                if (r < page.rows) {
                    // Later pages show the number without the four leading spaces used on page 1.
                    EXPECT_EQ(Text(form2::Text2, r), std::to_string(q + 1));
                    EXPECT_EQ(Text(form2::Text1, r), AreaOf(q + 1));
                    EXPECT_EQ(state->AreaName[q], AreaOf(q + 1));
                    EXPECT_EQ(Text(form2::Text3, r), "Law");
                    EXPECT_EQ(Text(form2::Text3, 27 + r), "Correct");
                    EXPECT_EQ(Text(form2::Text3, 54 + r), std::to_string(q + 1));
                } else {
                    EXPECT_EQ(Text(form2::Text2, r), "");
                    EXPECT_EQ(Text(form2::Text1, r), "");
                    EXPECT_EQ(Text(form2::Text3, r), "");
                    EXPECT_EQ(Text(form2::Text3, 27 + r), "");
                    EXPECT_EQ(Text(form2::Text3, 54 + r), "");
                }
            }
        }
        // No page after the last one.
        EXPECT_FALSE(Press(form2::Command3));
        EXPECT_EQ(state->AreaName[81], "");  // questions beyond 81 are never listed
    }
    EXPECT_TRUE(platform.fatal.empty());
}

TEST_F(ResultsWindowTest, firstPage_renumbersRowsAndLeadsBackToPageTwo) {
    WriteAreas(60);
    DrawTest(60);
    // Question 31 is row 3 of page 2, so its Reason cell is index 27 + 3, checked in the loop
    // below.
    state->UserAnswer[30] = "";
    GetResult();
    ASSERT_TRUE(Press(form2::Command3));  // page 2 (full; a third follows)
    // First Page is hidden on a page 2 that has a page 3 after it, so this click fails.
    EXPECT_FALSE(Press(form2::Command4));

    // From a full page 2 only Next Page leads on; go to page 3, then back.
    ASSERT_TRUE(Press(form2::Command3));
    // Page 3 starts at question 55.
    EXPECT_EQ(Text(form2::Text2, 0), "55");
    ASSERT_TRUE(Press(form2::Command4));
    EXPECT_EQ(state->ResultPage, 0);
    EXPECT_EQ(state->ThirdPagePending, 0);
    for (int r = 0; r < 27; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Text(form2::Text2, r), std::to_string(r + 1));
        EXPECT_EQ(Text(form2::Text1, r), AreaOf(r + 1));
        EXPECT_EQ(Text(form2::Text3, 54 + r), std::to_string(r + 1));
    }
    EXPECT_TRUE(Visible(form2::Command3));
    EXPECT_FALSE(Visible(form2::Command4));
    // The marks do not change while paging.
    EXPECT_EQ(Text(form2::Label9), "59");
    EXPECT_EQ(state->QuestionResult[30], "No Attempt");

    // The same road again: page 2, page 3, back to page 1.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Press(form2::Command3));
        EXPECT_EQ(state->ResultPage, 1);
        EXPECT_EQ(state->ThirdPagePending, 1);
        EXPECT_EQ(Text(form2::Text2, 0), "28");
        EXPECT_EQ(Text(form2::Text1, 0), AreaOf(28));
        EXPECT_EQ(Text(form2::Text3, 27 + 3), "No Attempt");
        ASSERT_TRUE(Press(form2::Command3));
        EXPECT_EQ(state->ResultPage, 2);
        EXPECT_EQ(state->ThirdPagePending, 0);
        // Page 3 holds questions 55 to 60 in rows 0–5, so row 6 is blank.
        EXPECT_EQ(Text(form2::Text2, 5), "60");
        EXPECT_EQ(Text(form2::Text2, 6), "");
        EXPECT_FALSE(Press(form2::Command3));
        ASSERT_TRUE(Press(form2::Command4));
        EXPECT_EQ(Text(form2::Text2, 0), "1");
    }
    EXPECT_TRUE(platform.fatal.empty());
}

// A row whose Area.txt cannot be read is blank on every page, never showing another
// question's area.
TEST_F(ResultsWindowTest, missingAreaFile_leavesItsCellEmptyOnEveryPage) {
    // Question 2 is row 1 on page 1, and question 30 is row 2 on page 2 (28 + 2).
    WriteAreas(30, {2, 30});
    DrawTest(30);
    GetResult();
    EXPECT_EQ(Text(form2::Text1, 0), AreaOf(1));
    EXPECT_EQ(Text(form2::Text1, 1), "");
    EXPECT_EQ(state->AreaName[1], "");
    EXPECT_EQ(Text(form2::Text1, 2), AreaOf(3));

    ASSERT_TRUE(Press(form2::Command3));
    EXPECT_EQ(Text(form2::Text1, 1), AreaOf(29));
    EXPECT_EQ(Text(form2::Text1, 2), "") << "row 2 kept question 3's area";
    EXPECT_EQ(Text(form2::Text3, 27 + 2), "Correct");

    ASSERT_TRUE(Press(form2::Command4));
    EXPECT_EQ(Text(form2::Text1, 0), AreaOf(1));
    EXPECT_EQ(Text(form2::Text1, 1), "") << "row 1 kept question 29's area";
    EXPECT_EQ(Text(form2::Text1, 2), AreaOf(3));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.fatal.empty());
}

// An Area.txt that fails for lack of memory leaves its cell empty and the results still
// show; a long area keeps one whole copy in AreaName and shows what a cell can hold.
TEST_F(ResultsWindowTest, areaReadFailingForLackOfMemory_leavesItsCellEmpty) {
    WriteAreas(3);
    const std::string longArea(5000, 'x');
    // Question 3's Area.txt is replaced with 5000 characters.
    std::ofstream(folder.Path() / "Refs/LawRef/Q3/Area.txt", std::ios::binary) << longArea;
    // The hook throws bad_alloc only for question 2's area; the path is matched with the backslash
    // separator.
    root.SetReadHook([](const std::string& path) {
        if (path.find("Q2\\Area.txt") != std::string::npos)
            throw std::bad_alloc();
    });
    DrawTest(3);
    GetResult();
    EXPECT_TRUE(desktop.IsVisible(ui::windows::kResultsWindow));
    EXPECT_TRUE(platform.fatal.empty());
    EXPECT_EQ(Text(form2::Text1, 0), AreaOf(1));
    EXPECT_EQ(Text(form2::Text1, 1), "");
    EXPECT_EQ(Text(form2::Label9), "3");
    // AreaName keeps the whole 5000 characters, while the cell shows only the first 1024.
    EXPECT_EQ(state->AreaName[2], longArea);
    EXPECT_EQ(Text(form2::Text1, 2), longArea.substr(0, 1024));
}

}  // namespace
}  // namespace ardo::results::testing
