#pragma once

#include <string>

#include "data/Paths.h"

namespace ardo::data {

class DataRoot;
using paths::TextFile;

// Reads a file whole as bytes, in order and length. Throws FileError naming the program
// path: "File not found" (53) when it is missing or lies outside the data root, "Path/File
// access error" (75) when it cannot be read (a folder, no permission).
std::string ReadWholeFile(const DataRoot& root, const std::string& programPath);

// Reads one still-enciphered text file of a question (k = question number - 1, as text).
// Fails as ReadWholeFile.
std::string ReadQuestionFile(const DataRoot& root, const std::string& set, TextFile file,
                             const std::string& k);

}  // namespace ardo::data
