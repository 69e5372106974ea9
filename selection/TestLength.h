#pragma once

#include <cstdint>
#include <string>

namespace ardo::selection {

struct TestLength {
    int16_t lengthClass;
    int16_t minutes;
};

// The test length of a TestData.txt length code: "1" to "5" give classes 1 to 5 (60, 90,
// 120, 30, 150 minutes); any other code gives class 6, 40 minutes.
TestLength TestLengthFor(const std::string& code);

}  // namespace ardo::selection
