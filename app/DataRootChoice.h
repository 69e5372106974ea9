#pragma once

#include <filesystem>
#include <vector>

namespace ardo::app {

// Where the program looks for its data root when the command line names none.
struct RootPlaces {
    const char* ardoRoot = nullptr;  // $ARDO_ROOT, nullptr when unset
    const char* home = nullptr;      // $HOME, nullptr when unset
    // The sample data roots in the order tried: the one installed beside the program,
    // then the one of the build tree.
    std::vector<std::filesystem::path> samples;
};

// The user's own copy of the content: ~/.local/share/ardo-exam/Ardo.
std::filesystem::path UserRoot(const char* home);

// The data root without --root: $ARDO_ROOT when set and not empty (whatever is there; the
// caller says when it is missing), else the user's own copy when it is a folder, else the
// first sample that is a folder. Empty when none of them is there.
std::filesystem::path ChooseDataRoot(const RootPlaces& places);

// The sample data root installed with the program: <prefix>/share/ardo-exam/Ardo for a
// program in <prefix>/bin. Empty when the program's own path cannot be read.
std::filesystem::path InstalledSample();

}  // namespace ardo::app
