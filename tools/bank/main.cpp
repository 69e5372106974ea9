// ardo-bank: the content preparer's tool. Builds a data root from a bank source.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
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
    "      is given, which empties it first. The source format is described in\n"
    "      docs/BANK-SOURCE.md.\n"
    "\n"
    "Options:\n"
    "  --help   Show this text.\n"
    "\n"
    "Exit status: 0 done, 1 the source or the output could not be processed, 2 bad use.\n";

// A fault of the command line or of the output folder: one line, exit 2.
struct UsageError {
    std::string message;
};

// A fault of the content or of writing it: one line, exit 1.
struct ContentError {
    std::string message;
};

std::string ReadSource(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError{"cannot read the bank source " + file.string()};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw ContentError{"cannot read the bank source " + file.string()};
    return bytes.str();
}

bool IsEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_empty(folder, ec) && !ec;
}

// Empties OUTDIR for --force, refusing folders whose loss would be a disaster.
void EmptyFolder(const fs::path& folder, const fs::path& source) {
    std::error_code ec;
    const fs::path out = fs::weakly_canonical(fs::absolute(folder), ec);
    if (ec || out == out.root_path())
        throw UsageError{"refusing to empty " + folder.string()};
    const fs::path src = fs::weakly_canonical(fs::absolute(source), ec);
    const auto rel = src.lexically_relative(out);
    if (!rel.empty() && *rel.begin() != "..")
        throw UsageError{"refusing to empty " + folder.string() + ": it holds the source"};
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path(), ec);
        if (ec)
            throw ContentError{"cannot empty " + folder.string() + ": " + ec.message()};
    }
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
    const fs::path outdir = operands[1];

    std::error_code ec;
    if (fs::exists(outdir, ec) && !fs::is_directory(outdir, ec))
        throw UsageError{outdir.string() + " exists and is not a folder"};
    if (fs::is_directory(outdir, ec) && !IsEmptyFolder(outdir) && !force)
        throw UsageError{outdir.string() + " is not empty (use --force to replace its content)"};

    // The whole source is read before anything in OUTDIR is touched.
    const ardo::bank::Bank bank = ardo::bank::ParseBankSource(ReadSource(source));

    if (fs::is_directory(outdir, ec) && force)
        EmptyFolder(outdir, source);
    ardo::bank::WriteBank(bank, outdir);

    size_t tests = 0;
    for (const auto& category : bank.categories)
        tests += category.tests.size();
    std::cout << "ardo-bank: wrote " << bank.categories.size() << " categories, " << tests
              << " tests, " << bank.questions.size() << " questions, " << bank.figures.size()
              << " figures to " << outdir.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty())
            throw UsageError{"no command given (see --help)"};
        const std::string command = args.front();
        args.erase(args.begin());
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << kHelp;
            return 0;
        }
        if (command == "build")
            return Build(args);
        if (command == "check")
            return ardo::bank::CheckCommand(args, std::cout, std::cerr, isatty(2) == 1);
        if (command == "export")
            return ardo::bank::ExportCommand(args, std::cout, std::cerr);
        throw UsageError{"unknown command " + command + " (see --help)"};
    } catch (const UsageError& e) {
        std::cerr << "ardo-bank: " << e.message << "\n";
        return kExitUsage;
    } catch (const ContentError& e) {
        std::cerr << "ardo-bank: " << e.message << "\n";
        return kExitContent;
    } catch (const ardo::bank::SourceError& e) {
        std::cerr << "ardo-bank: " << e.what() << "\n";
        return kExitContent;
    } catch (const ardo::bank::BankError& e) {
        std::cerr << "ardo-bank: " << e.what() << "\n";
        return kExitContent;
    } catch (const ardo::Error& e) {
        std::cerr << "ardo-bank: " << e.what() << "\n";
        return kExitContent;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "ardo-bank: " << e.what() << "\n";
        return kExitContent;
    }
}
