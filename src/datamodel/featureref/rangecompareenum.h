// How a range A (the one asked) lies against a range B.
#pragma once

#include <cstdint>

namespace DataModelIds {

enum RangeCompareEnum : std::int32_t {
    RANGE_COMPARE_EQUAL = 0,
    // A's lower bound at or below B's and A's upper bound at or above B's,
    // not both equal.
    RANGE_COMPARE_CONTAINS = 1,
    // A's lower bound above B's, A's upper bound at or below B's.
    RANGE_COMPARE_INSIDE = 2,
    // A starts at or below B and ends below B.
    RANGE_COMPARE_STARTS_AND_ENDS_BELOW = 3,
    // A starts above B and ends above B.
    RANGE_COMPARE_STARTS_AND_ENDS_ABOVE = 4,
    // The ranges have no common part.
    RANGE_COMPARE_NO_OVERLAP = 5,
};

}  // namespace DataModelIds
