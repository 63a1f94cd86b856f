// A range of integers as the capability nodes and typed references hand it
// to clients. The lower bound is never above the upper one.
#pragma once

#include <cstdint>

#include "datamodel/featureref/rangecompareenum.h"
#include "toolbelt/cxstring.h"

class RangeOfInteger {
public:
    // 0..0.
    RangeOfInteger();
    // The bounds are put in order.
    RangeOfInteger(std::int32_t lower, std::int32_t upper);
    RangeOfInteger(const RangeOfInteger& other);
    ~RangeOfInteger();
    RangeOfInteger& operator=(const RangeOfInteger& other);

    std::int32_t GetLowerBound() const { return m_iLower; }
    std::int32_t GetUpperBound() const { return m_iUpper; }
    // Assigns both bounds and puts them in order.
    void SetValue(std::int32_t lower, std::int32_t upper);

    bool operator==(const RangeOfInteger& other) const;
    // Lower bounds first, then upper bounds.
    bool operator<(const RangeOfInteger& other) const;
    // Both ends inclusive.
    bool IsInRange(std::int32_t value) const;
    // How this range lies against other. Ranges without a common part are
    // reported by how their bounds are ordered; never RANGE_COMPARE_NO_OVERLAP.
    DataModelIds::RangeCompareEnum Compare(const RangeOfInteger& other) const;

    // "(<lower>, <upper>)"; the flag has no effect.
    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool) const {}

private:
    void MakeValid();

    std::int32_t m_iLower;
    std::int32_t m_iUpper;
};
