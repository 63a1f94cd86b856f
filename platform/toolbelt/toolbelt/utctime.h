// A point in time in UTC with millisecond resolution, from 1601-01-01 to
// 9999-12-31 (the Windows FILETIME range, wherever a date is shown).
#pragma once

#include <cstdint>
#include <ctime>

#include "toolbelt/cxstring.h"

class UtcTime {
public:
    UtcTime();  // now
    // Throws ExceptionInvalidArgument for an impossible or out-of-range date or time.
    UtcTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

    int GetYear() const;
    int GetMonth() const;        // 1..12
    int GetDay() const;          // 1..31
    int GetHour() const;         // 0..23
    int GetMinute() const;       // 0..59
    int GetSecond() const;       // 0..59
    int GetMillisecond() const;  // 0..999

    // "YYYY-MM-DDTHH:MM:SSZ", with ".mmm" before the Z when the milliseconds are not 0.
    CXString GetAsIso8601String() const;
    // Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+hh:mm|-hh:mm)": an offset is
    // converted to UTC, a fraction of any length is cut to milliseconds. Text
    // without a zone is refused. False on bad text, `out` unchanged.
    static bool FromIso8601String(const CXString& text, UtcTime& out);
    // As FromIso8601String into this point, except that text without a zone
    // is read as a time at the given offset from UTC in minutes (0: UTC).
    bool SetWithIso8601String(const CXString& text, int zoneOffsetMinutes);
    // The broken-down local time of a count of seconds since 1970, without
    // the shared state of localtime; false when it cannot be had.
    static bool ThreadSafe_localtime(std::time_t time, std::tm& local);

    // The broken-down local time of this point, and the point of a local
    // broken-down time (milliseconds 0); the process's time zone applies.
    void GetTimeInCurrentTimeZone(std::tm& local) const;
    void SetWithTmStructInCurrentTimeZone(const std::tm& local);
    // Moves the point by whole local calendar days into [now, now + 24 h),
    // keeping its local time of day; true when it had to move.
    bool EnsureTimeIsWithinOneDayAfterCurrentTime();

    // A time that was never set (a job that has not completed): IsSet is
    // false and the formatters give empty text.
    static UtcTime Unset() { return UtcTime(kUnsetMilliseconds); }
    bool IsSet() const { return m_milliseconds != kUnsetMilliseconds; }
    // The broken-down time of this point in UTC, as stored (no zone
    // applied; milliseconds dropped); all fields 0 when unset.
    void GetTimeInUtc(std::tm& utc) const;
    // The point in the process's time zone, formatted by strftime's rules
    // in the current locale ("%X %x": "10:01:00 05/31/24" in the C locale);
    // empty when unset.
    CXString FormatTimeInCurrentTimeZone(const CXString& format) const;
    // The broken-down time as it stands, formatted by strftime's rules in
    // the current locale; empty for an empty format or a text over 255
    // characters.
    static CXString FormatTmStruct(const std::tm& fields, const CXString& format);

    // The offset of the zone the time was recorded in, in minutes east of
    // UTC; it says where the time came from and changes neither the point
    // nor comparisons. An offset outside -14:00 to +14:00 is refused (false).
    bool SetOriginalTimeZoneOffset(std::int32_t minutes);
    std::int32_t GetOriginalTimeZoneOffset() const { return m_originalTimeZoneOffset; }

    // The ISO text; verbose always shows the milliseconds.
    CXString GetDumpDisplayString(bool verbose) const;

    friend bool operator==(const UtcTime& a, const UtcTime& b) { return a.m_milliseconds == b.m_milliseconds; }
    friend bool operator!=(const UtcTime& a, const UtcTime& b) { return a.m_milliseconds != b.m_milliseconds; }
    friend bool operator<(const UtcTime& a, const UtcTime& b) { return a.m_milliseconds < b.m_milliseconds; }

private:
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };
    explicit UtcTime(std::int64_t milliseconds) : m_milliseconds(milliseconds) {}
    Fields GetFields() const;
    CXString Format(bool alwaysMilliseconds) const;

    static constexpr std::int64_t kUnsetMilliseconds = INT64_MIN;

    std::int64_t m_milliseconds;  // since 1970-01-01T00:00:00Z, negative before; kUnsetMilliseconds: unset
    std::int32_t m_originalTimeZoneOffset = 0;
};
