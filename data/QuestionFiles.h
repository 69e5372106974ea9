#pragma once

#include <string>

#include "data/Paths.h"

namespace ardo::data {

class DataRoot;
using paths::TextFile;

// Reads a file whole as bytes. Throws FileError when it is missing or unreadable.
std::string ReadWholeFile(const DataRoot& root, const std::string& programPath);

// Reads one still-enciphered text file of a question (k = question number - 1, as text).
std::string ReadQuestionFile(const DataRoot& root, const std::string& set, TextFile file,
                             const std::string& k);

}  // namespace ardo::data
