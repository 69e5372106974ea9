#include "data/QuestionFiles.h"

#include <cerrno>
#include <cstdio>

#include "data/DataRoot.h"
#include "data/Errors.h"

namespace ardo::data {
namespace {

FileError AccessError(const std::string& programPath) {
    return FileError(75, "Path/File access error", programPath);
}

}  // namespace

std::string ReadWholeFile(const DataRoot& root, const std::string& programPath) {
    // Most paths exist as written: open them straight away, and look names up ignoring
    // case only when that fails.
    const auto exact = root.MapExact(programPath);
    if (!exact)
        throw FileError::NotFound(programPath);
    std::FILE* file = std::fopen(exact->c_str(), "rb");
    if (file == nullptr && (errno == ENOENT || errno == ENOTDIR)) {
        const auto resolved = root.Resolve(programPath);
        if (!resolved || *resolved == *exact)
            throw FileError::NotFound(programPath);
        file = std::fopen(resolved->c_str(), "rb");
        if (file == nullptr && (errno == ENOENT || errno == ENOTDIR))
            throw FileError::NotFound(programPath);
    }
    if (file == nullptr)
        throw AccessError(programPath);
    std::string bytes;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        throw AccessError(programPath);
    return bytes;
}

std::string ReadQuestionFile(const DataRoot& root, const std::string& set, TextFile file,
                             const std::string& k) {
    return ReadWholeFile(root, paths::QuestionTextFile(set, file, k));
}

}  // namespace ardo::data
