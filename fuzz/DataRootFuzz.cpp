// The data root mapping on fuzzed program paths. Whatever the path holds, a file it maps to
// lies below the root: no piece of the result leaves it, and an existing result is inside
// the root once every link is resolved.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/DataRoot.h"
#include "fuzz/FuzzRoot.h"

namespace {

namespace fs = std::filesystem;

// A few folders with mixed-case names, so that the case-insensitive walk has work to do.
const ardo::fuzz::FuzzRoot& Root() {
    static const ardo::fuzz::FuzzRoot& fuzz = []() -> const ardo::fuzz::FuzzRoot& {
        const auto& root = ardo::fuzz::FuzzRoot::Get();
        root.Write("TestSets/Categories/Primary.txt", "\"A\"\r\n");
        root.Write("QuestionSet/Law/Ques/Question0.txt", "q");
        root.Write("FigFiles/Chart.JPG", "aaaa");
        root.Write("Refs/LawRef/Q1/FigArray.txt", "");
        return root;
    }();
    return fuzz;
}

// The root itself, or a file below it.
bool Inside(const fs::path& root, const fs::path& file) {
    const fs::path rel = file.lexically_normal().lexically_relative(root.lexically_normal());
    if (rel == ".")
        return true;
    if (rel.empty() || rel.is_absolute())
        return false;
    for (const fs::path& piece : rel)
        if (piece == ".." || piece == ".")
            return false;
    return true;
}

void Check(const ardo::fuzz::FuzzRoot& fuzz, const std::string& programPath) {
    for (const auto& mapped :
         {fuzz.Root().MapExact(programPath), fuzz.Root().Resolve(programPath)}) {
        if (!mapped)
            continue;
        // Each piece was refused or kept as written: nothing that climbs out survives, even
        // before the path is normalised.
        const std::string text = mapped->string();
        for (const char* climb : {"/../", "/./"})
            if (text.find(climb) != std::string::npos)
                __builtin_trap();
        if (text.ends_with("/..") || text.ends_with("/.") || !Inside(fuzz.Folder(), *mapped))
            __builtin_trap();
        std::error_code ec;
        if (fs::exists(*mapped, ec)) {
            const fs::path real = fs::canonical(*mapped, ec);
            if (!ec && !Inside(fs::canonical(fuzz.Folder()), real))
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& fuzz = Root();
    const std::string path = ardo::fuzz::AsString(data, size);
    Check(fuzz, path);
    // The same pieces behind each prefix the program writes.
    Check(fuzz, "C:\\Ardo\\" + path);
    Check(fuzz, "/Ardo/" + path);
    return 0;
}
