// The C runtime's conversion of wide decimal text to int, as _wtoi does it:
// leading blanks, then an optional sign, then digits up to the first other
// character; 0 when there are none, the int limits when the digits go past
// them. Null reads as 0.
#pragma once

#include "win/windows.h"

int WideToInt(const WCHAR* text);
