#include <gtest/gtest.h>

#include <string>

#include "win/timeformat.h"

namespace timeformat_test {

// Without seconds the time keeps its clock (24-hour or AM/PM, by the
// locale) and loses only ":ss".
TEST(TimeFormat, NoSecondsLeavesTheSecondsOut)
{
    const SYSTEMTIME time{2026, 12, 4, 17, 13, 5, 9, 0};
    char16_t full[32] = {};
    char16_t shortened[32] = {};
    ASSERT_GT(GetTimeFormatW(0, 0, &time, nullptr, full, 32), 0);
    ASSERT_GT(GetTimeFormatW(0, TIME_NOSECONDS, &time, nullptr, shortened, 32), 0);
    const std::u16string withSeconds(full);
    const std::u16string withoutSeconds(shortened);
    if (withSeconds == u"13:05:09") {
        EXPECT_EQ(withoutSeconds, u"13:05");
    } else {
        EXPECT_EQ(withSeconds, u"1:05:09 PM");
        EXPECT_EQ(withoutSeconds, u"1:05 PM");
    }
    // The size asked for is the text's with its terminator.
    EXPECT_EQ(GetTimeFormatW(0, TIME_NOSECONDS, &time, nullptr, nullptr, 0),
              static_cast<int>(withoutSeconds.size() + 1));
}

}  // namespace timeformat_test
