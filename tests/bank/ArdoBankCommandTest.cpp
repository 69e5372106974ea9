#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    const std::string command = "cd '" + folder.Path().string() + "' && '" ARDO_BANK_EXE "' " +
                                args + " >tool.out 2>tool.err";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.Read("tool.out");
    run.err = folder.Read("tool.err");
    return run;
}

constexpr const char* kGood =
    "category: A\n"
    "test A / T: passmark=75 length=4 high=20 medium=50 low=30\n"
    "links A / T: S 1-3\n"
    "questions S 1-3: level=Low points=1 correct=a\n";

TEST(ArdoBankCommand, badUse_exitsWith2AndOneLine) {
    TempFolder folder;
    folder.Write("good.bank", kGood);
    for (const std::string args :
         {"", "frobnicate", "build good.bank", "build good.bank out --fast", "build a b c"}) {
        const ToolRun run = RunTool(folder, args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.err.rfind("ardo-bank: ", 0), 0u) << args << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    }
    const ToolRun help = RunTool(folder, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("build SOURCE OUTDIR"), std::string::npos);
}

TEST(ArdoBankCommand, build_refusesAFolderWithContentUnlessForced) {
    TempFolder folder;
    folder.Write("good.bank", kGood);
    ASSERT_EQ(RunTool(folder, "build good.bank root").exitCode, 0);
    EXPECT_TRUE(fs::exists(folder.Path() / "root/TestSets/Categories/Primary.txt"));

    folder.Write("root/stale.txt", "left from before");
    const ToolRun refused = RunTool(folder, "build good.bank root");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("not empty"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::exists(folder.Path() / "root/stale.txt"));

    EXPECT_EQ(RunTool(folder, "build --force good.bank root").exitCode, 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "root/stale.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "root/QuestionSet/S/Ques/Question2.txt"));
}

TEST(ArdoBankCommand, badSource_exitsWith1AndLeavesTheFolderAlone) {
    TempFolder folder;
    folder.Write("bad.bank", "category: A\nquestion S 1\n  level: Low\n");
    folder.Write("root/kept.txt", "kept");
    const ToolRun run = RunTool(folder, "build bad.bank root --force");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ardo-bank: bank source line 2: question S 1 has no end line\n");
    EXPECT_TRUE(fs::exists(folder.Path() / "root/kept.txt"));

    EXPECT_EQ(RunTool(folder, "build missing.bank fresh").exitCode, 1);
}

}  // namespace
