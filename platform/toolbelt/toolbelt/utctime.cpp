#include "toolbelt/utctime.h"

#include <chrono>
#include <cstdint>
#include <string_view>

#include "toolbelt/throwexception.h"
#include "win/processclock.h"

namespace {

const char* const kUtcTimeSource = "toolbelt/utctime";

constexpr std::int64_t kMillisecondsPerDay = 86400000;

bool IsDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar works in 400-year eras of 146097 days, counted from 0000-03-01
// so that the leap day ends each year; 719468 days separate that from 1970-01-01.
// Dates here are all after that origin, so every division is of a non-negative number.
constexpr std::int64_t DaysFromCivil(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;  // 0..399
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0 is March 1st
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    const std::int64_t z = days + 719468;
    const int era = static_cast<int>(z / 146097);
    const int dayOfEra = static_cast<int>(z - std::int64_t{era} * 146097);  // 0..146096
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

constexpr std::int64_t kMinMilliseconds = DaysFromCivil(1601, 1, 1) * kMillisecondsPerDay;
constexpr std::int64_t kEndMilliseconds = DaysFromCivil(10000, 1, 1) * kMillisecondsPerDay;

bool IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return year >= 1601 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::int64_t ToMilliseconds(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return DaysFromCivil(year, month, day) * kMillisecondsPerDay +
           ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;
}

// Reads exactly `count` digits at `at`, moving past them.
bool ReadDigits(std::u16string_view text, std::size_t& at, std::size_t count, int& value)
{
    if (text.size() - at < count) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < count; ++i, ++at) {
        if (!IsDecimalDigit(text[at])) {
            return false;
        }
        value = value * 10 + (text[at] - u'0');
    }
    return true;
}

bool ReadChar(std::u16string_view text, std::size_t& at, char16_t expected)
{
    if (at >= text.size() || text[at] != expected) {
        return false;
    }
    ++at;
    return true;
}

}  // namespace

UtcTime::UtcTime() : m_milliseconds(ProcessClock::GetMillisecondsSince1970()) {}

UtcTime::UtcTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        ThrowTavikException<ExceptionInvalidArgument>(kUtcTimeSource, __LINE__, "UtcTime::UtcTime",
                                                      "%d-%d-%d %d:%d:%d.%d", year, month, day, hour, minute, second,
                                                      millisecond);
    }
    m_milliseconds = ToMilliseconds(year, month, day, hour, minute, second, millisecond);
}

bool UtcTime::SetOriginalTimeZoneOffset(std::int32_t minutes)
{
    constexpr std::int32_t kWidestZoneMinutes = 14 * 60;
    if (minutes < -kWidestZoneMinutes || minutes > kWidestZoneMinutes) {
        return false;
    }
    m_originalTimeZoneOffset = minutes;
    return true;
}

UtcTime::Fields UtcTime::GetFields() const
{
    Fields f{};
    // Floor division, so times before 1970 fall on the right day.
    std::int64_t days = m_milliseconds / kMillisecondsPerDay;
    std::int64_t ofDay = m_milliseconds % kMillisecondsPerDay;
    if (ofDay < 0) {
        ofDay += kMillisecondsPerDay;
        --days;
    }
    CivilFromDays(days, f.year, f.month, f.day);
    const int ms = static_cast<int>(ofDay);
    f.millisecond = ms % 1000;
    f.second = ms / 1000 % 60;
    f.minute = ms / 60000 % 60;
    f.hour = ms / 3600000;
    return f;
}

int UtcTime::GetYear() const { return GetFields().year; }
int UtcTime::GetMonth() const { return GetFields().month; }
int UtcTime::GetDay() const { return GetFields().day; }
int UtcTime::GetHour() const { return GetFields().hour; }
int UtcTime::GetMinute() const { return GetFields().minute; }
int UtcTime::GetSecond() const { return GetFields().second; }
int UtcTime::GetMillisecond() const { return GetFields().millisecond; }

CXString UtcTime::Format(bool alwaysMilliseconds) const
{
    const Fields f = GetFields();
    CXString text = TavikUtilities::formatString("%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                                                 f.minute, f.second);
    if (alwaysMilliseconds || f.millisecond != 0) {
        text += TavikUtilities::formatString(".%03d", f.millisecond);
    }
    return text + "Z";
}

CXString UtcTime::GetAsIso8601String() const { return Format(false); }

CXString UtcTime::GetDumpDisplayString(bool verbose) const { return Format(verbose); }

bool UtcTime::FromIso8601String(const CXString& text, UtcTime& out)
{
    const std::u16string_view s(text.Str());
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!ReadDigits(s, at, 4, year) || !ReadChar(s, at, u'-') || !ReadDigits(s, at, 2, month) ||
        !ReadChar(s, at, u'-') || !ReadDigits(s, at, 2, day) || !ReadChar(s, at, u'T') ||
        !ReadDigits(s, at, 2, hour) || !ReadChar(s, at, u':') || !ReadDigits(s, at, 2, minute) ||
        !ReadChar(s, at, u':') || !ReadDigits(s, at, 2, second)) {
        return false;
    }
    if (ReadChar(s, at, u'.')) {
        // Digits past the milliseconds are read and dropped.
        const std::size_t first = at;
        for (int weight = 100; at < s.size() && IsDecimalDigit(s[at]); ++at, weight /= 10) {
            millisecond += (s[at] - u'0') * weight;
        }
        if (at == first) {
            return false;
        }
    }
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        return false;
    }
    int offsetMinutes = 0;
    if (!ReadChar(s, at, u'Z')) {
        if (at >= s.size() || (s[at] != u'+' && s[at] != u'-')) {
            return false;
        }
        const int sign = s[at++] == u'-' ? -1 : 1;
        int offsetHours = 0;
        if (!ReadDigits(s, at, 2, offsetHours) || !ReadChar(s, at, u':') || !ReadDigits(s, at, 2, offsetMinutes) ||
            offsetHours > 23 || offsetMinutes > 59) {
            return false;
        }
        offsetMinutes = sign * (offsetHours * 60 + offsetMinutes);
    }
    if (at != s.size()) {
        return false;
    }
    // Local time minus its offset is UTC; the result must stay in range.
    const std::int64_t utc = ToMilliseconds(year, month, day, hour, minute, second, millisecond) -
                             std::int64_t{offsetMinutes} * 60000;
    if (utc < kMinMilliseconds || utc >= kEndMilliseconds) {
        return false;
    }
    out = UtcTime(utc);
    return true;
}

bool UtcTime::SetWithIso8601String(const CXString& text, int zoneOffsetMinutes)
{
    UtcTime parsed;
    if (FromIso8601String(text, parsed)) {
        *this = parsed;
        return true;
    }
    if (!FromIso8601String(text + CXString("Z"), parsed)) {
        return false;
    }
    const std::int64_t utc = parsed.m_milliseconds - std::int64_t{zoneOffsetMinutes} * 60000;
    if (utc < kMinMilliseconds || utc >= kEndMilliseconds) {
        return false;
    }
    m_milliseconds = utc;
    return true;
}

bool UtcTime::ThreadSafe_localtime(std::time_t time, std::tm& local)
{
    local = std::tm{};
    return localtime_r(&time, &local) != nullptr;
}

void UtcTime::GetTimeInCurrentTimeZone(std::tm& local) const
{
    std::int64_t seconds = m_milliseconds / 1000;
    if (m_milliseconds % 1000 < 0) {
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    local = std::tm{};
    localtime_r(&time, &local);
}

void UtcTime::GetTimeInUtc(std::tm& utc) const
{
    utc = std::tm{};
    if (!IsSet()) {
        return;
    }
    const Fields f = GetFields();
    std::int64_t days = m_milliseconds / kMillisecondsPerDay;
    if (m_milliseconds % kMillisecondsPerDay < 0) {
        --days;
    }
    utc.tm_year = f.year - 1900;
    utc.tm_mon = f.month - 1;
    utc.tm_mday = f.day;
    utc.tm_hour = f.hour;
    utc.tm_min = f.minute;
    utc.tm_sec = f.second;
    // 1970-01-01 was a Thursday.
    utc.tm_wday = static_cast<int>(((days % 7) + 11) % 7);
    utc.tm_yday = static_cast<int>(days - DaysFromCivil(f.year, 1, 1));
}

CXString UtcTime::FormatTimeInCurrentTimeZone(const CXString& format) const
{
    if (!IsSet()) {
        return CXString();
    }
    std::tm local{};
    GetTimeInCurrentTimeZone(local);
    return FormatTmStruct(local, format);
}

CXString UtcTime::FormatTmStruct(const std::tm& fields, const CXString& format)
{
    if (format.IsEmpty()) {
        return CXString();
    }
    char text[256];
    const std::string pattern = format.ToUtf8();
    const std::size_t length = std::strftime(text, sizeof(text), pattern.c_str(), &fields);
    return length == 0 ? CXString() : CXString::FromUtf8(std::string_view(text, length));
}

void UtcTime::SetWithTmStructInCurrentTimeZone(const std::tm& local)
{
    std::tm copy = local;
    copy.tm_isdst = -1;  // let the zone's rules decide
    const std::time_t time = std::mktime(&copy);
    m_milliseconds = static_cast<std::int64_t>(time) * 1000;
}

bool UtcTime::EnsureTimeIsWithinOneDayAfterCurrentTime()
{
    constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
    const std::int64_t now = UtcTime().m_milliseconds;
    if (m_milliseconds >= now && m_milliseconds < now + kDay) {
        return false;
    }
    const std::int64_t keptMilliseconds = ((m_milliseconds % 1000) + 1000) % 1000;
    // Whole days first, then local-day steps that absorb a clock change.
    std::int64_t days = (now - m_milliseconds) / kDay;
    std::tm local{};
    GetTimeInCurrentTimeZone(local);
    local.tm_mday += static_cast<int>(days);
    SetWithTmStructInCurrentTimeZone(local);
    for (int step = 0; step < 3 && m_milliseconds < now; ++step) {
        GetTimeInCurrentTimeZone(local);
        ++local.tm_mday;
        SetWithTmStructInCurrentTimeZone(local);
    }
    for (int step = 0; step < 3 && m_milliseconds >= now + kDay; ++step) {
        GetTimeInCurrentTimeZone(local);
        --local.tm_mday;
        SetWithTmStructInCurrentTimeZone(local);
    }
    m_milliseconds += keptMilliseconds;
    return true;
}
