#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ardo::data {

// The folder that stands for the content's fixed root. The program writes every data path
// as the content's own tools do ("C:\Ardo\TestSets\...", "\Ardo\FigFiles\x.jpg",
// "/Ardo/FigFiles/x.jpg"); Resolve maps such a path to a file below this folder.
class DataRoot {
  public:
    explicit DataRoot(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    // Maps a program path to a file below the root: the prefix "C:\Ardo\", "\Ardo\" or
    // "/Ardo/" (case-insensitive) is replaced by the folder, "\" and "/" both separate
    // pieces, and a piece that does not exist with its exact case is looked up
    // case-insensitively in its folder. Returns nullopt for a path without a known prefix
    // or with a piece that could leave the root ("..", ".", an empty piece inside the path,
    // a drive letter, a colon): such a file does not exist for the program.
    // The returned path need not exist.
    std::optional<std::filesystem::path> Resolve(std::string_view programPath) const;

    // The same mapping without the case-insensitive look-up and without touching the file
    // system: the path exactly as written below the folder, or nullopt as Resolve refuses.
    std::optional<std::filesystem::path> MapExact(std::string_view programPath) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace ardo::data
