// The platform's scaled product: number x numerator / denominator computed in
// 64 bits and rounded half away from zero; -1 when the denominator is 0 or
// the result does not fit 32 bits.
#pragma once

#include "win/windows.h"

INT MulDiv(INT number, INT numerator, INT denominator);
