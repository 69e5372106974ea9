/*
 * Tests GIFT import. ImportGift turns GIFT text and options into a bank source, plus a count of
 * imported questions and lists of skipped and changed lines. The tests parse that source back with
 * ParseBankSource to check each question's texts, level, points, area and comments, and the single
 * generated category and test. Syntax faults are expected to throw GiftError with a message that
 * names the line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/bank/Bank.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/GiftImport.h"

namespace ardo::bank {
namespace {

std::string ReadForms() {
    // ARDO_BANK_TEST_DATA is a string literal joined to the file name at compile time; the file is
    // read in binary so its bytes reach the importer unchanged.
    std::ifstream in(ARDO_BANK_TEST_DATA "/forms.gift", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A question with three entries in answers is a three-answer one; the missing answer D is compared
// with an empty string.
struct Imported {
    int number;
    const char* text;
    std::vector<std::string> answers;  // a to c or d
    const char* correct;
    const char* area;
    const char* comments;  // nullptr: none
};

// forms.gift holds one question of every form: each multiple-choice one becomes a question
// of the source with its texts as the program shows them, each other one is skipped.
TEST(GiftImport, everyForm_isImportedOrSkipped) {
    // The option values are checked below: questions land in set Quiz with level Medium and points
    // 2, and the test drawn from them is named Quiz 1.
    const GiftImport result = ImportGift(ReadForms(), GiftOptions{"Quiz", "Medium", "2"});

    const std::vector<Imported> imported = {
        {1,
         "Two aircraft converge at the same level. Which one gives way?",
         {"The one that has the other on its right", "The one that has the other on its left",
          "The faster one"},
         "a",
         "Air Law",
         "Right of way: the aircraft on the 'right' has it.\r\nGive way to the right.\r\n"
         "Answer a: It sees the other on its right."},
        {2,
         "QNH {hPa} = 1013: what does ~ mean #1?\r\nSay it.",
         {"Approximately", "About: =", "Never", "Always"},
         "b",
         "Air Law",
         nullptr},
        {3,
         "Is 5 < 7 & true?\r\nSecond\xE9 line",
         {"Yes", "No", "Maybe", "Caf\xE9"},
         "a",
         "Air Law",
         nullptr},
        {4,
         "Missing words: the runway _____ is given in magnetic degrees.",
         {"heading", "length", "width"},
         "a",
         "Air Law",
         nullptr},
        {5,
         "M\xE9t\xE9o: the \x93"
         "dew point\x94 is\x85",
         {"the temperature of saturation", "a wind", "a cloud", "a front ? east"},
         "a",
         "Meteorology",
         nullptr},
    };
    const Bank bank = ParseBankSource(result.source);
    ASSERT_EQ(result.imported, 5);
    ASSERT_EQ(bank.questions.size(), imported.size());
    for (const Imported& want : imported) {
        const BankQuestion* q = bank.FindQuestion("Quiz", want.number);
        ASSERT_NE(q, nullptr) << want.number;
        EXPECT_EQ(q->level, "Medium");
        EXPECT_EQ(q->points, "2");
        EXPECT_EQ(q->text, want.text) << want.number;
        const std::vector<std::string> answers = {q->answerA, q->answerB, q->answerC, q->answerD};
        // Pads past the expected answers with empty strings, so a three-answer question must leave
        // answer D empty.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(answers[i], i < want.answers.size() ? want.answers[i] : "")
                << want.number << " " << i;
        EXPECT_EQ(q->correct, want.correct) << want.number;
        EXPECT_EQ(q->area.value_or(""), want.area) << want.number;
        EXPECT_EQ(q->comments.has_value(), want.comments != nullptr) << want.number;
        // Presence was checked on the line above; the content is compared only when both sides
        // have a comment.
        if (want.comments != nullptr && q->comments) {
            EXPECT_EQ(*q->comments, want.comments);
        }
    }
    // One category and one test that links every question, drawing from the chosen level.
    ASSERT_EQ(bank.categories.size(), 1u);
    ASSERT_EQ(bank.categories[0].tests.size(), 1u);
    const BankTest& test = bank.categories[0].tests[0];
    EXPECT_EQ(test.name, "Quiz 1");
    EXPECT_EQ(test.links.size(), 5u);
    EXPECT_EQ(test.mediumPercent, "100");

    // Each skipped question is reported with its line in forms.gift and the reason, in file order.
    const std::vector<std::pair<int, std::string>> skipped = {
        {29, "a true/false question"},
        {31, "a true/false question"},
        {33, "a short-answer question"},
        {35, "a matching question"},
        {37, "a numerical question"},
        {39, "an essay question"},
        {41, "a question with weighted answers (several right answers)"},
        {43, "a multiple-choice question with several right answers"},
        {45, "a multiple-choice question with 2 answers (the program shows three or four)"},
        {47, "a multiple-choice question with 5 answers (the program shows three or four)"},
        {49, "a description (no answers)"},
    };
    ASSERT_EQ(result.skipped.size(), skipped.size());
    for (size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(result.skipped[i].line, skipped[i].first);
        EXPECT_EQ(result.skipped[i].text, skipped[i].second);
    }
    ASSERT_EQ(result.changed.size(), 2u);
    EXPECT_EQ(result.changed[0].line, 8);   // the double quotes of its comment
    EXPECT_EQ(result.changed[1].line, 23);  // the arrow
}

// The same file with CR LF line ends and a byte-order mark gives the same source; a file
// that is not UTF-8 is taken byte for byte.
TEST(GiftImport, lineEndsAndCharacterSets) {
    const std::string forms = ReadForms();
    // Rebuilds the file with a byte-order mark and every LF turned into CR LF; the source must not
    // change.
    std::string windows = "\xEF\xBB\xBF";
    for (char c : forms)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ImportGift(windows, {}).source, ImportGift(forms, {}).source);

    // In this html question the raw byte \xE9 passes unchanged, &#233; becomes \xE9, &#8364;
    // becomes \x80, &#8594; becomes ?, and the literal ? follows.
    const Bank bank = ParseBankSource(ImportGift("[html]Caf\xE9 &#233;&#8364;&#8594;?{=a ~b ~\x93"
                                                 "c\x94}",
                                                 {})
                                          .source);
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_EQ(bank.questions[0].text, "Caf\xE9 \xE9\x80??");
    // The bytes \x93 and \x94 are not valid UTF-8, so answer C keeps them byte for byte.
    EXPECT_EQ(bank.questions[0].answerC,
              "\x93"
              "c\x94");
}

TEST(GiftImport, syntaxFaults_nameTheLineAndWhatWasExpected) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Q{=a ~b ~c", "line 1: expected } to close the answers opened by {"},
        {"Q{=a ~b\n~c {=d}",
         "line 1: expected } to close the answers opened by { before the next {"},
        {"::title\nQ{=a ~b ~c}", "line 1: expected :: to close the title"},
        {"Q{=a ~b ~c}\nand {=d ~e ~f}", "line 2: expected one answer block in a question"},
        {"Q{=a ~b ~c} }", "line 1: expected \\} for a } that closes no answer block"},
        {"Q\n{a =b ~c ~d}", "line 2: expected = or ~ before an answer"},
        {"{=a ~b ~c}", "line 1: expected a question text before {"},
        {"Q{=a\n~\n~c}", "line 2: expected a text for each answer"},
        {"Q{~%50a ~b ~c}", "line 1: expected % to close the weight of an answer"},
        {"A{=a ~b ~c}\n\n\nB{=a ~b ~c", "line 4: expected } to close the answers opened by {"},
    };
    for (const auto& [gift, message] : cases) {
        // A call that does not throw is a failure; an exception of another type escapes and also
        // fails the test.
        try {
            ImportGift(gift, {});
            ADD_FAILURE() << "no fault in [" << gift << "]";
        } catch (const GiftError& e) {
            EXPECT_EQ(std::string(e.what()), message) << gift;
        }
    }
}

}  // namespace
}  // namespace ardo::bank
