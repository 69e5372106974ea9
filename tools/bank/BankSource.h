#pragma once

#include <string_view>

#include "tools/bank/Bank.h"

namespace ardo::bank {

// Reads a bank source: the readable, line-based form of a data root (docs/BANK-SOURCE.md).
// Figures named by `figure NAME WxH` lines are drawn and encoded here. Returns the bank in
// source order. Throws SourceError ("bank source line N: ...") at the first fault: an
// unknown directive or key, a missing required key, a bad number or range, a test or
// category not declared before use, a question or figure defined twice, a bad escape, a
// path that would leave the data root, an unterminated question block.
Bank ParseBankSource(std::string_view text);

}  // namespace ardo::bank
