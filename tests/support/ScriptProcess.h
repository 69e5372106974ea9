#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ardo::testing {

// A program run with its standard input and output on pipes, for driving `ardo-exam --script -`
// a line at a time: lines are sent, answers read back as they are flushed, and the resident
// memory read from /proc while it waits for the next line. Standard error goes to
// `errorFile` (/dev/null when empty). The destructor kills a program still running.
class ScriptProcess {
  public:
    explicit ScriptProcess(const std::vector<std::string>& argv, const std::string& errorFile = "");
    ~ScriptProcess();
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // False when the program could not be started.
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Writes `text` to the program's standard input; false when the program stopped reading.
    bool Send(const std::string& text);

    // Reads output lines up to and including the first that starts with `prefix`. Empty when
    // the output ends first or no line arrives within `patience` (a program that hangs).
    std::optional<std::vector<std::string>> ReadUntil(const std::string& prefix,
                                                      std::chrono::milliseconds patience);

    // Closes standard input and reads the rest of the output. Empty when the program does
    // not end within `patience`; it is then killed.
    std::optional<std::string> ReadToEnd(std::chrono::milliseconds patience);

    // VmRSS of the program in KiB, -1 when /proc does not show it.
    long ResidentKiB() const;

    // Sends `signal` and waits for the program; returns its wait status.
    int Kill(int signal);

    // Waits for the program to end; returns its wait status (-1 when it was not started).
    int Wait();

  private:
    enum class Read { Data, End, Nothing };
    // Appends what can be read within `patience` to buffer_.
    Read Fill(std::chrono::milliseconds patience);
    void CloseInput();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int status_ = -1;
    std::string buffer_;
};

}  // namespace ardo::testing
