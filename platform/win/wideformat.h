// printf-style formatting of wide (UTF-16) text from an argument list, as the
// platform's wide formatter reads its arguments: %s and %ls take a wide
// string, %hs and %S a narrow one, %c a wide character, %hc and %C a narrow
// one; numbers and pointers as in C. A null string argument prints "(null)".
// An unknown conversion is copied as written and ends the formatting, so
// that no argument is read by a type it was not given as.
#pragma once

#include <cstdarg>
#include <string>

#include "win/windows.h"

std::u16string WideVFormat(const WCHAR* format, va_list args);
