// ardo-bank: the content preparer's tool. Builds a data root from a bank source, checks and
// exports a data root, imports GIFT questions.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "data/Errors.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankError.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/Check.h"
#include "tools/bank/Export.h"
#include "tools/bank/GiftImport.h"
#include "tools/bank/SourceError.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitContent = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    "Usage: ardo-bank COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  build SOURCE OUTDIR [--force]\n"
    "      Reads the bank source file SOURCE and writes the data root it describes into\n"
    "      OUTDIR (created when missing): catalogue, enciphered question texts, reference\n"
    "      files and masked figures. A folder that is not empty is refused unless --force\n"
    "      is given and it holds nothing but a data root's folders; the new root is\n"
    "      written beside it and then takes its place. The source format is described in\n"
    "      docs/BANK-SOURCE.md.\n"
    "  check ROOT [--seeds N] [--json]\n"
    "      Reads the data root ROOT with the program's own readers and runs every test's\n"
    "      draw N times (1000 by default): one line per fault, ERROR or WARNING, then the\n"
    "      draws of each test and a summary. ROOT is only read. Exit status 1 when an\n"
    "      error was found.\n"
    "  export ROOT OUTDIR [--force]\n"
    "      Writes OUTDIR/export.bank, the bank source of ROOT, and its figures as JPEG\n"
    "      files in OUTDIR/figures, so that build gives back ROOT byte for byte. What no\n"
    "      source can hold is listed (exit status 1). A folder that is not empty is\n"
    "      refused unless --force is given.\n"
    "  import-gift FILE [--set NAME] [--level L] [--points P]\n"
    "      Prints a bank source holding the multiple-choice questions (three or four\n"
    "      answers, one right) of the GIFT file FILE as set NAME (default GIFT), at level\n"
    "      L (High, Medium or Low; default Low) and P points (1 to 5; default 1), with a\n"
    "      category and a test that links them. Other questions are listed as skipped.\n"
    "\n"
    "Options:\n"
    "  --help   Show this text.\n"
    "\n"
    "Exit status: 0 done, 1 the input or the output could not be processed (or check found\n"
    "an error), 2 bad use.\n";

// A fault of the command line or of the output folder: one line, exit 2.
struct UsageError {
    std::string message;
};

// A fault of the content or of writing it: one line, exit 1.
struct ContentError {
    std::string message;
};

// The folders a build writes at the top of a data root.
const std::set<std::string> kRootFolders = {"TestSets", "QuestionSet", "Refs", "FigFiles",
                                            "History"};

std::string ReadSource(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        throw ContentError{"cannot read the bank source " + file.string() + ": it does not exist"};
    if (!fs::is_regular_file(file, ec))
        throw ContentError{"the bank source " + file.string() + " is not a regular file"};
    const auto size = fs::file_size(file, ec);
    if (!ec && size > ardo::bank::kMaxSourceBytes)
        throw ContentError{"the bank source " + file.string() + " is larger than " +
                           std::to_string(ardo::bank::kMaxSourceBytes >> 20) + " MiB"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError{"cannot read the bank source " + file.string()};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw ContentError{"cannot read the bank source " + file.string()};
    return bytes.str();
}

// A source the program could not open is refused: it must declare a category.
void CheckNotEmpty(const std::string& text, const ardo::bank::Bank& bank, const fs::path& file) {
    if (text.empty())
        throw ContentError{"the bank source " + file.string() + " is empty"};
    if (bank.categories.empty())
        throw ContentError{"the bank source " + file.string() +
                           " declares no category (a root without one cannot be opened)"};
}

bool IsEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_empty(folder, ec) && !ec;
}

// Top-level names a build of `bank` writes: the root's folders and the first piece of every
// raw edit's path.
std::set<std::string> NamesABuildWrites(const ardo::bank::Bank& bank, const fs::path& folder) {
    std::set<std::string> names = kRootFolders;
    const ardo::bank::BankWriter writer(folder);
    for (const auto& edit : bank.rawEdits) {
        const fs::path rel = writer.FileFor(edit.path).lexically_relative(folder);
        if (!rel.empty())
            names.insert(rel.begin()->string());
    }
    return names;
}

// --force replaces OUTDIR only when nothing in it would be lost but an earlier build: every
// entry at its top is one a build writes, and the source does not lie inside it.
void CheckReplaceable(const fs::path& out, const fs::path& source, const ardo::bank::Bank& bank) {
    if (out == out.root_path())
        throw UsageError{"refusing to replace " + out.string()};
    std::error_code ec;
    const auto rel = fs::weakly_canonical(fs::absolute(source), ec).lexically_relative(out);
    if (!rel.empty() && *rel.begin() != "..")
        throw UsageError{"refusing to replace " + out.string() + ": it holds the source"};
    const std::set<std::string> names = NamesABuildWrites(bank, out);
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        if (names.count(name) == 0)
            throw UsageError{"refusing to replace " + out.string() + ": it holds " + name +
                             ", which a build does not write"};
    }
}

// A new name beside `out` (same folder, so a rename can move it into place).
fs::path Beside(const fs::path& out, const std::string& what) {
    for (int n = 0;; ++n) {
        fs::path candidate =
            out.parent_path() / ("." + out.filename().string() + "." + what + "-" +
                                 std::to_string(getpid()) + "-" + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

// Writes the bank into a new folder beside `out` and then puts it in the place of `out`.
// Until the new root is complete nothing of `out` is touched; the old content is deleted only
// once the new root stands in its place.
void WriteAndSwap(const ardo::bank::Bank& bank, const fs::path& out) {
    std::error_code ec;
    const fs::path fresh = Beside(out, "new");
    fs::create_directories(fresh);
    try {
        ardo::bank::WriteBank(bank, fresh);
        if (fs::is_directory(out, ec))
            fs::permissions(fresh, fs::status(out).permissions());
    } catch (...) {
        fs::remove_all(fresh, ec);
        throw;
    }
    if (!fs::exists(out, ec) || IsEmptyFolder(out)) {
        fs::rename(fresh, out);  // a rename may replace an empty folder
        return;
    }
    const fs::path old = Beside(out, "old");
    fs::rename(out, old, ec);
    if (ec) {
        fs::remove_all(fresh, ec);
        throw ContentError{"cannot replace " + out.string() + ": " + ec.message()};
    }
    fs::rename(fresh, out, ec);
    if (ec) {
        const std::error_code failure = ec;
        fs::rename(old, out, ec);
        fs::remove_all(fresh, ec);
        throw ContentError{"cannot replace " + out.string() + ": " + failure.message()};
    }
    fs::remove_all(old, ec);
    if (ec)
        throw ContentError{"the new root is in " + out.string() + " but the old one is left in " +
                           old.string() + ": " + ec.message()};
}

int Build(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    bool force = false;
    for (const std::string& arg : args) {
        if (arg == "--force")
            force = true;
        else if (arg.size() > 1 && arg[0] == '-')
            throw UsageError{"build: unknown option " + arg};
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2)
        throw UsageError{"build needs SOURCE and OUTDIR (see --help)"};
    const fs::path source = operands[0];
    fs::path outdir = operands[1];

    std::error_code ec;
    if (fs::exists(outdir, ec) && !fs::is_directory(outdir, ec))
        throw UsageError{outdir.string() + " exists and is not a folder"};
    const bool replacing = fs::is_directory(outdir, ec) && !IsEmptyFolder(outdir);
    if (replacing && !force)
        throw UsageError{outdir.string() + " is not empty (use --force to replace its content)"};

    // The whole source is read before anything in OUTDIR is touched.
    const std::string text = ReadSource(source);
    const ardo::bank::Bank bank = ardo::bank::ParseBankSource(text, source.parent_path());
    CheckNotEmpty(text, bank, source);

    // The real folder (a link to a folder is replaced at its target), without a trailing
    // separator, so that its parent is where the new root is written.
    const fs::path out = fs::weakly_canonical(fs::absolute(outdir));
    if (replacing)
        CheckReplaceable(out, source, bank);
    WriteAndSwap(bank, out);

    size_t tests = 0;
    for (const auto& category : bank.categories)
        tests += category.tests.size();
    std::cout << "ardo-bank: wrote " << bank.categories.size() << " categories, " << tests
              << " tests, " << bank.questions.size() << " questions, " << bank.figures.size()
              << " figures to " << outdir.string() << "\n";
    return 0;
}

int Help(const std::vector<std::string>&) {
    std::cout << kHelp;
    return 0;
}

int Check(const std::vector<std::string>& args) {
    return ardo::bank::CheckCommand(args, std::cout, std::cerr, isatty(2) == 1);
}

int Export(const std::vector<std::string>& args) {
    return ardo::bank::ExportCommand(args, std::cout, std::cerr);
}

int ImportGift(const std::vector<std::string>& args) {
    return ardo::bank::ImportGiftCommand(args, std::cout, std::cerr);
}

struct Command {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"build", Build}, {"check", Check}, {"export", Export}, {"import-gift", ImportGift},
    {"help", Help},   {"--help", Help}, {"-h", Help},
};

int Dispatch(std::vector<std::string> args) {
    if (args.empty())
        throw UsageError{"no command given (see --help)"};
    const std::string name = args.front();
    args.erase(args.begin());
    for (const Command& command : kCommands)
        if (command.name == name)
            return command.run(args);
    throw UsageError{"unknown command " + name + " (see --help)"};
}

// Every failure is reported on one line: line breaks in a message (a value quoted from the
// source) are written as \r and \n.
int Fail(int code, std::string_view message) {
    std::string line = "ardo-bank: ";
    for (char c : message) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    std::cerr << line << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Dispatch(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        return Fail(kExitUsage, e.message);
    } catch (const ContentError& e) {
        return Fail(kExitContent, e.message);
    } catch (const std::bad_alloc&) {
        return Fail(kExitContent, "out of memory");
    } catch (const std::exception& e) {
        // SourceError, BankError, ardo::Error, filesystem errors: all name what failed.
        return Fail(kExitContent, e.what());
    } catch (...) {
        return Fail(kExitContent, "failed for an unknown reason");
    }
}
