/*
 * Tests the bank checker, mostly through one table of broken roots. Each case starts from the
 * sound bank, breaks it in one of three ways: in the bank model, with raw file edits the writer
 * applies, or with a filesystem step after writing. It then writes the bank to a temporary root,
 * runs CheckRoot with the case's seed count and expects one exact formatted finding line. The
 * severity that line starts with must agree with whether the report counts any error. Two further
 * tests check that a sound root gives no findings and keeps its file times, and that CheckCommand
 * maps arguments to exit status and output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/Check.h"
#include "tools/bank/JpegEncoder.h"

namespace ardo::bank {
namespace {

namespace fs = std::filesystem;
using data::testing::TempFolder;

// One category, one 30-minute test (High 3, Medium 7, Low 5 points) over set S: questions
// 1-10 High, 11-25 Medium, 26-40 Low, one point each, every one linked. It draws cleanly.
Bank SoundBank() {
    Bank bank;
    BankTest test;
    test.name = "T1";
    test.highPercent = "20";
    test.mediumPercent = "50";
    test.lowPercent = "30";
    test.lengthCode = "4";
    test.passMark = "75";
    for (int n = 1; n <= 40; ++n) {
        const char* level = n <= 10 ? "High" : n <= 25 ? "Medium" : "Low";
        bank.questions.push_back(GeneratedQuestion("S", static_cast<int16_t>(n), level, "1", "b"));
        test.links.push_back(LinkEntry{0, "S", static_cast<int16_t>(n), 0});
    }
    // The first category only holds the prompt entry and has no tests, so the real category sits
    // at index 1; this is why the cases reach the test as categories[1].tests[0].
    bank.categories.push_back({"Select primary area", {}});
    bank.categories.push_back({"Cat", {test}});
    return bank;
}

// Maps a 1-based question number to its vector index (question 1 is index 0). It holds only while
// the questions stay in the order SoundBank pushes them. The expected paths number files from
// zero, so question 2 shows up as Points1.txt.
BankQuestion& Question(Bank& bank, int n) {
    return bank.questions[static_cast<size_t>(n - 1)];
}

// The cases pass an empty optional ({}) where they expect the file to be reported missing, and a
// string where they replace the file's bytes.
void Edit(Bank& bank, const std::string& path, std::optional<std::string> content) {
    bank.rawEdits.push_back(RawEdit{path, std::move(content)});
}

// breakBank runs on the model before writing; breakFiles runs on the written root for faults the
// writer cannot produce. seeds becomes CheckOptions::seeds: 0 in most cases, 20 and 5 in the two
// draw cases.
struct BrokenRoot {
    const char* name;
    std::function<void(Bank&)> breakBank;
    int seeds;
    std::string expected;  // "{outside}" stands for the file outside the root
    // Defaults to empty, so cases that need no filesystem step leave it out and the test skips the
    // call.
    std::function<void(const fs::path& root, const fs::path& outside)> breakFiles = {};
};

// Lets googletest print a case by its name; without it the std::function members would be shown as
// raw bytes.
void PrintTo(const BrokenRoot& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<BrokenRoot>& BrokenRoots() {
    // A function-local static, built once on first call and read by ValuesIn when the suite is
    // instantiated.
    static const std::vector<BrokenRoot> kCases = {
        {"notADataRoot", [](Bank&) {}, 0,
         "ERROR TestSets/Categories/Primary.txt:0:file: missing: the program cannot start (not a "
         "data root?)",
         [](const fs::path& root, const fs::path&) { fs::remove_all(root / "TestSets"); }},
        {"percentageNotANumber",
         [](Bank& b) {
             Edit(b, "TestSets/Cat/T1Set/TestData.txt", "\"T1\",20\r\nfifty,30,\"4\",75\r\n");
         },
         0,
         "ERROR TestSets/Cat/T1Set/TestData.txt:2:MediumPercent: the percentage [fifty] is not a "
         "number: the test cannot be prepared"},
        {"testDataShort",
         [](Bank& b) { Edit(b, "TestSets/Cat/T1Set/TestData.txt", "\"T1\",20,50\r\n"); }, 0,
         "ERROR TestSets/Cat/T1Set/TestData.txt:2:LowPercent: Input past end of file at field 4: "
         "the test cannot be prepared"},
        {"lengthCodeUnknown", [](Bank& b) { b.categories[1].tests[0].lengthCode = "7"; }, 0,
         "WARNING TestSets/Cat/T1Set/TestData.txt:1:TestLengthCode: the length code [7] is not 1 "
         "to 6: the test runs 40 minutes"},
        {"linkToMissingSet",
         [](Bank& b) { b.categories[1].tests[0].links[2].questionSet = "Nope"; }, 0,
         "ERROR TestSets/Cat/T1Set/QuestionLink.txt:3:LinkQuestionSet: the question set [Nope] "
         "does not exist: the test cannot be prepared"},
        {"levelFileMissing", [](Bank& b) { Edit(b, "QuestionSet/S/Level/Level4.txt", {}); }, 0,
         "ERROR QuestionSet/S/Level/Level4.txt:0:Level: missing: the test cannot be prepared"},
        {"levelInLowerCase", [](Bank& b) { Question(b, 1).level = "high"; }, 0,
         "WARNING QuestionSet/S/Level/Level0.txt:1:Level: the level [high] is not High, Medium or "
         "Low: the question is never drawn and its points count towards Low"},
        {"pointsNotANumber", [](Bank& b) { Question(b, 2).points = "one"; }, 0,
         "ERROR QuestionSet/S/Points/Points1.txt:1:Points: the points [one] are not a number: a "
         "draw that picks the question fails"},
        {"emptyQuestionText", [](Bank& b) { Question(b, 2).text.clear(); }, 0,
         "ERROR QuestionSet/S/Ques/Question1.txt:0:QuestionText: empty text: a test that draws "
         "the question is refused"},
        {"answerFileMissing", [](Bank& b) { Edit(b, "QuestionSet/S/Ansd/Answerd5.txt", {}); }, 0,
         "ERROR QuestionSet/S/Ansd/Answerd5.txt:0:AnswerTextD: missing: a test that draws the "
         "question is refused"},
        {"correctDForThreeAnswers",
         [](Bank& b) {
             // Clearing answer D makes this a three-answer question, so the letter d is out of
             // range.
             Question(b, 1).answerD.clear();
             Question(b, 1).correct = "d";
         },
         0,
         "ERROR QuestionSet/S/Correct/Correct0.txt:0:CorrectLetter: deciphers to [d], not a to c "
         "(three answers): a test that draws the question is refused"},
        {"correctWithLineBreak", [](Bank& b) { Question(b, 3).correct = "b\r\n"; }, 0,
         "ERROR QuestionSet/S/Correct/Correct2.txt:0:CorrectLetter: deciphers to [b\\x0D\\x0A], "
         "not a to d: a test that draws the question is refused"},
        {"figureWithoutFile",
         [](Bank& b) {
             // Only the ghost finding is checked. The test accepts any report that contains the
             // expected line among its findings.
             Question(b, 1).figures = {"chart", "ghost"};
         },
         0,
         "ERROR Refs/SRef/Q1/FigArray.txt:1:QuestionFigure: names the figure [ghost], which has no "
         "file FigFiles/ghost.jpg: the figure cannot be shown"},
        {"figureDoesNotDecode",
         [](Bank& b) {
             Question(b, 1).answerFigures = {"bad"};
             // A figure entry whose bytes are not a JPEG, named by question 1's answer figure
             // list.
             b.figures.push_back({"bad", "not a picture at all"});
         },
         0,
         "ERROR FigFiles/bad.jpg:0:file: does not decode (Invalid picture): the figure cannot be "
         "shown"},
        {"figureListShort",
         [](Bank& b) { Edit(b, "Refs/SRef/Q4/FigArray.txt", "\"\",\"\",\"\"\r\n"); }, 0,
         "WARNING Refs/SRef/Q4/FigArray.txt:2:QuestionFigure: only 3 of 11 fields: the list loses "
         "its caption"},
        {"unusedFigure",
         [](Bank& b) {
             // A valid JPEG that no figure list names.
             b.figures.push_back({"spare", MakeFigureJpeg("spare", 8, 8)});
         },
         0, "WARNING FigFiles/spare.jpg:0:file: the figure [spare] is named by no figure list"},
        {"unlinkedQuestion",
         [](Bank& b) { b.questions.push_back(GeneratedQuestion("S", 99, "Low", "1", "a")); }, 0,
         "WARNING QuestionSet/S/Ques/Question98.txt:0:file: question S 99 is linked by no test"},
        {"nameInAnotherCase",
         [](Bank& b) {
             // Removes the expected name and writes the same content under an upper-case name, so
             // only the case-variant file exists.
             Edit(b, "QuestionSet/S/Points/Points2.txt", {});
             Edit(b, "QuestionSet/S/Points/POINTS2.TXT", "1\r\n");
         },
         0,
         "WARNING QuestionSet/S/Points/POINTS2.TXT:0:file: found only under a name in another "
         "case (the program looks for QuestionSet/S/Points/Points2.txt)"},
        {"byteOrderMark",
         [](Bank& b) {
             // The three leading bytes are the UTF-8 byte-order mark, placed before an otherwise
             // sound record.
             Edit(b, "TestSets/Cat/T1Set/TestData.txt", "\xEF\xBB\xBF\"T1\",20,50,30,\"4\",75\r\n");
         },
         0, "WARNING TestSets/Cat/T1Set/TestData.txt:1:file: starts with a UTF-8 byte-order mark"},
        {"trailingBlankLines",
         [](Bank& b) { Edit(b, "QuestionSet/S/Level/Level0.txt", "\"High\"\r\n\r\n"); }, 0,
         "WARNING QuestionSet/S/Level/Level0.txt:2:file: ends with 1 blank line"},
        {"disabledListEndsEarly",
         [](Bank& b) {
             b.disabled = {{3, "S"}, {0, "S"}, {4, "S"}};
         },
         0,
         "WARNING History/Disabled.txt:2:DisabledQuestionNo: number 0 ends the list: the records "
         "after it are ignored"},
        {"shortageAtEveryStart",
         [](Bank& b) {
             // With the whole test drawn from Low, each of the 20 seeded starts is expected to end
             // in a shortage.
             BankTest& t = b.categories[1].tests[0];
             t.highPercent = "0";
             t.mediumPercent = "0";
             t.lowPercent = "100";
         },
         20,
         "ERROR TestSets/Cat/T1Set/TestData.txt:0:draw: 20 of 20 starts end in a shortage (first: "
         "seed 1: \"There is a shortage of test questions for this test at its current percentage "
         "spread. As a result, this test preparation will be terminated.\")"},
        {"drawPicksAThreeAnswerQuestionWithD",
         [](Bank& b) {
             // Questions 11 to 25 are all the Medium ones. Each becomes a three-answer question
             // whose letter is d, so any draw that picks a Medium question is refused; with Medium
             // at 50 percent that is all 5 starts.
             for (int n = 11; n <= 25; ++n) {
                 Question(b, n).answerD.clear();
                 Question(b, n).correct = "d";
             }
         },
         5,
         "ERROR TestSets/Cat/T1Set/TestData.txt:0:draw: 5 of 5 starts end in a refusal by the exam "
         "window (first: seed 1: the exam window refuses the drawn test)"},
        {"symbolicLinkLeavingTheRoot", [](Bank&) {}, 0,
         "ERROR Refs/SRef/Q1/Area.txt:0:file: a symbolic link to {outside}, outside the data root: "
         "the program does not follow it",
         [](const fs::path& root, const fs::path& outside) {
             // The link points at outside.txt, whose path the test puts in place of {outside} in
             // the expected line.
             fs::create_symlink(outside, root / "Refs/SRef/Q1/Area.txt");
         }},
    };
    return kCases;
}

class CheckBrokenRoot : public ::testing::TestWithParam<BrokenRoot> {};

TEST_P(CheckBrokenRoot, namesTheFaultInOneLine) {
    const BrokenRoot& c = GetParam();
    TempFolder temp;
    const fs::path root = temp.Path() / "root";
    // root is a subfolder of the temp folder, so outside.txt sits beside the data root rather than
    // inside it.
    const fs::path outside = temp.Write("outside.txt", "\"Area\"\r\n");
    Bank bank = SoundBank();
    c.breakBank(bank);
    fs::create_directories(root);
    WriteBank(bank, root);
    // Runs only after WriteBank, so the step acts on files the writer has already produced.
    if (c.breakFiles)
        c.breakFiles(root, outside);

    CheckOptions options;
    options.seeds = c.seeds;
    const CheckReport report = CheckRoot(root, options);
    std::string expected = c.expected;
    // 9 is the length of "{outside}". weakly_canonical resolves the path into the form the
    // expected line must match.
    if (const size_t at = expected.find("{outside}"); at != std::string::npos)
        expected.replace(at, 9, fs::weakly_canonical(outside).string());
    std::vector<std::string> lines;
    for (const Finding& f : report.findings)
        lines.push_back(FormatFinding(f));
    // Passes if any finding formats to the expected line; other findings may appear too. On
    // failure the whole report is printed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << FormatReportText(report);
    // An ERROR expectation needs at least one error in the report, and a WARNING expectation needs
    // none, so warning cases must raise no error at all.
    EXPECT_EQ(report.Errors() > 0, expected.rfind("ERROR", 0) == 0) << FormatReportText(report);
}

// Each case's name becomes the test name suffix, so names must stay unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, CheckBrokenRoot, ::testing::ValuesIn(BrokenRoots()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, soundRoot_isCleanAndItsFilesAreUntouched) {
    TempFolder temp;
    WriteBank(SoundBank(), temp.Path());
    // Records every entry with its write time, so the second walk detects changed, added or
    // removed entries.
    std::vector<std::pair<fs::path, fs::file_time_type>> before;
    for (const auto& e : fs::recursive_directory_iterator(temp.Path()))
        before.emplace_back(e.path(), e.last_write_time());

    CheckOptions options;
    options.seeds = 50;
    const CheckReport report = CheckRoot(temp.Path(), options);
    EXPECT_TRUE(report.findings.empty()) << FormatReportText(report);
    // The bank has one test, so the report holds exactly one draw summary.
    ASSERT_EQ(report.draws.size(), 1u);
    EXPECT_EQ(report.draws[0].runs, 50);
    // Minimum and maximum are both 15, so every one of the 50 draws totals the same points.
    EXPECT_EQ(report.draws[0].minPoints, 15);
    EXPECT_EQ(report.draws[0].maxPoints, 15);

    std::vector<std::pair<fs::path, fs::file_time_type>> after;
    for (const auto& e : fs::recursive_directory_iterator(temp.Path()))
        after.emplace_back(e.path(), e.last_write_time());
    EXPECT_EQ(before, after);
}

TEST(Check, commandLine_exitStatusAndOutput) {
    TempFolder temp;
    WriteBank(SoundBank(), temp.Path() / "good");
    Bank broken = SoundBank();
    // Question 1's text is emptied, and its file is numbered 0, so the bad root's first output
    // line names Question0.txt.
    Question(broken, 1).text.clear();
    WriteBank(broken, temp.Path() / "bad");
    const std::string good = (temp.Path() / "good").string();
    const std::string bad = (temp.Path() / "bad").string();
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string outStart;
    };
    // Exit 0 is a sound run, 1 a run with errors, and 2 an argument fault. The faults are no
    // arguments, a flag without its value, negative seeds, an unknown flag and a missing root.
    const std::vector<Case> cases = {
        {{good, "--seeds", "3"}, 0, "draw Cat / T1: 3 starts, 0 shortages"},
        {{bad, "--seeds", "0"}, 1, "ERROR QuestionSet/S/Ques/Question0.txt:0:QuestionText:"},
        {{good, "--seeds", "0", "--json"}, 0, "{\n  \"findings\": [],"},
        {{}, 2, ""},
        {{good, "--seeds"}, 2, ""},
        {{good, "--seeds", "-1"}, 2, ""},
        {{good, "--fast"}, 2, ""},
        {{(temp.Path() / "none").string()}, 2, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(CheckCommand(c.args, out, err, false), c.exit) << err.str();
        // rfind at position 0 tests that the output starts with outStart; the empty outStart of
        // the exit-2 cases matches any output.
        EXPECT_EQ(out.str().rfind(c.outStart, 0), 0u) << out.str();
        // Error output must be empty exactly when the exit status is not 2, so only argument
        // faults write there.
        EXPECT_EQ(err.str().empty(), c.exit != 2) << err.str();
    }
}

}  // namespace
}  // namespace ardo::bank
