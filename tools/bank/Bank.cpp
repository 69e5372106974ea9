/*
 * Finds categories, tests, questions and figures in a Bank by linear search with std::find_if, and
 * builds filler questions. Each lookup returns a pointer into the bank's vectors or nullptr. When
 * names repeat, the first match in vector order wins. A pointer stays valid only until its vector
 * grows or shrinks. The const overloads call the non-const versions through const_cast; this works
 * because those versions only search.
 */
#include "tools/bank/Bank.h"

#include <algorithm>

namespace ardo::bank {

BankCategory* Bank::FindCategory(const std::string& name) {
    auto it = std::find_if(categories.begin(), categories.end(),
                           [&](const BankCategory& c) { return c.name == name; });
    return it == categories.end() ? nullptr : &*it;
}

const BankCategory* Bank::FindCategory(const std::string& name) const {
    // The non-const FindCategory only reads, so casting away const here changes nothing.
    return const_cast<Bank*>(this)->FindCategory(name);
}

// The category is found first, so a test name is searched only among that category's tests.
BankTest* Bank::FindTest(const std::string& category, const std::string& test) {
    BankCategory* c = FindCategory(category);
    if (c == nullptr)
        return nullptr;
    auto it = std::find_if(c->tests.begin(), c->tests.end(),
                           [&](const BankTest& t) { return t.name == test; });
    return it == c->tests.end() ? nullptr : &*it;
}

const BankTest* Bank::FindTest(const std::string& category, const std::string& test) const {
    return const_cast<Bank*>(this)->FindTest(category, test);
}

const BankQuestion* Bank::FindQuestion(const std::string& questionSet, int number) const {
    auto it = std::find_if(questions.begin(), questions.end(), [&](const BankQuestion& q) {
        return q.questionSet == questionSet && q.number == number;
    });
    return it == questions.end() ? nullptr : &*it;
}

const BankFigure* Bank::FindFigure(const std::string& name) const {
    auto it = std::find_if(figures.begin(), figures.end(),
                           [&](const BankFigure& f) { return f.name == name; });
    return it == figures.end() ? nullptr : &*it;
}

BankQuestion GeneratedQuestion(const std::string& questionSet, int16_t number,
                               const std::string& level, const std::string& points,
                               const std::string& correct, int answers) {
    // The id is used in the answer texts, for example "Law 7" for set "Law" and number 7.
    const std::string id = questionSet + " " + std::to_string(number);
    BankQuestion q;
    q.questionSet = questionSet;
    q.number = number;
    q.level = level;
    q.points = points;
    q.correct = correct;
    q.text = questionSet + " question " + std::to_string(number);
    q.answerA = "Answer a of " + id;
    q.answerB = "Answer b of " + id;
    q.answerC = "Answer c of " + id;
    // When answers is below 4, answerD keeps its default empty string, which makes a three-answer
    // question.
    if (answers >= 4)
        q.answerD = "Answer d of " + id;
    return q;
}

}  // namespace ardo::bank
