#pragma once

#include <cstddef>
#include <string>

#include "data/Paths.h"

namespace ardo::data {

class DataRoot;
using paths::TextFile;

// The largest data file read whole: a text (question texts and every comma-delimited file)
// and a figure. A larger file is one that cannot be read, refused before it is read.
inline constexpr size_t kTextFileLimit = size_t{16} << 20;    // 16 MiB
inline constexpr size_t kFigureFileLimit = size_t{64} << 20;  // 64 MiB

// Reads a file whole as bytes, in order and length. Throws FileError naming the program
// path: "File not found" (53) when it is missing, lies outside the data root, or its real
// location (links resolved) lies outside the data root; "Path/File access error" (75) when
// it cannot be read: a folder, a FIFO, a device or a socket (never waited on), no
// permission, or a file larger than `limit` bytes.
std::string ReadWholeFile(const DataRoot& root, const std::string& programPath,
                          size_t limit = kTextFileLimit);

// Reads one still-enciphered text file of a question (k = question number - 1, as text).
// Fails as ReadWholeFile.
std::string ReadQuestionFile(const DataRoot& root, const std::string& set, TextFile file,
                             const std::string& k);

}  // namespace ardo::data
