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
    const auto path = root.Resolve(programPath);
    if (!path)
        throw FileError::NotFound(programPath);

    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw FileError::NotFound(programPath);
        throw AccessError(programPath);
    }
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
