#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "data/DataRoot.h"

namespace ardo::fuzz {

// A data root in a fresh temporary folder of this process, removed when the process ends.
// The targets that read through the public readers write the fuzzed bytes into it as the
// file the reader expects.
class FuzzRoot {
  public:
    static FuzzRoot& Get() {
        static FuzzRoot root;
        return root;
    }

    const data::DataRoot& Root() const { return root_; }
    const std::filesystem::path& Folder() const { return root_.Folder(); }

    // Writes `bytes` as the file `relative` ("/" between pieces) below the root.
    void Write(const std::string& relative, const uint8_t* bytes, size_t size) const {
        const std::filesystem::path file = Folder() / relative;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();  // the fixture itself failed: not a finding of the reader
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        Write(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

  private:
    FuzzRoot() : root_(MakeFolder()) {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Get().Folder(), ec);
        });
    }

    // A file is written per input: in memory (/dev/shm) that runs some fifty times faster
    // than on a disk. The folder is named after the process. libFuzzer ends a timed run with
    // _Exit, which skips the clean-up at exit, so each start removes the folders of
    // processes that are gone.
    static std::filesystem::path MakeFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const std::string prefix = "ardo-fuzz-";
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 &&
                !fs::exists("/proc/" + name.substr(prefix.size()), ec))
                fs::remove_all(entry.path(), ec);
        }
        const fs::path folder = base / (prefix + std::to_string(getpid()));
        fs::remove_all(folder, ec);
        if (!fs::create_directories(folder, ec))
            std::abort();
        return folder;
    }

    data::DataRoot root_;
};

inline std::string AsString(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace ardo::fuzz
