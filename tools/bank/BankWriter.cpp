/*
 * Turns an in-memory Bank into the program's files below one folder. Write creates the folder,
 * then writes the catalogue (category list, each category's test list, each test's definition and
 * link file), each question's level, points, enciphered texts and reference lists, each masked
 * figure and the disabled list. The raw edits come last, so they can overwrite or remove what
 * those steps wrote. Every file goes through WriteFile, whose path FileFor maps below the folder,
 * and every field goes through StringField or NumberField so that it reads back through the
 * program's field reader. The writer holds only the folder, so each Write call stands alone.
 */
#include "tools/bank/BankWriter.h"

#include <fstream>
#include <system_error>

#include "data/Catalogue.h"
#include "data/Cipher.h"
#include "data/Figure.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "tools/bank/BankError.h"

namespace ardo::bank {

namespace paths = data::paths;

namespace {

// Every line the writer emits ends in CR LF; question texts are the exception and are written with
// no line end.
constexpr const char* kLineEnd = "\r\n";

bool HasLineBreak(const std::string& v) {
    return v.find_first_of("\r\n") != std::string::npos;
}

// True when the value, written without quotes, reads back as itself: the reader skips
// blanks before a field, drops them after an unquoted one, ends it at a comma or line end
// and takes a leading quote as the start of a quoted field.
bool ReadsBackBare(const std::string& v) {
    // An empty value never reads back bare, so StringField quotes it as "" and NumberField falls
    // through to that quoting.
    if (v.empty())
        return false;
    const char first = v.front(), last = v.back();
    if (first == ' ' || first == '\t' || first == '"' || last == ' ' || last == '\t')
        return false;
    return v.find(',') == std::string::npos && !HasLineBreak(v);
}

// A string field: quoted. A quoted field ends at the next double quote, so a value that
// holds one is written bare when it reads back so, and refused otherwise.
std::string StringField(const std::string& value, const std::string& where) {
    // Only a value that holds a double quote can fail to quote. Example: ab"c has no blanks at its
    // ends and no comma, so it is written bare; "x starts with a quote and is refused.
    if (value.find('"') == std::string::npos)
        return "\"" + value + "\"";
    if (ReadsBackBare(value))
        return value;
    throw BankError(where + ": the value [" + value +
                    "] holds a double quote together with a comma, a line break or blanks at "
                    "its ends, which no field can hold");
}

// A number field: bare, unless the value would not read back so (then quoted).
std::string NumberField(const std::string& value, const std::string& where) {
    // Example: 12 stays bare, while " 12" has a leading blank that the reader would drop, so it is
    // quoted.
    return ReadsBackBare(value) ? value : StringField(value, where);
}

std::string Int(long long v) {
    return data::IntText(v);
}

// Writes at least data::kFigureSlots fields, padding the missing slots with quoted empty fields. A
// list longer than that is written in full, with nothing cut off.
std::string FigureListText(const std::vector<std::string>& names, const std::string& where) {
    std::string line;
    const size_t count = std::max(names.size(), static_cast<size_t>(data::kFigureSlots));
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            line += ",";
        line += StringField(i < names.size() ? names[i] : std::string(), where);
    }
    return line + kLineEnd;
}

// The parameter is a copy, so the bank's text stays plain while CipherText changes the copy in
// place.
std::string Enciphered(std::string text) {
    data::CipherText(text);
    return text;
}

// Case is folded for ASCII letters only, so "c:\ardo\" matches the "C:\Ardo\" prefix.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

}  // namespace

BankWriter::BankWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path BankWriter::FileFor(const std::string& path) const {
    std::string rest = path;
    // At most one prefix is stripped. A path with none of these prefixes is taken as relative to
    // the data root. Example: "C:\Ardo\FigFiles\x.jpg" leaves "FigFiles\x.jpg", which maps to
    // folder_/FigFiles/x.jpg.
    for (const char* prefix : {"C:\\Ardo\\", "C:/Ardo/", "\\Ardo\\", "/Ardo/"}) {
        if (StartsWithNoCase(rest, prefix)) {
            rest = rest.substr(std::string(prefix).size());
            break;
        }
    }
    std::filesystem::path file = folder_;
    size_t start = 0;
    while (true) {
        const size_t end = rest.find_first_of("\\/", start);
        // When no separator is left, end is npos and substr takes the rest of the string.
        const std::string piece = rest.substr(start, end == std::string::npos ? end : end - start);
        // An empty piece comes from a doubled or trailing separator. The colon and NUL set is
        // built with an explicit length because a plain literal would end at the NUL.
        if (piece.empty() || piece == "." || piece == ".." ||
            piece.find_first_of(std::string(":\0", 2)) != std::string::npos)
            throw BankError("the path [" + path + "] has a piece [" + piece +
                            "] that cannot name a file below the data root");
        file /= piece;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return file;
}

void BankWriter::WriteFile(const std::string& programPath, const std::string& bytes) const {
    const std::filesystem::path file = FileFor(programPath);
    std::error_code ec;
    // A failure here is ignored on purpose: it shows up when the stream below cannot be opened.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps the CR LF line ends and the masked bytes exactly as given. trunc replaces
    // a file that is already there.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw BankError("cannot create " + file.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked again after close, because buffered bytes are only flushed at close and a failure
    // there sets the stream's fail state.
    if (!out)
        throw BankError("cannot write " + file.string());
}

void BankWriter::Write(const Bank& bank) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!std::filesystem::is_directory(folder_))
        throw BankError("cannot create the folder " + folder_.string());
    // The catalogue, questions, figures and disabled list only ever add or overwrite files. The
    // raw edits go last so that they see, and can replace or delete, everything written before
    // them.
    WriteCatalogue(bank);
    for (const BankQuestion& question : bank.questions)
        WriteQuestion(question);
    for (const BankFigure& figure : bank.figures)
        WriteFigure(figure);
    WriteDisabled(bank);
    for (const RawEdit& edit : bank.rawEdits)
        ApplyRawEdit(edit);
}

void BankWriter::WriteCatalogue(const Bank& bank) const {
    std::string primary;
    for (const BankCategory& category : bank.categories) {
        // Every category goes into the primary list. A category with no tests gets no test list
        // file and no test files.
        primary += StringField(category.name, "category list") + kLineEnd;
        if (category.tests.empty())
            continue;

        std::string list;
        for (const BankTest& test : category.tests) {
            const std::string where = "test " + category.name + " / " + test.name;
            list += StringField(test.name, where) + kLineEnd;

            // When field1 is unset, the test's own name fills the first field. The definition ends
            // with three percentages, the length code and the pass mark.
            const std::string definition = StringField(test.field1.value_or(test.name), where) +
                                           "," + NumberField(test.highPercent, where) + "," +
                                           NumberField(test.mediumPercent, where) + "," +
                                           NumberField(test.lowPercent, where) + "," +
                                           StringField(test.lengthCode, where) + "," +
                                           NumberField(test.passMark, where) + kLineEnd;
            WriteFile(paths::TestData(category.name, test.name), definition);

            std::string links;
            for (const LinkEntry& link : test.links)
                links += Int(link.field1) + "," + StringField(link.questionSet, where) + "," +
                         Int(link.questionNo) + "," + Int(link.field4) + kLineEnd;
            WriteFile(paths::QuestionLink(category.name, test.name), links);
        }
        WriteFile(paths::CategoryTestList(category.name), list);
    }
    WriteFile(paths::PrimaryList(), primary);
}

void BankWriter::WriteQuestion(const BankQuestion& q) const {
    const std::string where = "question " + q.questionSet + " " + Int(q.number);
    // k is zero-based and names the level, points and text files; n is one-based and names the
    // reference files. Example: question 1 gives k "0" and n "1".
    const std::string k = Int(q.number - 1);
    const std::string n = Int(q.number);
    const std::string& set = q.questionSet;

    WriteFile(paths::LevelFile(set, k), StringField(q.level, where) + kLineEnd);
    WriteFile(paths::PointsFile(set, k), NumberField(q.points, where) + kLineEnd);

    using paths::TextFile;
    // The texts are whole files of enciphered bytes, not fields, so they get no quoting and no
    // line end.
    WriteFile(paths::QuestionTextFile(set, TextFile::Question, k), Enciphered(q.text));
    WriteFile(paths::QuestionTextFile(set, TextFile::AnswerA, k), Enciphered(q.answerA));
    WriteFile(paths::QuestionTextFile(set, TextFile::AnswerB, k), Enciphered(q.answerB));
    WriteFile(paths::QuestionTextFile(set, TextFile::AnswerC, k), Enciphered(q.answerC));
    WriteFile(paths::QuestionTextFile(set, TextFile::AnswerD, k), Enciphered(q.answerD));
    WriteFile(paths::QuestionTextFile(set, TextFile::Correct, k), Enciphered(q.correct));

    // Both figure lists are always written, even for a question with no figures, padded to the
    // slot count.
    WriteFile(paths::RefFile(set, n, paths::kFigArray), FigureListText(q.figures, where));
    WriteFile(paths::RefFile(set, n, paths::kAnsFigArray), FigureListText(q.answerFigures, where));
    // The area and comments files are written only when the bank holds a value for them.
    if (q.area)
        WriteFile(paths::RefFile(set, n, paths::kArea), StringField(*q.area, where) + kLineEnd);
    if (q.comments)
        WriteFile(paths::RefFile(set, n, paths::kComments),
                  StringField(*q.comments, where) + kLineEnd);
}

void BankWriter::WriteFigure(const BankFigure& figure) const {
    // The bank's JPEG is copied, so the masking never changes the Bank.
    std::string bytes = figure.jpeg;
    data::MaskFigure(bytes);
    WriteFile(paths::FigureFileBackslash(figure.name), bytes);
}

void BankWriter::WriteDisabled(const Bank& bank) const {
    // With no disabled entries no file is written, and a disabled list already in the folder is
    // left as it is.
    if (bank.disabled.empty())
        return;
    std::string records;
    for (const DisabledEntry& entry : bank.disabled)
        records += Int(entry.questionNo) + "," + StringField(entry.questionSet, "disabled list") +
                   kLineEnd;
    WriteFile(paths::DisabledList(), records);
}

void BankWriter::ApplyRawEdit(const RawEdit& edit) const {
    // An edit with content writes the file; an edit without content removes the file.
    if (edit.content) {
        WriteFile(edit.path, *edit.content);
        return;
    }
    const std::filesystem::path file = FileFor(edit.path);
    std::error_code ec;
    // symlink_status counts a dangling link as existing and looks at the link itself, not its
    // target. remove_all also removes a folder together with everything in it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        throw BankError("cannot remove " + edit.path + ": the build wrote no such file");
    std::filesystem::remove_all(file, ec);
    if (ec)
        throw BankError("cannot remove " + file.string() + ": " + ec.message());
}

void WriteBank(const Bank& bank, const std::filesystem::path& folder) {
    BankWriter(folder).Write(bank);
}

}  // namespace ardo::bank
