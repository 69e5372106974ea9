/*
 * Turns a GIFT quiz file into bank source text that holds only the multiple-choice questions the
 * program can show. Run splits the text into lines and gathers non-blank lines into a Block until
 * a blank or $CATEGORY line. It also collects the // comments seen meanwhile, then hands each
 * block through Flush to ReadQuestion. ReadQuestion finds the title and the single answer block,
 * lets Classify, ReadAnswers and Choosable reject other question kinds as notes, converts every
 * text with Text, and stores the question with Add. Finish writes the header, category, test and
 * links lines and then one question block per stored question. Malformed structure throws
 * GiftError with a file line; ImportGiftCommand checks the options, reads the file and prints
 * source, notes and a summary.
 */
#include "tools/bank/GiftImport.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "tools/bank/BankSource.h"

namespace ardo::bank {

namespace {

namespace fs = std::filesystem;

// The most questions one set can number.
constexpr int kMaxQuestionNo = 32767;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Strips only space, tab, CR and LF from both ends and returns a view into the same buffer, so the
// argument's storage must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// substr clamps to the string's length, so a string shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The first `what` at or after `from` that no backslash escapes, or npos.
size_t FindUnescaped(std::string_view text, std::string_view what, size_t from = 0) {
    // A backslash makes the loop skip the following character, so an escaped match is never found;
    // for example, searching "a\{b{" for "{" returns 4, not 2. Near the end, compare looks at a
    // shorter piece and reports no match.
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text.compare(i, what.size(), what) == 0)
            return i;
    }
    return std::string_view::npos;
}

// Resolves GIFT escapes: \~ \= \# \{ \} \: and \\ stand for the character, \n for a line
// break (CR LF, as the program's texts hold it). Any other backslash stays as it is.
std::string Unescape(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash that is the last byte has no partner and falls through to be copied as it
        // is; for example, "a\=b\nc" becomes "a=b", CR LF, "c".
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char e = raw[i + 1];
            if (e == 'n') {
                out += "\r\n";
                ++i;
                continue;
            }
            if (std::string_view("~=#{}:\\").find(e) != std::string_view::npos) {
                out += e;
                ++i;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

// A line break of the file inside a text is only wrapping: it and the blanks around it
// become one blank.
std::string Unwrap(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Block lines reach this point with their CR already removed, so only LF marks a file line
        // break; for example, "one  LF   two" becomes "one two".
        if (raw[i] != '\n') {
            out += raw[i];
            continue;
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
            out.pop_back();
        while (i + 1 < raw.size() && (raw[i + 1] == ' ' || raw[i + 1] == '\t'))
            ++i;
        out += ' ';
    }
    return out;
}

// The Windows-1252 byte of a code point, or nullopt.
std::optional<char> Windows1252(uint32_t cp) {
    // Code points below 0x80 and from 0xA0 to 0xFF are the same single byte; only the rest need
    // the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    static const uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Table index k stands for byte 0x80 + k; entries of zero hold no character and are passed
    // over.
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] != 0 && kHigh[k] == cp)
            return static_cast<char>(0x80 + k);
    return std::nullopt;
}

// The few entities a question bank writes, and numeric ones.
std::optional<std::string> Entity(std::string_view name, bool utf8) {
    // Names are matched exactly and are case-sensitive; anything else falls to the numeric form or
    // to nullopt, and the caller then keeps the '&' as a literal.
    static const std::pair<std::string_view, const char*> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& [n, text] : kNamed)
        if (name == n)
            return std::string(text);
    // Handles "#233" (decimal) and "#xE9" (hex); "#" alone or "#x" with no digits yields nullopt.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Capping at six digits keeps the accumulated value far below the range of long before the
        // 0x10FFFF check.
        if (digits.empty() || digits.size() > 6)
            return std::nullopt;
        long value = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                return std::nullopt;
            value = value * (hex ? 16 : 10) + d;
        }
        // Zero, values beyond Unicode and surrogate halves are refused, so the whole entity stays
        // in the text as written.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        const auto cp = static_cast<uint32_t>(value);
        // In a single-byte file the character is written as its Windows-1252 byte; in a
        // UTF-8 file as UTF-8, which meets the same conversion as the rest of the text.
        if (!utf8)
            return std::string(1, Windows1252(cp).value_or('?'));
        std::string out;
        // Standard UTF-8 encoding by range; for example, 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 =
        // 0xA9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }
    return std::nullopt;
}

// An [html] text as plain text: tags removed (a line break for <br> and between
// paragraphs), entities resolved, runs of blanks made one.
std::string PlainFromHtml(std::string_view html, bool utf8) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            // A '<' with no later '>' is not a tag and is kept as a character.
            const size_t end = html.find('>', i);
            if (end == std::string_view::npos) {
                out += c;
                continue;
            }
            std::string tag;
            // Only the first three characters of the tag, lowercased, are kept, which is enough to
            // tell br, /p, /li and /di; "<BR/>" gives "br/" and adds a line break, while "<p>" or
            // "<b>" vanish without one.
            for (size_t j = i + 1; j < end && tag.size() < 3; ++j)
                tag += static_cast<char>(std::tolower(static_cast<unsigned char>(html[j])));
            if (StartsWith(tag, "br") || StartsWith(tag, "/p") || StartsWith(tag, "/li") ||
                StartsWith(tag, "/di"))
                out += "\r\n";
            i = end;
        } else if (c == '&') {
            // An entity counts only if its ';' lies within 10 characters of the '&'; for example,
            // "&amp;" has end - i = 4.
            const size_t end = html.find(';', i);
            const auto text = end != std::string_view::npos && end - i <= 10
                                  ? Entity(html.substr(i + 1, end - i - 1), utf8)
                                  : std::nullopt;
            if (text) {
                out += *text;
                i = end;
            } else {
                out += c;
            }
        } else if (c == ' ' || c == '\t') {
            // A blank is added only when the output does not already end in a blank or a line
            // break, so runs collapse and no blank follows a <br>.
            if (out.empty() || (out.back() != ' ' && out.back() != '\n'))
                out += ' ';
        } else {
            out += c;
        }
    }
    // No blank or line break at either end, none before a line break.
    std::string tidy;
    // A blank standing just before a CR is dropped, so "a <br>" ends up as "a" followed by CR LF.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ' ' && i + 1 < out.size() && out[i + 1] == '\r')
            continue;
        tidy += out[i];
    }
    // The final trim removes blanks and line breaks left at either end.
    return std::string(Trim(tidy));
}

// The code point of the UTF-8 sequence at `i` and its length, or nullopt for a byte that
// does not start a well-formed sequence (overlong forms and surrogates included).
std::optional<std::pair<uint32_t, size_t>> DecodeUtf8(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return std::make_pair(uint32_t{c}, size_t{1});
    size_t length = 0;
    uint32_t cp = 0;
    uint32_t least = 0;
    // The lead byte fixes the sequence length and its payload bits, and `least` is the smallest
    // code point that length may carry, so overlong forms fail; for example, C0 80 decodes to 0,
    // which is below 0x80.
    if ((c & 0xE0) == 0xC0) {
        length = 2, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, cp = c & 0x07, least = 0x10000;
    } else {
        // Continuation bytes and bytes from F8 up cannot start a sequence.
        return std::nullopt;
    }
    // A sequence cut off by the end of the string fails instead of reading past it.
    if (i + length > s.size())
        return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Checked after all continuation bytes are merged, so a 3-byte surrogate such as ED A0 80 is
    // refused.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(cp, length);
}

bool IsUtf8(std::string_view s) {
    // Every byte must belong to a well-formed sequence; pure ASCII and the empty string count as
    // UTF-8.
    for (size_t i = 0; i < s.size();) {
        const auto decoded = DecodeUtf8(s, i);
        if (!decoded)
            return false;
        i += decoded->second;
    }
    return true;
}

// A value as a question block line holds it: line breaks as \n, the bytes that a line would
// read otherwise (backslash, #, control bytes, bytes outside ASCII) escaped.
std::string EscapeValue(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Only a CR LF pair becomes \n; a lone CR or LF goes out as \x0D or \x0A through the
        // control-byte branch.
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\\' || c == '#') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7F || (c == ' ' && (i == 0 || i + 1 == value.size()))) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct Answer {
    // right comes from the '=' marker, weighted from a %…% prefix, and line is the file line of
    // the marker, used in errors.
    bool right = false;
    bool weighted = false;
    std::string text;
    std::string feedback;
    int line = 0;
};

struct Question {
    // line is the file line of the first non-blank character of the block; quotesChanged records
    // that double quotes were replaced, for a note in Add.
    int line = 0;
    std::string title;
    std::string text;
    std::vector<Answer> answers;
    std::string area;
    std::string comments;
    bool quotesChanged = false;
};

// One question of the file: its lines joined with LF, and where each line starts.
class Block {
  public:
    // Each line's start offset in text_ is paired with its file number; for example, Add("::T::
    // Q", 5) then Add("{=a ~b ~c}", 6) gives starts (0,5) and (8,6), because offset 7 holds the
    // joining LF.
    void Add(std::string_view line, int number) {
        if (!text_.empty())
            text_ += '\n';
        starts_.emplace_back(text_.size(), number);
        text_ += line;
    }
    bool Empty() const { return starts_.empty(); }
    const std::string& Text() const { return text_; }
    int FirstLine() const { return starts_.empty() ? 0 : starts_.front().second; }

    // The file line of an offset in Text().
    int LineAt(size_t offset) const {
        int line = FirstLine();
        for (const auto& [start, number] : starts_)
            if (start <= offset)
                line = number;
        return line;
    }

  private:
    std::string text_;
    std::vector<std::pair<size_t, int>> starts_;
};

class Importer {
  public:
    // text_ is only a view of the caller's buffer, which must stay alive until Run returns.
    Importer(std::string_view text, const GiftOptions& options) : text_(text), options_(options) {}

    GiftImport Run() {
        if (StartsWith(text_, "\xEF\xBB\xBF"))
            text_.remove_prefix(3);
        // Decided once for the whole file; it selects how entities are written and whether Text
        // converts UTF-8 to Windows-1252.
        utf8_ = IsUtf8(text_);
        Block block;
        std::vector<std::string> comments;
        int number = 0;
        size_t pos = 0;
        // Using <= lets a last line without a newline be read; when the text ends in LF, the final
        // pass reads an empty line and flushes the last block.
        while (pos <= text_.size()) {
            const size_t nl = text_.find('\n', pos);
            std::string_view line =
                text_.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const std::string_view trimmed = Trim(line);
            // A blank line ends the current question, and the comments gathered since the last
            // flush go with it.
            if (trimmed.empty()) {
                Flush(block, comments);
            } else if (StartsWith(trimmed, "//")) {
                AddComment(Trim(trimmed.substr(2)), comments);
            } else if (StartsWith(trimmed, "$CATEGORY:")) {
                Flush(block, comments);
                // "$CATEGORY:" is ten characters long, so substr(10) is the category path.
                SetCategory(Trim(trimmed.substr(10)));
            } else {
                // The untrimmed line is stored so that offsets into the block text map back to
                // file lines through Block::LineAt.
                block.Add(line, number);
            }
            if (nl == std::string_view::npos)
                break;
            pos = nl + 1;
        }
        Flush(block, comments);
        return Finish();
    }

  private:
    // A question bank's export marks each question with "// question: ID  name: NAME": that
    // is bookkeeping, not an explanation for the candidate.
    static void AddComment(std::string_view comment, std::vector<std::string>& comments) {
        // Only a comment that starts with "question:" and also contains "name:" is dropped.
        if (StartsWith(comment, "question:") && comment.find("name:") != std::string_view::npos)
            return;
        comments.emplace_back(comment);
    }

    // "$course$/top/Air Law/Altimetry": the last piece names the questions' area.
    void SetCategory(std::string_view path) {
        // For example, "$course$/top/Air Law/Altimetry" gives "Altimetry", while "$course$/top"
        // gives "top", which is cleared. area_ then applies to every following question until the
        // next $CATEGORY line.
        const size_t slash = path.find_last_of('/');
        std::string_view last =
            Trim(slash == std::string_view::npos ? path : path.substr(slash + 1));
        if (last == "top" || StartsWith(last, "$"))
            last = {};
        area_ = Text(last);
    }

    // A text of the file as the program shows it: escapes resolved, HTML made plain, the
    // characters in Windows-1252.
    std::string Text(std::string_view raw, bool html = false) {
        // Unwrap runs before Unescape, so an escaped \n survives as CR LF rather than being joined
        // as wrapping; for example, "a\nb" becomes "a", CR LF, "b". HTML conversion runs last, on
        // the unescaped text.
        std::string text = Unescape(Trim(Unwrap(raw)));
        if (html)
            text = PlainFromHtml(text, utf8_);
        // In a single-byte file the bytes are kept as read, since they are taken to be
        // Windows-1252 already.
        if (!utf8_)
            return text;
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const auto decoded = DecodeUtf8(text, i);
            // Entities may bring UTF-8 into a single-byte file: a byte that starts no
            // sequence stays as it is.
            if (!decoded) {
                out += text[i++];
                continue;
            }
            // Each decoded code point becomes its Windows-1252 byte; one with no byte becomes '?',
            // and unmapped_ is set so that Add writes a note.
            const auto byte = Windows1252(decoded->first);
            if (byte) {
                out += *byte;
            } else {
                out += '?';
                unmapped_ = true;
            }
            i += decoded->second;
        }
        return out;
    }

    // Both the block and the comments are reset even when the block was empty, so comments
    // followed by a blank line never reach the next question.
    void Flush(Block& block, std::vector<std::string>& comments) {
        if (!block.Empty())
            ReadQuestion(block, comments);
        block = Block();
        comments.clear();
    }

    void Skip(int line, const std::string& what) { result_.skipped.push_back({line, what}); }

    void ReadQuestion(const Block& block, const std::vector<std::string>& comments) {
        const std::string& all = block.Text();
        std::string_view rest = all;
        size_t at = 0;  // offset of `rest` in `all`
        // Leading whitespace is skipped so that q.line and the title check start at the first real
        // character.
        while (at < rest.size() && IsSpace(rest[at]))
            ++at;
        Question q;
        q.line = block.LineAt(at);
        std::string_view title;
        // A title runs from "::" to the next unescaped "::"; an opening without a closing one is
        // an error at the title's line.
        if (all.compare(at, 2, "::") == 0) {
            const size_t end = FindUnescaped(all, "::", at + 2);
            if (end == std::string::npos)
                throw GiftError(block.LineAt(at), ":: to close the title");
            title = std::string_view(all).substr(at + 2, end - at - 2);
            at = end + 2;
        }
        rest = std::string_view(all).substr(at);
        // A block with no unescaped '{' has no answers and is reported as skipped, not as an
        // error.
        const size_t open = FindUnescaped(rest, "{");
        if (open == std::string_view::npos) {
            Skip(q.line, "a description (no answers)");
            return;
        }
        const size_t close = FindUnescaped(rest, "}", open + 1);
        const size_t inner = FindUnescaped(rest, "{", open + 1);
        // If no '}' follows, or another '{' comes before it, the answer block is unclosed; inner
        // is npos when there is no second '{', so the comparison is then false.
        if (close == std::string_view::npos || inner < close)
            throw GiftError(block.LineAt(at + open),
                            "} to close the answers opened by {" +
                                std::string(inner < close ? " before the next {" : ""));
        // A second answer block or a stray '}' after the first block are errors, each reported at
        // its own file line through at + position.
        const size_t again = FindUnescaped(rest, "{", close + 1);
        if (again != std::string_view::npos)
            throw GiftError(block.LineAt(at + again), "one answer block in a question");
        const size_t stray = FindUnescaped(rest, "}", close + 1);
        if (stray != std::string_view::npos)
            throw GiftError(block.LineAt(at + stray), "\\} for a } that closes no answer block");

        std::string_view prefix = Trim(rest.substr(0, open));
        const std::string_view suffix = Trim(rest.substr(close + 1));
        bool html = false;
        // A leading [html], [moodle], [plain] or [markdown] is removed, and only html turns on
        // HTML conversion; any other bracketed text stays part of the question.
        if (StartsWith(prefix, "[")) {
            const size_t end = prefix.find(']');
            const std::string_view format =
                end == std::string_view::npos ? std::string_view() : prefix.substr(1, end - 1);
            if (format == "html" || format == "moodle" || format == "plain" ||
                format == "markdown") {
                html = format == "html";
                prefix = Trim(prefix.substr(end + 1));
            }
        }
        // Classify sees the trimmed inside of the braces, while ReadAnswers gets it untrimmed with
        // its offset in the block, so error lines stay exact.
        if (!Classify(Trim(rest.substr(open + 1, close - open - 1)), q.line))
            return;
        ReadAnswers(rest.substr(open + 1, close - open - 1), at + open + 1, block, html, q);
        if (!Choosable(q))
            return;

        q.title = Text(title);
        // Text after the answers makes a missing-word question: the answers fill the gap.
        q.text = suffix.empty() ? Text(prefix, html)
                                : Text(std::string(prefix) + " _____ " + std::string(suffix), html);
        // Checked after conversion, so a question that is only markup or blanks also fails.
        if (q.text.empty())
            throw GiftError(q.line, "a question text before {");
        for (Answer& a : q.answers)
            if (a.text.empty())
                throw GiftError(a.line, "a text for each answer");

        // Comments are built in order: the // comments, then the general feedback, then each
        // answer's feedback labelled by letter, as in "Answer b: Too far north", joined with CR
        // LF.
        std::vector<std::string> parts;
        for (const std::string& c : comments)
            if (std::string t = Text(c); !t.empty())
                parts.push_back(std::move(t));
        if (!general_.empty())
            parts.push_back(general_);
        for (size_t i = 0; i < q.answers.size(); ++i)
            if (!q.answers[i].feedback.empty())
                parts.push_back("Answer " + std::string(1, static_cast<char>('a' + i)) + ": " +
                                q.answers[i].feedback);
        for (const std::string& part : parts)
            q.comments += (q.comments.empty() ? "" : "\r\n") + part;
        q.area = area_;
        // Area and comments are written as quoted fields, which end at a double quote.
        for (std::string* field : {&q.comments, &q.area})
            for (char& c : *field)
                if (c == '"') {
                    c = '\'';
                    q.quotesChanged = true;
                }
        Add(std::move(q));
    }

    // Whether an answer block can be a multiple-choice question; skips the other kinds.
    bool Classify(std::string_view answers, int line) {
        // Empty braces are an essay, and a leading '#' is a numerical question.
        if (answers.empty()) {
            Skip(line, "an essay question");
            return false;
        }
        if (answers.front() == '#') {
            Skip(line, "a numerical question");
            return false;
        }
        std::string word;
        // Only the part before the first unescaped '#' is uppercased and compared, so "{T#Right}"
        // and "{false}" are both true/false questions.
        for (char c : answers.substr(0, FindUnescaped(answers, "#")))
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string_view head = Trim(word);
        if (head == "T" || head == "F" || head == "TRUE" || head == "FALSE") {
            Skip(line, "a true/false question");
            return false;
        }
        // Any unescaped "->" marks a matching question. A block such as "{=Paris}" passes here and
        // is skipped later by Choosable as short answer.
        if (FindUnescaped(answers, "->") != std::string_view::npos) {
            Skip(line, "a matching question");
            return false;
        }
        return true;
    }

    // Splits "=right#feedback ~wrong ~%50%half ####general" into answers.
    void ReadAnswers(std::string_view raw, size_t offset, const Block& block, bool html,
                     Question& q) {
        // general_ is reset for each question; the "####" part is cut off first so that its hashes
        // are not read as answer feedback.
        general_.clear();
        const size_t general = FindUnescaped(raw, "####");
        if (general != std::string_view::npos) {
            general_ = Text(raw.substr(general + 4), html);
            raw = raw.substr(0, general);
        }
        size_t i = 0;
        while (i < raw.size() && IsSpace(raw[i]))
            ++i;
        while (i < raw.size()) {
            const char marker = raw[i];
            // Each answer must begin with '=' or '~', so text before the first marker is an error
            // at its file line.
            if (marker != '=' && marker != '~')
                throw GiftError(block.LineAt(offset + i), "= or ~ before an answer");
            size_t end = i + 1;
            // The answer runs to the next '=' or '~' that no backslash escapes.
            while (end < raw.size() && raw[end] != '=' && raw[end] != '~') {
                if (raw[end] == '\\')
                    ++end;
                ++end;
            }
            // A backslash as the last byte moves end one past the size; the clamp keeps substr in
            // range.
            end = std::min(end, raw.size());
            std::string_view body = Trim(raw.substr(i + 1, end - i - 1));
            Answer a;
            a.right = marker == '=';
            a.line = block.LineAt(offset + i);
            // A "%50%" weight is only recorded as weighted and removed, and its number is not
            // kept; a '%' without its closing one is an error.
            if (StartsWith(body, "%")) {
                const size_t close = body.find('%', 1);
                if (close == std::string_view::npos)
                    throw GiftError(a.line, "% to close the weight of an answer");
                a.weighted = true;
                body = Trim(body.substr(close + 1));
            }
            // Feedback follows the first unescaped '#'; for example, "=Paris#Well done ~Rome"
            // gives a right answer "Paris" with feedback "Well done" and a wrong answer "Rome".
            const size_t hash = FindUnescaped(body, "#");
            if (hash != std::string_view::npos) {
                a.feedback = Text(body.substr(hash + 1), html);
                body = body.substr(0, hash);
            }
            a.text = Text(body, html);
            q.answers.push_back(std::move(a));
            i = end;
        }
    }

    // Whether the answers make a question the program can show; skips the others.
    bool Choosable(const Question& q) {
        // The checks run in order, so the first one that fails names the skip: weights, then all
        // answers right, then none right, then several right, then a count other than 3 or 4. One
        // right answer out of four passes, while "{=Paris =paris}" is short answer.
        const auto right = std::count_if(q.answers.begin(), q.answers.end(),
                                         [](const Answer& a) { return a.right; });
        const bool weighted = std::any_of(q.answers.begin(), q.answers.end(),
                                          [](const Answer& a) { return a.weighted; });
        const auto count = q.answers.size();
        if (weighted) {
            Skip(q.line, "a question with weighted answers (several right answers)");
        } else if (right == static_cast<long>(count)) {
            Skip(q.line, "a short-answer question");
        } else if (right == 0) {
            Skip(q.line, "a multiple-choice question without a right answer");
        } else if (right > 1) {
            Skip(q.line, "a multiple-choice question with several right answers");
        } else if (count < 3 || count > 4) {
            Skip(q.line, "a multiple-choice question with " + std::to_string(count) +
                             " answers (the program shows three or four)");
        } else {
            return true;
        }
        return false;
    }

    void Add(Question q) {
        // The limit is checked before storing, so the question that would be number kMaxQuestionNo
        // + 1 throws.
        if (questions_.size() == kMaxQuestionNo)
            throw GiftError(q.line,
                            "at most " + std::to_string(kMaxQuestionNo) + " questions for one set");
        // The flag set by Text becomes a note at this question's line and is then cleared.
        if (unmapped_)
            result_.changed.push_back(
                {q.line, "characters that Windows-1252 does not hold are written as ?"});
        if (q.quotesChanged)
            result_.changed.push_back(
                {q.line, "double quotes in the comments or area are written as single quotes"});
        unmapped_ = false;
        questions_.push_back(std::move(q));
    }

    GiftImport Finish() {
        // The test name is the set name plus " 1", and both are escaped as values.
        const std::string set = EscapeValue(options_.questionSet);
        const std::string test = EscapeValue(options_.questionSet + " 1");
        const std::string& level = options_.level;
        std::string& out = result_.source;
        out += "# Imported by ardo-bank import-gift: " + std::to_string(questions_.size()) +
               " multiple-choice questions.\n"
               "# The category and the test make the source complete. The test lasts 30 "
               "minutes and\n"
               "# draws 15 points from one level: it starts when the questions hold at least "
               "18\n"
               "# points besides their first and last question. To add the questions to a bank "
               "of\n"
               "# your own, keep the question blocks and link them from your tests.\n\n";
        out += "category: " + set + "\n";
        // The chosen level gets 100 and the other two get 0; for example, set "Air" with level
        // Medium gives "test Air / Air 1: passmark=75 length=4 high=0 medium=100 low=0".
        out += "test " + set + " / " + test +
               ": passmark=75 length=4 high=" + (level == "High" ? "100" : "0") +
               " medium=" + (level == "Medium" ? "100" : "0") +
               " low=" + (level == "Low" ? "100" : "0") + "\n";
        // With 20 questions this writes "links Air / Air 1: Air 1-20"; the line is left out when
        // nothing was imported.
        if (!questions_.empty())
            out += "links " + set + " / " + test + ": " + set + " 1-" +
                   std::to_string(questions_.size()) + "\n";
        int number = 0;
        for (const Question& q : questions_) {
            std::string title = q.title;
            // Line breaks in the title become spaces so that the '#' line stays a single comment
            // line.
            std::replace_if(
                title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            out += "\n# GIFT line " + std::to_string(q.line) + (title.empty() ? "" : ": ") + title +
                   "\n";
            out += "question " + set + " " + std::to_string(++number) + "\n";
            out += "  level: " + level + "\n";
            out += "  points: " + options_.points + "\n";
            // Choosable let through only questions with exactly one right answer, so its index
            // gives the letter; for example, the second answer gives "correct: b".
            const auto right = std::find_if(q.answers.begin(), q.answers.end(),
                                            [](const Answer& a) { return a.right; });
            out += "  correct: " +
                   std::string(1, static_cast<char>('a' + (right - q.answers.begin()))) + "\n";
            out += "  text: " + EscapeValue(q.text) + "\n";
            // Answers are lettered from 'a' in file order, matching the letters used in the
            // comments' feedback labels.
            for (size_t i = 0; i < q.answers.size(); ++i)
                out += "  " + std::string(1, static_cast<char>('a' + i)) + ": " +
                       EscapeValue(q.answers[i].text) + "\n";
            if (!q.area.empty())
                out += "  area: " + EscapeValue(q.area) + "\n";
            if (!q.comments.empty())
                out += "  comments: " + EscapeValue(q.comments) + "\n";
            out += "end\n";
        }
        // result_ is moved out, so one Importer serves a single Run.
        result_.imported = static_cast<int>(questions_.size());
        return std::move(result_);
    }

    // area_ holds the current category's area, and general_ holds the "####" feedback of the
    // question being read.
    std::string_view text_;
    GiftOptions options_;
    bool utf8_ = false;
    bool unmapped_ = false;  // the question read last lost a character
    std::string area_;
    std::string general_;
    std::vector<Question> questions_;
    GiftImport result_;
};

// A set name that stands in a question line, a category line and a test line as it is and
// can name a folder: printable ASCII without the characters those lines or paths read.
bool GoodSetName(const std::string& name) {
    // For example, "Air Law" passes, while "Air/Law", " Air" or a 65-character name fail.
    if (name.empty() || name.size() > 64 || name.front() == ' ' || name.back() == ' ')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c >= 0x20 && c < 0x7F &&
               std::string_view("/\\:#=,\"*?<>|").find(c) == std::string_view::npos;
    });
}

}  // namespace

GiftImport ImportGift(std::string_view text, const GiftOptions& options) {
    // A fresh Importer is built for each call; a GiftError from parsing reaches the caller.
    return Importer(text, options).Run();
}

int ImportGiftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string prefix = "ardo-bank: import-gift: ";
    GiftOptions options;
    std::vector<std::string> operands;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // These three options take the next argument as their value; the defaults are whatever
        // GiftOptions holds.
        if (arg == "--set" || arg == "--level" || arg == "--points") {
            if (i + 1 >= args.size()) {
                err << prefix << arg << " needs a value\n";
                return 2;
            }
            const std::string& value = args[++i];
            if (arg == "--set")
                options.questionSet = value;
            else if (arg == "--level")
                options.level = value;
            else
                options.points = value;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << prefix << "unknown option " << arg << "\n";
            return 2;
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != 1) {
        err << prefix << "needs one GIFT file (see --help)\n";
        return 2;
    }
    if (!GoodSetName(options.questionSet)) {
        err << prefix << "--set [" << options.questionSet
            << "] is not a set name (1 to 64 printable ASCII characters without / \\ : # = , "
               "\" * ? < > |)\n";
        return 2;
    }
    if (options.level != "High" && options.level != "Medium" && options.level != "Low") {
        err << prefix << "--level must be High, Medium or Low\n";
        return 2;
    }
    // Points must be a single digit from 1 to 5 and are written into every question as given.
    if (options.points.size() != 1 || options.points[0] < '1' || options.points[0] > '5') {
        err << prefix << "--points must be 1 to 5\n";
        return 2;
    }

    const fs::path file = operands[0];
    std::error_code ec;
    // The error_code overloads keep these checks from throwing; the message tells apart a missing
    // path from one that is not a regular file.
    if (!fs::is_regular_file(file, ec)) {
        err << prefix << "cannot read " << file.string()
            << (fs::exists(file, ec) ? ": not a regular file" : ": it does not exist") << "\n";
        return 1;
    }
    const auto size = fs::file_size(file, ec);
    // The size is checked before anything is read; the limit is shown in MiB by shifting right 20
    // bits.
    if (ec || size > kMaxSourceBytes) {
        err << prefix << file.string() << " is larger than " << (kMaxSourceBytes >> 20) << " MiB\n";
        return 1;
    }
    // Read in binary so that CR bytes reach Run, which strips them itself.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) {
        err << prefix << "cannot read " << file.string() << "\n";
        return 1;
    }

    GiftImport result;
    // A GiftError stops the whole import with exit 1, and no source is written.
    try {
        result = ImportGift(bytes.str(), options);
    } catch (const GiftError& e) {
        err << prefix << file.string() << " " << e.what() << "\n";
        return 1;
    }
    // Notes and the summary go to err and the source to out, so the source can be redirected on
    // its own; skipped questions still give exit 0.
    for (const GiftNote& note : result.skipped)
        err << prefix << file.string() << " line " << note.line << ": skipped " << note.text
            << "\n";
    for (const GiftNote& note : result.changed)
        err << prefix << file.string() << " line " << note.line << ": " << note.text << "\n";
    out << result.source;
    err << prefix << result.imported << " questions imported, " << result.skipped.size()
        << " skipped\n";
    return 0;
}

}  // namespace ardo::bank
