/*
 * Tests CipherText, which changes a string in place, keeps its length, and gives back the original
 * when applied twice.
 */
#include "data/Cipher.h"

#include <gtest/gtest.h>

namespace ardo::data {
namespace {

// Three runs of all 256 byte values and a long text; each must change, then come back unchanged.
TEST(Cipher, twiceWithTheSameKey_restoresEveryByte) {
    std::string allBytes;
    for (int round = 0; round < 3; ++round) {
        for (int b = 0; b < 256; ++b)
            allBytes.push_back(static_cast<char>(b));
    }
    std::string longText;
    for (int i = 0; i < 500; ++i) {
        longText += "Line ";
        longText += std::to_string(i);
        longText += " of the text.\r\n";
    }
    for (const std::string& original : {allBytes, longText}) {
        std::string text = original;
        CipherText(text);
        EXPECT_NE(text, original);
        EXPECT_EQ(text.size(), original.size());
        CipherText(text);
        EXPECT_EQ(text, original);
    }
}

// Equal input gives output byte 13 equal to byte 0, so the key repeats every 13 characters, and
// bytes 0 and 12 show each byte XORed with a key character.
TEST(Cipher, fourteenthCharacter_reusesTheFirstKeyCharacter) {
    std::string text(27, 'A');
    CipherText(text);
    EXPECT_EQ(text[0], 'A' ^ 'k');
    EXPECT_EQ(text[12], 'A' ^ 'P');
    EXPECT_EQ(text[13], text[0]);
    EXPECT_EQ(text[26], text[0]);
}

// This text equals the key stream byte for byte, so each result is NUL, and the NULs stay in the
// string.
TEST(Cipher, zeroResults_stayInTheText) {
    std::string text = "kordaWmistelPk";
    CipherText(text);
    EXPECT_EQ(text, std::string(14, '\0'));
    std::string empty;
    CipherText(empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace ardo::data
