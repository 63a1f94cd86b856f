// The locale settings the code asks the platform for. Only the user's clock
// format (LOCALE_ITIME) is answered: "1" for a 24-hour clock, "0" for a
// 12-hour one. TAVIK_CLOCK = "12" or "24" decides; otherwise the time format
// of the locale (LC_ALL, else LC_TIME, else LANG) does, and a locale that is
// not installed counts as the C locale's 24-hour clock.
#pragma once

#include "win/windows.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_ITIME = 0x0023;
// The user's country code (the international dialling code: 1 United
// States, 44 United Kingdom): TAVIK_COUNTRY when it is a number of one to
// six digits, else the territory of the locale's paper setting (LC_ALL,
// else LC_PAPER, else LANG) from a small table; unknown: no answer.
constexpr LCTYPE LOCALE_ICOUNTRY = 0x0005;

// Writes the answer with its closing null into data (capacity in characters,
// 0 asks for the size needed); returns the characters written, null
// included, or 0 for an unknown type or a buffer too small.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int capacity);
