/*
 * Checks DecodeCp1252 and EncodeCp1252 between byte strings and QString: defined bytes decode and
 * round-trip, undefined ones decode to U+FFFD, and characters the code page lacks encode as '?'.
 */
#include "ui/qt/Cp1252.h"

#include <gtest/gtest.h>

namespace ardo::qtui {
namespace {

TEST(Cp1252Test, decode_mapsTheWindowsRangeAndLatin1) {
    EXPECT_EQ(DecodeCp1252("\x80"), QString(QChar(0x20AC)));  // euro sign
    EXPECT_EQ(DecodeCp1252("\xE9"), QString(QChar(0x00E9)));  // e acute
    EXPECT_EQ(DecodeCp1252("\x84\x93\x94\x99\x9F"),
              QString::fromUtf16(u"\u201E\u201C\u201D\u2122\u0178"));
    // The length 3 keeps the NUL byte inside the input, and it must come through as a character.
    EXPECT_EQ(DecodeCp1252(std::string("a\0b", 3)), QString::fromUtf16(u"a\u0000b", 3));
}

TEST(Cp1252Test, decode_undefinedBytesBecomeReplacementCharacter) {
    for (char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        EXPECT_EQ(DecodeCp1252(std::string(1, b)), QString(QChar(0xFFFD))) << int(b & 0xFF);
    }
}

TEST(Cp1252Test, encode_roundTripsEveryDefinedByte) {
    for (int b = 0; b < 256; ++b) {
        // The five bytes the previous test decodes to U+FFFD cannot come back, so they are
        // skipped.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const std::string bytes(1, static_cast<char>(b));
        EXPECT_EQ(EncodeCp1252(DecodeCp1252(bytes)), bytes) << b;
    }
}

TEST(Cp1252Test, encode_replacesWhatTheCodePageCannotHold) {
    EXPECT_EQ(EncodeCp1252(QString::fromUtf16(u"caf\u00E9 \u20AC5")),
              "caf\xE9 \x80"
              "5");
    EXPECT_EQ(EncodeCp1252(QString::fromUtf16(u"\u65E5x")), "?x");
    EXPECT_EQ(EncodeCp1252(QString::fromUtf16(u"\U0001F600!")), "?!");  // one character, one '?'
    // U+FFFD itself has no byte either, so it also becomes '?'.
    EXPECT_EQ(EncodeCp1252(QString(QChar(0xFFFD))), "?");
}

}  // namespace
}  // namespace ardo::qtui
