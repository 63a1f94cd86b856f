/*
 * Checks a printf-like formatter that knows the types of its arguments. Results are compared as
 * text for integers, floating point, strings, widths and precision, while formats that do not fit
 * their arguments must throw. CXString::Format is held to the same rules at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"

namespace formatstring_test {

using TavikUtilities::formatString;

// %ld and %lx keep the low 32 bits on any platform, whatever the size of long: 0x1234567890
// becomes 34567890 and -1 becomes ffffffff. Wider values need %lld or %I64x.
TEST(FormatString, LongConversionsAreThirtyTwoBit)
{
    EXPECT_EQ(formatString("%ld (0x%lx)", -1, -1), CXString("-1 (0xffffffff)"));
    EXPECT_EQ(formatString("%ld (0x%lx)", 24004, 24004), CXString("24004 (0x5dc4)"));
    EXPECT_EQ(formatString("%lx", std::int64_t{0x1234567890}), CXString("34567890"));
    EXPECT_EQ(formatString("%lld", std::int64_t{-1234567890123}), CXString("-1234567890123"));
    EXPECT_EQ(formatString("%I64x", std::uint64_t{0x1234567890}), CXString("1234567890"));
}

// Strings may be narrow, UTF-16 or CXString, whichever the conversion is written for. %*d uses up
// two arguments, the width 3 and then the value 7.
TEST(FormatString, ConversionsTable)
{
    struct Case {
        CXString expected;
        CXString actual;
    };
    const Case cases[] = {
        {"00042", formatString("%.5d", 42)},
        {"   42", formatString("%5d", 42)},
        {"42   |", formatString("%-5d|", 42)},
        {"-0042", formatString("%05d", -42)},
        {"+7", formatString("%+d", 7)},
        {"4294967295", formatString("%u", -1)},
        {"FF", formatString("%X", 255)},
        {"0x1f", formatString("%#x", 31)},
        {"17", formatString("%o", 15)},
        {"3.14", formatString("%.2f", 3.14159)},
        {"1.5e+00", formatString("%.1e", 1.5)},
        {"abc", formatString("%s", "abc")},
        {"  abc", formatString("%5s", CXString("abc"))},
        {"ab", formatString("%.2s", std::u16string(u"abcdef"))},
        {"x", formatString("%c", u'x')},
        {"100%", formatString("%d%%", 100)},
        {"  7", formatString("%*d", 3, 7)},
        {"(null)", formatString("%s", static_cast<const char*>(nullptr))},
        {"1 0", formatString("%d %d", true, false)},
        {"A-B", formatString("%s-%s", "A", u"B")},
    };
    // The formatter calls have already run while the table was being built, so a throwing row ends
    // the test before this loop starts.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.ToUtf8(), c.expected.ToUtf8());
    }
}

// The argument contains %n, which is refused in a format, so reading it a second time would throw
// rather than pass unnoticed.
TEST(FormatString, CallerTextIsNeverReadAsFormat)
{
    // Percent signs inside an argument are data.
    EXPECT_EQ(formatString("%s", "50% %s %n"), CXString("50% %s %n"));
}

// Covers wrong types, too few and too many arguments, unknown or unfinished conversions and an
// excessive width. An int is not converted for %f either.
TEST(FormatString, MismatchesThrowInsteadOfCrashing)
{
    EXPECT_THROW(formatString("%s", 5), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%d", "text"), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%d %d", 1), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%d", 1, 2), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%f", 1), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%n", 1), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%q"), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("50%"), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%p", "text"), ExceptionInvalidFormatArguments);
    EXPECT_THROW(formatString("%99999d", 1), ExceptionInvalidFormatArguments);
}

TEST(FormatString, CXStringFormatUsesTheSameFormatter)
{
    CXString s;
    // The CXString argument goes in as it is, without a conversion to a raw pointer.
    s.Format("%s %d", CXString("Custom Size"), 2);
    EXPECT_EQ(s, CXString("Custom Size 2"));
}

}  // namespace formatstring_test
