/*
 * Divides absolute values and puts the sign back last, so that positive and negative results round
 * alike.
 */
#include "win/muldiv.h"

#include <cstdlib>
#include <limits>

INT MulDiv(INT number, INT numerator, INT denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    // Adding half the divisor rounds: 5 x 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(denominator)) / 2) /
                                std::llabs(static_cast<long long>(denominator));
    const bool negative = (product < 0) != (denominator < 0);
    const long long result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<INT>::max() || result < std::numeric_limits<INT>::min()) {
        return -1;
    }
    return static_cast<INT>(result);
}
