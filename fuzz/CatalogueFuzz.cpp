// The catalogue readers on a fuzzed file: the category list and a test's TestData.txt.
#include <cstdint>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Paths.h"
#include "fuzz/FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace paths = ardo::data::paths;
    const auto& fuzz = ardo::fuzz::FuzzRoot::Get();
    // Both readers get the same fuzzed bytes, written to the files they expect.
    fuzz.Write("TestSets/Categories/Primary.txt", data, size);
    fuzz.Write("TestSets/Cat/TSet/TestData.txt", data, size);
    try {
        // 201 is the limit passed to the reader; a list longer than that is a finding.
        if (ardo::data::ReadNameList(fuzz.Root(), paths::PrimaryList(), 201).size() > 201)
            __builtin_trap();
    } catch (const ardo::Error&) {
    }
    try {
        ardo::data::ReadTestDefinition(fuzz.Root(), paths::TestData("Cat", "T"));
    } catch (const ardo::Error&) {
    }
    return 0;
}
