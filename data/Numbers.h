#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number rules of the data files and the number-to-text forms the windows show.
namespace ardo::data {

// Strict rule: a decimal number with "." as the decimal point (optional sign, digits,
// optional exponent), blanks and tabs around it allowed. Throws ConversionError (naming
// `what`) for an empty or non-numeric text, OverflowError beyond the range of a double.
double StrictNumber(std::string_view text, std::string_view what = {});

// Leading-number rule: blanks, tabs and line feeds anywhere are ignored; the value is the
// number at the start (sign, digits, period, exponent); 0 when nothing numeric leads.
// Throws OverflowError only for a number beyond the range of a double.
double LeadingNumber(std::string_view text);

// The nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Infinite and
// NaN values come back unchanged.
double RoundHalfEven(double value);

// Rounds halves to even; throws OverflowError outside the type's range (NaN included).
int16_t ToInt16(double value, std::string_view what = {});
int32_t ToInt32(double value, std::string_view what = {});

// Plain decimal text of a whole number ("12", "-3").
std::string IntText(long long value);

// The value rounded to one decimal place (the value times ten, halves to even) in its
// shortest form, without a sign for a result of zero:
// 59.875 -> "59.9", 59.0 -> "59", 4.25 -> "4.2", 4.75 -> "4.8".
std::string OneDecimalText(double value);

// A number in its shortest exact decimal form, without an exponent: 2 -> "2",
// 0.5 -> "0.5", -0 -> "0".
std::string NumberText(double value);

// The printer's numeric form of a number: " 12 " (sign position blank for 0 and up), "-3 ".
std::string PrinterNumberText(long long value);

}  // namespace ardo::data
