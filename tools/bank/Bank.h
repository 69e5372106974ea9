#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The in-memory description of a data root: what the bank writer turns into files. Texts
// are bytes as they will stand in the files, before enciphering (question and answer texts,
// correct letters) or quoting (catalogue fields). Nothing here is checked for sense: a bank
// may describe content that is broken on purpose.
namespace ardo::bank {

// One record of a test's QuestionLink.txt.
struct LinkEntry {
    int16_t field1 = 0;
    std::string questionSet;
    int16_t questionNo = 0;
    int16_t field4 = 0;
};

// One test of a category: its TestData.txt fields and its question links.
struct BankTest {
    std::string name;
    std::optional<std::string> field1;  // first field of TestData.txt; the test name when unset
    std::string highPercent;
    std::string mediumPercent;
    std::string lowPercent;
    std::string lengthCode;
    std::string passMark;
    std::vector<LinkEntry> links;
};

// One entry of the category list, with its tests in display order. A category without
// tests gets no test list file.
struct BankCategory {
    std::string name;
    std::vector<BankTest> tests;
};

// One question of a set (number counts from 1). An empty answerD makes a three-answer
// question (its Answerd file is written empty). Without an area or comments the file is not
// written; the figure lists are always written, eleven fields at least.
struct BankQuestion {
    std::string questionSet;
    int16_t number = 0;
    std::string level;
    std::string points;
    std::string correct;
    std::string text;
    std::string answerA;
    std::string answerB;
    std::string answerC;
    std::string answerD;
    std::optional<std::string> area;
    std::optional<std::string> comments;
    std::vector<std::string> figures;
    std::vector<std::string> answerFigures;
};

// A figure image: the JPEG bytes as they are before masking.
struct BankFigure {
    std::string name;
    std::string jpeg;
};

// One record of History\Disabled.txt.
struct DisabledEntry {
    int16_t questionNo = 0;
    std::string questionSet;
};

// A file written as given (content set) or a file or folder deleted (content unset), after
// everything else; `path` is relative to the data root, with "/" or "\" between pieces.
struct RawEdit {
    std::string path;
    std::optional<std::string> content;
};

struct Bank {
    std::vector<BankCategory> categories;
    std::vector<BankQuestion> questions;
    std::vector<BankFigure> figures;
    std::vector<DisabledEntry> disabled;  // Disabled.txt is written only when not empty
    std::vector<RawEdit> rawEdits;        // applied in order

    // The category of that name, or nullptr.
    BankCategory* FindCategory(const std::string& name);
    const BankCategory* FindCategory(const std::string& name) const;

    // The test of that category and name, or nullptr.
    BankTest* FindTest(const std::string& category, const std::string& test);
    const BankTest* FindTest(const std::string& category, const std::string& test) const;

    // The question (set, number), or nullptr.
    const BankQuestion* FindQuestion(const std::string& questionSet, int number) const;

    // The figure of that name, or nullptr.
    const BankFigure* FindFigure(const std::string& name) const;
};

// A question with the generated texts of a filler question: "Law question 7",
// "Answer a of Law 7" to "Answer d of Law 7" (answer d empty when `answers` is 3), level,
// points and correct letter as given, no area or comments, no figures.
BankQuestion GeneratedQuestion(const std::string& questionSet, int16_t number,
                               const std::string& level, const std::string& points,
                               const std::string& correct, int answers = 4);

}  // namespace ardo::bank
