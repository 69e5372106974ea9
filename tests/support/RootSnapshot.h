#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace ardo::testing {

// Everything a folder holds, for comparing a data root before and after a run: each entry's
// path relative to the folder, mapped to its kind and its bytes (a link's target).
inline std::map<std::string, std::string> RootSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).generic_string();
        if (e.is_symlink()) {
            entries[name] = "link " + fs::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            entries[name] = "folder";
        } else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            entries[name] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}

}  // namespace ardo::testing
