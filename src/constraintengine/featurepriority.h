// The priority of one setting or condition: one unsigned number per level of
// the setting path, from the job level down. A smaller sequence ranks first;
// sequences compare element by element, and a proper prefix is the smaller.
// An empty priority (nothing tested yet) is neither higher nor lower than
// any other.
#pragma once

#include <cstdint>
#include <vector>

class FeaturePriority : public std::vector<std::uint32_t> {
public:
    using std::vector<std::uint32_t>::vector;

    bool operator<(const FeaturePriority& other) const;
    // The lower (later ranking) of the two; the second when they are equal
    // or either is empty.
    static const FeaturePriority& Lower(const FeaturePriority& first, const FeaturePriority& second)
    {
        return second < first ? first : second;
    }
};
