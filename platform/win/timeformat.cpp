#include "win/timeformat.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "win/unicodetext.h"
#include "win/winnls.h"

namespace {

constexpr long long kTicksPerSecond = 10000000LL;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr long long kEpochDifference = 11644473600LL;

SYSTEMTIME TimeFromTm(const std::tm& t, int milliseconds)
{
    return SYSTEMTIME{static_cast<WORD>(t.tm_year + 1900), static_cast<WORD>(t.tm_mon + 1),
                      static_cast<WORD>(t.tm_wday),        static_cast<WORD>(t.tm_mday),
                      static_cast<WORD>(t.tm_hour),        static_cast<WORD>(t.tm_min),
                      static_cast<WORD>(t.tm_sec),         static_cast<WORD>(milliseconds)};
}

bool TimeToSeconds(const SYSTEMTIME& s, long long& seconds)
{
    std::tm t{};
    t.tm_year = s.wYear - 1900;
    t.tm_mon = s.wMonth - 1;
    t.tm_mday = s.wDay;
    t.tm_hour = s.wHour;
    t.tm_min = s.wMinute;
    t.tm_sec = s.wSecond;
    if (s.wMonth < 1 || s.wMonth > 12 || s.wDay < 1 || s.wDay > 31) {
        return false;
    }
    seconds = static_cast<long long>(timegm(&t));
    return true;
}

int TimeCopyOut(const std::string& text, LPWSTR buffer, int size)
{
    const std::u16string wide = Utf8ToUtf16(text);
    const int needed = static_cast<int>(wide.size()) + 1;
    if (size == 0) {
        return needed;
    }
    if (buffer == nullptr || size < needed) {
        return 0;
    }
    wide.copy(buffer, wide.size());
    buffer[wide.size()] = 0;
    return needed;
}

const char* const kTimeDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

void GetSystemTime(SYSTEMTIME* now)
{
    if (now == nullptr) {
        return;
    }
    timespec spec{};
    clock_gettime(CLOCK_REALTIME, &spec);
    std::tm t{};
    gmtime_r(&spec.tv_sec, &t);
    *now = TimeFromTm(t, static_cast<int>(spec.tv_nsec / 1000000));
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    if (fileTime == nullptr || systemTime == nullptr) {
        return FALSE;
    }
    const unsigned long long ticks =
        (static_cast<unsigned long long>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    if (ticks >= 0x8000000000000000ULL) {
        return FALSE;
    }
    const time_t seconds = static_cast<time_t>(static_cast<long long>(ticks / kTicksPerSecond) - kEpochDifference);
    std::tm t{};
    if (gmtime_r(&seconds, &t) == nullptr) {
        return FALSE;
    }
    *systemTime = TimeFromTm(t, static_cast<int>((ticks % kTicksPerSecond) / 10000));
    return TRUE;
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION*, const SYSTEMTIME* universal, SYSTEMTIME* local)
{
    long long seconds = 0;
    if (universal == nullptr || local == nullptr || !TimeToSeconds(*universal, seconds)) {
        return FALSE;
    }
    const time_t moment = static_cast<time_t>(seconds);
    std::tm t{};
    if (localtime_r(&moment, &t) == nullptr) {
        return FALSE;
    }
    *local = TimeFromTm(t, universal->wMilliseconds);
    return TRUE;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone)
{
    if (zone == nullptr) {
        return TIME_ZONE_ID_INVALID;
    }
    *zone = TIME_ZONE_INFORMATION{};
    tzset();
    const time_t now = time(nullptr);
    std::tm t{};
    if (localtime_r(&now, &t) == nullptr) {
        return TIME_ZONE_ID_INVALID;
    }
    const auto copy = [](const char* name, WCHAR* out) {
        const std::u16string wide = Utf8ToUtf16(name != nullptr ? name : "");
        wide.copy(out, std::min<std::size_t>(wide.size(), 31));
    };
    copy(tzname[0], zone->StandardName);
    copy(tzname[1], zone->DaylightName);
    zone->Bias = static_cast<LONG>(-t.tm_gmtoff / 60);
    if (daylight == 0) {
        return TIME_ZONE_ID_UNKNOWN;
    }
    return t.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

int GetDateFormatW(DWORD, DWORD, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size)
{
    SYSTEMTIME now{};
    if (date == nullptr) {
        GetSystemTime(&now);
        date = &now;
    }
    if (date->wDayOfWeek > 6) {
        return 0;
    }
    std::string text;
    if (picture == nullptr) {
        text = std::to_string(date->wMonth) + "/" + std::to_string(date->wDay) + "/" + std::to_string(date->wYear);
    } else if (std::u16string_view(picture) == u"ddd") {
        text = std::string(kTimeDays[date->wDayOfWeek]).substr(0, 3);
    } else if (std::u16string_view(picture) == u"dddd") {
        text = kTimeDays[date->wDayOfWeek];
    } else {
        return 0;
    }
    return TimeCopyOut(text, buffer, size);
}

int GetTimeFormatW(DWORD, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size)
{
    SYSTEMTIME now{};
    if (time == nullptr) {
        GetSystemTime(&now);
        time = &now;
    }
    if (picture != nullptr || time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59) {
        return 0;
    }
    WCHAR clock[4] = {};
    const bool twentyFour = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, clock, 4) > 0 && clock[0] == u'1';
    char text[32];
    if (twentyFour) {
        if ((flags & TIME_NOSECONDS) != 0) {
            std::snprintf(text, sizeof text, "%02u:%02u", time->wHour, time->wMinute);
        } else {
            std::snprintf(text, sizeof text, "%02u:%02u:%02u", time->wHour, time->wMinute, time->wSecond);
        }
    } else {
        const unsigned hour = time->wHour % 12 == 0 ? 12 : time->wHour % 12;
        if ((flags & TIME_NOSECONDS) != 0) {
            std::snprintf(text, sizeof text, "%u:%02u %s", hour, time->wMinute, time->wHour < 12 ? "AM" : "PM");
        } else {
            std::snprintf(text, sizeof text, "%u:%02u:%02u %s", hour, time->wMinute, time->wSecond,
                          time->wHour < 12 ? "AM" : "PM");
        }
    }
    return TimeCopyOut(text, buffer, size);
}
