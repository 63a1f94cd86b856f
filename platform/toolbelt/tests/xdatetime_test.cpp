// Times read from devices: ISO text without a zone, local time and its formatting.
#include <gtest/gtest.h>

#include <ctime>

#include "toolbelt/utctime.h"
#include "toolbelt/xdatetime.h"

namespace xdatetime_test {

TEST(UtcTime, TextWithoutAZoneIsReadAtTheGivenOffset)
{
    // Differs from every expected value below, so a call that stored nothing would be noticed.
    UtcTime time(2000, 1, 1, 0, 0, 0, 0);
    ASSERT_TRUE(time.SetWithIso8601String("2024-05-31T10:30:00", 0));
    EXPECT_EQ(time, UtcTime(2024, 5, 31, 10, 30, 0, 0));
    // The offset is in minutes east of UTC and applies only when the text names no zone: 10:30 at
    // 120 is 08:30 UTC.
    ASSERT_TRUE(time.SetWithIso8601String("2024-05-31T10:30:00", 120));
    EXPECT_EQ(time, UtcTime(2024, 5, 31, 8, 30, 0, 0));
    ASSERT_TRUE(time.SetWithIso8601String("2024-05-31T10:30:00+01:00", 120));  // its own zone wins
    EXPECT_EQ(time, UtcTime(2024, 5, 31, 9, 30, 0, 0));
    for (const char* bad : {"", "2024-05-31", "2024-13-01T00:00:00", "2024-05-31T10:30:00Zjunk"}) {
        EXPECT_FALSE(time.SetWithIso8601String(bad, 0)) << bad;
        // A refused text leaves the last good time, 09:30, in place.
        EXPECT_EQ(time, UtcTime(2024, 5, 31, 9, 30, 0, 0)) << bad;
    }
}

TEST(UtcTime, LocalTimeAndItsFormatting)
{
    std::tm expected{};
    const std::time_t moment = 1717149600;  // 2024-05-31T10:00:00Z
    // The expected fields come from the C library, so the test holds in whatever zone it runs.
    localtime_r(&moment, &expected);
    std::tm local{};
    ASSERT_TRUE(UtcTime::ThreadSafe_localtime(moment, local));
    EXPECT_EQ(local.tm_hour, expected.tm_hour);
    EXPECT_EQ(local.tm_mday, expected.tm_mday);

    std::tm fields{};
    fields.tm_year = 124;
    fields.tm_mon = 4;
    fields.tm_mday = 31;
    fields.tm_hour = 9;
    fields.tm_min = 5;
    fields.tm_sec = 7;
    // The fields are printed as they stand, with no zone conversion.
    EXPECT_EQ(XDateTime(fields).FormatTime("%Y-%m-%dT%H:%M:%S"), CXString("2024-05-31T09:05:07"));
    EXPECT_EQ(XDateTime(fields).FormatTime(""), CXString());
    // The platform's flag for no leading zero; "%%" stays a percent sign.
    EXPECT_EQ(XDateTime(fields).FormatTime("%#I:%M%p %%#"), CXString("9:05AM %#"));
}

}  // namespace xdatetime_test
