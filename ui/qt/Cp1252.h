#pragma once

#include <QString>
#include <string>

namespace ardo::qtui {

// The texts of the data files and of the window model are Windows-1252 bytes. These two
// functions are the only place where they meet Qt's Unicode strings.

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+FFFD. Never fails.
QString DecodeCp1252(const std::string& bytes);

// Encodes text as Windows-1252 bytes; a character the code page cannot hold becomes '?'.
// Never fails.
std::string EncodeCp1252(const QString& text);

}  // namespace ardo::qtui
