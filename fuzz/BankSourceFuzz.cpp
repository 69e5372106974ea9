// The bank source parser on fuzzed text: a fault is a SourceError naming a line of the
// text, never another failure. The source's folder is an empty temporary folder, so a
// fuzzed `figure NAME: FILE` line finds no file of the working folder and runs do not
// depend on where the fuzzer starts.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzRoot.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/SourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ardo::bank::ParseBankSource(text, ardo::fuzz::FuzzRoot::Get().Folder());
    } catch (const ardo::bank::SourceError& e) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (e.Line() < 1 || e.Line() > lines)
            __builtin_trap();
    }
    return 0;
}
