#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// `ardo-bank check`: reads a data root with the program's own readers and draw, and lists
// every fault that would stop a start, refuse a test or show a question wrongly (errors),
// and what works but is fragile (warnings). Never writes below the root.
namespace ardo::bank {

enum class Severity { Error, Warning };

// One fault. `path` is the file's path under the root with "/" between pieces (the name
// found on disk when the program finds it in another case); `line` counts from 1, 0 when
// the fault concerns the file as a whole; `field` names the field ("LinkQuestionSet"), or
// "file" for the whole file.
struct Finding {
    Severity severity = Severity::Error;
    std::string path;
    int line = 0;
    std::string field;
    std::string what;
};

// The draw of one test run many times with the program's own PrepareTest.
struct DrawStats {
    std::string category;
    std::string test;
    int runs = 0;
    int shortages = 0;  // the draw ended the program with a shortage message
    int failures = 0;   // the draw failed: "A Test-set has not been prepared for this test!"
    int refusals = 0;   // drawn, but the exam window refuses the test
    int trimmed = 0;    // questions were removed to trim the surplus
    double minPoints = 0;
    double maxPoints = 0;
    int minQuestions = 0;
    int maxQuestions = 0;
    std::string firstProblem;  // the message or failure of the first run that did not start
};

struct CheckOptions {
    int seeds = 1000;  // draws per test, seeded 1 to seeds
    // Called before each test's draws and after every 50 draws (for a progress line).
    std::function<void(const std::string& test, int done, int total)> progress;
};

struct CheckReport {
    std::vector<Finding> findings;  // in a stable order: by path, line, field, text
    std::vector<DrawStats> draws;   // catalogue order
    int categories = 0;
    int tests = 0;
    int questions = 0;
    int figures = 0;
    int Errors() const;
    int Warnings() const;
};

// Checks the data root below `root`. Never throws for anything found in the data.
CheckReport CheckRoot(const std::filesystem::path& root, const CheckOptions& options);

// "ERROR path:line:field: what" (or WARNING).
std::string FormatFinding(const Finding& finding);

// The report as text lines (findings, draw figures, summary) or as one JSON document.
std::string FormatReportText(const CheckReport& report);
std::string FormatReportJson(const CheckReport& report);

// `ardo-bank check ROOT [--seeds N] [--json]`: the report on `out`, a progress line on `err`
// when it is a terminal (`progressOnTerminal`). Returns 0 (no error), 1 (errors found) or
// 2 (bad use: missing or unknown operands, ROOT not a folder).
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool progressOnTerminal);

}  // namespace ardo::bank
