#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `ardo-bank export`: the bank source of an existing data root, such that `ardo-bank build`
// of it gives back the same files, byte for byte.
namespace ardo::bank {

// A figure as a file beside the source: the path its `figure NAME: FILE` line names (relative
// to the source's folder) and the unmasked JPEG bytes.
struct FigureFile {
    std::string path;
    std::string jpeg;
};

struct ExportResult {
    std::string source;                 // the bank source text
    std::vector<FigureFile> figures;    // the files its figure lines name
    std::vector<std::string> rawFiles;  // files kept as raw `file` lines (paths under the root)
    std::vector<std::string> lost;      // what the source cannot express, one line each
};

// Reads the root with the program's own field reader and cipher: catalogue, questions
// (texts deciphered), references, figures (unmasked, as files beside the source) and the
// disabled list become directives; every file the directives do not give back exactly
// (stray files, odd spellings, figures that are not masked JPEGs) becomes a raw `file`
// line, and every file the directives write that the root lacks a `remove` line. Folders
// that hold nothing, links and other special files cannot be expressed and are listed in
// `lost`. Never writes below the root.
ExportResult ExportRoot(const std::filesystem::path& root);

// Writes OUTDIR/export.bank and the figure files beside it (creating OUTDIR and the folders
// of the figures). Returns the path of the source; throws std::filesystem::filesystem_error
// or BankError when a file cannot be written.
std::filesystem::path WriteExport(const ExportResult& result, const std::filesystem::path& outdir);

// `ardo-bank export ROOT OUTDIR [--force]`: writes OUTDIR/export.bank and the figures in
// OUTDIR/figures. Returns 0 when the
// source gives back the whole root, 1 when something could not be expressed or written
// (each listed on `err`), 2 for bad use (OUTDIR not empty without --force, OUTDIR inside
// ROOT).
int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ardo::bank
