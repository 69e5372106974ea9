/*
 * Reads and writes numbers for the data files. The strict and leading-number rules both use
 * NumberPrefix to find how far a number runs. ParseNumber then converts it with std::from_chars on
 * the unsigned body and puts the sign back afterwards. A result out of a double's range is sorted
 * by TooLarge into overflow, which throws, or underflow, which becomes 0. ToInt16 and ToInt32
 * round halves to even through RoundHalfEven before the range check. The text forms turn values
 * back into the strings the windows and printer show.
 */
#include "data/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "data/Errors.h"

namespace ardo::data {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Describe(std::string_view text, std::string_view what) {
    std::string detail(what);
    if (!detail.empty())
        detail += ": ";
    detail += '"';
    detail += text;
    detail += '"';
    return detail;
}

// Length of the longest number at the start of `s`: optional sign, digits with at most one
// period (at least one digit), then an exponent only when it has digits. 0 when none.
size_t NumberPrefix(std::string_view s) {
    // Examples: "12.5e" gives 4 because the bare exponent is left out; "-.5" gives 3; "+" and "."
    // give 0 because no digit was seen.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        // An exponent needs a digit after its optional sign, so "3e+" gives length 1 and
        // StrictNumber refuses it because the prefix is shorter than the text.
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Whether a number that does not fit a double is too large (rather than too small): its
// decimal magnitude is the position of its first significant digit plus its exponent.
bool TooLarge(std::string_view number) {
    // Magnitude counts whole-part digits from the first nonzero one, or counts down for each zero
    // after the point before it. "0.001e400" gives magnitude -2 and exponent 400, so the sum 398
    // means too large. "123e-400" sums to -397, which is an underflow.
    long long magnitude = 0;
    bool significant = false;
    size_t i = 0;
    bool inFraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        char c = number[i];
        if (c == '.') {
            inFraction = true;
        } else if (IsDigit(c)) {
            if (!inFraction) {
                if (significant || c != '0') {
                    significant = true;
                    ++magnitude;
                }
            } else if (!significant) {
                if (c != '0') {
                    significant = true;
                } else {
                    --magnitude;
                }
            }
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            negative = number[i] == '-';
            ++i;
        }
        for (; i < number.size(); ++i) {
            // Exponent digits past the cap are ignored, so a long run of digits cannot overflow
            // the long long.
            if (exponent < 100000)
                exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    // A number with no nonzero digit is never too large.
    return significant && magnitude + exponent > 0;
}

// Converts a text that is exactly a number as NumberPrefix accepts it.
double ParseNumber(std::string_view number, std::string_view original, std::string_view what,
                   bool* ok) {
    bool negative = false;
    std::string_view body = number;
    // The sign is removed before from_chars because that function does not take a leading '+';
    // both signs are handled the same way and put back below.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (TooLarge(body))
            throw OverflowError(Describe(original, what));
        // An underflow counts as a valid number with value 0.
        value = 0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        *ok = false;
        return 0;
    }
    *ok = true;
    if (value == 0)
        return 0.0;  // no negative zero
    return negative ? -value : value;
}

}  // namespace

double StrictNumber(std::string_view text, std::string_view what) {
    std::string_view t = text;
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    // The whole trimmed text must be one number: "1e" and "12abc" throw ConversionError, while "
    // 12 " gives 12.
    if (t.empty() || NumberPrefix(t) != t.size())
        throw ConversionError(Describe(text, what));
    bool ok = false;
    double value = ParseNumber(t, text, what, &ok);
    if (!ok)
        throw ConversionError(Describe(text, what));
    return value;
}

double LeadingNumber(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    // Carriage returns are kept and stop the number. Example: "- 3.5x" compacts to "-3.5x", whose
    // prefix "-3.5" gives -3.5.
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            compact.push_back(c);
    }
    size_t length = NumberPrefix(compact);
    if (length == 0)
        return 0.0;
    bool ok = false;
    // The original text, not the compacted one, goes into an overflow detail; no field name is
    // given.
    double value = ParseNumber(std::string_view(compact).substr(0, length), text, {}, &ok);
    return ok ? value : 0.0;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    double below = std::floor(value);
    double fraction = value - below;  // exact for every finite double
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    // A tie goes to whichever neighbour is even. For 2.5, below is 2 (even), so the result is 2.
    // For -2.5, below is -3 and fmod gives -1, so the result is -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

namespace {

template <typename Int>
Int ToInteger(double value, std::string_view what, double lowest, double highest) {
    double rounded = RoundHalfEven(value);
    // Written as a negated test so that NaN, which fails every comparison, also throws. For 16
    // bits, 32767.5 rounds to 32768 and throws, while 32766.5 rounds to 32766.
    if (!(rounded >= lowest && rounded <= highest)) {
        char buffer[64];
        // The detail shows the value before rounding.
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        throw OverflowError(what.empty() ? std::string(buffer) : std::string(what) + ": " + buffer);
    }
    return static_cast<Int>(rounded);
}

}  // namespace

int16_t ToInt16(double value, std::string_view what) {
    return ToInteger<int16_t>(value, what, -32768.0, 32767.0);
}

int32_t ToInt32(double value, std::string_view what) {
    return ToInteger<int32_t>(value, what, -2147483648.0, 2147483647.0);
}

std::string IntText(long long value) {
    return std::to_string(value);
}

std::string NumberText(double value) {
    // The zero test also catches -0, so it prints "0".
    if (value == 0 || std::isnan(value))
        return std::isnan(value) ? "NaN" : "0";
    char buffer[400];
    // Fixed format without a precision gives the shortest form that reads back exactly. The
    // largest double needs about 309 digits, so 400 bytes hold it.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string OneDecimalText(double value) {
    double tenths = RoundHalfEven(value * 10.0);
    // Beyond about 9e18, tenths no longer fit a long long, so the value is printed as a rounded
    // whole number.
    if (!(std::fabs(tenths) < 9.0e18)) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", RoundHalfEven(value));
        return buffer;
    }
    // Example: 59.875 times 10 rounds to 599, printed "59.9". -0.04 rounds to -0, which converts
    // to 0 and prints "0" with no sign.
    long long whole = static_cast<long long>(tenths);
    bool negative = whole < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(whole)
                                            : static_cast<unsigned long long>(whole);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + magnitude % 10);
    }
    return text;
}

std::string PrinterNumberText(long long value) {
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    text += ' ';
    return text;
}

}  // namespace ardo::data
