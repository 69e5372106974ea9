#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ardo::data {

class DataRoot;

inline constexpr int kTwipsPerPixel = 15;
inline constexpr unsigned char kJpegHead[4] = {0xFF, 0xD8, 0xFF, 0xE0};
inline constexpr unsigned char kFigureMask[4] = {'a', 'a', 'a', 'a'};

// A decoded figure: 8-bit RGB pixels, row by row.
struct Picture {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<uint8_t> rgb;
    int WidthTwips() const { return widthPx * kTwipsPerPixel; }
    int HeightTwips() const { return heightPx * kTwipsPerPixel; }
};

// Reads a stored figure, puts the JPEG header over the first four bytes of the program's
// own copy (the file is never written) and decodes it. Throws FileError when the file is
// missing and Error (number 481, "Invalid picture") when the bytes do not decode.
Picture LoadFigure(const DataRoot& root, const std::string& programPath);

// Decodes JPEG bytes as they are (used after unmasking, and by the content tool).
Picture DecodeJpeg(const std::string& bytes, const std::string& label);

// Masks JPEG bytes for storage: the first four bytes become "aaaa". Used by the bank writer.
void MaskFigure(std::string& jpegBytes);

}  // namespace ardo::data
