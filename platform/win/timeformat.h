// Calendar times and their display as the Windows calls give them, for the
// user's locale of this build (English, United States): the short date
// "M/d/yyyy", the time "h:mm:ss tt" (or "HH:mm:ss" on a 24-hour clock, see
// win/winnls.h), and the day pictures "ddd" and "dddd". The time zone is the
// process's (TZ), its names the zone's abbreviations.
#pragma once

#include "win/windows.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct TIME_ZONE_INFORMATION {
    LONG Bias;
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};

constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;
constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;
constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;

void GetSystemTime(SYSTEMTIME* now);
// FALSE for a time past the year 30827.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
// A null zone is the process's.
BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* universal,
                                     SYSTEMTIME* local);
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone);
// The text with its terminator into buffer (size characters; 0 asks for the
// size); the characters written with the terminator, 0 on failure. Locale
// and flags are not used; a picture other than "ddd" or "dddd" is refused.
int GetDateFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size);
// Only the default picture (null) is offered; TIME_NOSECONDS leaves the
// seconds out. Other flags are not used.
constexpr DWORD TIME_NOSECONDS = 0x00000002;
int GetTimeFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size);
