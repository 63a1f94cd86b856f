#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "win/processclock.h"
#include "win/windows.h"

namespace processclock_test {

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;

std::uint64_t FileTimeNow()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// Each test leaves the clock running, unshifted, without a logon time.
class ProcessClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ProcessClock::Release();
        ProcessClock::SetShiftSeconds(0);
        ProcessClock::SetLogonTime(std::nullopt);
    }
};

TEST_F(ProcessClockTest, AHeldMomentIsWhatEveryReadingOfTheWallTimeGives)
{
    ProcessClock::Hold(1700000000);
    EXPECT_EQ(ProcessClock::GetSecondsSince1970(), 1700000000);
    EXPECT_EQ(ProcessClock::GetMillisecondsSince1970(), 1700000000000LL);
    EXPECT_EQ(FileTimeNow(), std::uint64_t(1700000000 + kSecondsFrom1601To1970) * 10000000);
    EXPECT_EQ(ProcessClock::GetFileTime(), FileTimeNow());
}

TEST_F(ProcessClockTest, TheShiftMovesWallTimeAndTicksAlike)
{
    ProcessClock::Hold(1700000000);
    const DWORD ticksBefore = GetTickCount();
    ProcessClock::SetShiftSeconds(3660);
    EXPECT_EQ(ProcessClock::GetSecondsSince1970(), 1700003660);
    EXPECT_EQ(FileTimeNow(), std::uint64_t(1700003660 + kSecondsFrom1601To1970) * 10000000);
    // The ticks run on while the wall time is held.
    const DWORD moved = static_cast<DWORD>(GetTickCount() - ticksBefore);
    EXPECT_GE(moved, 3660000u);
    EXPECT_LT(moved, 3660000u + 60000u);
    ProcessClock::SetShiftSeconds(-60);
    EXPECT_EQ(ProcessClock::GetSecondsSince1970(), 1699999940);
}

TEST_F(ProcessClockTest, ARunningClockFollowsTheSystemPlusTheShift)
{
    ProcessClock::SetShiftSeconds(86400);
    const std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t shifted = ProcessClock::GetSecondsSince1970();
    EXPECT_GE(shifted, system + 86400 - 1);
    EXPECT_LE(shifted, system + 86400 + 2);
    const std::int64_t fromFileTime = static_cast<std::int64_t>(FileTimeNow() / 10000000) - kSecondsFrom1601To1970;
    EXPECT_GE(fromFileTime, shifted);
    EXPECT_LE(fromFileTime, shifted + 2);
}

TEST_F(ProcessClockTest, AShiftBeyondAHundredYearsIsCut)
{
    ProcessClock::SetShiftSeconds(ProcessClock::kLargestShiftSeconds * 10);
    EXPECT_EQ(ProcessClock::GetShiftSeconds(), ProcessClock::kLargestShiftSeconds);
    ProcessClock::SetShiftSeconds(-ProcessClock::kLargestShiftSeconds * 10);
    EXPECT_EQ(ProcessClock::GetShiftSeconds(), -ProcessClock::kLargestShiftSeconds);
}

TEST_F(ProcessClockTest, TheLogonTimeIsHeldUntilForgotten)
{
    EXPECT_FALSE(ProcessClock::GetLogonTime().has_value());
    ProcessClock::SetLogonTime(1690000000);
    EXPECT_EQ(ProcessClock::GetLogonTime(), std::optional<std::int64_t>(1690000000));
    ProcessClock::SetLogonTime(std::nullopt);
    EXPECT_FALSE(ProcessClock::GetLogonTime().has_value());
}

TEST(ProcessClockSeconds, ReadsWholeSignedNumbersOnly)
{
    struct Case {
        const char* text;
        bool read;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"3540", true, 3540},
        {"+3660", true, 3660},
        {"-86400", true, -86400},
        {"1765000000", true, 1765000000},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {"60s", false, 0},
        {" 60", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999", false, 0},
        {"999999999999", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t seconds = 7;
        EXPECT_EQ(ProcessClock::ParseSeconds(c.text, seconds), c.read) << '"' << c.text << '"';
        EXPECT_EQ(seconds, c.read ? c.seconds : 7) << '"' << c.text << '"';
    }
}

}  // namespace processclock_test
