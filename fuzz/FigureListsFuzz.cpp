// The figure lists (FigArray.txt, AnsFigArray.txt) on a fuzzed file.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalogue.h"
#include "data/Paths.h"
#include "fuzz/FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace paths = ardo::data::paths;
    const auto& fuzz = ardo::fuzz::FuzzRoot::Get();
    fuzz.Write("Refs/SRef/Q1/FigArray.txt", data, size);
    std::array<std::string, ardo::data::kFigureSlots> slots;
    slots.fill("kept");
    int read = -1;
    const bool whole = ardo::data::ReadFigureList(
        fuzz.Root(), paths::RefFile("S", "1", paths::kFigArray), slots, &read);
    // A full read fills every slot; a short one says how far it came, and the rest are kept.
    if (read < 0 || read > ardo::data::kFigureSlots || whole != (read == ardo::data::kFigureSlots))
        __builtin_trap();
    for (int i = read; i < ardo::data::kFigureSlots; ++i)
        if (slots[static_cast<size_t>(i)] != "kept")
            __builtin_trap();
    return 0;
}
