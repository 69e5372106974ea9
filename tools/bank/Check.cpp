/*
 * Checks a data root the way the program reads it and reports findings and draw statistics.
 * Checker::Run works in a fixed order. First come symbolic links that leave the root, then the
 * catalogue: the category list, test lists, test definitions and link files, which record every
 * linked question and every test that read cleanly. Then come the disabled list, each linked
 * question's texts, references and figures, files that nothing reaches, and finally the program's
 * own draw for each test with seeds 1 to N. The order matters: the unused-file check needs
 * linked_, disabled_ and namedFigures_ filled, and Draw needs refused_. Findings are sorted and
 * exact duplicates dropped; CheckCommand parses arguments and prints the report as text or JSON.
 */
#include "tools/bank/Check.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>

#include "data/Catalogue.h"
#include "data/Cipher.h"
#include "data/DataRoot.h"
#include "data/Errors.h"
#include "data/FieldReader.h"
#include "data/Figure.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "data/QuestionFiles.h"
#include "selection/PrepareTest.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/RandomSource.h"

namespace ardo::bank {

namespace fs = std::filesystem;
namespace paths = data::paths;
using data::TextFile;

namespace {

// The array bounds the program reads its lists into.
constexpr int kListCapacity = 201;
// The link array's bound: ReadQuestionLinks throws IndexError past 2001 records.
constexpr int kLinkCapacity = 2001;
constexpr int kLinkListLimit = 1500;  // records up to the end of the list
// The last zero-based link index the draw reaches, so records 1 to 501 can be drawn and record 502
// on never is.
constexpr int kLastDrawableLink = 500;
// The disabled list is read into 1501 records; only the first 501 of them are consulted.
constexpr int kDisabledCapacity = 1501;
constexpr int kConsultedDisabled = 501;
// A drawn test with more questions than this is refused by the exam window (see Draw).
constexpr int kMostQuestionsShown = 75;
// This entry of the primary list is a heading: it is counted but not checked as a category.
constexpr const char* kHeading = "Select primary area";

using QuestionKey = std::pair<std::string, int>;

// Message boxes are recorded, nothing is shown: the draw's shortage ends in one.
class QuietPlatform : public ui::Platform {
  public:
    int ScreenWidthTwips() const override { return 12000; }
    int ScreenHeightTwips() const override { return 9000; }
    int WorkAreaWidthTwips() const override { return 12000; }
    // Keeps the text so that Draw can quote the message that ended a run in a shortage.
    void MessageBox(const std::string&, const std::string& text) override { lastMessage = text; }
    void WindowChanged(ui::Window&, ui::WindowEvent) override {}
    void Refresh() override {}
    void Fatal(const std::string& text) override { lastMessage = text; }
    void End() override {}
    ui::Printer* DefaultPrinter() override { return nullptr; }
    std::string lastMessage;
};

// The line on which field `index` (from 1) of a delimited file starts, read by the same
// rules as the program's field reader; past the end, the line after the last one.
int LineOfField(const std::string& bytes, int index) {
    int line = 1;
    size_t pos = 0;
    // A byte-order mark is skipped before the first field and adds no line.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    // A CR LF pair counts once, through its LF, and a lone CR counts as a break of its own,
    // matching the reader's line ends.
    auto countBreaks = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < bytes.size(); ++i)
            if (bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
                ++line;
    };
    // Skips index minus 1 fields; the position it stops at is where field `index` starts.
    for (int field = 1; field < index && pos < bytes.size(); ++field) {
        const size_t start = pos;
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
            ++pos;
        // A quoted field runs to the next quote, so commas and line breaks inside it belong to the
        // field, and those breaks are still counted.
        if (pos < bytes.size() && bytes[pos] == '"') {
            const size_t close = bytes.find('"', pos + 1);
            pos = close == std::string::npos ? bytes.size() : close + 1;
        }
        while (pos < bytes.size() && bytes[pos] != ',' && bytes[pos] != '\r' && bytes[pos] != '\n')
            ++pos;
        // Consumes the separator, taking CR LF as one.
        if (pos < bytes.size()) {
            if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
                ++pos;
            ++pos;
        }
        countBreaks(start, pos);
    }
    return line;
}

// The field number an error names ("..., field 6"), or 0.
int FieldNumberOf(const Error& e) {
    const std::string& detail = e.Detail();
    // The last ", field " in the detail is used. 8 is the length of that marker, and the digits
    // are capped at 1000000 so a long run of digits cannot overflow n.
    const size_t at = detail.rfind(", field ");
    if (at == std::string::npos)
        return 0;
    int n = 0;
    for (size_t i = at + 8; i < detail.size() && detail[i] >= '0' && detail[i] <= '9'; ++i)
        n = std::min(n * 10 + (detail[i] - '0'), 1000000);
    return n;
}

std::string Quoted(const std::string& text) {
    std::string out = "[";
    for (const unsigned char c : text) {
        // Control bytes are shown as \xHH so that a finding always stays on one line.
        if (c < 0x20 || c == 0x7F) {
            static const char* kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "]";
}

class Checker {
  public:
    Checker(const fs::path& folder, const CheckOptions& options)
        : folder_(folder), root_(folder), options_(options) {
        std::error_code ec;
        // A failure leaves canonicalRoot_ empty. CheckSymbolicLinks then reports links as lying
        // outside the root, because no target lies below an empty path.
        canonicalRoot_ = fs::weakly_canonical(fs::absolute(folder), ec);
    }

    CheckReport Run() {
        CheckSymbolicLinks();
        CheckCatalogue();
        CheckDisabledList();
        // Questions are checked in key order (set, then number), each once, however many tests
        // link them.
        for (const auto& [key, line] : linked_)
            CheckQuestion(key);
        CheckUnusedFiles();
        for (const TestId& test : tests_)
            Draw(test);
        std::sort(report_.findings.begin(), report_.findings.end(),
                  [](const Finding& a, const Finding& b) {
                      // Sorting by path, line, field, severity and text makes the report's order
                      // depend only on the root, not on the order of the walk.
                      return std::tie(a.path, a.line, a.field, a.severity, a.what) <
                             std::tie(b.path, b.line, b.field, b.severity, b.what);
                  });
        // Exact duplicates arise, for example, when two tests link the same question and
        // CheckLinks reports its level or points twice.
        report_.findings.erase(std::unique(report_.findings.begin(), report_.findings.end(),
                                           [](const Finding& a, const Finding& b) {
                                               return a.path == b.path && a.line == b.line &&
                                                      a.field == b.field &&
                                                      a.severity == b.severity && a.what == b.what;
                                           }),
                               report_.findings.end());
        report_.questions = static_cast<int>(checkedQuestions_.size());
        report_.figures = static_cast<int>(checkedFigures_.size());
        return std::move(report_);
    }

  private:
    struct TestId {
        std::string category;
        std::string test;
    };

    // The path under the root that the program reads for a program path: the name found on
    // disk when there is one, else the path as written.
    std::string UnderRoot(const std::string& programPath) const {
        // The name found on disk, perhaps in another case, is preferred when it exists; otherwise
        // the exact mapping is used, so a finding on a missing file still names the expected file.
        const auto resolved = root_.Resolve(programPath);
        const auto exact = root_.MapExact(programPath);
        std::error_code ec;
        const auto& chosen = resolved && fs::exists(*resolved, ec) ? resolved : exact;
        if (chosen)
            return chosen->lexically_relative(folder_).generic_string();
        std::string text = programPath;
        // When the path maps to no file at all, the paths::kRoot prefix is stripped over its first
        // 8 bytes and backslashes become slashes, so this path reads like the mapped ones.
        if (text.compare(0, 8, paths::kRoot) == 0)
            text.erase(0, 8);
        std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    }

    void Add(Severity severity, const std::string& programPath, int line, std::string field,
             std::string what) {
        report_.findings.push_back(
            Finding{severity, UnderRoot(programPath), line, std::move(field), std::move(what)});
    }
    void AddError(const std::string& path, int line, std::string field, std::string what) {
        Add(Severity::Error, path, line, std::move(field), std::move(what));
    }
    void AddWarning(const std::string& path, int line, std::string field, std::string what) {
        Add(Severity::Warning, path, line, std::move(field), std::move(what));
    }

    bool Exists(const std::string& programPath) const {
        const auto resolved = root_.Resolve(programPath);
        std::error_code ec;
        // Only a regular file counts: a folder with the expected name does not.
        return resolved && fs::is_regular_file(*resolved, ec);
    }

    // The file's bytes (empty when it cannot be read), with the warnings every file read
    // gets once: a name that matches only in another case; for delimited files a
    // byte-order mark and blank lines at the end.
    std::string Bytes(const std::string& programPath, bool delimited) {
        std::string bytes;
        try {
            bytes = data::ReadWholeFile(root_, programPath);
        } catch (const ardo::Error&) {
            // A read failure gives empty bytes and no warnings. The caller's own reader call
            // reports the fault.
            return bytes;
        }
        // The per-file warnings below are added once per program path, however often the file is
        // read.
        if (!seenFiles_.insert(programPath).second)
            return bytes;
        const auto exact = root_.MapExact(programPath);
        std::error_code ec;
        // The exact name maps to nothing on disk while Resolve found the file, so only a name in
        // another case matched.
        if (exact && !fs::exists(*exact, ec))
            AddWarning(programPath, 0, "file",
                       "found only under a name in another case (the program looks for " +
                           exact->lexically_relative(folder_).generic_string() + ")");
        if (delimited && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            AddWarning(programPath, 1, "file", "starts with a UTF-8 byte-order mark");
        if (delimited) {
            // Counts the trailing line ends, taking CR LF as one; the first of them ends the last
            // line, so breaks minus 1 are blank lines. Example: "a\r\n\r\n\r\n" has 3 breaks and
            // gives "ends with 2 blank lines", reported on the file's last line. A file made only
            // of line ends (end 0) is not reported.
            size_t breaks = 0, end = bytes.size();
            while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) {
                if (bytes[end - 1] == '\n' && end > 1 && bytes[end - 2] == '\r')
                    --end;
                --end;
                ++breaks;
            }
            if (breaks > 1 && end > 0)
                AddWarning(programPath, LineOfField(bytes, std::numeric_limits<int>::max()) - 1,
                           "file",
                           "ends with " + std::to_string(breaks - 1) + " blank line" +
                               (breaks > 2 ? "s" : ""));
        }
        return bytes;
    }

    // Reports a reader's failure on the line of the field it names.
    void ReaderFailure(const std::string& programPath, const ardo::Error& e,
                       const std::string& field, const std::string& consequence) {
        const std::string bytes = Bytes(programPath, true);
        const int number = FieldNumberOf(e);
        // Without a field number, or when the file cannot be read, the line is 0.
        const int line = number > 0 && !bytes.empty() ? LineOfField(bytes, number) : 0;
        std::string what = e.Text();
        // One error number is reported as plain "missing"; any other error keeps its text and,
        // when it names one, the field.
        if (e.Number() == 53)
            what = "missing";
        else if (number > 0)
            what += " at field " + std::to_string(number);
        AddError(programPath, line, field, what + consequence);
    }

    // Files and folders below the root that are symbolic links to somewhere outside it.
    void CheckSymbolicLinks() {
        std::error_code ec;
        // directory_options::none does not descend into linked folders, so only the links
        // themselves are examined. An iteration error ends the walk.
        fs::recursive_directory_iterator it(folder_, fs::directory_options::none, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_symlink(ec))
                continue;
            const fs::path target = fs::weakly_canonical(it->path(), ec);
            const auto rel = target.lexically_relative(canonicalRoot_);
            // A target whose path relative to the canonical root is empty or starts with ".." lies
            // outside the root, and so does a link that could not be resolved.
            if (ec || rel.empty() || *rel.begin() == "..") {
                const std::string under = it->path().lexically_relative(folder_).generic_string();
                report_.findings.push_back(
                    Finding{Severity::Error, under, 0, "file",
                            "a symbolic link to " + target.string() +
                                ", outside the data root: the program does not follow it"});
            }
            // Clears an error from resolving this one link so that the loop condition does not end
            // the walk because of it.
            ec.clear();
        }
    }

    void CheckCatalogue() {
        const std::string primary = paths::PrimaryList();
        std::vector<std::string> categories;
        try {
            // Bytes is called only for its once-per-file warnings; the reader below reads the file
            // on its own.
            Bytes(primary, true);
            categories = data::ReadNameList(root_, primary, kListCapacity);
        } catch (const IndexError&) {
            // IndexError means the list outgrew its capacity; the finding points at field 202, the
            // first one that does not fit.
            AddError(primary, LineOfField(Bytes(primary, true), kListCapacity + 1), "CategoryName",
                     "more than 201 categories: the program cannot start");
            return;
        } catch (const ardo::Error& e) {
            ReaderFailure(primary, e, "file", ": the program cannot start (not a data root?)");
            return;
        }
        for (const std::string& category : categories) {
            // An empty name ends the list, as it does in the program.
            if (category.empty())
                break;
            // The heading counts as a category, though it gets no checks.
            ++report_.categories;
            if (category == kHeading)
                continue;
            CheckCategory(category);
        }
    }

    void CheckCategory(const std::string& category) {
        const std::string listPath = paths::CategoryTestList(category);
        // A missing test list is only a warning: the category still opens, with the message quoted
        // below.
        if (!Exists(listPath)) {
            AddWarning(listPath, 0, "file",
                       "missing: the category " + Quoted(category) +
                           " shows \"There are no Tests entered for this Phase.\"");
            return;
        }
        std::vector<std::string> tests;
        try {
            Bytes(listPath, true);
            tests = data::ReadNameList(root_, listPath, kListCapacity);
        } catch (const IndexError&) {
            AddError(listPath, LineOfField(Bytes(listPath, true), kListCapacity + 1), "TestName",
                     "more than 201 tests: the category cannot be opened");
            return;
        } catch (const ardo::Error& e) {
            ReaderFailure(listPath, e, "file", "");
            return;
        }
        for (const std::string& test : tests) {
            if (test.empty())
                break;
            ++report_.tests;
            CheckTest(category, test);
        }
    }

    void CheckTest(const std::string& category, const std::string& test) {
        const std::string definitionPath = paths::TestData(category, test);
        bool definitionRead = false;
        try {
            const std::string bytes = Bytes(definitionPath, true);
            const data::TestDefinition d = data::ReadTestDefinition(root_, definitionPath);
            definitionRead = true;
            // The three percentages are fields 2 to 4 of the definition; each is checked on its
            // own, so every bad one is reported.
            const std::pair<const char*, const std::string*> percentages[] = {
                {"HighPercent", &d.highPercent},
                {"MediumPercent", &d.mediumPercent},
                {"LowPercent", &d.lowPercent}};
            int field = 2;
            for (const auto& [name, value] : percentages) {
                try {
                    data::StrictNumber(*value);
                } catch (const ardo::Error&) {
                    AddError(definitionPath, LineOfField(bytes, field), name,
                             "the percentage " + Quoted(*value) +
                                 " is not a number: the test cannot be prepared");
                }
                ++field;
            }
            static const std::set<std::string> kCodes = {"1", "2", "3", "4", "5", "6"};
            if (kCodes.count(d.lengthCode) == 0)
                AddWarning(definitionPath, LineOfField(bytes, 5), "TestLengthCode",
                           "the length code " + Quoted(d.lengthCode) +
                               " is not 1 to 6: the test runs 40 minutes");
            if (d.passMark < 1 || d.passMark > 100)
                AddWarning(definitionPath, LineOfField(bytes, 6), "PassMark",
                           "the pass mark " + std::to_string(d.passMark) + " is not 1 to 100");
        } catch (const ardo::Error& e) {
            // Indexed by the field number 1 to 6 that the error names; any other number falls back
            // to "file".
            static const char* kFields[] = {"file",          "TestDataField1", "HighPercent",
                                            "MediumPercent", "LowPercent",     "TestLengthCode",
                                            "PassMark"};
            const int number = FieldNumberOf(e);
            ReaderFailure(definitionPath, e, number >= 1 && number <= 6 ? kFields[number] : "file",
                          ": the test cannot be prepared");
        }
        // The links are checked even when the definition failed, so faults in both files are
        // reported. Only a test whose two files both read is drawn later.
        const bool linksRead = CheckLinks(category, test);
        if (definitionRead && linksRead)
            tests_.push_back(TestId{category, test});
    }

    bool CheckLinks(const std::string& category, const std::string& test) {
        const std::string linkPath = paths::QuestionLink(category, test);
        std::vector<data::LinkRecord> links;
        // Read before the reader runs so that the catch branches below can still place their
        // findings on a line.
        const std::string bytes = Bytes(linkPath, true);
        try {
            links = data::ReadQuestionLinks(root_, linkPath, kLinkCapacity);
        } catch (const IndexError&) {
            AddError(linkPath, LineOfField(bytes, 4 * kLinkCapacity + 1), "LinkField1",
                     "more than 2001 link records: the test cannot be prepared");
            return false;
        } catch (const ardo::Error& e) {
            // Each record has four fields, so field number modulo 4 picks the name. Example: field
            // 6 gives 2, LinkQuestionSet; field 8 gives 0, LinkField4.
            static const char* kFields[] = {"LinkField4", "LinkField1", "LinkQuestionSet",
                                            "LinkQuestionNo"};
            const int number = FieldNumberOf(e);
            ReaderFailure(linkPath, e, number > 0 ? kFields[number % 4] : "file",
                          ": the test cannot be prepared");
            return false;
        }
        size_t count = 0;
        // The list ends at the first record with an empty question set; count is the number of
        // records before that.
        while (count < links.size() && !links[count].questionSet.empty())
            ++count;
        if (count > static_cast<size_t>(kLinkListLimit))
            AddError(
                linkPath, LineOfField(bytes, 4 * kLinkListLimit + 1), "LinkQuestionSet",
                "more than 1500 links before the end of the list: the test cannot be prepared");
        if (count > static_cast<size_t>(kLastDrawableLink) + 1)
            AddWarning(
                linkPath, LineOfField(bytes, 4 * (kLastDrawableLink + 1) + 1), "LinkQuestionSet",
                "links from record 502 on (" + std::to_string(count - kLastDrawableLink - 1) +
                    " of them) are never drawn");
        if (count == 0)
            AddError(linkPath, 0, "file", "no question links: the test cannot be drawn");
        std::map<std::string, double> available;
        // Each record's findings go on the line of its question-set field, 4i+2 (field 2 for the
        // first record).
        for (size_t i = 0; i < count && i <= static_cast<size_t>(kLinkListLimit); ++i) {
            const data::LinkRecord& link = links[i];
            const int line = LineOfField(bytes, static_cast<int>(4 * i + 2));
            const std::string k = data::IntText(link.questionNo - 1);
            if (link.questionNo < 1) {
                AddError(linkPath, line, "LinkQuestionNo",
                         "question number " + std::to_string(link.questionNo) +
                             " is not 1 or more: the test cannot be prepared");
                continue;
            }
            const std::string levelPath = paths::LevelFile(link.questionSet, k);
            const std::string pointsPath = paths::PointsFile(link.questionSet, k);
            // The set folder must exist before any of the set's files are looked at, so a wrong
            // set name gives one finding instead of one per missing file.
            const auto setFolder =
                root_.Resolve(paths::kRoot + std::string("QuestionSet\\") + link.questionSet);
            std::error_code ec;
            if (!setFolder || !fs::is_directory(*setFolder, ec)) {
                AddError(linkPath, line, "LinkQuestionSet",
                         "the question set " + Quoted(link.questionSet) +
                             " does not exist: the test cannot be prepared");
                continue;
            }
            // Recorded before the level and points are read, so CheckQuestion still examines the
            // question's other files when these fail.
            linked_.emplace(QuestionKey{link.questionSet, link.questionNo}, 0);
            std::string level, points;
            try {
                Bytes(levelPath, true);
                level = data::ReadFirstField(root_, levelPath);
            } catch (const ardo::Error& e) {
                ReaderFailure(levelPath, e, "Level", ": the test cannot be prepared");
                continue;
            }
            try {
                Bytes(pointsPath, true);
                points = data::ReadFirstField(root_, pointsPath);
            } catch (const ardo::Error& e) {
                ReaderFailure(pointsPath, e, "Points", ": the test cannot be prepared");
                continue;
            }
            const bool known = level == "High" || level == "Medium" || level == "Low";
            if (!known)
                AddWarning(levelPath, 1, "Level",
                           "the level " + Quoted(level) +
                               " is not High, Medium or Low: the question is never drawn and its "
                               "points count towards Low");
            try {
                const double value = data::StrictNumber(points);
                // Any value other than a whole 1 to 5 is only a warning. Points that are not a
                // number at all are handled in the catch.
                if (value != 1 && value != 2 && value != 3 && value != 4 && value != 5)
                    AddWarning(
                        pointsPath, 1, "Points",
                        "the points " + Quoted(points) + " are not a whole number from 1 to 5");
            } catch (const ardo::Error&) {
                // Bad points are an error only when the question can really be drawn: a known
                // level and a link index the draw reaches. Otherwise they are a warning.
                if (known && i <= static_cast<size_t>(kLastDrawableLink))
                    AddError(pointsPath, 1, "Points",
                             "the points " + Quoted(points) +
                                 " are not a number: a draw that picks the question fails");
                else
                    AddWarning(pointsPath, 1, "Points",
                               "the points " + Quoted(points) + " are not a number");
            }
        }
        return true;
    }

    void CheckDisabledList() {
        const std::string path = paths::DisabledList();
        // Having no disabled list is fine, so no finding is made for it.
        if (!Exists(path))
            return;
        const std::string bytes = Bytes(path, true);
        data::FieldReader reader(bytes, path);
        int records = 0;
        try {
            while (!reader.AtEnd()) {
                // Each record has two fields, so record r (from 0) starts at field 2r+1. The line
                // is found before the read so that the warnings name the record's first line.
                const int line = LineOfField(bytes, 2 * records + 1);
                const int16_t number = reader.ReadInt16();
                const std::string set = reader.ReadString();
                ++records;
                if (records > kDisabledCapacity) {
                    AddWarning(path, line, "DisabledQuestionNo",
                               "records from 1502 on are never read");
                    return;
                }
                // A zero number stops the walk, like the end of the list.
                if (number == 0) {
                    AddWarning(path, line, "DisabledQuestionNo",
                               "number 0 ends the list: the records after it are ignored");
                    return;
                }
                // Warned once, on the first record past the consulted ones.
                if (records == kConsultedDisabled + 1)
                    AddWarning(path, line, "DisabledQuestionNo",
                               "records from 502 on are never consulted");
                const std::string k = data::IntText(number - 1);
                if (number < 1 || !Exists(paths::LevelFile(set, k)))
                    AddWarning(path, line, "DisabledQuestionSet",
                               "disables " + Quoted(set) + " " + std::to_string(number) +
                                   ", a question that does not exist");
                // Recorded even when the question does not exist, so that a disabled question's
                // files are not also reported as unused.
                disabled_.insert({set, number});
            }
        } catch (const ardo::Error& e) {
            ReaderFailure(path, e, "file", "");
            // The program keeps what it read before the fault, silently: make it a warning.
            report_.findings.back().severity = Severity::Warning;
            report_.findings.back().what += ": the records from here on are ignored";
        }
    }

    void CheckQuestion(const QuestionKey& key) {
        // A key linked from several tests is checked only once.
        if (!checkedQuestions_.insert(key).second)
            return;
        const auto& [set, number] = key;
        const std::string k = data::IntText(number - 1);
        const std::string n = data::IntText(number);
        struct TextCheck {
            TextFile file;
            const char* field;
        };
        static const TextCheck kTexts[] = {
            {TextFile::Question, "QuestionText"}, {TextFile::AnswerA, "AnswerTextA"},
            {TextFile::AnswerB, "AnswerTextB"},   {TextFile::AnswerC, "AnswerTextC"},
            {TextFile::AnswerD, "AnswerTextD"},   {TextFile::Correct, "CorrectLetter"}};
        std::string texts[6];
        bool refused = false;
        for (int i = 0; i < 6; ++i) {
            const std::string path = paths::QuestionTextFile(set, kTexts[i].file, k);
            try {
                Bytes(path, false);
                texts[i] = data::ReadQuestionFile(root_, set, kTexts[i].file, k);
                // Applying CipherText to the file's bytes gives the plain text; the writer
                // encrypts with the same call.
                data::CipherText(texts[i]);
            } catch (const ardo::Error& e) {
                ReaderFailure(path, e, kTexts[i].field,
                              ": a test that draws the question is refused");
                refused = true;
                continue;
            }
            // Answer D (index 4) may be empty: such a question has three answers, and the letter d
            // is then refused below.
            if (i != 4 && texts[i].empty()) {
                AddError(path, 0, kTexts[i].field,
                         std::string(i == 5 ? "no correct letter" : "empty text") +
                             ": a test that draws the question is refused");
                refused = true;
            }
        }
        const std::string& letter = texts[5];
        const bool threeAnswers = texts[4].empty();
        if (!letter.empty() && !(letter == "a" || letter == "b" || letter == "c" ||
                                 (letter == "d" && !threeAnswers))) {
            AddError(paths::QuestionTextFile(set, TextFile::Correct, k), 0, "CorrectLetter",
                     "deciphers to " + Quoted(letter) + ", not " +
                         (threeAnswers ? "a to c (three answers)" : "a to d") +
                         ": a test that draws the question is refused");
            refused = true;
        }
        // refused_ feeds Draw, which treats a drawn test holding such a question as refused by the
        // exam window.
        if (refused)
            refused_.insert(key);

        // References: the review, the results pages and the figure lists.
        for (const char* file : {paths::kArea, paths::kComments}) {
            const std::string path = paths::RefFile(set, n, file);
            if (!Exists(path))
                continue;
            try {
                Bytes(path, true);
                data::ReadFirstField(root_, path);
            } catch (const ardo::Error& e) {
                ReaderFailure(path, e, file == paths::kArea ? "Area" : "Comments", ": shown empty");
                report_.findings.back().severity = Severity::Warning;
            }
        }
        for (const char* file : {paths::kFigArray, paths::kAnsFigArray}) {
            const std::string path = paths::RefFile(set, n, file);
            const char* field = file == paths::kFigArray ? "QuestionFigure" : "AnswerFigure";
            Bytes(path, true);
            std::array<std::string, data::kFigureSlots> slots;
            int read = 0;
            // ReadFigureList returns false when the list is missing or short, and sets `read` to
            // the number of fields it got.
            if (!data::ReadFigureList(root_, path, slots, &read)) {
                if (!Exists(path))
                    AddWarning(path, 0, "file", "missing: the figure list shows nothing");
                else
                    AddWarning(path, LineOfField(Bytes(path, true), read + 1), field,
                               "only " + std::to_string(read) +
                                   " of 11 fields: the list loses its caption");
            }
            const std::string bytes = Bytes(path, true);
            bool gap = false;
            // After the first empty slot, every named slot that follows is warned about, because
            // entries no longer line up with their slot numbers.
            for (int slot = 0; slot < read; ++slot) {
                if (slots[slot].empty()) {
                    gap = true;
                    continue;
                }
                if (gap)
                    AddWarning(path, LineOfField(bytes, slot + 1), field,
                               "an empty slot before Fig." + std::to_string(slot + 1) +
                                   ": the list entries no longer match their slots");
                CheckFigure(slots[slot], path, LineOfField(bytes, slot + 1), field);
            }
        }
    }

    void CheckFigure(const std::string& name, const std::string& listPath, int line,
                     const char* field) {
        // Recorded even when the file is missing, so the unused-figure check does not also report
        // the name.
        namedFigures_.insert(name);
        const std::string path = paths::FigureFileBackslash(name);
        if (!Exists(path)) {
            AddError(listPath, line, field,
                     "names the figure " + Quoted(name) + ", which has no file " + UnderRoot(path) +
                         ": the figure cannot be shown");
            return;
        }
        // Each existing figure is decoded once, but a missing file is reported against every list
        // that names it.
        if (!checkedFigures_.insert(name).second)
            return;
        Bytes(path, false);
        try {
            data::LoadFigure(root_, path);
        } catch (const ardo::Error& e) {
            AddError(path, 0, "file",
                     "does not decode (" + e.Text() + "): the figure cannot be shown");
        }
    }

    // Questions whose files no link reaches and figures no list names.
    void CheckUnusedFiles() {
        std::error_code ec;
        const auto sets = root_.Resolve(std::string(paths::kRoot) + "QuestionSet");
        if (sets && fs::is_directory(*sets, ec)) {
            std::set<QuestionKey> found;
            for (const auto& setEntry : fs::directory_iterator(*sets, ec)) {
                if (!setEntry.is_directory(ec))
                    continue;
                const std::string set = setEntry.path().filename().string();
                const fs::path ques = setEntry.path() / "Ques";
                if (!fs::is_directory(ques, ec))
                    continue;
                for (const auto& file : fs::directory_iterator(ques, ec)) {
                    const std::string name = file.path().filename().string();
                    // Only names of the form Question<digits>.txt are taken: "Question" is 8 bytes
                    // and ".txt" 4, so a size over 12 leaves at least one digit. Up to 5 digits
                    // keeps stoi in range.
                    if (name.rfind("Question", 0) != 0 || name.size() <= 12 ||
                        name.compare(name.size() - 4, 4, ".txt") != 0)
                        continue;
                    const std::string digits = name.substr(8, name.size() - 12);
                    if (digits.size() > 5 ||
                        digits.find_first_not_of("0123456789") != std::string::npos)
                        continue;
                    // File numbers are zero-based. Example: Question0.txt is question 1.
                    const int number = std::stoi(digits) + 1;
                    if (number <= 32767)
                        found.insert({set, number});
                }
            }
            // A question that is neither linked nor disabled is reported once, against its
            // question-text file.
            for (const QuestionKey& key : found)
                if (linked_.count(key) == 0 && disabled_.count(key) == 0)
                    AddWarning(paths::QuestionTextFile(key.first, TextFile::Question,
                                                       data::IntText(key.second - 1)),
                               0, "file",
                               "question " + key.first + " " + std::to_string(key.second) +
                                   " is linked by no test");
        }
        const auto figures = root_.Resolve(std::string(paths::kRoot) + "FigFiles");
        if (figures && fs::is_directory(*figures, ec)) {
            std::set<std::string> names;
            for (const auto& file : fs::directory_iterator(*figures, ec)) {
                const std::string name = file.path().filename().string();
                // Only names ending in lowercase ".jpg" are taken as figures.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
                    names.insert(name.substr(0, name.size() - 4));
            }
            for (const std::string& name : names)
                if (namedFigures_.count(name) == 0)
                    AddWarning(paths::FigureFileBackslash(name), 0, "file",
                               "the figure " + Quoted(name) + " is named by no figure list");
        }
    }

    // The program's own draw, run with seeds 1 to N; the exam window's refusal applied to
    // each drawn test.
    void Draw(const TestId& id) {
        DrawStats stats;
        stats.category = id.category;
        stats.test = id.test;
        // One state object is reused across seeds and reset before each run.
        auto state = std::make_unique<state::TestState>();
        // A negative seed count gives zero runs.
        const int total = std::max(options_.seeds, 0);
        for (int seed = 1; seed <= total; ++seed) {
            if (options_.progress && (seed == 1 || seed % 50 == 0))
                options_.progress(id.category + " / " + id.test, seed - 1, total);
            // A fresh platform, random source and desktop for each seed, so every run depends only
            // on its seed and earlier runs cannot affect it.
            QuietPlatform platform;
            ui::MixedRandom random(static_cast<uint64_t>(seed));
            ui::Desktop desktop(platform, random);
            // The state is reset, then the category and a fixed length and time are set before
            // every draw.
            state::ResetTestState(*state);
            state->ChosenCategory = id.category;
            state->TestLengthClass = 6;
            state->TestMinutes = 40;
            ui::Context ctx{desktop, *state, root_};
            ++stats.runs;
            try {
                selection::DrawTest(ctx, id.test);
            } catch (const ui::ProgramEnd&) {
                ++stats.shortages;
                // firstProblem keeps the first problem of any kind, and every share line below
                // quotes it.
                if (stats.firstProblem.empty())
                    stats.firstProblem =
                        "seed " + std::to_string(seed) + ": \"" + platform.lastMessage + "\"";
                continue;
            } catch (const ardo::Error& e) {
                ++stats.failures;
                if (stats.firstProblem.empty())
                    stats.firstProblem = "seed " + std::to_string(seed) + ": " + e.what();
                continue;
            }
            int count = 0;
            double points = 0;
            bool refused = false;
            // Walks the drawn questions up to the first empty level, stopping after index 100.
            // Points that are not a number, or a question in refused_, make the whole test
            // refused.
            for (; count <= 100 && !state->TestQuestionLevel[count].empty(); ++count) {
                try {
                    points += data::StrictNumber(state->TestQuestionPoints[count]);
                } catch (const ardo::Error&) {
                    refused = true;
                }
                if (refused_.count({state->TestQuestionSet[count], state->TestQuestionNo[count]}))
                    refused = true;
            }
            // Too many questions, or a total of zero points or less, is also refused.
            if (count > kMostQuestionsShown || points <= 0)
                refused = true;
            if (refused) {
                ++stats.refusals;
                if (stats.firstProblem.empty())
                    stats.firstProblem =
                        "seed " + std::to_string(seed) + ": the exam window refuses the drawn test";
                continue;
            }
            // The draw picked more questions by level than the test holds, so the test was
            // trimmed.
            if (state->MediumDrawn + state->LowDrawn + state->HighDrawn > count)
                ++stats.trimmed;
            // The runs that reached the exam window; the first of them sets the minimums and
            // maximums, and later runs widen them.
            const int started = stats.runs - stats.shortages - stats.failures - stats.refusals;
            if (started == 1) {
                stats.minPoints = stats.maxPoints = points;
                stats.minQuestions = stats.maxQuestions = count;
            } else {
                stats.minPoints = std::min(stats.minPoints, points);
                stats.maxPoints = std::max(stats.maxPoints, points);
                stats.minQuestions = std::min(stats.minQuestions, count);
                stats.maxQuestions = std::max(stats.maxQuestions, count);
            }
        }
        if (options_.progress)
            options_.progress(id.category + " / " + id.test, total, total);
        const std::string definition = paths::TestData(id.category, id.test);
        // Each nonzero count becomes one error on the test's definition file, for example "3 of
        // 200 starts end in a shortage (first: ...)".
        auto share = [&](int n, const char* what) {
            if (n > 0)
                AddError(definition, 0, "draw",
                         std::to_string(n) + " of " + std::to_string(stats.runs) +
                             " starts end in " + what + " (first: " + stats.firstProblem + ")");
        };
        share(stats.shortages, "a shortage");
        share(stats.failures, "\"A Test-set has not been prepared for this test!\"");
        share(stats.refusals, "a refusal by the exam window");
        report_.draws.push_back(std::move(stats));
    }

    fs::path folder_;
    fs::path canonicalRoot_;
    data::DataRoot root_;
    // A reference: the CheckOptions must outlive the Checker, which CheckRoot ensures by running
    // it at once.
    const CheckOptions& options_;
    CheckReport report_;
    std::vector<TestId> tests_;
    std::map<QuestionKey, int> linked_;
    std::set<QuestionKey> disabled_;
    std::set<QuestionKey> refused_;
    std::set<QuestionKey> checkedQuestions_;
    std::set<std::string> checkedFigures_;
    std::set<std::string> namedFigures_;
    // Keyed by the program path as written, so Bytes adds its warnings once per path.
    std::set<std::string> seenFiles_;
};

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Texts are Windows-1252 bytes: escape everything outside ASCII so the document
            // stays valid UTF-8 whatever the content holds.
            static const char* kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Number(double v) {
    // Default stream formatting: at most six significant digits, and no trailing zeros. Example:
    // 2.5 prints as "2.5".
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

int CheckReport::Errors() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    }));
}

int CheckReport::Warnings() const {
    // Every finding that is not an error counts as a warning.
    return static_cast<int>(findings.size()) - Errors();
}

CheckReport CheckRoot(const fs::path& root, const CheckOptions& options) {
    return Checker(root, options).Run();
}

std::string FormatFinding(const Finding& f) {
    return std::string(f.severity == Severity::Error ? "ERROR " : "WARNING ") + f.path + ":" +
           std::to_string(f.line) + ":" + f.field + ": " + f.what;
}

std::string FormatReportText(const CheckReport& report) {
    std::string out;
    for (const Finding& f : report.findings)
        out += FormatFinding(f) + "\n";
    for (const DrawStats& d : report.draws) {
        out += "draw " + d.category + " / " + d.test + ": " + std::to_string(d.runs) + " starts, " +
               std::to_string(d.shortages) + " shortages, " + std::to_string(d.failures) +
               " failures, " + std::to_string(d.refusals) + " refusals, " +
               std::to_string(d.trimmed) + " trimmed";
        // The point and question ranges are printed only when at least one run reached the exam
        // window.
        if (d.runs > d.shortages + d.failures + d.refusals)
            out += ", points " + Number(d.minPoints) + " to " + Number(d.maxPoints) +
                   ", questions " + std::to_string(d.minQuestions) + " to " +
                   std::to_string(d.maxQuestions);
        out += "\n";
    }
    out += std::to_string(report.Errors()) + " errors, " + std::to_string(report.Warnings()) +
           " warnings (" + std::to_string(report.categories) + " categories, " +
           std::to_string(report.tests) + " tests, " + std::to_string(report.questions) +
           " questions, " + std::to_string(report.figures) + " figures)\n";
    return out;
}

std::string FormatReportJson(const CheckReport& report) {
    std::string out = "{\n  \"findings\": [";
    for (size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& f = report.findings[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"severity\": ";
        out += f.severity == Severity::Error ? "\"error\"" : "\"warning\"";
        out += ", \"path\": " + JsonString(f.path) + ", \"line\": " + std::to_string(f.line) +
               ", \"field\": " + JsonString(f.field) + ", \"what\": " + JsonString(f.what) + "}";
    }
    // An empty findings array closes on the same line, so the document reads "[]" rather than an
    // array with a blank line.
    out += report.findings.empty() ? "],\n  \"draws\": [" : "\n  ],\n  \"draws\": [";
    for (size_t i = 0; i < report.draws.size(); ++i) {
        const DrawStats& d = report.draws[i];
        out += i == 0 ? "\n" : ",\n";
        // The minimum and maximum values are written even when no run started; they are then
        // whatever DrawStats holds.
        out += "    {\"category\": " + JsonString(d.category) +
               ", \"test\": " + JsonString(d.test) + ", \"runs\": " + std::to_string(d.runs) +
               ", \"shortages\": " + std::to_string(d.shortages) +
               ", \"failures\": " + std::to_string(d.failures) +
               ", \"refusals\": " + std::to_string(d.refusals) +
               ", \"trimmed\": " + std::to_string(d.trimmed) +
               ", \"minPoints\": " + Number(d.minPoints) +
               ", \"maxPoints\": " + Number(d.maxPoints) +
               ", \"minQuestions\": " + std::to_string(d.minQuestions) +
               ", \"maxQuestions\": " + std::to_string(d.maxQuestions) + "}";
    }
    out += report.draws.empty() ? "],\n" : "\n  ],\n";
    out += "  \"errors\": " + std::to_string(report.Errors()) +
           ",\n  \"warnings\": " + std::to_string(report.Warnings()) +
           ",\n  \"categories\": " + std::to_string(report.categories) +
           ",\n  \"tests\": " + std::to_string(report.tests) +
           ",\n  \"questions\": " + std::to_string(report.questions) +
           ",\n  \"figures\": " + std::to_string(report.figures) + "\n}\n";
    return out;
}

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool progressOnTerminal) {
    std::vector<std::string> operands;
    CheckOptions options;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--seeds") {
            // A missing value is treated as empty and refused. At most 7 digits keeps stoi in
            // range.
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            if (value.empty() || value.size() > 7 ||
                value.find_first_not_of("0123456789") != std::string::npos) {
                err << "ardo-bank: check: --seeds needs a number from 0 to 9999999\n";
                return 2;
            }
            options.seeds = std::stoi(value);
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            err << "ardo-bank: check: unknown option " << args[i] << "\n";
            return 2;
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 1) {
        err << "ardo-bank: check needs ROOT (see --help)\n";
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(operands[0], ec)) {
        err << "ardo-bank: check: " << operands[0] << " is not a folder\n";
        return 2;
    }
    // Each progress line returns to the start of the terminal line and clears it, so it overwrites
    // the line before.
    if (progressOnTerminal)
        options.progress = [&err](const std::string& test, int done, int total) {
            err << "\r\x1b[Kdrawing " << test << ": " << done << " of " << total << std::flush;
        };
    const CheckReport report = CheckRoot(operands[0], options);
    if (progressOnTerminal)
        err << "\r\x1b[K" << std::flush;
    out << (json ? FormatReportJson(report) : FormatReportText(report));
    // The exit code is 2 for a usage fault, 1 when any error was found, and 0 otherwise, warnings
    // included.
    return report.Errors() > 0 ? 1 : 0;
}

}  // namespace ardo::bank
