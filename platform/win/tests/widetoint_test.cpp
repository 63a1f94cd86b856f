/*
 * Checks how WideToInt parses leading whitespace, a sign and digits, and what it returns when
 * there is no number.
 */
#include <gtest/gtest.h>

#include <climits>

#include "win/widetoint.h"

namespace widetoint_test {

TEST(WideToInt, ReadsLeadingDigitsAsTheRuntimeDoes)
{
    // Values out of range clamp to INT_MAX or INT_MIN. In "- 1" the space after the sign leaves no
    // digits, hence 0.
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"600", 600},
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"  -42", -42},
        {u"\t+7", 7},
        {u"- 1", 0},
        {u"215900", 215900},
        {u"-0", 0},
        {u"99999999999", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToInt(c.text), c.value);
    }
    EXPECT_EQ(WideToInt(nullptr), 0);
}

}  // namespace widetoint_test
