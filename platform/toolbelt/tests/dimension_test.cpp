/*
 * Checks that a length held by Dimension keeps its value when it changes unit, is compared,
 * becomes text or is read back. Tables of lengths go through conversion, rounding and parsing, and
 * the results are compared exactly, as text, as doubles or as lengths. Text that can't be read is
 * reported by a false return and leaves the object as it was, while an unknown unit or an unusable
 * number throws. The tests share constants but no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "toolbelt/dimension.h"
#include "toolbelt/exceptions.h"

namespace dimension_test {

// The results below fit adding this to the magnitude and cutting off the rest: 2.5 + 0.499999 =
// 2.999999 gives 2, while 2.6 + 0.499999 = 3.099999 gives 3. An offset of 0.5 would turn 2.5 into
// 3.
constexpr double kOffset = 0.499999;

struct TextCase {
    double micrometres;
    int unit;
    int decimals;
    // With trim, zeros at the end of the decimals go, and the point with them: 279400 in inches is
    // 11, not 11.00. Without it the number of decimals is kept, as in 297.00.
    bool trim;
    const char* text;
};

// Texts as the system writes them: CPSS lengths, inch and millimetre display.
const TextCase kTextCases[] = {
    {210000, DU_CPSS_LENGTH_UNIT, 0, false, "21000"},  // A4
    {297000, DU_CPSS_LENGTH_UNIT, 0, false, "29700"},
    {215900, DU_CPSS_LENGTH_UNIT, 0, false, "21590"},  // Letter
    {279400, DU_CPSS_LENGTH_UNIT, 0, false, "27940"},
    {-4230, DU_CPSS_LENGTH_UNIT, 0, false, "-423"},
    {0, DU_CPSS_LENGTH_UNIT, 0, false, "0"},
    {215900, DU_INCHES, 2, true, "8.5"},
    {279400, DU_INCHES, 2, true, "11"},
    {-215900, DU_INCHES, 2, true, "-8.5"},
    {6350, DU_INCHES, 2, true, "0.25"},
    {6350, DU_INCHES, 2, false, "0.25"},
    {210000, DU_MILLIMETRES, 0, false, "210"},
    {297000, DU_MILLIMETRES, 2, false, "297.00"},
    {-12340, DU_MILLIMETRES, 2, false, "-12.34"},
    {215900, DU_MILLIMETRES, 2, false, "215.90"},
    {210000, DU_CENTIMETRES, 1, false, "21.0"},
    {2540, DU_THOUSANDTHS_OF_INCH, 0, false, "100"},
    {210000, DU_TENTHS_OF_MILLIMETRE, 0, false, "2100"},
    {12345, DU_MICROMETRES, 0, false, "12345"},
};

TEST(Dimension, TextsReadBackToAnEqualLength)
{
    for (const TextCase& c : kTextCases) {
        const Dimension d(c.micrometres, DU_MICROMETRES);
        const CXString text = d.GetStringValue(c.unit, c.decimals, kOffset, c.trim, true);
        EXPECT_EQ(text, CXString(c.text)) << c.micrometres << " in unit " << c.unit;
        Dimension back;
        ASSERT_TRUE(back.SetValue(text, c.unit)) << c.text;
        // Holds only for lengths that the given decimals write in full. 210005 as a CPSS length
        // would be written 21000 and come back as 210000, so such a row belongs in the rounding
        // test below.
        EXPECT_EQ(back, d) << c.text;
        EXPECT_EQ(back.GetUnit(), c.unit);
        EXPECT_EQ(back.GetStringValue(c.unit, c.decimals, kOffset, c.trim, false), text);
    }
}

TEST(Dimension, HalfRoundsDownAndAboveHalfRoundsUp)
{
    struct Case {
        double micrometres;
        int unit;
        const char* text;
    };
    // Negative lengths round by magnitude, so -2.5 goes to -2 and not to -3, and -0.4 gives a
    // plain 0 with no minus sign.
    const Case cases[] = {
        {2500, DU_MILLIMETRES, "2"},        {2600, DU_MILLIMETRES, "3"},
        {-2500, DU_MILLIMETRES, "-2"},      {-2600, DU_MILLIMETRES, "-3"},
        {-400, DU_MILLIMETRES, "0"},        {210005, DU_CPSS_LENGTH_UNIT, "21000"},
        {210006, DU_CPSS_LENGTH_UNIT, "21001"}, {-210006, DU_CPSS_LENGTH_UNIT, "-21001"},
    };
    for (const Case& c : cases) {
        const Dimension d(c.micrometres, DU_MICROMETRES);
        EXPECT_EQ(d.GetStringValue(c.unit, 0, kOffset, false, true), CXString(c.text)) << c.micrometres;
        Number expected;
        ASSERT_TRUE(expected.SetValue(c.text));
        // Exact comparison of doubles works because the expected value is parsed from the same
        // text. A negative zero would pass here, as -0.0 equals 0.0, so only the text check above
        // watches the sign of -400.
        EXPECT_EQ(d.GetDoubleValue(c.unit, 0, kOffset), expected.GetDoubleValue()) << c.micrometres;
    }
    // At two decimals the same rule applies to the last digit.
    EXPECT_EQ(Dimension(12.345, DU_MILLIMETRES).GetStringValue(DU_MILLIMETRES, 2, kOffset, false, true),
              CXString("12.34"));
    EXPECT_EQ(Dimension(12.346, DU_MILLIMETRES).GetStringValue(DU_MILLIMETRES, 2, kOffset, false, true),
              CXString("12.35"));
}

TEST(Dimension, EqualLengthsInEveryUnitCompareEqual)
{
    const Dimension oneInch[] = {
        {1, DU_INCHES},          {10, DU_TENTHS_OF_INCH},     {100, DU_HUNDREDTHS_OF_INCH},
        {1000, DU_THOUSANDTHS_OF_INCH}, {2.54, DU_CENTIMETRES}, {25.4, DU_MILLIMETRES},
        {254, DU_TENTHS_OF_MILLIMETRE}, {2540, DU_HUNDREDTHS_OF_MILLIMETRE}, {25400, DU_MICROMETRES},
    };
    for (const Dimension& a : oneInch) {
        // Each pair is met in both orders and each length also with itself, so a false < here
        // means that neither side is less than the other.
        for (const Dimension& b : oneInch) {
            EXPECT_TRUE(a == b) << a.GetDumpDisplayString(false).ToUtf8() << " vs "
                                << b.GetDumpDisplayString(false).ToUtf8();
            EXPECT_FALSE(a != b);
            EXPECT_FALSE(a < b);
        }
        EXPECT_EQ(a.GetValue(DU_MICROMETRES).GetDoubleValue(), 25400.0);
        EXPECT_EQ(a.GetValue(DU_INCHES).GetDoubleValue(), 1.0);
        EXPECT_EQ(a.GetValue(DU_CENTIMETRES).GetDoubleValue(), 2.54);
    }
    // Decimal fractions that are not exact doubles still land on the same length.
    EXPECT_EQ(Dimension(0.3, DU_CENTIMETRES), Dimension(3, DU_MILLIMETRES));
    EXPECT_EQ(Dimension(0.1, DU_MILLIMETRES), Dimension(100, DU_MICROMETRES));
    EXPECT_EQ(Dimension(8.27, DU_INCHES), Dimension(210058, DU_MICROMETRES));

    const Dimension inch(1, DU_INCHES);
    EXPECT_TRUE(Dimension(25399, DU_MICROMETRES) < inch);
    EXPECT_FALSE(inch < Dimension(25399, DU_MICROMETRES));
    EXPECT_TRUE(inch < Dimension(2.5401, DU_CENTIMETRES));
    EXPECT_TRUE(Dimension(-1, DU_INCHES) < Dimension());
    EXPECT_NE(inch, Dimension(25401, DU_MICROMETRES));
    // The other orderings agree with < and ==, across units.
    EXPECT_TRUE(inch > Dimension(25399, DU_MICROMETRES));
    EXPECT_FALSE(inch > Dimension(25.4, DU_MILLIMETRES));
    EXPECT_TRUE(inch <= Dimension(25.4, DU_MILLIMETRES));
    EXPECT_TRUE(inch >= Dimension(25.4, DU_MILLIMETRES));
    EXPECT_FALSE(inch >= Dimension(25401, DU_MICROMETRES));
    EXPECT_FALSE(inch <= Dimension(25399, DU_MICROMETRES));
}

TEST(Dimension, EquivalentToTheNearestMillimetre)
{
    struct Case {
        double a;
        double b;
        bool equivalent;
    };
    const Case cases[] = {
        {210000, 210000, true},  {210000, 210499, true}, {210000, 210500, true},  // 210.5 rounds to 210
        {210000, 210600, false}, {210000, 209600, true}, {210000, 209500, false},
        {210000, 215900, false}, {-2400, -2600, false},  {-2400, -1600, true},
    };
    for (const Case& c : cases) {
        const Dimension a(c.a, DU_MICROMETRES);
        const Dimension b(c.b, DU_MICROMETRES);
        // Both lengths are rounded first and then compared, so this is no fixed tolerance: 210.0
        // and 210.5 both give 210, but 209.5, just as far away, gives 209.
        EXPECT_EQ(a.IsEquivalent(b, DU_MILLIMETRES, 0, kOffset), c.equivalent) << c.a << " vs " << c.b;
        EXPECT_EQ(b.IsEquivalent(a, DU_MILLIMETRES, 0, kOffset), c.equivalent) << c.b << " vs " << c.a;
    }
}

TEST(Dimension, BadTextsAreRejectedAndLeaveTheLength)
{
    const char* const bad[] = {
        "", "-", "abc", "21000mm", " 21000", "21000 ", "21,000", "2,1", "21.", ".5", "1e5", "0x10", "nan",
        "100000000001",  // beyond 1000 km in hundredths of a millimetre
    };
    const Dimension a4(210000, DU_MICROMETRES);
    for (const char* text : bad) {
        Dimension d = a4;
        EXPECT_FALSE(d.SetValue(text, DU_CPSS_LENGTH_UNIT)) << text;
        // A failed read must change neither the length nor, as checked next, the unit, which would
        // otherwise have become the CPSS one.
        EXPECT_EQ(d, a4) << text;
        EXPECT_EQ(d.GetUnit(), DU_MICROMETRES) << text;
    }
    Dimension d;
    // A number of 401 digits is beyond the range of a double, so it must be refused as text and
    // not end up as infinity.
    EXPECT_FALSE(d.SetValue(CXString("9") + CXString(u'9', 400), DU_INCHES));
    EXPECT_EQ(d, Dimension());
}

TEST(Dimension, DefaultsAndInvalidArguments)
{
    const Dimension zero;
    EXPECT_EQ(zero.GetUnit(), DU_MICROMETRES);
    EXPECT_EQ(zero, Dimension(0, DU_INCHES));
    EXPECT_THROW(Dimension(1, 9), ExceptionInvalidArgument);
    EXPECT_THROW(Dimension(1, -1), ExceptionInvalidArgument);
    EXPECT_THROW(Dimension(std::nan(""), DU_MILLIMETRES), ExceptionInvalidArgument);
    EXPECT_THROW(Dimension(1e300, DU_MILLIMETRES), ExceptionInvalidArgument);
    EXPECT_THROW(zero.GetValue(42), ExceptionInvalidArgument);
    Dimension d;
    // The text is good here. A wrong unit throws, where a wrong text only returns false.
    EXPECT_THROW(d.SetValue("1", 9), ExceptionInvalidArgument);
}

TEST(Dimension, PageUnitsAreNinetySixAndSeventyTwoToTheInch)
{
    const Dimension inch(1, DU_INCHES);
    EXPECT_EQ(inch.GetValue(DU_XPS_PAGE_UNITS).GetIntValue(0.499999), 96);
    EXPECT_EQ(inch.GetValue(DU_POINTS).GetIntValue(0.499999), 72);
    // A gutter of 5 mm: 18.9 page units, 14.17 points.
    EXPECT_EQ(Dimension(5000, DU_MICROMETRES).GetValue(DU_XPS_PAGE_UNITS).GetIntValue(0.499999), 19);
    EXPECT_EQ(Dimension(5000, DU_MICROMETRES).GetValue(DU_POINTS).GetIntValue(0.499999), 14);
    EXPECT_EQ(Dimension(96, DU_XPS_PAGE_UNITS).GetDumpDisplayString(false), CXString("96 (1/96 in)"));
    for (const int none : {9, 10, 14}) {
        EXPECT_THROW(Dimension(1, none), ExceptionInvalidArgument) << none;
    }
}

TEST(Dimension, HundredthsOfAPointAreSevenThousandTwoHundredToTheInch)
{
    struct Case {
        double hundredths;
        int micrometres;  // nearest
    };
    const Case cases[] = {
        {7200, 25400}, {1152, 4064}, {1500, 5292}, {1300, 4586}, {0, 0}, {-1152, -4064},
    };
    for (const Case& c : cases) {
        const Dimension margin(c.hundredths, DU_HUNDREDTHS_OF_POINT);
        // One hundredth of a point is 25400 / 7200 = 3.5278 micrometres, so 1500 gives 5291.67 and
        // rounds to 5292, while 1152 gives 4064 exactly.
        EXPECT_EQ(margin.GetValue(DU_MICROMETRES).GetIntValue(0.499999), c.micrometres) << c.hundredths;
        EXPECT_EQ(margin.GetUnit(), DU_HUNDREDTHS_OF_POINT);
    }
    // Equal lengths in other units compare equal: 1500 hundredths are 15 points.
    EXPECT_EQ(Dimension(1500, DU_HUNDREDTHS_OF_POINT), Dimension(15, DU_POINTS));
    EXPECT_EQ(Dimension(1152, DU_HUNDREDTHS_OF_POINT), Dimension(0.16, DU_INCHES));
    EXPECT_EQ(Dimension(1152, DU_HUNDREDTHS_OF_POINT).GetDumpDisplayString(false), CXString("1152 (1/100 pt)"));
    Dimension read;
    ASSERT_TRUE(read.SetValue(CXString("1500"), DU_HUNDREDTHS_OF_POINT));
    // 15 points are 5291.666... micrometres, which no finite decimal holds. The value here has
    // nine decimals, so equality has to accept a tiny difference.
    EXPECT_EQ(read, Dimension(5291666.666667 / 1000.0, DU_MICROMETRES));
}

TEST(Dimension, DumpText)
{
    const Dimension a4(21000, DU_CPSS_LENGTH_UNIT);
    EXPECT_EQ(a4.GetDumpDisplayString(false), CXString("21000 (1/100 mm)"));
    // With true the length in micrometres follows. The bytes C2 B5 are the micro sign in UTF-8,
    // and the escape ends there because m is no hex digit.
    EXPECT_EQ(a4.GetDumpDisplayString(true), CXString("21000 (1/100 mm) = 210000 \xC2\xB5m"));
    EXPECT_EQ(Dimension(8.5, DU_INCHES).GetDumpDisplayString(false), CXString("8.5 (in)"));
}

}  // namespace dimension_test
