#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "win/windows.h"

namespace systemtime_test {

TEST(SystemTime, FileTimeCountsHundredNanosecondsSince1601)
{
    FILETIME now{};
    const std::time_t before = std::time(nullptr);
    GetSystemTimeAsFileTime(&now);
    const std::time_t after = std::time(nullptr);
    const std::uint64_t intervals = (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const std::int64_t unixSeconds = static_cast<std::int64_t>(intervals / 10000000) - 11644473600LL;
    EXPECT_GE(unixSeconds, before);
    EXPECT_LE(unixSeconds, after);
}

}  // namespace systemtime_test
