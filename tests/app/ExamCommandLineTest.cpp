// ardo-exam's command line, run as a program: what it refuses (one line on standard error,
// exit code 2, never an abort) and what it accepts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/data/TempFolder.h"

namespace {

using ardo::data::testing::TempFolder;

// What one run left behind: its exit status read two ways and the bytes it wrote to standard
// output and standard error.
struct ExamRun {
    int exitCode = -1;
    bool signalled = false;
    std::string out;
    std::string err;
};

// Runs ardo-exam inside `folder` with `environment` (assignments for env, already quoted)
// and the arguments (already quoted for the shell); stdin is empty.
ExamRun RunExam(const TempFolder& folder, const std::string& environment, const std::string& args) {
    // The string goes through the shell: env applies the assignments, including -u removals,
    // before the program starts, and both streams land in files in the folder, overwritten by each
    // run.
    const std::string command = "cd '" + folder.Path().string() + "' && env " + environment +
                                " '" ARDO_EXAM_EXE "' " + args + " </dev/null >exam.out 2>exam.err";
    const int status = std::system(command.c_str());
    ExamRun run;
    // A run that did not exit normally gets -1, which no case expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A shell reports a child killed by signal N as exit code 128 plus N, so codes above 128 count
    // as a signal too, whichever way an abort is reported.
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    run.out = folder.Read("exam.out");
    run.err = folder.Read("exam.err");
    return run;
}

// Counts newline characters, so text without a final newline counts one line less: "a\nb" gives 1.
size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        n += c == '\n' ? 1 : 0;
    return n;
}

// The sample root's path is spliced in at compile time by string-literal concatenation.
constexpr const char* kSample = "--root '" ARDO_SAMPLE_ROOT "'";
// A headless run that ends at once: the script is empty.
constexpr const char* kEmptyScript = "--script empty.txt";

// Each case must exit with 2, not by a signal, and print nothing on standard output; its text need
// only appear somewhere in standard error, so some cases check only the start of a message.
TEST(ExamCommandLineTest, badUse_isOneLineAndExitCodeTwo) {
    struct Case {
        const char* what;
        std::string environment;
        std::string args;
        const char* says;
    };
    const std::string sample = kSample;
    const Case cases[] = {
        {"unknown option", "", "--colour red", "unknown option --colour"},
        {"missing value", "", "--root", "missing value for --root"},
        {"missing value last", "", sample + " --scale", "missing value for --scale"},
        {"seed not a number", "", sample + " --seed 12x", "--seed needs a whole number"},
        {"root not there", "", "--root nowhere", "data root not found: \"nowhere\""},
        {"root is a file", "", "--root file.txt", "data root is not a folder: \"file.txt\""},
        {"ARDO_ROOT is a file", "ARDO_ROOT=file.txt", kEmptyScript,
         "data root is not a folder: \"file.txt\""},
        {"script is a folder", "", sample + " --script folder", "script is a folder: \"folder\""},
        {"script not there", "", sample + " --script none.txt", "cannot read script"},
        {"scale below range", "", sample + " --scale 0.4", "--scale needs a number from 0.5 to 4"},
        {"scale above range", "", sample + " --scale 4.01", "--scale needs a number from 0.5"},
        {"scale not a number", "", sample + " --scale big", "--scale needs a number"},
        {"scale not finite", "", sample + " --scale nan", "--scale needs a number"},
        {"scale with a tail", "", sample + " --scale 2x", "--scale needs a number"},
        {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", sample,
         "no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); run headless"},
        {"display that cannot be reached",
         "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9731 XAUTHORITY=/nonexistent", sample,
         "the Qt desktop cannot start ("},
    };
    // file.txt is a plain file offered as a data root, folder a directory offered as a script,
    // empty.txt the empty script.
    TempFolder folder;
    folder.Write("file.txt", "x");
    folder.Write("folder/inside.txt", "x");
    folder.Write("empty.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExamRun run = RunExam(folder, c.environment, c.args);
        EXPECT_FALSE(run.signalled);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // From the ardo-exam: prefix on, exactly one newline may follow, which allows Qt's own
        // lines before it.
        EXPECT_NE(run.err.find("ardo-exam: "), std::string::npos) << run.err;
        // One line of ours; Qt may have said why before it.
        EXPECT_EQ(Lines(run.err.substr(run.err.find("ardo-exam: "))), 1u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ExamCommandLineTest, goodUse_runsAndEnds) {
    struct Case {
        const char* what;
        std::string environment;
        std::string args;
        const char* out;
    };
    const std::string sample = kSample;
    const Case cases[] = {
        {"help", "", "--help", "--scale F"},
        {"version", "", "--version", "ardo-exam "},
        {"headless run", "", sample + " " + kEmptyScript, "end\n"},
        {"scale in range is taken by a headless run", "", sample + " --scale 0.5 " + kEmptyScript,
         "end\n"},
        {"root from ARDO_ROOT", "ARDO_ROOT='" ARDO_SAMPLE_ROOT "'", kEmptyScript, "end\n"},
    };
    TempFolder folder;
    folder.Write("empty.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExamRun run = RunExam(folder, c.environment, c.args);
        // Standard error is printed on failure to show why a good run refused.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Only a fragment is checked: help mentions --scale F, version starts with the program
        // name, and a headless run with the empty script prints end on its own line.
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
}

}  // namespace
