/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 strings through one 32-entry table for bytes
 * 0x80 to 0x9F; every other byte stands for the code point of the same value, both ways.
 */
#include "ui/qt/Cp1252.h"

#include <array>

namespace ardo::qtui {
namespace {

// Marks table slots with no character: decoding gives it, and encoding never maps it back to a
// byte.
constexpr char16_t kUndefined = 0xFFFD;

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,      // 0x80
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,  // 0x88
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,      // 0x90
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,      // 0x98
};

}  // namespace

QString DecodeCp1252(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        // Read as unsigned, so bytes from 0x80 up index the table instead of being negative.
        auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            out.append(QChar(kHigh[b - 0x80]));
        } else {
            out.append(QChar(static_cast<char16_t>(b)));
        }
    }
    return out;
}

std::string EncodeCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // A surrogate pair is one character beyond U+FFFF, which no byte holds, so it gives one
        // '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page
            out.push_back('?');
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        if (c != kUndefined) {
            // A linear search of the 32 entries; a match at index k gives byte 0x80 + k, and no
            // match leaves '?'.
            for (size_t k = 0; k < kHigh.size(); ++k) {
                if (kHigh[k] == c) {
                    mapped = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        out.push_back(mapped);
    }
    return out;
}

}  // namespace ardo::qtui
