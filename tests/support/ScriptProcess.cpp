/*
 * Runs a child program with its standard input and output on pipes, using posix_spawn. The
 * constructor leaves pid_, input_ and output_ at -1 when any step fails, which is what Started
 * checks. Output is read through Fill into buffer_, from which ReadUntil takes whole lines and
 * ReadToEnd takes the rest. Kill and Wait share status_, which stays -1 until waitpid has reaped
 * the child, so a reaped child is never signalled or waited on again.
 */
#include "tests/support/ScriptProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

extern char** environ;

namespace ardo::testing {

ScriptProcess::ScriptProcess(const std::vector<std::string>& argv, const std::string& errorFile) {
    // A program that stops reading must not end this one with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // O_CLOEXEC keeps the child from inheriting these pipe ends. The dup2 copies on descriptors 0
    // and 1 do not carry the flag, so only they survive into the child.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    // posix_spawn takes char* const[], hence the casts. The vector ends with the null pointer that
    // argv needs, and it points into argv, which outlives the call.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Standard error is opened in the child, truncating errorFile, with mode 0600 when the file is
    // created.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The parent now holds only its own ends. With the child's write end closed, end of file on
    // output_ comes once the child closes its standard output.
    if (failed != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    // Only a successful spawn stores the descriptors, so Started is false after any earlier
    // failure.
    pid_ = pid;
    input_ = in[1];
    output_ = out[0];
}

ScriptProcess::~ScriptProcess() {
    // Input is closed first, so a child waiting for input sees end of file. A child not yet reaped
    // is then killed and reaped through Kill.
    CloseInput();
    if (pid_ > 0 && status_ == -1)
        Kill(SIGKILL);
    if (output_ >= 0)
        ::close(output_);
}

bool ScriptProcess::Send(const std::string& text) {
    size_t done = 0;
    // Loops because write may take only part of the text. EINTR retries, and any other failure
    // returns false, such as EPIPE once the child stopped reading, since SIGPIPE is ignored.
    while (input_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // True only while the input is open, so sending empty text reports whether the pipe is still
    // usable.
    return input_ >= 0;
}

ScriptProcess::Read ScriptProcess::Fill(std::chrono::milliseconds patience) {
    if (output_ < 0)
        return Read::End;
    pollfd p{output_, POLLIN, 0};
    int ready = 0;
    do {
        // A timeout or a poll error gives Nothing. Patience applies to each call, not to a whole
        // ReadUntil.
        ready = ::poll(&p, 1, static_cast<int>(patience.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return Read::Nothing;
    char chunk[4096];
    const ssize_t n = ::read(output_, chunk, sizeof chunk);
    // A read of 0 is end of file after the child closed its output. A read error is treated the
    // same way.
    if (n <= 0)
        return Read::End;
    buffer_.append(chunk, static_cast<size_t>(n));
    return Read::Data;
}

std::optional<std::vector<std::string>> ScriptProcess::ReadUntil(
    const std::string& prefix, std::chrono::milliseconds patience) {
    std::vector<std::string> lines;
    // start marks the first unconsumed byte of buffer_. The consumed part is erased only before a
    // refill or on return, so offsets stay valid while lines are cut.
    size_t start = 0;
    for (;;) {
        const size_t end = buffer_.find('\n', start);
        if (end == std::string::npos) {
            buffer_.erase(0, start);
            start = 0;
            // On end of output or a timeout, the lines gathered so far are already erased from
            // buffer_ and are lost with the call.
            if (Fill(patience) != Read::Data)
                return std::nullopt;
            continue;
        }
        lines.push_back(buffer_.substr(start, end - start));
        start = end + 1;
        // A prefix compare, so an empty prefix matches the first line. Bytes after the matching
        // line stay in buffer_ for the next read.
        if (lines.back().compare(0, prefix.size(), prefix) == 0) {
            buffer_.erase(0, start);
            return lines;
        }
    }
}

std::optional<std::string> ScriptProcess::ReadToEnd(std::chrono::milliseconds patience) {
    // Closing input first lets a program that reads to end of file finish.
    CloseInput();
    Read got = Read::Data;
    while (got == Read::Data)
        got = Fill(patience);
    if (got == Read::Nothing) {  // the program hangs
        // The hung child is killed and reaped before returning. After a normal end it is reaped
        // later by Wait, Kill or the destructor.
        Kill(SIGKILL);
        return std::nullopt;
    }
    std::string all;
    all.swap(buffer_);
    return all;
}

long ScriptProcess::ResidentKiB() const {
    // Without a child, pid_ is -1, the file does not open and the function returns -1.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    // Each line starts with a key such as VmRSS:. Any other line is skipped up to its newline.
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

int ScriptProcess::Kill(int signal) {
    // A child already reaped is not signalled, because its pid may belong to another process by
    // then.
    if (pid_ > 0 && status_ == -1)
        ::kill(pid_, signal);
    return Wait();
}

int ScriptProcess::Wait() {
    if (pid_ <= 0)
        return -1;
    // status_ caches the first wait status, so later calls return it without waiting again.
    // waitpid is retried on EINTR, and any other error leaves -1.
    while (status_ == -1) {
        int status = 0;
        const pid_t got = ::waitpid(pid_, &status, 0);
        if (got == pid_)
            status_ = status;
        else if (got < 0 && errno != EINTR)
            break;
    }
    return status_;
}

void ScriptProcess::CloseInput() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

}  // namespace ardo::testing
