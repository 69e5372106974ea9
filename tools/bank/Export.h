#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `ardo-bank export`: the bank source of an existing data root, such that `ardo-bank build`
// of it gives back the same files, byte for byte.
namespace ardo::bank {

struct ExportResult {
    std::string source;                 // the bank source text
    std::vector<std::string> rawFiles;  // files kept as raw `file` lines (paths under the root)
    std::vector<std::string> lost;      // what the source cannot express, one line each
};

// Reads the root with the program's own field reader and cipher: catalogue, questions
// (texts deciphered), references and the disabled list become directives; every file the
// directives do not give back exactly (figures, stray files, odd spellings) becomes a raw
// `file` line, and every file the directives write that the root lacks a `remove` line.
// Folders that hold nothing, links and other special files cannot be expressed and are
// listed in `lost`. Never writes below the root.
ExportResult ExportRoot(const std::filesystem::path& root);

// `ardo-bank export ROOT OUTDIR [--force]`: writes OUTDIR/export.bank. Returns 0 when the
// source gives back the whole root, 1 when something could not be expressed or written
// (each listed on `err`), 2 for bad use (OUTDIR not empty without --force, OUTDIR inside
// ROOT).
int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ardo::bank
