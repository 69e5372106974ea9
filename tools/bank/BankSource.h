#pragma once

#include <cstddef>
#include <string_view>

#include "tools/bank/Bank.h"

namespace ardo::bank {

// Reads a bank source: the readable, line-based form of a data root (docs/BANK-SOURCE.md).
// Figures named by `figure NAME WxH` lines are drawn and encoded here. Returns the bank in
// source order. Throws SourceError ("bank source line N: ...") at the first fault: an
// unknown directive or key, a missing required key, a bad number or range, a test or
// category not declared before use, a question or figure defined twice, a bad escape, a
// path that would leave the data root, an unterminated question block, a source that asks
// for more than the limits below.
Bank ParseBankSource(std::string_view text);

// What one bank source may ask for. Beyond the formats' own bounds (question numbers 1 to
// 32767, figures of 1 to 4000 pixels a side) a source is held to these totals, so that a
// few short lines cannot ask for more memory than a machine has. The line that crosses a
// total is refused.
inline constexpr size_t kMaxSourceBytes = size_t{64} << 20;
inline constexpr size_t kMaxQuestions = 100000;
// Links, disabled records, categories, tests, figures and file edits together.
inline constexpr size_t kMaxEntries = 1000000;
// The bytes of every text the bank holds (values after their templates are filled, names,
// file contents), plus one byte per figure pixel.
inline constexpr size_t kMaxDataBytes = size_t{256} << 20;

}  // namespace ardo::bank
