// A result code as tavik-host prints it: what it means in a few words, a
// person's reading first, then the code in hexadecimal for the one who
// looks it up, "unknown keyword (0x80580008)". The driver
// settings API's own codes (0x8058xxxx) get the words of its table of
// results (docs/settings-api.md), the platform's the usual name
// ("E_NOTIMPL (0x80004001)"), a Win32 error carried as a result its error
// ("Win32 error 2, file not found (0x80070002)"); a code none of these
// knows is said to be unknown. Every command that reports a result code
// prints it through DescribeResultCode, so that no code goes out without
// its words.
#pragma once

#include <string>

#include "win/hresult.h"

std::string DescribeResultCode(HRESULT result);

// Only the words: "unknown keyword", "E_NOTIMPL".
std::string ResultCodeWords(HRESULT result);
