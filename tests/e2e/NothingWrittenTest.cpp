// The data root is only read: a whole road of the headless program (a test with figures from
// the exam window and the review, the printed report to a PDF outside the root, End, a second
// start) traced with strace, and a program killed while it shows a figure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"
#include "tests/support/RootSnapshot.h"
#include "tests/support/ScriptProcess.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"

namespace ardo::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::chrono::seconds kPatience{60};

constexpr const char* kBank =
    "category: Law\n"
    "test Law / Short: passmark=50 length=4 high=0 medium=0 low=100\n"
    "links Law / Short: Law 1-20\n"
    "questions Law 1-20: level=Low points=1 correct=a area=Rules {n} "
    "comments=Background of Law {n} figures=small, wide answer-figures=answer\n"
    "figure small 40x30\n"
    "figure wide 80x20\n"
    "figure answer 30x30\n";

constexpr const char* kStart =
    "choose Dialog.Combo1 Law\n"
    "choose Dialog.List1 Short\n"
    "click Dialog.OKButton\n"
    "click Form1.Label16\n";

constexpr const char* kRoad =
    "click Form1.Command1\n"
    "click Form1.Label21\n"
    "click Form1.Command2\n"
    "pick Form1.Combo1 1\n"
    "click Form1.Label17\n"
    "click Dialog1.OKButton\n"
    "click Form2.Text1(0)\n"
    "pick Form3.Combo1 0\n"
    "pick Form3.Combo2 0\n"
    "click Form2.Text1(1)\n"
    "click Form2.Command1\n"
    "click Form2.Command2\n"
    "choose Dialog.Combo1 Law\n"
    "choose Dialog.List1 Short\n"
    "click Dialog.OKButton\n"
    "click Form1.Label16\n"
    "pick Form1.Combo1 0\n"
    "click Form1.Label17\n"
    "click Dialog1.OKButton\n"
    "click Form2.Command2\n"
    "close Dialog\n";

// One traced system call of strace's -y output: the paths it names and whether it may
// change the file system.
struct Call {
    std::vector<fs::path> paths;
    bool writes = false;
};

// Splits "AT_FDCWD, \"a,b\", O_RDONLY" at the commas outside quotes.
std::vector<std::string> Arguments(const std::string& args) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        if (quoted && c == '\\' && i + 1 < args.size()) {
            out.back() += c;
            out.back() += args[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            out.emplace_back();
            continue;
        }
        if (!(c == ' ' && out.back().empty()))
            out.back() += c;
    }
    return out;
}

std::string Unquoted(const std::string& token) {
    std::string s;
    for (size_t i = 1; i + 1 < token.size(); ++i) {
        if (token[i] == '\\' && i + 2 < token.size())
            ++i;
        s += token[i];
    }
    return s;
}

// A descriptor argument as -y shows it, "3</real/path>" or "AT_FDCWD</cwd>"; gives its
// folder.
bool Descriptor(const std::string& token, fs::path* folder) {
    if (token.rfind("AT_FDCWD", 0) == 0) {
        *folder = fs::current_path();
        return true;
    }
    const size_t open = token.find('<');
    if (open == std::string::npos || token.back() != '>' || open == 0 ||
        token.find_first_not_of("-0123456789") != open)
        return false;
    *folder = token.substr(open + 1, token.size() - open - 2);
    return true;
}

// Reads one line of a strace -f -y log; false for lines that are not a call.
bool ParseCall(const std::string& line, Call* call) {
    const size_t open = line.find('(');
    const size_t result = line.rfind(") = ");
    if (open == std::string::npos || result == std::string::npos || result < open)
        return false;
    const std::string name = line.substr(0, open);
    const std::vector<std::string> args = Arguments(line.substr(open + 1, result - open - 1));
    call->paths.clear();
    call->writes = !(name == "open" || name == "openat");
    for (size_t i = 0; i < args.size(); ++i) {
        fs::path folder;
        if (Descriptor(args[i], &folder)) {
            if (i + 1 < args.size() && args[i + 1].rfind('"', 0) == 0)
                call->paths.push_back((folder / Unquoted(args[++i])).lexically_normal());
            else
                call->paths.push_back(folder.lexically_normal());
        } else if (args[i].rfind('"', 0) == 0) {
            call->paths.push_back((fs::current_path() / Unquoted(args[i])).lexically_normal());
        } else {
            for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC"})
                call->writes = call->writes || args[i].find(flag) != std::string::npos;
        }
    }
    return true;
}

bool Under(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

class NothingWrittenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bank::WriteBank(bank::ParseBankSource(kBank), Root());
        std::ofstream(Script(), std::ios::binary) << kStart << kRoad;
        fs::create_directory(folder.Path() / "out");
    }
    fs::path Root() const { return folder.Path() / "root"; }
    fs::path Script() const { return folder.Path() / "road.script"; }
    fs::path Pdf() const { return folder.Path() / "out" / "report.pdf"; }

    data::testing::TempFolder folder;
};

TEST_F(NothingWrittenTest, wholeRoadUnderStrace_opensNothingUnderTheRootForWriting) {
    const std::string strace = ARDO_STRACE_PATH;
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed";
    {
        ScriptProcess probe({strace, "-f", "-o", "/dev/null", "/bin/true"});
        const int status = probe.Wait();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            GTEST_SKIP() << "strace cannot trace here (ptrace refused)";
    }

    // Every call that makes, moves, cuts or removes a name, and every open. A file can also
    // be made by giving an unnamed one (O_TMPFILE) a name with linkat: links are watched too.
    const fs::path traces = folder.Path() / "trace";
    fs::create_directory(traces);
    // LeakSanitizer cannot work under ptrace; the sanitizer build checks leaks in the
    // untraced runs.
    ScriptProcess run({strace,
                       "-ff",
                       "-qq",
                       "-y",
                       "-s",
                       "4096",
                       "-o",
                       (traces / "t").string(),
                       "-E",
                       "ASAN_OPTIONS=detect_leaks=0",
                       "-e",
                       "trace=?open,openat,?creat,?rename,renameat,renameat2,?unlink,unlinkat,"
                       "truncate,ftruncate,?mkdir,mkdirat,?link,linkat,?symlink,symlinkat",
                       ARDO_EXAM_PATH,
                       "--root",
                       Root().string(),
                       "--seed",
                       "7",
                       "--print-pdf",
                       Pdf().string(),
                       "--script",
                       Script().string()});
    const auto out = run.ReadToEnd(kPatience);
    ASSERT_TRUE(out) << "the traced run did not end";
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << *out;
    EXPECT_EQ(out->find("message:"), std::string::npos) << *out;
    EXPECT_EQ(out->find("refused:"), std::string::npos) << *out;
    ASSERT_TRUE(fs::is_regular_file(Pdf()));

    const fs::path root = fs::canonical(Root());
    int reads = 0;
    int writesBesideTheReport = 0;
    std::vector<std::string> writesInRoot;
    for (const fs::directory_entry& log : fs::directory_iterator(traces)) {
        std::ifstream in(log.path());
        for (std::string line; std::getline(in, line);) {
            Call call;
            if (!ParseCall(line, &call))
                continue;
            for (const fs::path& p : call.paths) {
                if (Under(p, root) || Under(p, Root())) {
                    reads += !call.writes;
                    if (call.writes)
                        writesInRoot.push_back(line);
                } else if (call.writes && Under(p, fs::canonical(Pdf().parent_path()))) {
                    ++writesBesideTheReport;
                }
            }
        }
    }
    // The trace saw the program read the root and write its report: it watched the right
    // process and recognises a write when there is one.
    EXPECT_GT(reads, 20);
    EXPECT_GT(writesBesideTheReport, 0);
    EXPECT_TRUE(writesInRoot.empty()) << ::testing::PrintToString(writesInRoot);
}

TEST_F(NothingWrittenTest, killedWhileAFigureIsShown_leavesTheRootAsItWas) {
    const auto before = RootSnapshot(Root());
    ScriptProcess exam({ARDO_EXAM_PATH, "--root", Root().string(), "--seed", "7", "--print-pdf",
                        Pdf().string(), "--script", "-"});
    ASSERT_TRUE(exam.Started());
    exam.Send(std::string(kStart) + "pick Form1.Combo1 0\ndump Form4\n");
    const auto shown = exam.ReadUntil("WINDOW Form4", kPatience);
    ASSERT_TRUE(shown) << "the figure window was not dumped";
    EXPECT_NE(shown->back().find(" visible=1 "), std::string::npos) << shown->back();
    // The program now waits for the next line with the figure on screen.
    const int status = exam.Kill(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(RootSnapshot(Root()), before);
}

}  // namespace
}  // namespace ardo::testing
