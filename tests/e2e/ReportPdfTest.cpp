// The printed report of the headless driver with --print-pdf, read back from the PDF with
// pdftotext: what is printed, where (positions in points: twips / 20 from the top-left
// corner of the sheet), and on which sheet.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"
#include "tests/support/PdfWords.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"

namespace ardo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrinterMessage =
    "message: Please check your printer set-up. A default printer must be installed before the "
    "print button can be used.";

// How far a word may sit from its place: the face the system has decides where the glyphs
// start and how high they rise; a number starts after its sign blank.
constexpr double kTolerance = 1.5;
constexpr double kSignBlank = 4.0;

enum class Answer { Right, Wrong, None };

class ReportPdfTest : public ::testing::Test {
  protected:
    // A bank of `links` one-point questions, every area "Météo ... N", and one test of
    // `minutes` / 2 questions.
    void WriteBank(int links, int lengthCode) {
        const std::string source =
            "category: Air Law\n"
            "test Air Law / Full Law: passmark=75 length=" +
            std::to_string(lengthCode) +
            " high=0 medium=0 low=100\n"
            "links Air Law / Full Law: Law 1-" +
            std::to_string(links) +
            "\n"
            "questions Law 1-" +
            std::to_string(links) +
            ": level=Low points=1 correct=a area=M\\xE9t\\xE9o and a description longer than "
            "its column {n}\n";
        bank::WriteBank(bank::ParseBankSource(source), folder.Path() / "root");
    }

    struct Run {
        std::string out;
        int exit = -1;
    };
    Run Exam(const std::string& script, const std::string& pdfArgument) {
        const fs::path file = folder.Path() / "script";
        std::ofstream(file, std::ios::binary) << script;
        std::string command = std::string(ARDO_EXAM_PATH) + " --root '" +
                              (folder.Path() / "root").string() + "' --seed 5 --script '" +
                              file.string() + "'";
        if (!pdfArgument.empty())
            command += " --print-pdf '" + pdfArgument + "'";
        Run run;
        if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
            char buf[4096];
            size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
                run.out.append(buf, n);
            const int status = pclose(pipe);
            run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return run;
    }

    static constexpr const char* kStart =
        "choose Dialog.Combo1 Air Law\nchoose Dialog.List1 Full Law\nclick Dialog.OKButton\n";

    // Sits the drawn test (the same draw every run: fixed seed): every question answered
    // right except those in `answers`, then hands it in, prints and ends with `after`.
    // Fills `bankNo` with the bank number of each position.
    Run SitAndPrint(int questions, const std::map<int, Answer>& answers, const std::string& pdf,
                    const std::string& after = "") {
        const Run probe =
            Exam(std::string(kStart) + "state CorrectSlot\nstate TestQuestionNo\n", "");
        std::map<int, std::string> slot;
        const std::regex slotLine(R"(CorrectSlot\((\d+)\)="([a-d])\")");
        const std::regex numberLine(R"(TestQuestionNo\((\d+)\)=(\d+))");
        for (std::sregex_iterator it(probe.out.begin(), probe.out.end(), slotLine), end; it != end;
             ++it)
            slot[std::stoi((*it)[1])] = (*it)[2];
        for (std::sregex_iterator it(probe.out.begin(), probe.out.end(), numberLine), end;
             it != end; ++it)
            bankNo[std::stoi((*it)[1])] = (*it)[2];
        EXPECT_EQ(static_cast<int>(bankNo.size()), questions) << probe.out;

        std::string script = std::string(kStart) + "click Form1.Label16\n";
        for (int q = 0; q < questions; ++q) {
            auto it = answers.find(q);
            const Answer a = it == answers.end() ? Answer::Right : it->second;
            const std::string right = slot[q];
            const std::string letter = a == Answer::Right ? right : right == "a" ? "b" : "a";
            if (a != Answer::None)
                script += "click Form1.Command" + std::to_string(letter[0] - 'a' + 1) + "\n";
            script += "click Form1.Label21\n";
        }
        script += "click Form1.Label17\nclick Dialog1.OKButton\nclick Form2.Command1\n" + after;
        return Exam(script, pdf);
    }

    // The word `text` on `page` whose top is at y (twips); nullptr when there is none.
    const PdfWord* At(const std::vector<PdfWord>& words, int page, const std::string& text, int y) {
        for (const PdfWord& w : words) {
            if (w.page == page && w.text == text && std::abs(w.yMin - y / 20.0) <= kTolerance)
                return &w;
        }
        return nullptr;
    }
    // Expects `text` on `page` starting at (x, y) twips, after `lead` points of blank.
    void ExpectAt(const std::vector<PdfWord>& words, int page, const std::string& text, int x,
                  int y, double lead = 0) {
        const PdfWord* w = At(words, page, text, y);
        ASSERT_NE(w, nullptr) << text << " at y " << y << " on page " << page;
        EXPECT_GE(w->xMin, x / 20.0 - kTolerance) << text;
        EXPECT_LE(w->xMin, x / 20.0 + lead + kTolerance) << text;
    }
    void ExpectHead(const std::vector<PdfWord>& words, int page) {
        ExpectAt(words, page, "No.", 700, 2500);
        ExpectAt(words, page, "Description", 1200, 2500);
        ExpectAt(words, page, "Topic", 6500, 2500);
        ExpectAt(words, page, "Reason", 9200, 2500);
        ExpectAt(words, page, "Q\\Bank", 10000, 2500);
    }
    // Expects the row of test position q on `page` at row n.
    void ExpectRow(const std::vector<PdfWord>& words, int page, int q, int n, const char* reason) {
        SCOPED_TRACE("row of position " + std::to_string(q));
        const int y = 2900 + 250 * n;
        ExpectAt(words, page, std::to_string(q + 1), 700, y, kSignBlank);
        ExpectAt(words, page, "M\xC3\xA9t\xC3\xA9o", 1200, y);
        ExpectAt(words, page, "column", 1200, y, 400);  // the whole description
        ASSERT_NE(At(words, page, bankNo[q], y), nullptr);
        ExpectAt(words, page, "Law", 6500, y);
        ExpectAt(words, page, reason, 9200, y);
        const PdfWord* number = nullptr;
        for (const PdfWord& w : words) {
            if (w.page == page && w.text == bankNo[q] &&
                std::abs(w.yMin - y / 20.0) <= kTolerance && w.xMin > 500)
                number = &w;
        }
        ASSERT_NE(number, nullptr) << "bank number " << bankNo[q];
        EXPECT_GE(number->xMin, 10300 / 20.0 - kTolerance);
        EXPECT_LE(number->xMin, 10300 / 20.0 + kSignBlank + kTolerance);
    }
    static int Pages(const std::vector<PdfWord>& words) {
        return words.empty() ? 0 : words.back().page;
    }
    // The rows of a page: their topic "Law" below the rule.
    static int RowsOn(const std::vector<PdfWord>& words, int page) {
        int rows = 0;
        for (const PdfWord& w : words)
            rows += w.page == page && w.text == "Law" && w.yMin > 2800 / 20.0;
        return rows;
    }

    fs::path Pdf() const { return folder.Path() / "report.pdf"; }

    data::testing::TempFolder folder;
    std::map<int, std::string> bankNo;
};

TEST_F(ReportPdfTest, allRight_printsTitleTestLineAndHeadingsOnly) {
    WriteBank(40, 1);  // 60 minutes: 30 questions
    const Run run = SitAndPrint(30, {}, Pdf().string());
    EXPECT_EQ(run.exit, 0) << run.out;
    EXPECT_EQ(run.out.find("message:"), std::string::npos) << run.out;

    const std::vector<PdfWord> words = ReadPdfWords(Pdf());
    EXPECT_EQ(Pages(words), 1);
    ExpectAt(words, 1, "Result", 3500, 1000);
    ExpectAt(words, 1, "Full", 700, 2000);
    ASSERT_NE(At(words, 1, "100", 2000), nullptr);
    ASSERT_NE(At(words, 1, "Passed", 2000), nullptr);
    ExpectHead(words, 1);
    EXPECT_EQ(RowsOn(words, 1), 0);
}

TEST_F(ReportPdfTest, threeMissedOfThirty_printRowsByPositionBelowTheRule) {
    WriteBank(40, 1);
    const Run run = SitAndPrint(30, {{3, Answer::Wrong}, {10, Answer::None}, {25, Answer::Wrong}},
                                Pdf().string());
    EXPECT_EQ(run.exit, 0) << run.out;

    const std::vector<PdfWord> words = ReadPdfWords(Pdf());
    EXPECT_EQ(Pages(words), 1);
    ASSERT_NE(At(words, 1, "90", 2000), nullptr);
    ASSERT_NE(At(words, 1, "Passed", 2000), nullptr);
    ExpectRow(words, 1, 3, 0, "Wrong");
    ExpectRow(words, 1, 10, 1, "No");
    ExpectRow(words, 1, 25, 2, "Wrong");
    EXPECT_EQ(RowsOn(words, 1), 3);
}

TEST_F(ReportPdfTest, firstFortyFiveMissed_fillSheetOneAndTheNextRowStartsSheetTwo) {
    WriteBank(70, 3);  // 120 minutes: 60 questions
    std::map<int, Answer> answers;
    for (int q = 0; q < 45; ++q)
        answers[q] = Answer::Wrong;
    answers[50] = Answer::None;
    answers[57] = Answer::Wrong;
    const Run run = SitAndPrint(60, answers, Pdf().string());
    EXPECT_EQ(run.exit, 0) << run.out;

    const std::vector<PdfWord> words = ReadPdfWords(Pdf());
    ASSERT_EQ(Pages(words), 2);
    EXPECT_EQ(RowsOn(words, 1), 45);
    ExpectRow(words, 1, 0, 0, "Wrong");
    ExpectRow(words, 1, 44, 44, "Wrong");
    ExpectAt(words, 2, "Result", 4000, 1000);
    ASSERT_NE(At(words, 2, "2", 1000), nullptr);  // "Result Statistics Page 2"
    EXPECT_EQ(At(words, 2, "Percentage", 2000), nullptr);
    ExpectHead(words, 2);
    EXPECT_EQ(RowsOn(words, 2), 2);
    ExpectRow(words, 2, 50, 0, "No");
    ExpectRow(words, 2, 57, 1, "Wrong");
}

// Printed from page 1: the rows of questions 46 to 60 follow on sheet 1 with their areas,
// which the results pages never read; the shared AreaName keeps page 1's alone.
TEST_F(ReportPdfTest, tenMissedAmongFortyFive_andLaterOnes_followOnSheetOneWithTheirAreas) {
    WriteBank(70, 3);
    std::map<int, Answer> answers;
    for (int q = 0; q < 45; q += 5)
        answers[q] = Answer::Wrong;
    answers[44] = Answer::None;
    answers[46] = Answer::Wrong;
    answers[59] = Answer::Wrong;
    const Run run = SitAndPrint(60, answers, Pdf().string(), "state AreaName\n");
    EXPECT_EQ(run.exit, 0) << run.out;
    EXPECT_EQ(run.out.find("AreaName(27)"), std::string::npos);
    EXPECT_NE(run.out.find("AreaName(26)"), std::string::npos);

    const std::vector<PdfWord> words = ReadPdfWords(Pdf());
    EXPECT_EQ(Pages(words), 1);
    EXPECT_EQ(RowsOn(words, 1), 12);
    ExpectRow(words, 1, 0, 0, "Wrong");
    ExpectRow(words, 1, 44, 9, "No");
    ExpectRow(words, 1, 46, 10, "Wrong");
    ExpectRow(words, 1, 59, 11, "Wrong");
}

// Without a printer, or with a PDF that cannot be written, the candidate gets the printer
// message and goes on; nothing is left at the path.
TEST_F(ReportPdfTest, noPrinterOrAnUnwritablePath_showThePrinterMessageAndGoOn) {
    WriteBank(40, 1);
    struct Case {
        const char* name;
        std::string pdf;
    };
    const Case cases[] = {
        {"no printer", ""},
        {"a folder that does not exist", (folder.Path() / "none" / "report.pdf").string()},
        // Not even the superuser may create a file there.
        {"a folder that cannot be written", "/proc/report.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = SitAndPrint(30, {{1, Answer::Wrong}}, c.pdf, "dump Form2.Label13\n");
        EXPECT_EQ(run.exit, 0);
        EXPECT_NE(run.out.find(std::string(kPrinterMessage) + "\nCONTROL Form2.Label13"),
                  std::string::npos)
            << run.out;
        if (!c.pdf.empty()) {
            EXPECT_FALSE(fs::exists(c.pdf));
        }
    }
}

}  // namespace
}  // namespace ardo::testing
