/*
 * Parses a line-based bank source into a Bank. Run splits the text into lines and drops CR before
 * LF. Line strips comments and dispatches each line on its first word to a directive handler. A
 * "question" line opens a block that collects "key: value" lines until "end". Handlers unescape
 * values, check for duplicates in map indexes and charge each addition against entry and byte
 * budgets through Spend before storing it in bank_. A test must come after its category line, and
 * a links line after its test line. Faults are thrown as SourceError carrying the line number.
 */
#include "tools/bank/BankSource.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/Errors.h"
#include "data/Figure.h"
#include "tools/bank/BankError.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/JpegEncoder.h"
#include "tools/bank/SourceError.h"

namespace ardo::bank {

namespace {

// Only space and tab count as blanks; other whitespace stays part of a value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Cuts a trailing comment: a '#' after a blank, unless escaped as "\#".
std::string_view CutComment(std::string_view line) {
    // The byte after a backslash is skipped, so "\#" never ends the line. A '#' at the start, or
    // right after a non-blank as in "a#b", stays in the text.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '#' && i > 0 && IsBlank(line[i - 1]))
            return line.substr(0, i);
    }
    return line;
}

// Returns -1 for anything that is not a hex digit, which Unescape treats as malformed \x.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class Newline { CrLf, Lf };

// Resolves the escapes of a value. `\n` is a line break (CR LF in texts, LF in raw file
// contents); `\r`, `\t`, `\\`, `\"`, `\#`, `\=` and `\xHH` stand for one byte each.
std::string Unescape(std::string_view raw, int line, Newline newline) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the final byte has nothing to pair with, so it is refused rather than
        // kept.
        if (i + 1 >= raw.size())
            throw SourceError(line, "a value ends with a lone backslash");
        const char e = raw[++i];
        switch (e) {
            case 'n':
                out += newline == Newline::CrLf ? "\r\n" : "\n";
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
            case '"':
            case '#':
            case '=':
                out += e;
                break;
            case 'x': {
                // Bounds are checked before reading, so "\x4" at the end throws. "\x41" gives hi 4
                // and lo 1, which is byte 65.
                const int hi = i + 1 < raw.size() ? HexDigit(raw[i + 1]) : -1;
                const int lo = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    throw SourceError(line, "\\x must be followed by two hexadecimal digits");
                out += static_cast<char>(hi * 16 + lo);
                // i now points at the second digit, and the loop's ++i moves past it.
                i += 2;
                break;
            }
            // Any other escape letter is refused, so a stray backslash in a value never passes
            // silently.
            default:
                throw SourceError(
                    line, std::string("unknown escape \\") + e + " (write \\\\ for a backslash)");
        }
    }
    return out;
}

// A question number: 1 to 32767, decimal digits only.
int16_t ParseNumber(std::string_view text, int line, std::string_view what) {
    text = Trim(text);
    // Limiting the text to five digits keeps std::stol far from overflow. "00012" passes as 12,
    // and "99999" gets through here only to fail the range check below.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw SourceError(line, std::string(what) + " [" + std::string(text) +
                                    "] is not a number from 1 to 32767");
    const long value = std::stol(std::string(text));
    if (value < 1 || value > 32767)
        throw SourceError(line, std::string(what) + " [" + std::string(text) +
                                    "] is not a number from 1 to 32767");
    return static_cast<int16_t>(value);
}

// "SET N" or "SET N-M": the set is everything before the last blank.
struct QuestionRange {
    std::string questionSet;
    int16_t first = 0;
    int16_t last = 0;
};

// Splitting at the last blank lets a set name hold blanks: "Road Signs 1-5" gives set "Road Signs"
// and numbers "1-5".
QuestionRange ParseRange(std::string_view text, int line) {
    text = Trim(text);
    const size_t blank = text.find_last_of(" \t");
    if (blank == std::string_view::npos)
        throw SourceError(line,
                          "expected a question set and a number or range (\"Law 3\" or "
                          "\"Law 1-40\"), found [" +
                              std::string(text) + "]");
    QuestionRange range;
    range.questionSet = Unescape(Trim(text.substr(0, blank)), line, Newline::CrLf);
    const std::string_view numbers = text.substr(blank + 1);
    // Only the first dash splits, so "1-2-3" leaves "2-3" for the second number, which fails the
    // digits check.
    const size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) {
        range.first = range.last = ParseNumber(numbers, line, "question number");
    } else {
        range.first = ParseNumber(numbers.substr(0, dash), line, "question number");
        range.last = ParseNumber(numbers.substr(dash + 1), line, "question number");
        // Equal ends make a one-question range; only a reversed range such as "5-3" is refused.
        if (range.last < range.first)
            throw SourceError(line, "the range " + std::string(numbers) + " runs backwards");
    }
    return range;
}

std::vector<QuestionRange> ParseRangeList(std::string_view text, int line) {
    std::vector<QuestionRange> ranges;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // When no comma is left, substr with npos takes the rest of the text.
        const std::string_view item =
            Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        // A doubled or trailing comma gives an empty item and is refused.
        if (item.empty())
            throw SourceError(line, "an empty entry in a list of questions");
        ranges.push_back(ParseRange(item, line));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return ranges;
}

// The program shows eleven figures of a list; a list may hold more names, within reason.
constexpr size_t kMaxFigureNames = 1000;

// "a, b, c": names separated by commas; an empty text gives no names.
std::vector<std::string> ParseNameList(std::string_view text, int line) {
    std::vector<std::string> names;
    // Only an entirely blank text gives no names; "a,,b" or a trailing comma is still refused.
    if (Trim(text).empty())
        return names;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view item =
            Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (item.empty())
            throw SourceError(line, "an empty name in a list of figures");
        // The check comes before push_back, so a list holds at most kMaxFigureNames names.
        if (names.size() == kMaxFigureNames)
            throw SourceError(line, "a list of figures holds more than " +
                                        std::to_string(kMaxFigureNames) + " names");
        names.push_back(Unescape(item, line, Newline::CrLf));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return names;
}

// Key characters are lowercase letters, digits and '-', enough for keys like "answer-figures".
bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// "key=value key=value ...": a value runs up to the next blank-led "key=" token, so it may
// hold blanks. A token that looks like "word=" with an unknown key is refused, so that a
// misspelt key is not taken into the value before it. Values are raw (not unescaped).
std::vector<std::pair<std::string, std::string>> ParsePairs(std::string_view text,
                                                            const std::set<std::string>& keys,
                                                            int line) {
    struct Start {
        size_t token;  // where the key begins
        size_t value;  // where its value begins
        std::string key;
    };
    std::vector<Start> starts;
    size_t i = 0;
    // First pass: records where each key token starts. The values are cut out afterwards, once the
    // next key's position is known.
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        const size_t token = i;
        size_t j = i;
        while (j < text.size() && IsKeyChar(text[j]))
            ++j;
        // A key token must begin with a lowercase letter and be followed right away by '='.
        // "Pass=50" is therefore not a key, while "a=b" inside a value is taken as key a whenever
        // a is an accepted key.
        if (j > token && j < text.size() && text[j] == '=' && text[token] >= 'a' &&
            text[token] <= 'z') {
            std::string key(text.substr(token, j - token));
            if (keys.count(key) == 0)
                throw SourceError(line, "unknown key " + key);
            for (const Start& s : starts)
                if (s.key == key)
                    throw SourceError(line, "the key " + key + " is given twice");
            starts.push_back({token, j + 1, key});
        } else if (starts.empty()) {
            throw SourceError(
                line, "expected key=value, found [" + std::string(Trim(text.substr(token))) + "]");
        }
        // The rest of the token is skipped, so only a token's start can open a key.
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t s = 0; s < starts.size(); ++s) {
        // A value runs up to the next key's token and is trimmed. "passmark=80 length=L 40" gives
        // passmark "80" and length "L 40", and "field1=" gives an empty value.
        const size_t end = s + 1 < starts.size() ? starts[s + 1].token : text.size();
        pairs.emplace_back(starts[s].key,
                           std::string(Trim(text.substr(starts[s].value, end - starts[s].value))));
    }
    return pairs;
}

// Searching on from after the inserted text keeps a replacement that contains `from` from being
// expanded again. Because {set} is filled after {n}, a "{n}" inside a set name stays literal.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

// Builds "SET N", for example "Law 3", for error messages.
std::string QuestionId(const std::string& set, int number) {
    return set + " " + std::to_string(number);
}

// The question keys, once for the question block ("key: value") and the questions line
// ("key=value"). Each names the one field it fills.
struct QuestionKey {
    const char* name;
    bool required;       // a question block needs it
    bool rangeRequired;  // a questions line needs it; the others take {n} and {set} there
    // Each table entry sets exactly one of text, optionalText and names, chosen by the kind of
    // field it fills.
    std::string BankQuestion::*text = nullptr;
    std::optional<std::string> BankQuestion::*optionalText = nullptr;
    std::vector<std::string> BankQuestion::*names = nullptr;
};

// Table order sets which missing required key is reported first, and the order in which given keys
// are applied.
const QuestionKey kQuestionKeys[] = {
    {"level", true, true, &BankQuestion::level},
    {"points", true, true, &BankQuestion::points},
    {"correct", true, true, &BankQuestion::correct},
    {"text", true, false, &BankQuestion::text},
    {"a", true, false, &BankQuestion::answerA},
    {"b", true, false, &BankQuestion::answerB},
    {"c", true, false, &BankQuestion::answerC},
    {"d", false, false, &BankQuestion::answerD},
    {"area", false, false, nullptr, &BankQuestion::area},
    {"comments", false, false, nullptr, &BankQuestion::comments},
    {"figures", false, false, nullptr, nullptr, &BankQuestion::figures},
    {"answer-figures", false, false, nullptr, nullptr, &BankQuestion::answerFigures},
};

// A questions line's own key, not a field: three or four answers.
constexpr const char* kAnswersKey = "answers";

// Linear search over the table; an unknown name gives nullptr.
const QuestionKey* FindQuestionKey(std::string_view name) {
    for (const QuestionKey& key : kQuestionKeys)
        if (name == key.name)
            return &key;
    return nullptr;
}

// Stores a text value in the key's field.
void StoreText(const QuestionKey& key, BankQuestion& q, std::string value) {
    // Callers pass only keys without a names member, so one of text and optionalText is set.
    if (key.text != nullptr)
        q.*key.text = std::move(value);
    else
        q.*key.optionalText = std::move(value);
}

// Counts non-overlapping occurrences: Count("{n}-{n}", "{n}") is 2.
size_t Count(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string_view::npos;
         pos = text.find(what, pos + what.size()))
        ++n;
    return n;
}

size_t NamesBytes(const std::vector<std::string>& names) {
    size_t bytes = 0;
    for (const std::string& name : names)
        bytes += name.size();
    return bytes;
}

// The bytes of a question's texts and names.
size_t QuestionBytes(const BankQuestion& q) {
    size_t bytes = q.questionSet.size() + NamesBytes(q.figures) + NamesBytes(q.answerFigures);
    // Driven by the table, so area and comments count only when set, and an empty answerD adds 0.
    for (const QuestionKey& key : kQuestionKeys) {
        if (key.text != nullptr)
            bytes += (q.*key.text).size();
        else if (key.optionalText != nullptr && (q.*key.optionalText).has_value())
            bytes += (q.*key.optionalText)->size();
    }
    return bytes;
}

// Holds the state of one source parse. Run is called once, and the finished bank is then moved out
// of it.
class Parser {
  public:
    explicit Parser(const std::filesystem::path& folder) : folder_(folder) {}

    Bank Run(std::string_view text) {
        // The whole source is size-checked before any line is read. The shift by 20 reports the
        // limit in MiB.
        if (text.size() > kMaxSourceBytes)
            throw SourceError(
                1, "the source is larger than " + std::to_string(kMaxSourceBytes >> 20) + " MiB");
        size_t pos = 0;
        int number = 0;
        // Using <= keeps a final line without a newline. A text ending in '\n' yields one extra
        // empty line, which Line skips.
        while (pos <= text.size()) {
            const size_t nl = text.find('\n', pos);
            std::string_view raw =
                text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            ++number;
            // Dropping the CR lets CR LF sources parse exactly like LF ones.
            if (!raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            Line(raw, number);
            if (nl == std::string_view::npos)
                break;
            pos = nl + 1;
        }
        // A block still open at the end means an "end" line is missing, and the error points at
        // the question's own line.
        if (block_)
            throw SourceError(
                blockLine_,
                "question " + QuestionId(block_->questionSet, block_->number) + " has no end line");
        return std::move(bank_);
    }

  private:
    void Line(std::string_view raw, int line) {
        std::string_view text = Trim(raw);
        // A '#' at the start of a line is a comment even without a blank before it. CutComment
        // then handles trailing comments.
        if (text.empty() || text.front() == '#')
            return;
        text = Trim(CutComment(text));
        if (text.empty())
            return;
        // Inside a question block no directive is recognised; every line up to "end" is a block
        // line.
        if (block_) {
            BlockLine(text, line);
            return;
        }
        // The word ends at a blank or a colon. "category:" needs the colon right after the word,
        // so "category : X" ends in the "expected category: ..." error.
        const size_t blank = text.find_first_of(" \t:");
        const std::string_view word = text.substr(0, blank);
        if (word == "category" && blank != std::string_view::npos && text[blank] == ':')
            Category(text.substr(blank + 1), line);
        else if (word == "disabled" && blank != std::string_view::npos && text[blank] == ':')
            Disabled(text.substr(blank + 1), line);
        else if (word == "test")
            Test(Rest(text, blank), line);
        else if (word == "links")
            Links(Rest(text, blank), line);
        else if (word == "question")
            QuestionStart(Rest(text, blank), line);
        else if (word == "questions")
            Questions(Rest(text, blank), line);
        else if (word == "figure")
            Figure(Rest(text, blank), line);
        else if (word == "file")
            File(Rest(text, blank), line);
        else if (word == "remove")
            Remove(Rest(text, blank), line);
        else if (word == "category" || word == "disabled")
            throw SourceError(line, "expected \"" + std::string(word) + ": ...\"");
        else if (word == "end")
            throw SourceError(line, "end without a question line before it");
        else
            throw SourceError(line, "unknown directive [" + std::string(word) + "]");
    }

    static std::string_view Rest(std::string_view text, size_t blank) {
        // This is the text after the directive word, trimmed; a line holding only the word gives
        // an empty view.
        return blank == std::string_view::npos ? std::string_view() : Trim(text.substr(blank));
    }

    // "CAT / TEST: rest" -> category, test, rest.
    struct TestHead {
        std::string category;
        std::string test;
        std::string_view rest;
    };
    // The first colon ends the head, so category and test names cannot hold ':'. The " / "
    // separator needs blanks, so a bare '/' may appear in a category name. "test Cars / Exam 1:
    // passmark=..." gives category "Cars" and test "Exam 1".
    static TestHead SplitTestHead(std::string_view text, int line, const char* directive) {
        const size_t colon = text.find(':');
        const size_t slash = text.find(" / ");
        if (colon == std::string_view::npos || slash == std::string_view::npos || slash > colon)
            throw SourceError(line,
                              std::string("expected \"") + directive + " CATEGORY / TEST: ...\"");
        TestHead head;
        head.category = Unescape(Trim(text.substr(0, slash)), line, Newline::CrLf);
        // slash + 3 skips the three bytes of " / ".
        head.test = Unescape(Trim(text.substr(slash + 3, colon - slash - 3)), line, Newline::CrLf);
        head.rest = Trim(text.substr(colon + 1));
        if (head.category.empty() || head.test.empty())
            throw SourceError(line,
                              std::string("expected \"") + directive + " CATEGORY / TEST: ...\"");
        return head;
    }

    void Category(std::string_view text, int line) {
        std::string name = Unescape(Trim(text), line, Newline::CrLf);
        Spend(line, 1, name.size());
        // Empty names are pushed but not indexed, so they may repeat. No test can name them, since
        // SplitTestHead refuses empty names.
        if (!name.empty() && !categories_.emplace(name, bank_.categories.size()).second)
            throw SourceError(line, "category " + name + " is declared twice");
        bank_.categories.push_back(BankCategory{std::move(name), {}});
    }

    // The category of that name (looked up in an index: a source may hold many), or nullptr.
    BankCategory* FindCategory(const std::string& name) {
        auto it = categories_.find(name);
        // The map stores indexes rather than pointers because push_back on bank_.categories may
        // move the elements.
        return it == categories_.end() ? nullptr : &bank_.categories[it->second];
    }

    BankTest* FindTest(const std::string& category, const std::string& test) {
        auto it = tests_.find({category, test});
        if (it == tests_.end())
            return nullptr;
        // A test is indexed only after its category was found, so FindCategory cannot return
        // nullptr here.
        return &FindCategory(category)->tests[it->second];
    }

    // Counts what a line adds against the totals a source may ask for.
    void Spend(int line, size_t entries, size_t bytes) {
        // Comparing against the remaining room avoids overflow of entries_ + entries. This keeps
        // entries_ at or below kMaxEntries.
        if (entries > kMaxEntries - entries_)
            throw SourceError(line, "the source asks for more than " + std::to_string(kMaxEntries) +
                                        " links, disabled records and other entries");
        // Both limits are checked before either counter changes, so a refused line charges
        // nothing.
        CheckBytes(line, bytes);
        entries_ += entries;
        dataBytes_ += bytes;
    }

    void CheckBytes(int line, size_t bytes) const {
        // Only checks room without charging, which lets Questions test a text's size before
        // building it.
        if (bytes > kMaxDataBytes - dataBytes_)
            throw SourceError(line, "the source asks for more than " +
                                        std::to_string(kMaxDataBytes >> 20) +
                                        " MiB of texts and figures");
    }

    void Test(std::string_view text, int line) {
        TestHead head = SplitTestHead(text, line, "test");
        BankCategory* category = FindCategory(head.category);
        if (category == nullptr)
            throw SourceError(line, "test " + head.test + " names the category " + head.category +
                                        ", which no earlier category line declares");
        if (FindTest(head.category, head.test) != nullptr)
            throw SourceError(line,
                              "test " + head.category + " / " + head.test + " is declared twice");
        BankTest test;
        test.name = head.test;
        // Records the keys that were given, because ParsePairs returns only the keys present.
        std::set<std::string> given;
        for (auto& [key, raw] : ParsePairs(
                 head.rest, {"passmark", "length", "high", "medium", "low", "field1"}, line)) {
            std::string value = Unescape(raw, line, Newline::CrLf);
            given.insert(key);
            if (key == "passmark")
                test.passMark = value;
            else if (key == "length")
                test.lengthCode = value;
            else if (key == "high")
                test.highPercent = value;
            else if (key == "medium")
                test.mediumPercent = value;
            else if (key == "low")
                test.lowPercent = value;
            else
                test.field1 = value;
        }
        // field1 is optional and stays unset when omitted; the other five keys are required,
        // though each may be empty.
        for (const char* key : {"passmark", "length", "high", "medium", "low"})
            if (given.count(key) == 0)
                throw SourceError(line, std::string("test needs ") + key + "=");
        // The whole line's length is charged as this test's bytes.
        Spend(line, 1, text.size());
        // The current size is the index the pushed test will have.
        tests_.emplace(std::make_pair(head.category, head.test), category->tests.size());
        category->tests.push_back(std::move(test));
    }

    void Links(std::string_view text, int line) {
        TestHead head = SplitTestHead(text, line, "links");
        BankTest* test = FindTest(head.category, head.test);
        if (test == nullptr)
            throw SourceError(line, "links name the test " + head.category + " / " + head.test +
                                        ", which no earlier test line declares");
        // An empty links line adds nothing, but the test must still exist. Repeated links lines
        // append to the same list, and duplicates are not checked.
        if (head.rest.empty())
            return;
        for (const QuestionRange& range : ParseRangeList(head.rest, line)) {
            // "Law 1-40" expands to 40 links, charged 40 entries and 40 × 3 bytes for the set
            // name.
            const size_t count = static_cast<size_t>(range.last - range.first + 1);
            Spend(line, count, count * range.questionSet.size());
            for (int n = range.first; n <= range.last; ++n)
                test->links.push_back(LinkEntry{0, range.questionSet, static_cast<int16_t>(n), 0});
        }
    }

    // Records need no declared question; each number of each range becomes its own record, in
    // source order.
    void Disabled(std::string_view text, int line) {
        for (const QuestionRange& range : ParseRangeList(text, line)) {
            const size_t count = static_cast<size_t>(range.last - range.first + 1);
            Spend(line, count, count * range.questionSet.size());
            for (int n = range.first; n <= range.last; ++n)
                bank_.disabled.push_back(DisabledEntry{static_cast<int16_t>(n), range.questionSet});
        }
    }

    void AddQuestion(BankQuestion question, int line) {
        const auto key = std::make_pair(question.questionSet, question.number);
        // The map keeps the defining line, so a duplicate's message names both lines.
        auto [it, added] = questionLines_.emplace(key, line);
        if (!added)
            throw SourceError(line, "question " + QuestionId(key.first, key.second) +
                                        " is already defined on line " +
                                        std::to_string(it->second));
        // The count limit is checked before the bytes are charged; the bytes charged are the
        // question's actual texts and names.
        if (bank_.questions.size() >= kMaxQuestions)
            throw SourceError(line, "the source asks for more than " +
                                        std::to_string(kMaxQuestions) + " questions");
        Spend(line, 0, QuestionBytes(question));
        bank_.questions.push_back(std::move(question));
    }

    void QuestionStart(std::string_view text, int line) {
        QuestionRange range = ParseRange(text, line);
        // A single question block takes one number; "question Law 3-5" is refused.
        if (range.first != range.last)
            throw SourceError(line, "question takes one number; use questions for a range");
        // Setting block_ sends the following lines to BlockLine until "end".
        block_ = BankQuestion{};
        block_->questionSet = range.questionSet;
        block_->number = range.first;
        blockLine_ = line;
        blockKeys_.clear();
    }

    void BlockLine(std::string_view text, int line) {
        // At "end", the required keys are level, points, correct, text, a, b and c. d, area,
        // comments and the figure lists may be left out.
        if (text == "end") {
            for (const QuestionKey& key : kQuestionKeys)
                if (key.required && blockKeys_.count(key.name) == 0)
                    throw SourceError(line, "question " +
                                                QuestionId(block_->questionSet, block_->number) +
                                                " has no " + key.name + ": line");
            BankQuestion question = std::move(*block_);
            block_.reset();
            // blockLine_ is passed so that a duplicate question is reported at its question line,
            // not at "end".
            AddQuestion(std::move(question), blockLine_);
            return;
        }
        // Splitting at the first colon lets a value hold colons; the key part is trimmed, so "text
        // :" works.
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos)
            throw SourceError(line, "expected \"key: value\" or end inside question " +
                                        QuestionId(block_->questionSet, block_->number));
        const std::string name(Trim(text.substr(0, colon)));
        const std::string_view raw = Trim(text.substr(colon + 1));
        const QuestionKey* key = FindQuestionKey(name);
        if (key == nullptr)
            throw SourceError(line, "unknown key [" + name + "] inside question " +
                                        QuestionId(block_->questionSet, block_->number));
        if (!blockKeys_.insert(name).second)
            throw SourceError(line, "the key " + name + " is given twice");
        // Figure keys are parsed as comma lists; the others are unescaped with \n as CR LF.
        if (key->names != nullptr)
            (*block_).*key->names = ParseNameList(raw, line);
        else
            StoreText(*key, *block_, Unescape(raw, line, Newline::CrLf));
    }

    void Questions(std::string_view text, int line) {
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos)
            throw SourceError(line, "expected \"questions SET N-M: key=value ...\"");
        // The range is the text before the first colon, so a set name here cannot hold ':'.
        const QuestionRange range = ParseRange(text.substr(0, colon), line);
        std::set<std::string> names = {kAnswersKey};
        for (const QuestionKey& key : kQuestionKeys)
            names.insert(key.name);
        std::map<std::string, std::string> values;
        for (auto& [key, raw] : ParsePairs(text.substr(colon + 1), names, line))
            values[key] = raw;
        // Only level, points and correct are required. The other texts fall back to the filler
        // texts of GeneratedQuestion.
        for (const QuestionKey& key : kQuestionKeys)
            if (key.rangeRequired && values.count(key.name) == 0)
                throw SourceError(line, std::string("questions need ") + key.name + "=");
        int answers = 4;
        // The raw value must be exactly "3" or "4", with no escapes.
        if (values.count(kAnswersKey)) {
            if (values[kAnswersKey] == "3")
                answers = 3;
            else if (values[kAnswersKey] != "4")
                throw SourceError(line, "answers= must be 3 or 4");
        }
        if (answers == 3 && values.count("d"))
            throw SourceError(line, "d= is given for three-answer questions");

        // Each given key once, unescaped; the texts keep their {n} and {set} until filled.
        struct Given {
            const QuestionKey* key;
            std::string text;
            std::vector<std::string> names;
        };
        std::vector<Given> given;
        for (const QuestionKey& key : kQuestionKeys) {
            auto it = values.find(key.name);
            if (it == values.end())
                continue;
            if (key.names != nullptr)
                given.push_back({&key, {}, ParseNameList(it->second, line)});
            else
                given.push_back({&key, Unescape(it->second, line, Newline::CrLf), {}});
        }

        const size_t count = static_cast<size_t>(range.last - range.first + 1);
        // The whole range is checked against the question limit before any question is added.
        if (bank_.questions.size() + count > kMaxQuestions)
            throw SourceError(line, "the source asks for more than " +
                                        std::to_string(kMaxQuestions) + " questions");
        for (int n = range.first; n <= range.last; ++n) {
            const std::string number = std::to_string(n);
            // Filler texts and empty level, points and correct come first; the given keys then
            // overwrite them.
            BankQuestion q =
                GeneratedQuestion(range.questionSet, static_cast<int16_t>(n), "", "", "", answers);
            for (const Given& g : given) {
                if (g.key->names != nullptr) {
                    q.*g.key->names = g.names;
                } else if (g.key->rangeRequired) {
                    StoreText(*g.key, q, g.text);
                } else {
                    // The size of the filled text is known before it is built.
                    CheckBytes(line, g.text.size() + Count(g.text, "{n}") * number.size() +
                                         Count(g.text, "{set}") * range.questionSet.size());
                    StoreText(*g.key, q,
                              Replace(Replace(g.text, "{n}", number), "{set}", range.questionSet));
                }
            }
            AddQuestion(std::move(q), line);
        }
    }

    void Figure(std::string_view text, int line) {
        const size_t colon = text.find(':');
        // A colon selects the file form; without one, the line asks for a generated figure of a
        // given size.
        if (colon != std::string_view::npos) {
            FigureFile(text.substr(0, colon), Trim(text.substr(colon + 1)), line);
            return;
        }
        // The size is the last word, so a figure name may hold blanks.
        const size_t blank = text.find_last_of(" \t");
        if (blank == std::string_view::npos)
            throw SourceError(line, "expected \"figure NAME WIDTHxHEIGHT\"");
        const std::string name = Unescape(Trim(text.substr(0, blank)), line, Newline::CrLf);
        const std::string_view size = text.substr(blank + 1);
        const size_t x = size.find('x');
        // Each side takes one to four decimal digits, so values run from 0 to 9999 before
        // MakeFigureJpeg sees them.
        auto side = [&](std::string_view digits) {
            if (digits.empty() || digits.size() > 4 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                throw SourceError(
                    line, "figure size [" + std::string(size) + "] is not WIDTHxHEIGHT in pixels");
            return std::stoi(std::string(digits));
        };
        if (x == std::string_view::npos)
            throw SourceError(
                line, "figure size [" + std::string(size) + "] is not WIDTHxHEIGHT in pixels");
        const int width = side(size.substr(0, x));
        const int height = side(size.substr(x + 1));
        auto [it, added] = figureLines_.emplace(name, line);
        if (!added)
            throw SourceError(line, "figure " + name + " is already defined on line " +
                                        std::to_string(it->second));
        // Width times height is charged as bytes: "figure Sign 640x480" costs 307200 plus 4 for
        // the name.
        Spend(line, 1, name.size() + static_cast<size_t>(width) * static_cast<size_t>(height));
        try {
            bank_.figures.push_back(BankFigure{name, MakeFigureJpeg(name, width, height)});
        } catch (const BankError& e) {
            throw SourceError(line, e.what());
        }
    }

    // `figure NAME: FILE`: a JPEG file of our own, masked like every figure. The path is
    // taken as written (no escapes), relative to the source's folder.
    void FigureFile(std::string_view rawName, std::string_view file, int line) {
        const std::string name = Unescape(Trim(rawName), line, Newline::CrLf);
        if (name.empty())
            throw SourceError(line, "expected \"figure NAME: FILE\"");
        if (file.empty())
            throw SourceError(line, "figure " + name + " names no file");
        // Names share one index with generated figures, and the duplicate check comes before the
        // file is touched.
        auto [it, added] = figureLines_.emplace(name, line);
        if (!added)
            throw SourceError(line, "figure " + name + " is already defined on line " +
                                        std::to_string(it->second));
        const std::filesystem::path path = folder_ / std::filesystem::path(std::string(file));
        const std::string where = "figure " + name + ": " + std::string(file);
        std::error_code ec;
        // The error_code overload does not throw, and a failed status makes exists false, which
        // gives the "does not exist" message.
        const auto status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status))
            throw SourceError(line, where + " does not exist");
        if (!std::filesystem::is_regular_file(status))
            throw SourceError(line, where + " is not a regular file");
        const auto size = std::filesystem::file_size(path, ec);
        if (ec)
            throw SourceError(line, where + " cannot be read: " + ec.message());
        // The file size is checked against the budget before the file is read into memory.
        CheckBytes(line, name.size() + size);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in || in.bad())
            throw SourceError(line, where + " cannot be read");
        std::string jpeg = bytes.str();
        size_t pixels = 0;
        // FigureFileFault adds the decoded pixel count, which is charged together with the bytes
        // below.
        const std::string fault = FigureFileFault(jpeg, &pixels);
        if (!fault.empty())
            throw SourceError(line, where + " " + fault);
        Spend(line, 1, name.size() + jpeg.size() + pixels);
        bank_.figures.push_back(BankFigure{name, std::move(jpeg)});
    }

    static std::string CheckedPath(std::string_view text, int line) {
        const std::string path(Trim(text));
        if (path.empty())
            throw SourceError(line, "a file path is missing");
        try {
            // BankWriter::FileFor is called on a "." root only for its checks. A path it refuses
            // with BankError is reported here at the source line.
            BankWriter(".").FileFor(path);
        } catch (const BankError& e) {
            throw SourceError(line, e.what());
        }
        return path;
    }

    void File(std::string_view text, int line) {
        // A program path may carry a drive ("C:\Ardo\..."): its colon is not the separator.
        size_t from = 0;
        // For "C:\Ardo\x.txt: hi" the search starts at index 2, so the drive colon is passed over
        // and the content is "hi".
        if (text.size() > 2 && text[1] == ':' && (text[2] == '\\' || text[2] == '/'))
            from = 2;
        const size_t colon = text.find(':', from);
        if (colon == std::string_view::npos)
            throw SourceError(line, "expected \"file PATH: CONTENT\"");
        RawEdit edit;
        edit.path = CheckedPath(text.substr(0, colon), line);
        // Raw contents take \n as a bare LF and may be empty. Edits keep source order, and that
        // order is the order in which they are applied.
        edit.content = Unescape(Trim(text.substr(colon + 1)), line, Newline::Lf);
        Spend(line, 1, edit.path.size() + edit.content->size());
        bank_.rawEdits.push_back(std::move(edit));
    }

    void Remove(std::string_view text, int line) {
        std::string path = CheckedPath(text, line);
        Spend(line, 1, path.size());
        // An unset content marks a deletion.
        bank_.rawEdits.push_back(RawEdit{std::move(path), std::nullopt});
    }

    std::filesystem::path folder_;
    Bank bank_;
    // Set only between a question line and its end line.
    std::optional<BankQuestion> block_;
    int blockLine_ = 0;
    std::set<std::string> blockKeys_;
    // Shared by question blocks and questions lines, so a number cannot be defined by both.
    std::map<std::pair<std::string, int>, int> questionLines_;
    // Shared by both figure forms.
    std::map<std::string, int> figureLines_;
    std::map<std::string, size_t> categories_;                     // index in the bank
    std::map<std::pair<std::string, std::string>, size_t> tests_;  // index in the category
    // Running totals that only grow; Spend and CheckBytes compare them with kMaxEntries and
    // kMaxDataBytes.
    size_t entries_ = 0;
    size_t dataBytes_ = 0;
};

}  // namespace

// folder is the base for relative figure file paths.
Bank ParseBankSource(std::string_view text, const std::filesystem::path& folder) {
    return Parser(folder).Run(text);
}

std::string FigureFileFault(const std::string& jpeg, size_t* pixels) {
    // The leading bytes must match data::kJpegHead before any decoding is tried. An empty return
    // means the bytes are accepted.
    if (jpeg.size() < sizeof data::kJpegHead ||
        std::memcmp(jpeg.data(), data::kJpegHead, sizeof data::kJpegHead) != 0)
        return "is not a JPEG file that starts FF D8 FF E0 (a JFIF JPEG)";
    try {
        const data::Picture picture = data::DecodeJpeg(jpeg, "");
        // pixels is added to, not overwritten, and may be null when the count is not wanted.
        if (pixels != nullptr)
            *pixels += static_cast<size_t>(picture.widthPx) * static_cast<size_t>(picture.heightPx);
    } catch (const ardo::Error&) {
        return "does not decode as a JPEG picture the program can show";
    }
    return {};
}

}  // namespace ardo::bank
