#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// `ardo-bank import-gift`: multiple-choice questions of a GIFT text (the plain-text quiz
// format of learning platforms' question banks) as a bank source.
namespace ardo::bank {

struct GiftOptions {
    std::string questionSet = "GIFT";  // the set, the category and the test's name
    std::string level = "Low";         // High, Medium or Low, for every question
    std::string points = "1";          // 1 to 5, for every question
};

// A GIFT text that cannot be read; the message reads "line N: expected ...".
class GiftError : public std::runtime_error {
  public:
    GiftError(int line, const std::string& expected)
        : std::runtime_error("line " + std::to_string(line) + ": expected " + expected),
          line_(line) {}

    int Line() const { return line_; }

  private:
    int line_;
};

// Something said about one question of the GIFT text, by the line it starts on.
struct GiftNote {
    int line = 0;
    std::string text;
};

struct GiftImport {
    std::string source;             // a complete bank source: category, test, links, questions
    int imported = 0;               // questions in the source
    std::vector<GiftNote> skipped;  // questions of another kind ("a true/false question")
    std::vector<GiftNote> changed;  // texts changed on the way (characters, double quotes)
};

// Reads a GIFT text (UTF-8, or single-byte when it is not valid UTF-8; a byte-order mark is
// skipped). Multiple-choice questions with three or four answers and one right answer become
// question blocks numbered from 1 in the set of `options`, behind one category and one test
// that links them all. Throws GiftError at the first syntax fault: an unclosed title or
// answer block, a second answer block, an answer without = or ~, an empty text.
GiftImport ImportGift(std::string_view text, const GiftOptions& options);

// `ardo-bank import-gift FILE [--set NAME] [--level L] [--points P]`: prints the source on
// `out`, skipped questions and changed texts on `err`. Returns 0 done, 1 the file cannot be
// read or has a syntax fault (nothing is printed on `out` then), 2 bad use.
int ImportGiftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ardo::bank
