#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/bank/Bank.h"

namespace ardo::bank {

// Reads a bank source: the readable, line-based form of a data root (docs/BANK-SOURCE.md).
// Figures named by `figure NAME WxH` lines are drawn and encoded here; those of
// `figure NAME: FILE` lines are read from FILE, relative to `folder` (the source file's
// folder). Returns the bank in source order. Throws SourceError ("bank source line N: ...")
// at the first fault: an unknown directive or key, a missing required key, a bad number or
// range, a test or category not declared before use, a question or figure defined twice, a
// bad escape, a path that would leave the data root, a figure file that cannot be read or
// is not a JPEG the program can show, an unterminated question block, a source that asks
// for more than the limits below.
Bank ParseBankSource(std::string_view text, const std::filesystem::path& folder = ".");

// Why JPEG bytes cannot stand behind a `figure NAME: FILE` line, or an empty text when they
// can: they must start FF D8 FF E0 (the four bytes the program puts back over the mask)
// and decode as the program decodes figures. Adds the picture's pixels to `pixels`.
std::string FigureFileFault(const std::string& jpeg, size_t* pixels = nullptr);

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
