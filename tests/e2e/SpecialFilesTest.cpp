// What stands where a data file should be and is not a file the program can read ends the
// start of a test at once with its message, never a wait or a read without end: a named
// pipe as the test's question links, a device as every question text (linked from outside
// the root, or a device node inside it), a question text above the size limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "data/QuestionFiles.h"
#include "tests/data/TempFolder.h"
#include "tests/support/ScriptProcess.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"

namespace ardo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBank =
    "category: Law\n"
    "test Law / Short: passmark=50 length=4 high=0 medium=0 low=100\n"
    "links Law / Short: Law 1-20\n"
    "questions Law 1-20: level=Low points=1 correct=a\n";

constexpr const char* kStart =
    "choose Dialog.Combo1 Law\n"
    "choose Dialog.List1 Short\n"
    "click Dialog.OKButton\n"
    "click Form1.Label16\n";

// The test is not prepared; the candidate is back at the dialog, and Start is not there.
constexpr const char* kNotPrepared =
    "message: A Test-set has not been prepared for this test!\n"
    "refused: Form1.Label16\n"
    "end\n";
constexpr const char* kOpening = "window: Form5 shown\nwindow: Dialog shown\n";

struct Case {
    const char* name;
    // Puts the thing in place in the root; false when the system does not allow it here.
    std::function<bool(const fs::path& root)> place;
    // The exam window was loaded before the question texts were read.
    bool examWindowLoaded;
    // The reason on standard error.
    const char* reason;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Applies `change` to every question text of the bank.
void EachQuestionText(const fs::path& root, const std::function<void(const fs::path&)>& change) {
    for (const fs::directory_entry& e : fs::directory_iterator(root / "QuestionSet/Law/Ques"))
        change(e.path());
}

// Removes the test's QuestionLink.txt and gives its path, for something else to take its place.
fs::path FreedQuestionLinks(const fs::path& root) {
    const fs::path links = root / "TestSets/Law/ShortSet/QuestionLink.txt";
    fs::remove(links);
    return links;
}

// Leaves a Unix socket at `path`; false where the path is too long for one.
bool BindSocketAt(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path)
        return false;
    path.native().copy(address.sun_path, path.native().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

class SpecialFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpecialFilesTest, startOfTheTest_endsAtOnceWithTheMessage) {
    data::testing::TempFolder folder;
    const fs::path root = folder.Path() / "root";
    bank::WriteBank(bank::ParseBankSource(kBank), root);
    if (!GetParam().place(root))
        GTEST_SKIP() << "not allowed here";

    const fs::path errors = folder.Path() / "stderr";
    ScriptProcess exam({ARDO_EXAM_PATH, "--root", root.string(), "--seed", "1", "--script", "-"},
                       errors.string());
    ASSERT_TRUE(exam.Started());
    exam.Send(kStart);
    const auto out = exam.ReadToEnd(std::chrono::seconds(30));
    ASSERT_TRUE(out) << "the program did not end";
    EXPECT_EQ(*out, std::string(kOpening) +
                        (GetParam().examWindowLoaded ? "window: Form1 unloaded\n" : "") +
                        kNotPrepared);
    const int status = exam.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(folder.Read("stderr").find(GetParam().reason), std::string::npos)
        << folder.Read("stderr");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFilesTest,
    ::testing::Values(
        Case{"fifoAsQuestionLinks",
             [](const fs::path& root) {
                 return ::mkfifo(FreedQuestionLinks(root).c_str(), 0600) == 0;
             },
             false, "QuestionLink.txt: Path/File access error: not a regular file"},
        Case{"socketAsQuestionLinks",
             [](const fs::path& root) { return BindSocketAt(FreedQuestionLinks(root)); }, false,
             "QuestionLink.txt: Path/File access error: cannot be opened: No such "
             "device or address"},
        Case{"folderAsQuestionLinks",
             [](const fs::path& root) { return fs::create_directory(FreedQuestionLinks(root)); },
             false, "QuestionLink.txt: Path/File access error: not a regular file"},
        Case{"devZeroLinkedAsQuestionTexts",
             [](const fs::path& root) {
                 EachQuestionText(root, [](const fs::path& text) {
                     fs::remove(text);
                     fs::create_symlink("/dev/zero", text);
                 });
                 return true;
             },
             true, "File not found: its real location lies outside the data root"},
        Case{"deviceNodeAsQuestionTexts",
             [](const fs::path& root) {
                 bool made = true;
                 EachQuestionText(root, [&](const fs::path& text) {
                     fs::remove(text);
                     made = made && ::mknod(text.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
                 });
                 return made;
             },
             true, "Path/File access error: not a regular file"},
        Case{"hugeQuestionTexts",
             [](const fs::path& root) {
                 // Sparse: no disk is used.
                 EachQuestionText(root, [](const fs::path& text) {
                     fs::resize_file(text, data::kTextFileLimit + 1);
                 });
                 return true;
             },
             true, "Path/File access error: larger than 16 MiB"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ardo::testing
