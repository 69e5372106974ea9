/*
 * Turns a data root back into a bank source text that `ardo-bank build` can rebuild, together with
 * the figure JPEGs that text names. Exporter first reads the root into a Bank in a fixed order
 * (catalogue, questions, disabled list, figures) and prints it as directives. It then builds those
 * directives into a scratch folder and compares that folder with the root. Every file that differs
 * becomes a raw `file` line, and every extra path the build writes becomes a `remove` line.
 * Whatever neither kind of line can hold is listed in `lost`. ExportCommand checks its operands,
 * writes the result and then proves the round trip by parsing and building the source again and
 * comparing trees with SameTree.
 */
#include "tools/bank/Export.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include "data/Cipher.h"
#include "data/FieldReader.h"
#include "data/Figure.h"
#include "data/Numbers.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankError.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/SourceError.h"

namespace ardo::bank {

namespace fs = std::filesystem;

namespace {

// Name of the source file that WriteExport writes inside OUTDIR.
constexpr const char* kSourceName = "export.bank";
// The figures go into this folder beside the source.
constexpr const char* kFiguresFolder = "figures/";

// A folder under the system temp folder, removed with its content at the end.
class ScratchFolder {
  public:
    // Two random numbers make the name unlikely to clash with another run; create_directories
    // throws on failure, so a ScratchFolder that exists always has its folder.
    ScratchFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("ardo-export-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    // Errors are ignored here so a destructor never throws; a folder that cannot be removed stays
    // behind.
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Not copyable, so only one object ever removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// symlink_status does not follow links, so a symbolic link, a folder or a missing path all give
// nullopt rather than bytes.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// `most` caps how many fields are taken, so a long or broken file cannot grow the list without
// bound; callers pass a smaller cap when they need only the first few fields.
std::vector<std::string> Fields(const std::string& bytes, size_t most = 100000) {
    std::vector<std::string> fields;
    data::FieldReader reader(bytes, "");
    while (!reader.AtEnd() && fields.size() < most)
        fields.push_back(reader.ReadString());
    return fields;
}

// Writes one byte as `\x` and two upper-case hex digits, e.g. 0xE9 becomes `\xE9`.
void AppendHex(std::string& out, unsigned char c) {
    static const char* kHex = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// A value as the source writes it: `\n` is CR LF in texts (a lone LF in raw file content);
// the characters that split or end a value (comma, colon, slash, `#`, `=`) and every byte
// outside printable ASCII are escaped, and so are blanks at either end.
std::string Escape(const std::string& value, bool rawContent = false) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // A tab or blank counts as an edge only at the first or last byte; for a one-byte value
        // both hold.
        const bool edge = i == 0 || i + 1 == value.size();
        // In texts a CR LF pair becomes one `\n` and both bytes are consumed; a lone CR falls to
        // the `\r` branch below.
        if (!rawContent && c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (rawContent && c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t' && !edge) {
            out += "\\t";
        } else if (c == '\\' || c == '#' || c == '=' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F || c == ',' || c == ':' || c == '/' ||
                   (c == ' ' && edge)) {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Whether a path under the root can stand in a `file` or `remove` line (no escapes are read
// there: it ends at a colon, loses blanks at its ends, and a blank-led `#` starts a comment).
bool PathExpressible(const std::string& path) {
    // The line trims blanks at its ends, so a path that starts or ends with one could not come
    // back as it was.
    if (path.empty() || path.front() == ' ' || path.back() == ' ' || path.front() == '\t' ||
        path.back() == '\t')
        return false;
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // A colon would end the path early, and a backslash is refused because no escapes are read
        // in these lines.
        if (c == ':' || c == '\r' || c == '\n' || c == 0 || c == '\\')
            return false;
        // Only a `#` after a blank or tab is refused; a `#` at the start or after another
        // character is kept.
        if (c == '#' && i > 0 && (path[i - 1] == ' ' || path[i - 1] == '\t'))
            return false;
    }
    return true;
}

// "Law 1-3, Law 7" for the questions in order.
std::string RangeList(const std::vector<std::pair<std::string, int>>& questions) {
    std::string out;
    // Only neighbours in the same set with numbers one apart are merged, so ("A",2), ("B",3),
    // ("A",3) stays "A 2, B 3, A 3".
    for (size_t i = 0; i < questions.size();) {
        size_t j = i;
        while (j + 1 < questions.size() && questions[j + 1].first == questions[i].first &&
               questions[j + 1].second == questions[j].second + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        out += Escape(questions[i].first) + " " + std::to_string(questions[i].second);
        if (j > i)
            out += "-" + std::to_string(questions[j].second);
        i = j + 1;
    }
    return out;
}

// The number k of "<prefix><k>.txt" written as the program writes numbers, or -1.
int FileNumber(const std::string& name, const std::string& prefix) {
    // The name must be longer than prefix plus ".txt", so "Level.txt" with prefix "Level" gives
    // -1.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".txt") != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // Leading zeros and more than five digits are refused, so "Level12.txt" gives 12 while
    // "Level012.txt" gives -1 and never collides with "Level12.txt".
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0'))
        return -1;
    return std::stoi(digits);
}

class Exporter {
  public:
    explicit Exporter(const fs::path& root) : root_(root) {}

    // The order matters: bank_ must be complete before Directives prints it and WriteBank builds
    // it, and RawLines compares the root with that build.
    ExportResult Run() {
        ReadCatalogue();
        ReadQuestions();
        ReadDisabled();
        ExportResult result;
        ReadFigures(result);
        std::string source = Directives();
        ScratchFolder scratch;
        try {
            WriteBank(bank_, scratch.Path());
        } catch (const BankError& e) {
            // A failed build is recorded as lost, and RawLines still compares against whatever
            // reached the scratch folder.
            result.lost.push_back(std::string("the directives cannot be written: ") + e.what());
        }
        source += RawLines(scratch.Path(), result);
        result.source = std::move(source);
        return result;
    }

  private:
    std::optional<std::string> Read(const std::string& relative) const {
        return ReadFile(root_ / relative);
    }

    // A missing Primary.txt leaves the catalogue empty; the root's files then come out as raw
    // lines.
    void ReadCatalogue() {
        const auto primary = Read("TestSets/Categories/Primary.txt");
        if (!primary)
            return;
        for (const std::string& name : Fields(*primary, 1000)) {
            // A repeated non-empty category name is skipped; an empty name is kept as a category
            // with no tests.
            if (!name.empty() && bank_.FindCategory(name) != nullptr)
                continue;
            BankCategory category{name, {}};
            const auto list =
                name.empty() ? std::nullopt : Read("TestSets/Categories/" + name + ".txt");
            // A name holding a slash or backslash would point into another folder, so such a
            // category keeps no tests.
            if (list && name.find_first_of("/\\") == std::string::npos) {
                for (const std::string& testName : Fields(*list, 1000)) {
                    // Empty, path-like or repeated test names are skipped; the files they refer to
                    // stay for RawLines to carry.
                    if (testName.empty() || testName.find_first_of("/\\") != std::string::npos ||
                        std::any_of(category.tests.begin(), category.tests.end(),
                                    [&](const BankTest& t) { return t.name == testName; }))
                        continue;
                    category.tests.push_back(ReadTest(name, testName));
                }
            }
            bank_.categories.push_back(std::move(category));
        }
    }

    BankTest ReadTest(const std::string& category, const std::string& name) const {
        BankTest test;
        test.name = name;
        const std::string folder = "TestSets/" + category + "/" + name + "Set/";
        if (const auto definition = Read(folder + "TestData.txt")) {
            // Fields are capped at six and padded to six, so a short TestData.txt leaves the
            // missing fields empty rather than failing.
            std::vector<std::string> f = Fields(*definition, 6);
            f.resize(6);
            // field1 is kept only when it differs from the test name, so the directive carries
            // `field1=` only in that case.
            if (f[0] != name)
                test.field1 = f[0];
            test.highPercent = f[1];
            test.mediumPercent = f[2];
            test.lowPercent = f[3];
            test.lengthCode = f[4];
            test.passMark = f[5];
        }
        if (const auto links = Read(folder + "QuestionLink.txt")) {
            const std::vector<std::string> f = Fields(*links);
            // Records are read four fields at a time; the first one that does not match ends the
            // list, and the rest of the file is left to a raw line.
            for (size_t i = 0; i + 3 < f.size(); i += 4) {
                // Only the records `links` lines write: 0,"SET",N,0.
                if (f[i] != "0" || f[i + 3] != "0" || f[i + 1].empty() ||
                    f[i + 2].find_first_not_of("0123456789") != std::string::npos ||
                    f[i + 2].empty() || f[i + 2].size() > 5 || f[i + 2][0] == '0' ||
                    std::stoi(f[i + 2]) > 32767)
                    break;
                test.links.push_back(
                    LinkEntry{0, f[i + 1], static_cast<int16_t>(std::stoi(f[i + 2])), 0});
            }
        }
        return test;
    }

    void ReadQuestions() {
        std::error_code ec;
        // Only a real folder counts: a symbolic link named QuestionSet is not followed.
        const fs::path sets = root_ / "QuestionSet";
        if (!fs::is_directory(fs::symlink_status(sets, ec)))
            return;
        std::vector<fs::path> setFolders;
        for (const auto& entry : fs::directory_iterator(sets, ec))
            if (entry.is_directory(ec) && !entry.is_symlink(ec))
                setFolders.push_back(entry.path());
        // Sorted so the questions, and with them the source, come out in the same order on every
        // run.
        std::sort(setFolders.begin(), setFolders.end());
        static const std::pair<const char*, const char*> kFiles[] = {
            {"Level", "Level"},  {"Points", "Points"},  {"Ques", "Question"},
            {"Ansa", "Answera"}, {"Ansb", "Answerb"},   {"Ansc", "Answerc"},
            {"Ansd", "Answerd"}, {"Correct", "Correct"}};
        for (const fs::path& folder : setFolders) {
            const std::string set = folder.filename().string();
            // A set name with a colon or backslash cannot stand in a `question` line, so that set
            // is left to raw lines.
            if (set.find_first_of(":\\") != std::string::npos)
                continue;
            std::set<int> numbers;
            for (const auto& [sub, prefix] : kFiles) {
                if (!fs::is_directory(folder / sub, ec))
                    continue;
                for (const auto& file : fs::directory_iterator(folder / sub, ec)) {
                    const int k = FileNumber(file.path().filename().string(), prefix);
                    // File number k stands for question k+1, e.g. Question0.txt for question 1; k
                    // stays below 32767 so the number fits an int16_t.
                    if (k >= 0 && k < 32767)
                        numbers.insert(k + 1);
                }
            }
            // A question exists as soon as any of the eight kinds of file carries its number, and
            // its missing files read as empty.
            for (const int n : numbers)
                bank_.questions.push_back(ReadQuestion(set, n));
        }
    }

    BankQuestion ReadQuestion(const std::string& set, int n) const {
        BankQuestion q;
        q.questionSet = set;
        q.number = static_cast<int16_t>(n);
        // The data files use the 0-based number, while the Refs folder below uses the 1-based one.
        const std::string k = std::to_string(n - 1);
        const std::string base = "QuestionSet/" + set + "/";
        auto first = [&](const std::string& file) {
            const auto bytes = Read(file);
            const auto f = bytes ? Fields(*bytes, 1) : std::vector<std::string>{};
            return f.empty() ? std::string() : f[0];
        };
        auto text = [&](const std::string& file) {
            // A missing file reads as empty; the bytes are passed through data::CipherText before
            // they become text.
            std::string t = Read(base + file + k + ".txt").value_or("");
            data::CipherText(t);
            return t;
        };
        q.level = first(base + "Level/Level" + k + ".txt");
        q.points = first(base + "Points/Points" + k + ".txt");
        q.text = text("Ques/Question");
        q.answerA = text("Ansa/Answera");
        q.answerB = text("Ansb/Answerb");
        q.answerC = text("Ansc/Answerc");
        q.answerD = text("Ansd/Answerd");
        q.correct = text("Correct/Correct");
        const std::string refs = "Refs/" + set + "Ref/Q" + std::to_string(n) + "/";
        // Area and comments are set only when the file exists, so a missing file and an empty
        // first field stay different.
        if (Read(refs + "Area.txt"))
            q.area = first(refs + "Area.txt");
        if (Read(refs + "Comments.txt"))
            q.comments = first(refs + "Comments.txt");
        q.figures = FigureNames(refs + "FigArray.txt");
        q.answerFigures = FigureNames(refs + "AnsFigArray.txt");
        return q;
    }

    // The names of a figure list up to its last one; none when a gap lies between them (a
    // `figures:` list has no empty entries; the file then stays a raw line).
    std::vector<std::string> FigureNames(const std::string& file) const {
        // Trailing empty entries are dropped; an empty entry left between names clears the list.
        const auto bytes = Read(file);
        std::vector<std::string> names = bytes ? Fields(*bytes, 1000) : std::vector<std::string>{};
        while (!names.empty() && names.back().empty())
            names.pop_back();
        if (std::any_of(names.begin(), names.end(), [](const std::string& s) { return s.empty(); }))
            names.clear();
        return names;
    }

    // Disabled.txt holds number and set pairs; reading stops at the first malformed pair, and the
    // rest is left to a raw line.
    void ReadDisabled() {
        const auto bytes = Read("History/Disabled.txt");
        if (!bytes)
            return;
        const std::vector<std::string> f = Fields(*bytes);
        for (size_t i = 0; i + 1 < f.size(); i += 2) {
            if (f[i].empty() || f[i].size() > 5 ||
                f[i].find_first_not_of("0123456789") != std::string::npos || f[i][0] == '0' ||
                std::stoi(f[i]) > 32767 || f[i + 1].empty())
                break;
            bank_.disabled.push_back(
                DisabledEntry{static_cast<int16_t>(std::stoi(f[i])), f[i + 1]});
        }
    }

    // Every masked JPEG FigFiles/NAME.jpg that a figure line gives back exactly: unmasked,
    // it must be a file the line accepts. The others stay raw `file` lines.
    void ReadFigures(ExportResult& result) {
        std::error_code ec;
        const fs::path folder = root_ / "FigFiles";
        // As with QuestionSet, a FigFiles that is a symbolic link is not read.
        if (!fs::is_directory(fs::symlink_status(folder, ec)))
            return;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (fs::is_regular_file(entry.symlink_status(ec)))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& file : names) {
            // The name must end in ".jpg" and its `figures/` path must fit a file line, since the
            // directive names it that way.
            if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".jpg") != 0 ||
                !PathExpressible(kFiguresFolder + file))
                continue;
            auto bytes = ReadFile(folder / file);
            // Only files that begin with data::kFigureMask are taken; shorter ones or ones with
            // another start are skipped.
            if (!bytes || bytes->size() < sizeof data::kFigureMask ||
                bytes->compare(0, sizeof data::kFigureMask,
                               reinterpret_cast<const char*>(data::kFigureMask),
                               sizeof data::kFigureMask) != 0)
                continue;
            // The masked head is swapped for data::kJpegHead in place, so the bytes kept are the
            // unmasked JPEG.
            bytes->replace(0, sizeof data::kJpegHead,
                           reinterpret_cast<const char*>(data::kJpegHead), sizeof data::kJpegHead);
            // An unmasked file that FigureFileFault objects to is skipped rather than exported.
            if (!FigureFileFault(*bytes).empty())
                continue;
            // The figure goes both into the bank, for the scratch build, and into the result, for
            // WriteExport to put under `figures/`.
            bank_.figures.push_back(BankFigure{file.substr(0, file.size() - 4), *bytes});
            result.figures.push_back(FigureFile{kFiguresFolder + file, std::move(*bytes)});
        }
    }

    std::string Directives() const {
        std::string out =
            "# Exported by ardo-bank export. `ardo-bank build` of this file gives back the data\n"
            "# root it was read from, byte for byte.\n\n";
        // Every category line comes before any test, so the catalogue order of the root is kept.
        for (const BankCategory& c : bank_.categories)
            out += "category: " + Escape(c.name) + "\n";
        for (const BankCategory& c : bank_.categories) {
            for (const BankTest& t : c.tests) {
                out += "\ntest " + Escape(c.name) + " / " + Escape(t.name) + ":";
                const std::pair<const char*, const std::string*> keys[] = {
                    {"high", &t.highPercent},
                    {"medium", &t.mediumPercent},
                    {"low", &t.lowPercent},
                    {"length", &t.lengthCode},
                    {"passmark", &t.passMark}};
                for (const auto& [key, value] : keys)
                    out += std::string(" ") + key + "=" + Escape(*value);
                // Only set when ReadTest found a field1 that differs from the test name.
                if (t.field1)
                    out += " field1=" + Escape(*t.field1);
                out += "\n";
                std::vector<std::pair<std::string, int>> links;
                for (const LinkEntry& l : t.links)
                    links.emplace_back(l.questionSet, l.questionNo);
                if (!links.empty())
                    out += "links " + Escape(c.name) + " / " + Escape(t.name) + ": " +
                           RangeList(links) + "\n";
            }
        }
        if (!bank_.disabled.empty()) {
            std::vector<std::pair<std::string, int>> disabled;
            for (const DisabledEntry& d : bank_.disabled)
                disabled.emplace_back(d.questionSet, d.questionNo);
            out += "\ndisabled: " + RangeList(disabled) + "\n";
        }
        if (!bank_.figures.empty())
            out += "\n";
        for (const BankFigure& f : bank_.figures)
            out += "figure " + Escape(f.name) + ": " + kFiguresFolder + f.name + ".jpg\n";
        for (const BankQuestion& q : bank_.questions) {
            out += "\nquestion " + Escape(q.questionSet) + " " + std::to_string(q.number) + "\n";
            auto line = [&](const char* key, const std::string& value) {
                out += std::string("  ") + key + ": " + Escape(value) + "\n";
            };
            line("level", q.level);
            line("points", q.points);
            line("correct", q.correct);
            line("text", q.text);
            line("a", q.answerA);
            line("b", q.answerB);
            line("c", q.answerC);
            // An empty answer d is left out, while a through c are always written, even when
            // empty.
            if (!q.answerD.empty())
                line("d", q.answerD);
            if (q.area)
                line("area", *q.area);
            if (q.comments)
                line("comments", *q.comments);
            // An empty list writes no line; entries are joined with ", " after escaping.
            auto names = [&](const char* key, const std::vector<std::string>& list) {
                if (list.empty())
                    return;
                std::string joined;
                for (const std::string& name : list)
                    joined += (joined.empty() ? "" : ", ") + Escape(name);
                out += std::string("  ") + key + ": " + joined + "\n";
            };
            names("figures", q.figures);
            names("answer-figures", q.answerFigures);
            out += "end\n";
        }
        return out;
    }

    // Raw lines for every difference between the root and what the directives build.
    std::string RawLines(const fs::path& built, ExportResult& result) const {
        // Maps keyed by path keep the raw lines sorted, so the same root always gives the same
        // source.
        std::map<std::string, std::string> removes, files;  // sorted by path: a stable source
        std::error_code ec;
        std::set<std::string> inRoot;
        fs::recursive_directory_iterator it(root_, fs::directory_options::none, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string rel = it->path().lexically_relative(root_).generic_string();
            // Every path seen is recorded, including links and unreadable files, so the second
            // walk does not add a `remove` for them.
            inRoot.insert(rel);
            const auto status = it->symlink_status(ec);
            if (fs::is_symlink(status)) {
                result.lost.push_back(rel + ": a symbolic link");
                continue;
            }
            if (fs::is_directory(status)) {
                // An empty folder that the build also makes needs no line; otherwise no line can
                // make it and it is lost.
                if (fs::is_empty(it->path(), ec) && !fs::exists(built / rel, ec))
                    result.lost.push_back(rel + ": an empty folder");
                continue;
            }
            if (!fs::is_regular_file(status)) {
                result.lost.push_back(rel + ": not a regular file");
                continue;
            }
            const auto bytes = ReadFile(it->path());
            if (!bytes) {
                result.lost.push_back(rel + ": cannot be read");
                continue;
            }
            // A file the build already gives back byte for byte needs no line.
            if (ReadFile(built / rel) == bytes)
                continue;
            if (!PathExpressible(rel)) {
                result.lost.push_back(rel + ": a name that a file line cannot hold");
                continue;
            }
            // Raw content is escaped with rawContent set, so its line ends survive as `\n` and
            // `\r`.
            files[rel] = "file " + rel + ": " + Escape(*bytes, true) + "\n";
            result.rawFiles.push_back(rel);
        }
        // What the directives write that the root does not hold: the topmost piece goes.
        fs::recursive_directory_iterator bit(built, fs::directory_options::none, ec);
        // The same `end` iterator serves both walks; after a `remove` of a folder,
        // disable_recursion_pending skips its content, so only the topmost piece gets a line.
        for (; !ec && bit != end; bit.increment(ec)) {
            const std::string rel = bit->path().lexically_relative(built).generic_string();
            if (inRoot.count(rel))
                continue;
            removes[rel] = "remove " + rel + "\n";
            if (bit->is_directory(ec))
                bit.disable_recursion_pending();
        }
        std::string out;
        // Removes are printed before files, so a path is first cleared and then written.
        if (!removes.empty() || !files.empty())
            out += "\n# What the directives above do not give back exactly.\n";
        for (const auto& [path, line] : removes)
            out += line;
        for (const auto& [path, line] : files)
            out += line;
        std::sort(result.rawFiles.begin(), result.rawFiles.end());
        std::sort(result.lost.begin(), result.lost.end());
        return out;
    }

    fs::path root_;
    Bank bank_;
};

// Reports in `difference` the first path, in sorted order, held by only one tree or with different
// content; paths that are not regular files compare as nullopt.
bool SameTree(const fs::path& a, const fs::path& b, std::string& difference) {
    std::error_code ec;
    std::map<std::string, std::optional<std::string>> left, right;
    auto collect = [&](const fs::path& top, auto& into) {
        for (fs::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec))
            into[it->path().lexically_relative(top).generic_string()] =
                it->is_regular_file(ec) ? ReadFile(it->path()) : std::nullopt;
    };
    collect(a, left);
    collect(b, right);
    for (const auto& [path, bytes] : left)
        if (!right.count(path) || right[path] != bytes) {
            difference = path;
            return false;
        }
    for (const auto& [path, bytes] : right)
        if (!left.count(path)) {
            difference = path;
            return false;
        }
    return true;
}

}  // namespace

ExportResult ExportRoot(const fs::path& root) {
    return Exporter(root).Run();
}

// Throws BankError when a file cannot be written, and a failure partway leaves the earlier files
// in place.
fs::path WriteExport(const ExportResult& result, const fs::path& outdir) {
    fs::create_directories(outdir);
    // Each file gets its parent folders first, so the `figures/` paths need no separate step.
    const auto write = [](const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream o(file, std::ios::binary | std::ios::trunc);
        o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        o.close();
        if (!o)
            throw BankError("cannot write " + file.string());
    };
    const fs::path source = outdir / kSourceName;
    write(source, result.source);
    for (const FigureFile& figure : result.figures)
        write(outdir / figure.path, figure.jpeg);
    return source;
}

int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    bool force = false;
    for (const std::string& arg : args) {
        if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "ardo-bank: export: unknown option " << arg << "\n";
            return 2;
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != 2) {
        err << "ardo-bank: export needs ROOT and OUTDIR (see --help)\n";
        return 2;
    }
    const fs::path root = operands[0], outdir = operands[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        err << "ardo-bank: export: " << root.string() << " is not a folder\n";
        return 2;
    }
    // Both paths are made absolute and resolved so a relative or linked OUTDIR cannot hide inside
    // the root; e.g. root /data with OUTDIR /data/x gives "x" and is refused, while /tmp/x gives
    // "../tmp/x".
    const fs::path realRoot = fs::weakly_canonical(fs::absolute(root), ec);
    const fs::path realOut = fs::weakly_canonical(fs::absolute(outdir), ec);
    const auto inside = realOut.lexically_relative(realRoot);
    // OUTDIR equal to the root gives ".", which is not ".." and so is refused as well.
    if (!inside.empty() && *inside.begin() != "..") {
        err << "ardo-bank: export: " << outdir.string() << " lies inside the data root\n";
        return 2;
    }
    if (fs::exists(outdir, ec) && !fs::is_directory(outdir, ec)) {
        err << "ardo-bank: export: " << outdir.string() << " exists and is not a folder\n";
        return 2;
    }
    // Only an existing non-empty folder needs --force; a missing OUTDIR is created by WriteExport.
    if (fs::is_directory(outdir, ec) && !fs::is_empty(outdir, ec) && !force) {
        err << "ardo-bank: export: " << outdir.string() << " is not empty (use --force to replace "
            << kSourceName << " in it)\n";
        return 2;
    }

    const ExportResult result = ExportRoot(root);
    fs::path file;
    try {
        file = WriteExport(result, outdir);
    } catch (const std::exception& e) {
        err << "ardo-bank: export: " << e.what() << "\n";
        return 1;
    }
    for (const std::string& raw : result.rawFiles)
        err << "ardo-bank: export: " << raw << " is kept as a raw file line\n";
    for (const std::string& lost : result.lost)
        err << "ardo-bank: export: cannot express " << lost << "\n";

    // Prove the round trip: build the source and compare with the root.
    bool same = false;
    std::string difference;
    try {
        ScratchFolder scratch;
        // The source is parsed with OUTDIR, where the figure files were just written, and built
        // into a fresh scratch folder.
        WriteBank(ParseBankSource(result.source, outdir), scratch.Path());
        same = SameTree(root, scratch.Path(), difference);
    } catch (const std::exception& e) {
        // A parse or build failure leaves `same` false and puts its message in `difference`.
        difference = e.what();
    }
    // The mismatch is reported only when nothing was lost, since each lost item already explains a
    // difference.
    if (!same && result.lost.empty())
        err << "ardo-bank: export: the source does not give back the root exactly (" << difference
            << ")\n";
    out << "ardo-bank: wrote " << file.string() << " (" << result.figures.size() << " figures, "
        << result.rawFiles.size() << " raw files, " << result.lost.size() << " not expressible)\n";
    // Exit 0 only when the round trip matched and nothing was lost; a failed write returned 1
    // earlier.
    return same && result.lost.empty() ? 0 : 1;
}

}  // namespace ardo::bank
