/*
 * Ranks by the first differing number, else by length: {0, 3, 9} precedes {0, 5}, and {0, 3}
 * precedes {0, 3, 9}.
 */
#include "constraintengine/featurepriority.h"

bool FeaturePriority::operator<(const FeaturePriority& other) const
{
    if (empty() || other.empty()) {
        return false;
    }
    const std::size_t common = size() < other.size() ? size() : other.size();
    for (std::size_t i = 0; i < common; ++i) {
        if ((*this)[i] != other[i]) {
            return (*this)[i] < other[i];
        }
    }
    return size() < other.size();
}
