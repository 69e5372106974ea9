/*
 * Checks the number helpers of data/Numbers.h against tables of inputs and the results or
 * exceptions each must give. StrictNumber takes the whole text as one decimal number, while
 * LeadingNumber reads only the number at the start. The ToInt converters round halves to even, and
 * the text functions give short forms without an exponent.
 */
#include "data/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Errors.h"

namespace ardo::data {
namespace {

TEST(Numbers, strictNumber_acceptsDecimalNumbersWithBlanksAround) {
    // Sign, whole part and fraction part may each be absent, though a lone "." is refused;
    // "1e-400" is too small for a double and reads as zero without any error.
    const std::pair<const char*, double> cases[] = {
        {"12", 12},   {" 12.5 ", 12.5}, {"\t-3\t", -3}, {"+4", 4}, {".5", 0.5},   {"5.", 5},
        {"1e2", 100}, {"2.5E-1", 0.25}, {"007", 7},     {"-0", 0}, {"1e-400", 0},  // too small for
                                                                                   // a double:
                                                                                   // zero, not an
                                                                                   // error
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StrictNumber(text), value);
    }
}

TEST(Numbers, strictNumber_refusesTextThatIsNotOneNumber) {
    // Tabs count as blanks but a newline does not, so "\n12" fails; hex, inf and nan spellings,
    // and an exponent without digits, are all refused.
    for (const char* text : {"", "   ", "abc", "12a", "1,5", "1 2", "inf", "nan", "0x10", "1e",
                             "--1", "+", ".", "e5", "\n12"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrictNumber(text), ConversionError);
    }
    try {
        // The second argument leads the detail, followed by a colon and the refused text in
        // quotes, so an empty text shows as two quote marks.
        StrictNumber("", "TestData.txt, HighPercent");
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Detail(), "TestData.txt, HighPercent: \"\"");
    }
    // A value too large for a double throws its own error type, not ConversionError.
    EXPECT_THROW(StrictNumber("1e400"), OverflowError);
}

TEST(Numbers, leadingNumber_takesTheNumberAtTheStart) {
    // Spaces and newlines between digits are skipped, so " 1 2 3" reads 123, but "\r5" gives 0. An
    // exponent without digits is dropped, and text with no number gives 0 rather than an error.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"\t-4.5x", -4.5}, {"1\n0", 10},   {"3e2", 300},
        {"3e", 3},     {"3e+", 3},      {".5", 0.5},       {"1.2.3", 1.2}, {"+7", 7},
        {"abc", 0},    {"", 0},         {"-", 0},          {"\r5", 0},     {"--5", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LeadingNumber(text), value);
    }
}

TEST(Numbers, toInteger_roundsHalvesToEvenAndRefusesOverflow) {
    // -32768.5 lies halfway between -32769 and -32768 and goes to the even one, which fits.
    // 32767.5 goes to the even 32768, one past the top, so it throws below.
    const std::pair<double, int> int16Cases[] = {
        {2.5, 2},    {3.5, 4},         {-2.5, -2},         {-3.5, -4},
        {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& [value, expected] : int16Cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ToInt16(value), expected);
    }
    for (double value : {32767.5, -32769.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ToInt16(value), OverflowError);
    }
    // The same rule at the 32-bit bounds: 2147483646.5 rounds down to even, while 2147483647.5
    // rounds up to 2147483648, which is out of range.
    EXPECT_EQ(ToInt32(-2147483648.5), -2147483648);
    EXPECT_EQ(ToInt32(2147483646.5), 2147483646);
    EXPECT_THROW(ToInt32(2147483647.5), OverflowError);
}

TEST(Numbers, oneDecimalText_roundsToOneDecimalInShortestForm) {
    // Halves go to even: 4.25 gives 4.2 and 4.75 gives 4.8. 119.95 becomes 120 with no ".0", and
    // -0.04 prints as "0" with no sign.
    const std::pair<double, const char*> cases[] = {
        {59.875, "59.9"}, {59.0, "59"},   {4.25, "4.2"}, {4.75, "4.8"},
        {0.125, "0.1"},   {0.0, "0"},     {-0.04, "0"},  {-4.25, "-4.2"},
        {119.95, "120"},  {0.375, "0.4"}, {7.5, "7.5"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(OneDecimalText(value), text);
    }
}

TEST(Numbers, integerTexts) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-3), "-3");
    EXPECT_EQ(IntText(32767), "32767");
    // A trailing blank always follows, and a blank fills the sign place unless the value is
    // negative.
    EXPECT_EQ(PrinterNumberText(12), " 12 ");
    EXPECT_EQ(PrinterNumberText(0), " 0 ");
    EXPECT_EQ(PrinterNumberText(-3), "-3 ");
}

TEST(Numbers, numberText_isTheShortestExactFormWithoutExponent) {
    EXPECT_EQ(NumberText(2), "2");
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(1e6), "1000000");
    EXPECT_EQ(NumberText(0.1), "0.1");
}

}  // namespace
}  // namespace ardo::data
