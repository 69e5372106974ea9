/*
 * Picks the data root when the command line names none. ChooseDataRoot tries $ARDO_ROOT unchecked,
 * then the user's copy that UserRoot builds from $HOME, then each sample in turn, for example the
 * one that InstalledSample derives from the running program's own path.
 */
#include "app/DataRootChoice.h"

#include <system_error>

namespace ardo::app {

namespace fs = std::filesystem;

fs::path UserRoot(const char* home) {
    if (home == nullptr || *home == '\0')
        return {};
    return fs::path(home) / ".local" / "share" / "ardo-exam" / "Ardo";
}

fs::path ChooseDataRoot(const RootPlaces& places) {
    if (places.ardoRoot != nullptr && *places.ardoRoot != '\0')
        return places.ardoRoot;
    // The error_code overloads make an unreadable path count as no folder instead of throwing.
    std::error_code ec;
    if (fs::path user = UserRoot(places.home); !user.empty() && fs::is_directory(user, ec))
        return user;
    for (const fs::path& sample : places.samples) {
        if (!sample.empty() && fs::is_directory(sample, ec))
            return sample;
    }
    return {};
}

fs::path InstalledSample() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty())
        return {};
    // Two parent_path steps drop the file name and then bin: /usr/bin/ardo-exam gives
    // /usr/share/ardo-exam/Ardo.
    return program.parent_path().parent_path() / "share" / "ardo-exam" / "Ardo";
}

}  // namespace ardo::app
