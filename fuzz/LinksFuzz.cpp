// The question links and the disabled list on a fuzzed file.
#include <cstdint>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Paths.h"
#include "fuzz/FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace paths = ardo::data::paths;
    const auto& fuzz = ardo::fuzz::FuzzRoot::Get();
    fuzz.Write("TestSets/Cat/TSet/QuestionLink.txt", data, size);
    fuzz.Write("History/Disabled.txt", data, size);
    try {
        if (ardo::data::ReadQuestionLinks(fuzz.Root(), paths::QuestionLink("Cat", "T"), 1501)
                .size() > 1501)
            __builtin_trap();
    } catch (const ardo::Error&) {
    }
    // Never fails, whatever the file holds.
    if (ardo::data::ReadDisabledRecords(fuzz.Root(), paths::DisabledList(), 1501).size() > 1501)
        __builtin_trap();
    return 0;
}
