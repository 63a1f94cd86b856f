/*
 * A table of products and quotients checks MulDiv's rounding, signs and failure value.
 */
#include <gtest/gtest.h>

#include <climits>

#include "win/muldiv.h"

namespace muldiv_test {

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

TEST(MulDiv, RoundsHalfAwayFromZeroInSixtyFourBits)
{
    // 1079 * 100 / 254 is 424.8 and gives 425; 5 / 2 gives 3 and -5 / 2 gives -3. A zero
    // denominator or a result beyond int gives -1.
    const MulDivCase cases[] = {
        {1079, 100, 254, 425}, {1050, 100, 254, 413}, {25, 100, 254, 10},  {5, 1, 2, 3},
        {-5, 1, 2, -3},        {5, -1, 2, -3},        {-5, -1, -2, -3},    {7, 2, 0, -1},
        {INT_MAX, 2, 2, INT_MAX}, {INT_MAX, 2, 1, -1}, {5100, 254, 600, 2159}, {0, 9, 7, 0},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace muldiv_test
