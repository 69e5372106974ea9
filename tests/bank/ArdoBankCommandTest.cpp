/*
 * Runs the ardo-bank program through the shell inside a temporary folder and judges it only from
 * outside: its exit code, its standard output and error, and the files it leaves. A refusal must
 * be one prefixed line on standard error, with exit code 2 or 1, and must create no output folder.
 * --force may replace only a folder that holds an earlier build, and a source that fails to parse
 * or write must leave the earlier root as it was. RunTool leaves tool.out and tool.err in the
 * folder, which is why the folder listings expect them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/data/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ardo::data::testing::TempFolder;

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs ardo-bank with the arguments (already quoted for the shell) inside `folder`.
ToolRun RunTool(const TempFolder& folder, const std::string& args) {
    // Unlike the exam runner, this inherits standard input and changes no environment variables;
    // both output streams go to files in the folder, overwritten by each run.
    const std::string command = "cd '" + folder.Path().string() + "' && '" ARDO_BANK_EXE "' " +
                                args + " >tool.out 2>tool.err";
    const int status = std::system(command.c_str());
    ToolRun run;
    // -1 marks a run that did not exit normally, which no case expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.Read("tool.out");
    run.err = folder.Read("tool.err");
    return run;
}

// The smallest source that builds: one category, one test linking three generated questions S 1 to
// 3.
constexpr const char* kGood =
    "category: A\n"
    "test A / T: passmark=75 length=4 high=20 medium=50 low=30\n"
    "links A / T: S 1-3\n"
    "questions S 1-3: level=Low points=1 correct=a\n";

// The top-level entries of a folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
    // Only the top level is listed, sorted so the comparison does not depend on directory order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct Refusal {
    const char* args;
    int exitCode;
    const char* fragment;
};

// Every refusal is one line on standard error, with its exit code, and writes nothing.
TEST(ArdoBankCommand, refusals_areOneLineAndWriteNothing) {
    TempFolder folder;
    folder.Write("good.bank", kGood);
    folder.Write("empty.bank", "");
    // Only a comment, a blank line and a questions line, so nothing declares a category.
    folder.Write("nocategory.bank",
                 "# nothing but\n\nquestions S 1: level=Low points=1 correct=a\n");
    fs::create_directory(folder.Path() / "folder.bank");
    // 100 lines asking for 3.3 million questions; the fifth line crosses the total.
    std::string many = "category: A\n";
    for (int k = 1; k <= 100; ++k)
        many += "questions S" + std::to_string(k) + " 1-32767: level=Low points=1 correct=a\n";
    folder.Write("many.bank", many);
    // 40 lines of 32767 links each; line 33 crosses the total of entries.
    folder.Write("links.bank", std::string(kGood).substr(0, std::string(kGood).find("links")) +
                                   Repeat("links A / T: S 1-32767\n", 40));
    // Short lines whose templates would fill gigabytes.
    folder.Write("templates.bank",
                 "category: A\nquestions " + std::string(10000, 'S') +
                     " 1-32767: level=Low points=1 correct=a text=" + Repeat("{set}", 1000) + "\n");
    // A value the field syntax cannot hold, quoted with its line break on one line.
    folder.Write("quote.bank", "category: A\\n\"B\", C\n");

    folder.Write("broken.gift", "Q{=a ~b ~c}\n\nR{=a ~b ~c\n");
    fs::create_directory(folder.Path() / "folder.gift");

    // Exit code 2 marks misuse of the command line, 1 a source or input file that cannot be used.
    // In templates.bank each generated text repeats the 10000-character set name 1000 times, so
    // its one line is refused at once. quote.bank's category holds an escaped line break, a quote
    // and a comma; the message shows it in brackets with the break written back as \r\n, keeping
    // it on one line.
    const std::vector<Refusal> cases = {
        {"", 2, "no command given"},
        {"frobnicate", 2, "unknown command frobnicate"},
        {"build good.bank", 2, "needs SOURCE and OUTDIR"},
        {"build good.bank out --fast", 2, "unknown option --fast"},
        {"build a b c", 2, "needs SOURCE and OUTDIR"},
        {"build missing.bank out", 1, "missing.bank: it does not exist"},
        {"build folder.bank out --force", 1, "folder.bank is not a regular file"},
        {"build empty.bank out", 1, "empty.bank is empty"},
        {"build nocategory.bank out", 1, "declares no category"},
        {"build many.bank out", 1,
         "bank source line 5: the source asks for more than 100000 questions"},
        {"build links.bank out", 1,
         "bank source line 33: the source asks for more than 1000000 links"},
        {"build templates.bank out", 1,
         "bank source line 2: the source asks for more than 256 MiB"},
        {"build quote.bank out", 1, "[A\\r\\n\"B\", C]"},
        {"import-gift", 2, "needs one GIFT file"},
        {"import-gift broken.gift --level high", 2, "--level must be High, Medium or Low"},
        {"import-gift broken.gift --points 0", 2, "--points must be 1 to 5"},
        {"import-gift broken.gift --set 'A/B'", 2, "--set [A/B] is not a set name"},
        {"import-gift broken.gift --set", 2, "--set needs a value"},
        {"import-gift missing.gift", 1, "missing.gift: it does not exist"},
        {"import-gift folder.gift", 1, "folder.gift: not a regular file"},
        {"import-gift broken.gift", 1,
         "broken.gift line 3: expected } to close the answers opened by {"},
    };
    for (const Refusal& c : cases) {
        const ToolRun run = RunTool(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.err;
        // rfind at position 0 checks that standard error starts with the tool's prefix.
        EXPECT_EQ(run.err.rfind("ardo-bank: ", 0), 0u) << c.args << ": " << run.err;
        // The first newline must be the last character; an empty standard error would also pass
        // here, since size() - 1 wraps to npos, which the prefix check rules out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.args << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder.Path() / "out")) << c.args;
    }
    // Help is not a refusal: it exits 0 and names each command on standard output.
    const ToolRun help = RunTool(folder, "--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"build SOURCE", "check ROOT", "export ROOT", "import-gift FILE"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

TEST(ArdoBankCommand, force_replacesOnlyAnEarlierBuild) {
    TempFolder folder;
    folder.Write("good.bank", kGood);
    // ASSERT stops the test if the first build fails, since every later step relies on it.
    ASSERT_EQ(RunTool(folder, "build good.bank root").exitCode, 0);
    EXPECT_TRUE(fs::exists(folder.Path() / "root/TestSets/Categories/Primary.txt"));

    // Without --force a folder with content is refused.
    folder.Write("root/QuestionSet/Old/stale.txt", "left from before");
    // Without --force any content, here the earlier build plus a stale file, is refused with exit
    // code 2.
    const ToolRun refused = RunTool(folder, "build good.bank root");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("not empty"), std::string::npos) << refused.err;

    // With --force an earlier build is replaced whole: nothing of it stays.
    EXPECT_EQ(RunTool(folder, "build --force good.bank root").exitCode, 0);
    // The stale folder is gone, so --force removes the old root rather than writing over it.
    EXPECT_FALSE(fs::exists(folder.Path() / "root/QuestionSet/Old"));
    EXPECT_TRUE(fs::exists(folder.Path() / "root/QuestionSet/S/Ques/Question2.txt"));
    // No backup or temporary folder is left beside the root.
    EXPECT_EQ(Entries(folder.Path()),
              (std::vector<std::string>{"good.bank", "root", "tool.err", "tool.out"}));

    // Anything a build does not write makes --force refuse, and everything is kept.
    for (const std::string stray : {"notes.txt", "Documents/thesis.txt", "testsets/x.txt"}) {
        folder.Write("root/" + stray, "mine");
        const ToolRun run = RunTool(folder, "build good.bank root --force");
        EXPECT_EQ(run.exitCode, 2) << stray;
        EXPECT_NE(run.err.find("which a build does not write"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(folder.Read("root/" + stray), "mine");
        EXPECT_TRUE(fs::exists(folder.Path() / "root/QuestionSet/S/Ques/Question2.txt"));
        // Removes the stray's top-level entry, such as Documents, so the next round starts with
        // just one stray.
        fs::remove_all(folder.Path() / "root" / fs::path(stray).begin()->string());
    }
}

TEST(ArdoBankCommand, failedWrite_leavesTheEarlierBuildWhole) {
    TempFolder folder;
    folder.Write("good.bank", kGood);
    ASSERT_EQ(RunTool(folder, "build good.bank root").exitCode, 0);
    const std::string before = folder.Read("root/QuestionSet/S/Ques/Question1.txt");

    // The source reads, but its removal of a file that is not there fails the write.
    folder.Write("fails.bank", std::string(kGood) +
                                   "questions S 4: level=High points=2 correct=b\n"
                                   "remove History/Nothing.txt\n");
    // The source parses, but removing History/Nothing.txt, which nothing wrote, fails during the
    // write, so the tool exits 1.
    const ToolRun run = RunTool(folder, "build fails.bank root --force");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(folder.Read("root/QuestionSet/S/Ques/Question1.txt"), before);
    // Question files are numbered from zero, so Question3.txt could only come from S 4; its
    // absence shows none of the failed build reached the root.
    EXPECT_FALSE(fs::exists(folder.Path() / "root/QuestionSet/S/Ques/Question3.txt"));
    // Nothing half-written is left beside the root.
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"fails.bank", "good.bank", "root",
                                                                "tool.err", "tool.out"}));
}

TEST(ArdoBankCommand, badSource_exitsWith1AndLeavesTheFolderAlone) {
    TempFolder folder;
    folder.Write("bad.bank", "category: A\nquestion S 1\n  level: Low\n");
    folder.Write("root/kept.txt", "kept");
    const ToolRun run = RunTool(folder, "build bad.bank root --force");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ardo-bank: bank source line 2: question S 1 has no end line\n");
    EXPECT_TRUE(fs::exists(folder.Path() / "root/kept.txt"));

    // A missing source gives exit 1 even when OUTDIR does not exist yet.
    EXPECT_EQ(RunTool(folder, "build missing.bank fresh").exitCode, 1);
}

}  // namespace
