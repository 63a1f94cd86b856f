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
    // time() reads the kernel's coarse clock, which can lag the precise one
    // by a tick: across a second boundary the file time may already be in
    // the next second.
    EXPECT_LE(unixSeconds, after + 1);
}

}  // namespace systemtime_test
