#pragma once

#include <string>
#include <string_view>

namespace ardo::data {

inline constexpr std::string_view kCipherKey = "kordaWmistelP";

// The repeating-key XOR over bytes, in place: byte j (from 0) is combined with key byte
// j mod key length. Enciphers and deciphers; the length never changes and NUL bytes stay.
void CipherText(std::string& text, std::string_view key = kCipherKey);

}  // namespace ardo::data
