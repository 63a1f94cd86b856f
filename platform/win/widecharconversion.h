// The platform's conversion of wide text to a multi-byte code page; only
// UTF-8 (65001) is known here. A lone surrogate becomes U+FFFD.
#pragma once

#include "win/windows.h"

constexpr UINT CP_UTF8 = 65001;

// Converts length characters of text (-1: up to and with its null). With a
// capacity of 0 answers the bytes needed; otherwise the bytes written, or 0
// when they do not fit (ERROR_INSUFFICIENT_BUFFER), for another code page, a
// null text or a length of 0 (ERROR_INVALID_PARAMETER). The last two
// arguments must be null.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int length, char* bytes, int capacity,
                        const char* defaultChar, BOOL* usedDefault);
