#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ardo::data {

// The folder that stands for the content's fixed root. The program writes every data path
// as the content's own tools do ("C:\Ardo\TestSets\...", "\Ardo\FigFiles\x.jpg",
// "/Ardo/FigFiles/x.jpg"); Resolve maps such a path to a file below this folder.
class DataRoot {
  public:
    explicit DataRoot(std::filesystem::path folder);
    ~DataRoot();
    DataRoot(const DataRoot& other);
    DataRoot& operator=(const DataRoot&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    // Maps a program path to a file below the root: the prefix "C:\Ardo\", "\Ardo\" or
    // "/Ardo/" (case-insensitive) is replaced by the folder, "\" and "/" both separate
    // pieces, and a piece that does not exist with its exact case is looked up
    // case-insensitively in its folder. Returns nullopt for a path without a known prefix
    // or with a piece that could leave the root ("..", ".", an empty piece inside the path,
    // a drive letter, a colon): such a file does not exist for the program.
    // The returned path need not exist.
    std::optional<std::filesystem::path> Resolve(std::string_view programPath) const;

    // Resolve without first trying the path as written (the caller has just found it
    // missing). Case is folded as Windows folds Windows-1252 letters (A and a, \xC9 and
    // \xE9, \x8A and \x9A, ...); a folder is listed once and its listing kept while the
    // folder's modification time stays the same. Where a file's folder was found is kept
    // too, while that folder is still there.
    std::optional<std::filesystem::path> ResolveIgnoringCase(std::string_view programPath) const;
    // The same, given what MapExact made of the path.
    std::filesystem::path ResolveMissing(std::string_view programPath,
                                         const std::filesystem::path& exact) const;

    // Whether the open file `fd`, opened by the name `opened`, really lies inside the root,
    // links resolved.
    bool HoldsOpenFile(int fd, const std::filesystem::path& opened) const;

    // Runs before every data file is read, with its program path; whatever it throws is
    // the reader's failure. A seam for the tests (a read that fails for lack of memory).
    using ReadHookFn = std::function<void(const std::string& programPath)>;
    void SetReadHook(ReadHookFn hook) { readHook_ = std::move(hook); }
    const ReadHookFn& ReadHook() const { return readHook_; }

    // The same mapping without the case-insensitive look-up and without touching the file
    // system: the path exactly as written below the folder, or nullopt as Resolve refuses.
    std::optional<std::filesystem::path> MapExact(std::string_view programPath) const;

  private:
    struct Listing;
    // The listing of a real folder, made afresh when its modification time changed;
    // nullptr when it cannot be listed.
    const Listing* ListingOf(const std::filesystem::path& folder) const;
    static const std::string* Match(const Listing& listing, std::string_view piece);
    // Lets the maps of names be searched with a string_view, without a copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    std::filesystem::path folder_;
    mutable NameMap<std::unique_ptr<Listing>> listings_;
    // Folders as written (below the root) and the real folders they were found to be.
    mutable NameMap<std::filesystem::path> folders_;
    mutable std::string realFolder_;  // the root's own real path, found at first need
    ReadHookFn readHook_;
};

}  // namespace ardo::data
