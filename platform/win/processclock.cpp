#include "win/processclock.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <limits>

namespace {

// 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000LL;
constexpr std::int64_t kNoValue = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLargestShift = ProcessClock::kLargestShiftSeconds;
// Times and shifts read from text: far beyond any date a person plays,
// small enough that no sum below overflows.
constexpr std::int64_t kLargestSeconds = 100 * kLargestShift;

std::atomic<std::int64_t> g_shiftMilliseconds{0};
// The held wall time in milliseconds since 1970, kNoValue while running.
std::atomic<std::int64_t> g_heldMilliseconds{kNoValue};
std::atomic<std::int64_t> g_logonTime{kNoValue};

std::int64_t SystemMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::int64_t ProcessClock::GetMillisecondsSince1970()
{
    const std::int64_t held = g_heldMilliseconds.load();
    return (held != kNoValue ? held : SystemMilliseconds()) + g_shiftMilliseconds.load();
}

std::uint64_t ProcessClock::GetFileTime()
{
    if (g_heldMilliseconds.load() == kNoValue && g_shiftMilliseconds.load() == 0) {
        // The system's own time keeps its full precision.
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return static_cast<std::uint64_t>(sinceEpoch.count() / 100 + kFileTimeAt1970);
    }
    return static_cast<std::uint64_t>(GetMillisecondsSince1970() * 10000 + kFileTimeAt1970);
}

std::int64_t ProcessClock::GetSecondsSince1970()
{
    const std::int64_t milliseconds = GetMillisecondsSince1970();
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

std::uint32_t ProcessClock::GetTickCount()
{
    const std::int64_t ticks = SteadyMilliseconds() + g_shiftMilliseconds.load();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
}

void ProcessClock::SetShiftSeconds(std::int64_t seconds)
{
    if (seconds > kLargestShift) {
        seconds = kLargestShift;
    } else if (seconds < -kLargestShift) {
        seconds = -kLargestShift;
    }
    g_shiftMilliseconds.store(seconds * 1000);
}

std::int64_t ProcessClock::GetShiftSeconds()
{
    return g_shiftMilliseconds.load() / 1000;
}

void ProcessClock::Hold(std::int64_t secondsSince1970)
{
    if (secondsSince1970 > kLargestSeconds) {
        secondsSince1970 = kLargestSeconds;
    } else if (secondsSince1970 < -kLargestSeconds) {
        secondsSince1970 = -kLargestSeconds;
    }
    g_heldMilliseconds.store(secondsSince1970 * 1000);
}

void ProcessClock::Release()
{
    g_heldMilliseconds.store(kNoValue);
}

void ProcessClock::SetLogonTime(std::optional<std::int64_t> secondsSince1970)
{
    g_logonTime.store(secondsSince1970.value_or(kNoValue));
}

std::optional<std::int64_t> ProcessClock::GetLogonTime()
{
    const std::int64_t logon = g_logonTime.load();
    if (logon == kNoValue) {
        return std::nullopt;
    }
    return logon;
}

bool ProcessClock::ParseSeconds(std::string_view text, std::int64_t& seconds)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > kLargestSeconds ||
        value < -kLargestSeconds) {
        return false;
    }
    seconds = value;
    return true;
}
