// The process's one clock. Every reading of the time the print-time steps
// make (file times, seconds since 1970, tick counts) comes from here, so a
// test can move or hold the time and tavik-host can play a later moment
// (TAVIK_TIME_SHIFT). It also holds the user's logon time when something
// stands in for the system's login record (TAVIK_LOGON_TIME).
//
// The shift moves the wall time and the tick count alike, so an interval
// measured inside one run is unchanged. A held time stops the wall time
// only: the tick count runs on, since waits with a time limit measure it.
// All calls are safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class ProcessClock {
public:
    // The largest shift, either way: a hundred years.
    static constexpr std::int64_t kLargestShiftSeconds = 100LL * 366 * 86400;

    // 100-nanosecond intervals since 1601-01-01 UTC.
    static std::uint64_t GetFileTime();
    // Seconds since 1970-01-01 UTC.
    static std::int64_t GetSecondsSince1970();
    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t GetMillisecondsSince1970();
    // Milliseconds since the system started, shifted and held like the wall
    // time, wrapping after 49.7 days.
    static std::uint32_t GetTickCount();

    // Moves the clock ahead (or back) by the seconds given from now on; 0
    // is the system's time. A shift beyond the largest is cut to it.
    static void SetShiftSeconds(std::int64_t seconds);
    static std::int64_t GetShiftSeconds();
    // Stops the clock at the time given (seconds since 1970, the shift
    // still added) until Release; tests pin a moment so that boundaries are
    // exact.
    static void Hold(std::int64_t secondsSince1970);
    static void Release();

    // The user's logon time (seconds since 1970) that stands in for the
    // login record; none reads the record.
    static void SetLogonTime(std::optional<std::int64_t> secondsSince1970);
    static std::optional<std::int64_t> GetLogonTime();

    // Reads a whole number of seconds, optionally signed, as the time
    // settings of the environment give it; false for anything else
    // (empty, other characters, out of range).
    static bool ParseSeconds(std::string_view text, std::int64_t& seconds);
};

// Shifts the process clock for one scope and puts the old shift back.
class ScopedClockShift {
public:
    explicit ScopedClockShift(std::int64_t seconds) : m_previous(ProcessClock::GetShiftSeconds())
    {
        ProcessClock::SetShiftSeconds(seconds);
    }
    ~ScopedClockShift() { ProcessClock::SetShiftSeconds(m_previous); }
    ScopedClockShift(const ScopedClockShift&) = delete;
    ScopedClockShift& operator=(const ScopedClockShift&) = delete;

private:
    std::int64_t m_previous;
};
