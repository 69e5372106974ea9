// The bank source parser on fuzzed text: a fault is a SourceError naming a line of the
// text, never another failure.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "tools/bank/BankSource.h"
#include "tools/bank/SourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ardo::bank::ParseBankSource(text);
    } catch (const ardo::bank::SourceError& e) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (e.Line() < 1 || e.Line() > lines)
            __builtin_trap();
    }
    return 0;
}
