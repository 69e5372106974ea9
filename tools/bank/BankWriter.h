#pragma once

#include <filesystem>
#include <string>

#include "tools/bank/Bank.h"

namespace ardo::bank {

// Writes a bank as a complete data root below one folder (the folder stands for the
// content's "C:\Ardo\"). Every file is named by the program's own path builders and
// written in the program's field syntax: CR LF line ends, string fields quoted, numbers
// plain; question and answer texts and correct letters enciphered; figures masked.
// The output depends on the bank alone, so the same bank always gives the same files.
class BankWriter {
  public:
    explicit BankWriter(std::filesystem::path folder);

    // Writes every file of the bank (the folder and sub-folders are created as needed;
    // files already there are overwritten, others left alone), then applies the raw edits
    // in order. Throws BankError for a value the field syntax cannot hold, a path that
    // would leave the folder, a file that cannot be written, or a removal of a file that
    // does not exist.
    void Write(const Bank& bank) const;

    // The file below the folder that a program path ("C:\Ardo\...", "\Ardo\...",
    // "/Ardo/...") or a path relative to the data root names: "\" and "/" both separate
    // pieces. Throws BankError for a piece that could leave the folder ("..", ".", an
    // empty piece, a colon).
    std::filesystem::path FileFor(const std::string& path) const;

    const std::filesystem::path& Folder() const { return folder_; }

  private:
    void WriteFile(const std::string& programPath, const std::string& bytes) const;
    void WriteCatalogue(const Bank& bank) const;
    void WriteQuestion(const BankQuestion& question) const;
    void WriteFigure(const BankFigure& figure) const;
    void WriteDisabled(const Bank& bank) const;
    void ApplyRawEdit(const RawEdit& edit) const;

    std::filesystem::path folder_;
};

// BankWriter(folder).Write(bank).
void WriteBank(const Bank& bank, const std::filesystem::path& folder);

}  // namespace ardo::bank
