#pragma once

#include <stdexcept>
#include <string>

namespace ardo::bank {

// A bank that cannot be written as described: a value the field syntax cannot hold, a path
// that would leave the data root, a file that cannot be created, a removal of nothing.
class BankError : public std::runtime_error {
  public:
    explicit BankError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ardo::bank
