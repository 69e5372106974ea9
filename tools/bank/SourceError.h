#pragma once

#include <stdexcept>
#include <string>

namespace ardo::bank {

// A fault in a bank source text; the message reads "bank source line N: ...".
class SourceError : public std::runtime_error {
  public:
    SourceError(int line, const std::string& message)
        : std::runtime_error("bank source line " + std::to_string(line) + ": " + message),
          line_(line) {}

    int Line() const { return line_; }

  private:
    int line_;
};

}  // namespace ardo::bank
