/*
 * Feeds bank source text to ParseBankSource and checks either the Bank it builds or the
 * SourceError it throws. A parameterised suite pairs each faulty source with the line the error
 * must carry and a fragment of its message. The other tests show how a questions range generates
 * or templates its fields, that a question block and a one-line questions entry fill the same
 * fields, how escapes and trailing comments are read, that tests and links keep source order, and
 * how figure files are read relative to a folder and then written by WriteBank.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/JpegEncoder.h"
#include "tools/bank/SourceError.h"

namespace ardo::bank {
namespace {

struct BadSource {
    const char* source;
    int line;
    const char* fragment;
};

// Lets GoogleTest name a failing parameter by its line and fragment instead of dumping the
// struct's bytes.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << "line " << c.line << ": " << c.fragment;
}

// A category and one test under it, for sources that need both declared first.
constexpr const char* kTest =
    "category: A\ntest A / T: passmark=75 length=1 high=20 medium=50 low=30\n";

class BadSourceTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, fault_isReportedWithItsLine) {
    const BadSource& c = GetParam();
    try {
        // Reaching the next line means the source parsed, which every case counts as a failure.
        ParseBankSource(c.source);
        FAIL() << "no error for: " << c.source;
    } catch (const SourceError& e) {
        EXPECT_EQ(e.Line(), c.line) << e.what();
        const std::string what = e.what();
        // The message must start with the same line number that Line() reports.
        EXPECT_EQ(what.rfind("bank source line " + std::to_string(c.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadSourceTest,
    ::testing::Values(
        BadSource{"category: A\nbogus thing\n", 2, "unknown directive [bogus]"},
        BadSource{"# note\r\ncategory: A\r\n\r\nbogus\r\n", 4, "unknown directive"},
        BadSource{"test Nope / T: passmark=75 length=1 high=20 medium=50 low=30\n", 1,
                  "no earlier category"},
        BadSource{"category: A\ntest A / T: passmark=75 length=1 high=20 medium=50\n", 2,
                  "needs low="},
        BadSource{"category: A\ntest A / T: passmark=75 lenght=1 high=2 medium=5 low=3\n", 2,
                  "unknown key lenght"},
        BadSource{"category: A\ntest A T: passmark=75\n", 2, "CATEGORY / TEST"},
        BadSource{"links A / T: Law 1\n", 1, "no earlier test"},
        BadSource{"category: A\ncategory: A\n", 2, "declared twice"},
        BadSource{"question Law 1\n level: Low\n points: 1\n correct: a\n text: t\n"
                  " a: x\n b: y\nend\n",
                  8, "has no c: line"},
        BadSource{"question Law 1\n  level: Low\n  colour: red\nend\n", 3, "unknown key [colour]"},
        BadSource{"question Law 1\n  level: Low\n  level: High\nend\n", 3, "given twice"},
        BadSource{"\n\nquestion Law 1\n  level: Low\n", 3, "has no end line"},
        BadSource{"question Law 1-2\n", 1, "use questions for a range"},
        BadSource{"questions Law 5-3: level=Low points=1 correct=a\n", 1, "runs backwards"},
        BadSource{"questions Law 0: level=Low points=1 correct=a\n", 1, "from 1 to 32767"},
        BadSource{"questions Law 40000: level=Low points=1 correct=a\n", 1, "from 1 to 32767"},
        BadSource{"questions 7: level=Low points=1 correct=a\n", 1, "question set"},
        BadSource{"questions Law 1-3: level=Low points=1 correct=a\n"
                  "questions Law 3-4: level=Low points=1 correct=a\n",
                  2, "already defined on line 1"},
        BadSource{"questions Law 1: level=Low correct=a\n", 1, "need points="},
        BadSource{"questions Law 1: level=Low points=1 correct=a answers=5\n", 1, "answers="},
        BadSource{"figure chart 320by200\n", 1, "WIDTHxHEIGHT"},
        BadSource{"figure chart 0x10\n", 1, "outside"},
        BadSource{"figure a 10x10\nfigure a 20x20\n", 2, "already defined on line 1"},
        BadSource{"question Law 1\n  text: bad \\q escape\n", 2, "unknown escape \\q"},
        BadSource{"question Law 1\n  text: bad \\x4\n", 2, "two hexadecimal digits"},
        BadSource{"remove ../outside.txt\n", 1, "below the data root"},
        BadSource{"file QuestionSet/../../x.txt: y\n", 1, "below the data root"},
        BadSource{"disabled: Law\n", 1, "question set"},
        BadSource{"end\n", 1, "end without a question"}));

TEST(BankSource, questionsRange_generatesTextsOrFillsTemplates) {
    const Bank bank = ParseBankSource(
        "questions Law 2-4: level=Medium points=2 correct=b area=Air law, general\n"
        "questions Met 7-8: level=Low points=1 correct=c answers=3 text=Drill {n} of {set} "
        "a=Answer {n}  with  blanks figures=f1,f2\n");
    // Law 2-4 gives three questions and Met 7-8 two, five in all.
    ASSERT_EQ(bank.questions.size(), 5u);

    const BankQuestion* law3 = bank.FindQuestion("Law", 3);
    ASSERT_NE(law3, nullptr);
    // Fields without a template take generated defaults: the text names set and number, each
    // answer its letter, set and number.
    EXPECT_EQ(law3->level, "Medium");
    EXPECT_EQ(law3->points, "2");
    EXPECT_EQ(law3->correct, "b");
    EXPECT_EQ(law3->text, "Law question 3");
    EXPECT_EQ(law3->answerA, "Answer a of Law 3");
    EXPECT_EQ(law3->answerD, "Answer d of Law 3");
    EXPECT_EQ(law3->area, "Air law, general");
    // comments stays unset, not an empty string, when the line does not give it.
    EXPECT_FALSE(law3->comments.has_value());

    const BankQuestion* met8 = bank.FindQuestion("Met", 8);
    ASSERT_NE(met8, nullptr);
    EXPECT_EQ(met8->text, "Drill 8 of Met");
    // a= runs up to the next key, figures=, and keeps its doubled blanks, while {n} became 8 and
    // {set} Met.
    EXPECT_EQ(met8->answerA, "Answer 8  with  blanks");
    EXPECT_EQ(met8->answerB, "Answer b of Met 8");
    // answers=3 leaves answer d empty.
    EXPECT_EQ(met8->answerD, "");
    EXPECT_EQ(met8->figures, (std::vector<std::string>{"f1", "f2"}));
    // Met 9 lies outside 7-8.
    EXPECT_EQ(bank.FindQuestion("Met", 9), nullptr);
}

// A question block and a questions line of one question fill the same fields.
TEST(BankSource, questionBlockAndLine_fillTheSameFields) {
    const Bank block = ParseBankSource(
        "question Law 7\n  level: High\n  points: 3\n  correct: d\n  text: T 7\n  a: A\n"
        "  b: B\n  c: C\n  d: D\\x20\n  area: Area\n  comments: Note\n  figures: f1, f2\n"
        "  answer-figures: g\nend\n");
    const Bank line = ParseBankSource(
        "questions Law 7: level=High points=3 correct=d text=T {n} a=A b=B c=C d=D\\x20 "
        "area=Area comments=Note figures=f1, f2 answer-figures=g\n");
    ASSERT_EQ(block.questions.size(), 1u);
    ASSERT_EQ(line.questions.size(), 1u);
    const BankQuestion& b = block.questions[0];
    const BankQuestion& l = line.questions[0];
    // Unset optional fields map to a dash, so an unset field and an empty one compare different.
    const auto fields = [](const BankQuestion& q) {
        return std::vector<std::string>{q.questionSet,
                                        std::to_string(q.number),
                                        q.level,
                                        q.points,
                                        q.correct,
                                        q.text,
                                        q.answerA,
                                        q.answerB,
                                        q.answerC,
                                        q.answerD,
                                        q.area.value_or("-"),
                                        q.comments.value_or("-")};
    };
    EXPECT_EQ(fields(b), fields(l));
    // Index 9 is answer d: the escaped \x20 survives as a trailing space in both forms.
    EXPECT_EQ(fields(b)[9], "D ");
    // "f1, f2" splits at the comma and loses the blank after it.
    EXPECT_EQ(b.figures, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(l.figures, b.figures);
    EXPECT_EQ(l.answerFigures, (std::vector<std::string>{"g"}));
    EXPECT_EQ(b.answerFigures, l.answerFigures);
}

TEST(BankSource, valuesTakeEscapesAndLoseTrailingComments) {
    // A # after blanks starts a comment and the blanks before it go too, while \# and a # directly
    // after text, as in #inline, stay; \xB0 becomes that single byte, \n becomes CR LF, and an
    // empty value gives an empty name, answer or figure list.
    const Bank bank = ParseBankSource(
        "category: Law\\x2C and rules   # the comma is escaped here\n"
        "category:\n"
        "question Nav 1\n"
        "  level: Low             # a trailing comment\n"
        "  points: 1\n"
        "  correct: a\n"
        "  text: Runway \\#2 at 25\\xB0#inline\\nsecond line\n"
        "  a: \\\"quoted\\\" \\\\ back\n"
        "  b: tab\\there\n"
        "  c:\n"
        "  figures:\n"
        "end\n");
    ASSERT_EQ(bank.categories.size(), 2u);
    EXPECT_EQ(bank.categories[0].name, "Law, and rules");
    EXPECT_EQ(bank.categories[1].name, "");
    const BankQuestion& q = bank.questions.at(0);
    EXPECT_EQ(q.level, "Low");
    EXPECT_EQ(q.text, "Runway #2 at 25\xB0#inline\r\nsecond line");
    EXPECT_EQ(q.answerA, "\"quoted\" \\ back");
    EXPECT_EQ(q.answerB, "tab\there");
    EXPECT_EQ(q.answerC, "");
    EXPECT_TRUE(q.figures.empty());
}

TEST(BankSource, testsAndLinks_keepSourceOrder) {
    const Bank bank = ParseBankSource(std::string(kTest) +
                                      "test A / U: passmark=60 length=6 high=0 medium=0 low=100 "
                                      "field1=Paper U\n"
                                      "links A / T: Law 3, Met 1-2\n"
                                      "links A / T: Law 1\n");
    // Links from both lines append in source order: Law 3, Met 1, Met 2, Law 1.
    const BankTest* t = bank.FindTest("A", "T");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->links.size(), 4u);
    EXPECT_EQ(t->links[0].questionSet, "Law");
    EXPECT_EQ(t->links[0].questionNo, 3);
    EXPECT_EQ(t->links[2].questionSet, "Met");
    EXPECT_EQ(t->links[2].questionNo, 2);
    EXPECT_EQ(t->links[3].questionNo, 1);
    // field1 is set only where the test line gives field1=, and lengthCode keeps the text 6.
    EXPECT_FALSE(t->field1.has_value());
    const BankTest* u = bank.FindTest("A", "U");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->field1, "Paper U");
    EXPECT_EQ(u->lengthCode, "6");
    // U comes second among its category's tests, as in the source.
    EXPECT_EQ(bank.categories.at(0).tests.at(1).name, "U");
}

// `figure NAME: FILE` takes a JPEG file relative to the source's folder and writes it masked;
// anything the program could not show behind that name is refused with the line.
TEST(BankSource, figureFile_isReadBesideTheSourceOrRefused) {
    data::testing::TempFolder folder;
    // A good JPEG from MakeFigureJpeg; each file written below breaks one thing about it.
    const std::string jpeg = MakeFigureJpeg("chart", 20, 10);
    std::string exif = jpeg;
    // Changes the fourth byte to E1, so the file no longer starts FF D8 FF E0.
    exif[3] = '\xE1';
    folder.Write("pics/chart.jpg", jpeg);
    folder.Write("pics/exif.jpg", exif);
    folder.Write("pics/picture.png", "\x89PNG\r\n\x1A\n....");
    // Keeps the good four-byte start, so this file passes the header check and fails only when
    // decoded.
    folder.Write("pics/broken.jpg", jpeg.substr(0, 4) + "not a picture");
    // A directory with a .jpg name.
    std::filesystem::create_directories(folder.Path() / "pics/folder.jpg");

    // The figure path is resolved against the folder passed as the second argument.
    const Bank bank = ParseBankSource("figure chart: pics/chart.jpg\n", folder.Path());
    ASSERT_EQ(bank.figures.size(), 1u);
    EXPECT_EQ(bank.figures[0].name, "chart");
    EXPECT_TRUE(bank.figures[0].jpeg == jpeg);
    WriteBank(bank, folder.Path() / "root");
    // On disk the first four bytes become aaaa and the rest is the JPEG unchanged.
    EXPECT_TRUE(folder.Read("root/FigFiles/chart.jpg") == "aaaa" + jpeg.substr(4));

    const std::vector<std::pair<std::string, std::string>> faults = {
        {"figure x: pics/missing.jpg",
         "bank source line 2: figure x: pics/missing.jpg does not exist"},
        {"figure x: pics/folder.jpg",
         "bank source line 2: figure x: pics/folder.jpg is not a regular file"},
        {"figure x: pics/picture.png",
         "bank source line 2: figure x: pics/picture.png is not a JPEG file that starts FF D8 FF "
         "E0 (a JFIF JPEG)"},
        {"figure x: pics/exif.jpg",
         "bank source line 2: figure x: pics/exif.jpg is not a JPEG file that starts FF D8 FF E0 "
         "(a JFIF JPEG)"},
        {"figure x: pics/broken.jpg",
         "bank source line 2: figure x: pics/broken.jpg does not decode as a JPEG picture the "
         "program can show"},
        {"figure x:", "bank source line 2: figure x names no file"},
        {"figure chart 10x10", "bank source line 2: figure chart is already defined on line 1"},
    };
    for (const auto& [line, message] : faults) {
        try {
            ParseBankSource("figure chart: pics/chart.jpg\n" + line + "\n", folder.Path());
            ADD_FAILURE() << "no fault for " << line;
        } catch (const SourceError& e) {
            // The whole message is compared, not a fragment.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
}  // namespace ardo::bank
