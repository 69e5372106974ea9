#include "data/QuestionFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "data/DataRoot.h"
#include "data/Errors.h"

namespace ardo::data {
namespace {

namespace fs = std::filesystem;

FileError AccessError(const std::string& programPath, std::string reason) {
    FileError e(75, "Path/File access error", programPath);
    e.SetReason(std::move(reason));
    return e;
}

// The access error for a failed system call, with the system's reason (read from errno
// straight away, before anything else can change it).
FileError SystemError(const std::string& programPath, const char* what) {
    const int error = errno;
    return AccessError(programPath,
                       std::string(what) + ": " + std::generic_category().message(error));
}

FileError TooLarge(const std::string& programPath, size_t limit) {
    return AccessError(programPath, "larger than " + std::to_string(limit >> 20) + " MiB");
}

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

bool IsMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Opens without waiting: a FIFO opened for reading with O_NONBLOCK returns at once, and
// the type check below refuses it before anything is read.
int OpenForReading(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

std::string ReadWholeFile(const DataRoot& root, const std::string& programPath, size_t limit) {
    if (const auto& hook = root.ReadHook())
        hook(programPath);
    // Most paths exist as written: open them straight away, and look names up ignoring
    // case only when that fails.
    const auto exact = root.MapExact(programPath);
    if (!exact)
        throw FileError::NotFound(programPath);
    std::filesystem::path opened = *exact;
    int fd = OpenForReading(opened);
    if (fd < 0 && IsMissing(errno)) {
        fs::path folded = root.ResolveMissing(programPath, *exact);
        if (folded == *exact)
            throw FileError::NotFound(programPath);
        opened = std::move(folded);
        fd = OpenForReading(opened);
        if (fd < 0 && IsMissing(errno))
            throw FileError::NotFound(programPath);
    }
    if (fd < 0)
        throw SystemError(programPath, "cannot be opened");
    const Descriptor file(fd);

    // A link that leads out of the root does not exist for the program.
    if (!root.HoldsOpenFile(file.Get(), opened)) {
        FileError outside = FileError::NotFound(programPath);
        outside.SetReason("its real location lies outside the data root");
        throw outside;
    }

    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw SystemError(programPath, "cannot be read");
    if (!S_ISREG(info.st_mode))
        throw AccessError(programPath, "not a regular file");
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit)
        throw TooLarge(programPath, limit);

    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // The file may have grown since it was measured; it stays within the limit.
            if (bytes.size() > limit)
                throw TooLarge(programPath, limit);
            bytes.resize(std::min(limit + 1, bytes.size() + 16384));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw SystemError(programPath, "cannot be read");
        }
        if (got == 0)
            break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return bytes;
}

std::string ReadQuestionFile(const DataRoot& root, const std::string& set, TextFile file,
                             const std::string& k) {
    return ReadWholeFile(root, paths::QuestionTextFile(set, file, k));
}

}  // namespace ardo::data
