// The field reader and the number rules on arbitrary bytes. The first byte chooses, bit by
// bit, whether each field is read as text or as a 16-bit number; the rest is the file.
#include <cmath>
#include <cstdint>
#include <string>

#include "data/Errors.h"
#include "data/FieldReader.h"
#include "data/Numbers.h"
#include "fuzz/FuzzRoot.h"

namespace {

void ExerciseNumbers(const std::string& text) {
    try {
        const double strict = ardo::data::StrictNumber(text, "fuzz");
        if (std::isnan(strict) || std::isinf(strict))
            __builtin_trap();  // the strict rule accepts finite decimal numbers only
        ardo::data::OneDecimalText(strict);
        ardo::data::ToInt16(strict, "fuzz");
    } catch (const ardo::Error&) {
    }
    try {
        const double leading = ardo::data::LeadingNumber(text);
        ardo::data::ToInt32(leading, "fuzz");
        ardo::data::PrinterNumberText(static_cast<long long>(ardo::data::RoundHalfEven(leading)));
    } catch (const ardo::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned mode = data[0];
    ardo::data::FieldReader reader(ardo::fuzz::AsString(data + 1, size - 1), "fuzz");
    try {
        for (int field = 0; !reader.AtEnd(); ++field) {
            if (field > 100000)
                __builtin_trap();  // every field consumes input: the loop must end
            if ((mode >> (field % 8)) & 1) {
                reader.ReadInt16();
            } else {
                const std::string text = reader.ReadString();
                if (field < 16)
                    ExerciseNumbers(text);
            }
        }
        reader.ReadString();  // past the end: must throw
        __builtin_trap();
    } catch (const ardo::Error&) {
    }
    return 0;
}
