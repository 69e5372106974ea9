#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Makes the figure images of a bank: JPEG encoding with libjpeg and a generated picture.
namespace ardo::bank {

inline constexpr int kMaxFigureSide = 4000;

// Encodes 8-bit RGB pixels (row by row, widthPx * heightPx * 3 bytes) as a baseline JFIF
// image, which starts with FF D8 FF E0. Throws BankError for a size outside 1 to
// kMaxFigureSide, a pixel buffer of the wrong length or a failure of the encoder.
std::string EncodeJpeg(int widthPx, int heightPx, const std::vector<uint8_t>& rgb,
                       int quality = 90);

// Draws a recognisable chart-like picture of that size (paper, grid, frame, a disc, a box,
// a triangle and a course line, coloured after the name) and encodes it. The same name and
// size always give the same bytes. Throws as EncodeJpeg.
std::string MakeFigureJpeg(const std::string& name, int widthPx, int heightPx);

}  // namespace ardo::bank
