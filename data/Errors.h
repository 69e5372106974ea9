#pragma once

#include <stdexcept>
#include <string>

namespace ardo {

// The failures of the program. Each carries the run-time error number and short text that
// the fatal report shows ("Run-time error '53': File not found"), plus a detail that names
// the file and, where it applies, the field. Handlers with a trap catch `Error` and show
// their own fixed message; the content tool prints Detail().
class Error : public std::runtime_error {
  public:
    Error(int number, std::string text, std::string detail)
        : std::runtime_error(detail.empty() ? text : text + ": " + detail),
          number_(number),
          text_(std::move(text)),
          detail_(std::move(detail)) {}

    int Number() const { return number_; }
    const std::string& Text() const { return text_; }
    const std::string& Detail() const { return detail_; }
    // Why the failure happened, in words, for the line on standard error that explains a
    // refusal or a fatal report ("not a regular file"); empty when the text says it all.
    // The report itself never shows it.
    const std::string& Reason() const { return reason_; }
    void SetReason(std::string reason) { reason_ = std::move(reason); }

    // "Run-time error '53': File not found (TestSets\Categories\Primary.txt)"
    std::string Report() const {
        std::string r = "Run-time error '";
        r += std::to_string(number_);
        r += "': ";
        r += text_;
        if (!detail_.empty())
            r += " (" + detail_ + ")";
        return r;
    }

  private:
    int number_;
    std::string text_;
    std::string detail_;
    std::string reason_;
};

// A data file that does not exist, cannot be read, lies outside the data root, or ends
// before a field that had to be read.
class FileError : public Error {
  public:
    FileError(int number, std::string text, std::string detail)
        : Error(number, std::move(text), std::move(detail)) {}
    static FileError NotFound(const std::string& path) {
        return FileError(53, "File not found", path);
    }
    static FileError PastEnd(const std::string& path, int field) {
        return FileError(62, "Input past end of file", path + ", field " + std::to_string(field));
    }
};

// An index outside the declared bounds of an array.
class IndexError : public Error {
  public:
    explicit IndexError(std::string detail)
        : Error(9, "Subscript out of range", std::move(detail)) {}
};

// A number that does not fit the integer type it is stored in.
class OverflowError : public Error {
  public:
    explicit OverflowError(std::string detail) : Error(6, "Overflow", std::move(detail)) {}
};

// A text that is not a number where a number is required.
class ConversionError : public Error {
  public:
    explicit ConversionError(std::string detail) : Error(13, "Type mismatch", std::move(detail)) {}
};

}  // namespace ardo
