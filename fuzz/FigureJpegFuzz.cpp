// Figure loading on a fuzzed stored (masked) figure file: unmasking in memory and decoding.
#include <cstdint>

#include "data/Errors.h"
#include "data/Figure.h"
#include "data/Paths.h"
#include "fuzz/FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace paths = ardo::data::paths;
    const auto& fuzz = ardo::fuzz::FuzzRoot::Get();
    // The fuzzed bytes stand as the stored, masked figure file.
    fuzz.Write("FigFiles/fig.jpg", data, size);
    try {
        const ardo::data::Picture picture =
            ardo::data::LoadFigure(fuzz.Root(), paths::FigureFileBackslash("fig"));
        // A decoded picture must have a positive size and exactly three bytes per pixel; for
        // example, 2 x 3 pixels need 18 bytes of rgb.
        if (picture.widthPx <= 0 || picture.heightPx <= 0 ||
            picture.rgb.size() !=
                static_cast<size_t>(picture.widthPx) * static_cast<size_t>(picture.heightPx) * 3)
            __builtin_trap();
    } catch (const ardo::Error&) {
    }
    // Reaching here means the load succeeded with a consistent picture or failed with an Error.
    return 0;
}
