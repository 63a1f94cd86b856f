/*
 * Covers a decimal number type in both directions: rounding a double, writing it as text, and
 * parsing text back. The rounding offset is passed in by the caller, and the round trip test ties
 * the parts together by requiring that a written text reads back as exactly the rounded value. Bad
 * text is refused with a false result, bad arguments with an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"

namespace number_test {

// Just under one half, so that an exact half goes towards zero: 2.5 + 0.499999 = 2.999999 drops to
// 2, while 2.6 + 0.499999 = 3.099999 drops to 3.
constexpr double kOffset = 0.499999;

TEST(Number, IntegerTextsAsTheSystemWritesThem)
{
    EXPECT_EQ(Number(-7).GetStringValue(0, kOffset, false, false, true), CXString("-7"));
    EXPECT_EQ(Number(0).GetStringValue(0, kOffset, false, false, true), CXString("0"));
    EXPECT_EQ(Number(1234567).GetStringValue(0, kOffset, false, false, true), CXString("1234567"));
}

TEST(Number, RoundingRule)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Negative values mirror positive ones, -2.5 to -2 and -2.6 to -3. With decimals the value is
    // scaled first: 1.25 at one decimal is 12.5, which goes to 12 and so 1.2.
    const Case cases[] = {
        {2.5, 0, 2.0},   {2.6, 0, 3.0},    {-2.5, 0, -2.0},  {-2.6, 0, -3.0}, {2.4999, 0, 2.0},
        {1.25, 1, 1.2},  {1.26, 1, 1.3},   {-1.26, 1, -1.3}, {0.0, 3, 0.0},   {123.4565, 3, 123.456},
        {123.4566, 3, 123.457},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Number::Round(c.value, c.decimals, kOffset), c.expected) << c.value << " at " << c.decimals;
    }
    EXPECT_EQ(Number(2.5).GetIntValue(kOffset), 2);
    EXPECT_EQ(Number(-2.6).GetIntValue(kOffset), -3);
    // A full half as offset sends the same 2.5 up.
    EXPECT_EQ(Number(2.5).GetIntValue(0.5), 3);
}

TEST(Number, IntValueIsClampedToInt32)
{
    // Out of range values stop at the nearest limit instead of wrapping round.
    EXPECT_EQ(Number(1e12).GetIntValue(kOffset), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Number(-1e12).GetIntValue(kOffset), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Number(2147483646.6).GetIntValue(kOffset), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Number(-2147483648.4).GetIntValue(kOffset), -2147483647 - 1);
}

TEST(Number, TextsAndTheirReadBack)
{
    struct Case {
        double value;
        int decimals;
        bool trim;
        bool noGrouping;
        const char* expected;
    };
    const Case cases[] = {
        {1234567.891, 2, false, false, "1,234,567.89"},
        {1234567.891, 2, false, true, "1234567.89"},
        {-1234.5, 1, false, false, "-1,234.5"},
        {1000, 0, false, false, "1,000"},
        {999, 0, false, false, "999"},
        {100000, 0, true, false, "100,000"},  // trimming never touches integer zeros
        {2.5, 2, false, true, "2.50"},
        {2.5, 2, true, true, "2.5"},
        {2.0, 2, true, true, "2"},
        {0.05, 1, false, true, "0.0"},        // .5 of the last digit rounds down
        {0.06, 1, false, true, "0.1"},
        {-0.04, 1, false, true, "0.0"},       // no "-0.0"
        {0.001234, 5, false, true, "0.00123"},
        {-0.5, 0, false, true, "0"},
        {1e15, 0, false, true, "1000000000000000"},
    };
    for (const Case& c : cases) {
        const CXString text = Number(c.value).GetStringValue(c.decimals, kOffset, c.trim, true, c.noGrouping);
        EXPECT_EQ(text, CXString(c.expected)) << c.value;
        // Grouped texts such as "1,234,567.89" must parse as well, since half of the use of these
        // texts is being read again.
        Number back;
        ASSERT_TRUE(back.SetValue(text)) << c.expected;
        EXPECT_EQ(back.GetDoubleValue(), Number::Round(c.value, c.decimals, kOffset)) << c.expected;
    }
}

TEST(Number, ParseAcceptsSignsAndPlainNumbers)
{
    Number n;
    ASSERT_TRUE(n.SetValue("+12.75"));
    EXPECT_EQ(n.GetDoubleValue(), 12.75);
    ASSERT_TRUE(n.SetValue("-0007"));
    EXPECT_EQ(n.GetDoubleValue(), -7.0);
    ASSERT_TRUE(n.SetValue("0.1"));
    EXPECT_EQ(n.GetDoubleValue(), 0.1);  // correctly rounded, like the literal
}

TEST(Number, BadTextsAreRejectedAndLeaveTheValue)
{
    // Digits are required on both sides of a point, and commas must split the whole part into
    // groups of three: "1,234.5" would do, "1,23" and "12345,678" do not. Exponents, hexadecimal
    // and surrounding spaces are refused.
    const char* const bad[] = {
        "", "-", "+", ".5", "5.", "1.2.3", "1e3", "0x10", " 1", "1 ", "abc", "--1", "+-1", "nan", "inf",
        "1,23", "12345,678", ",123", "1,234,56", "1,234.5,6", "1,", "1.5,0",
        "\xEF\xBC\x91",  // full-width digit one
    };
    Number n(42);
    for (const char* text : bad) {
        EXPECT_FALSE(n.SetValue(text)) << text;
        // A failed parse must not leave a half-read number behind; 42 stays throughout.
        EXPECT_EQ(n.GetDoubleValue(), 42.0) << text;
    }
    const CXString huge = CXString("1") + CXString(u'0', 400);  // beyond the double range
    EXPECT_FALSE(n.SetValue(huge));
    EXPECT_EQ(n.GetDoubleValue(), 42.0);
}

TEST(Number, InvalidArgumentsThrow)
{
    EXPECT_THROW(Number(std::nan("")), ExceptionInvalidArgument);
    EXPECT_THROW(Number{std::numeric_limits<double>::infinity()}, ExceptionInvalidArgument);
    EXPECT_THROW(Number::Round(1.0, 16, kOffset), ExceptionInvalidArgument);
    EXPECT_THROW(Number::Round(1.0, -1, kOffset), ExceptionInvalidArgument);
    EXPECT_THROW(Number::Round(1.0, 0, 1.0), ExceptionInvalidArgument);
    // Scaling 1e300 by fifteen decimals would need 1e315, beyond the largest double of about
    // 1.8e308.
    EXPECT_THROW(Number(1e300).GetStringValue(15, kOffset, false, false, true), ExceptionInvalidArgument);
}

// Unlike SetValue, this constructor accepts spaces around the number, and it has no result to
// report failure with: unreadable text is simply 0, the same as a real zero.
TEST(Number, TextIsReadAsSetValueReadsItAndOtherTextIsZero)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.5", 0.5}, {" -2.25 ", -2.25}, {"+72", 72.0}, {"1,024.5", 1024.5},
        {"", 0.0}, {"12abc", 0.0}, {"abc", 0.0}, {".5", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number(CXString(c.text), false).GetDoubleValue(), c.value) << c.text;
    }
}

TEST(Number, ColourValuesBecomeHexadecimalRgbRedFirst)
{
    EXPECT_EQ(Number::ConvertColorRefToHexString(0), CXString("#000000"));
    // Red 255, green 0, blue 128: red in the low byte.
    EXPECT_EQ(Number::ConvertColorRefToHexString(255 + 0 * 256 + 128 * 65536), CXString("#FF0080"));
    EXPECT_EQ(Number::ConvertColorRefToHexString(0x00ABCDEF), CXString("#EFCDAB"));
    // The top byte is ignored; the low byte 0x30 comes first as red.
    EXPECT_EQ(Number::ConvertColorRefToHexString(0xFF102030), CXString("#302010"));
}

}  // namespace number_test
