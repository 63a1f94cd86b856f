// The locale settings the code asks the platform for: the user's clock
// format, country, paper and measurements, each from the environment's
// locale variables, with a TAVIK_ variable before them that tests and demos
// set. The clock (LOCALE_ITIME) is "1" for a 24-hour clock, "0" for a
// 12-hour one: TAVIK_CLOCK = "12" or "24" decides; otherwise the time format
// of the locale (LC_ALL, else LC_TIME, else LANG) does, and a locale that is
// not installed counts as the C locale's 24-hour clock. The other answers
// are read from the locale's name ("de_DE.UTF-8"), installed or not.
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
// The user's paper: "1" (Letter) where the paper sizes are the inch sizes,
// "9" (A4) elsewhere. TAVIK_PAPER_SIZES = "english" or "metric" decides;
// otherwise a United States or Canada locale of paper (LC_ALL, else
// LC_PAPER, else LANG) means Letter, and any other locale, the C locale
// and none among them, A4. A printer's default DEVMODE takes its paper from
// it, as the core driver makes one and as the data model's defaults write
// one at installation.
constexpr LCTYPE LOCALE_IPAPERSIZE = 0x100A;
// The user's measurements: "0" metric, "1" inches. TAVIK_PAPER_SIZES =
// "english" or "metric" decides these too; otherwise a locale of
// measurements (LC_ALL, else LC_MEASUREMENT, else LANG) of the United
// States, Liberia or Myanmar means inches, and anything else millimetres.
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;

// Writes the answer with its closing null into data (capacity in characters,
// 0 asks for the size needed); returns the characters written, null
// included, or 0 for an unknown type or a buffer too small.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int capacity);
