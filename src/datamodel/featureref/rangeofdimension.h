// A range of lengths as the capability nodes and typed references hand it
// to clients, and as the constraint engine compares and intersects it. The
// lower bound is never above the upper one. Bounds count as equal when they
// agree to the micrometre (Dimension::IsEquivalent in micrometres, 0
// decimals, rounding 0.499999), not only when they are exactly equal.
#pragma once

#include "datamodel/featureref/rangecompareenum.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"

class RangeOfDimension {
public:
    // Both bounds 0 mm.
    RangeOfDimension();
    // The bounds are put in order.
    RangeOfDimension(const Dimension& lower, const Dimension& upper);
    RangeOfDimension(const RangeOfDimension& other);
    ~RangeOfDimension();
    RangeOfDimension& operator=(const RangeOfDimension& other);

    Dimension GetLowerBound() const { return m_dLower; }
    Dimension GetUpperBound() const { return m_dUpper; }
    // Assigns both bounds and puts them in order.
    void SetValue(const Dimension& lower, const Dimension& upper);

    // Both bounds equivalent.
    bool operator==(const RangeOfDimension& other) const;
    // By lower bound; equivalent lower bounds are ordered by the upper ones.
    bool operator<(const RangeOfDimension& other) const;
    // Both ends inclusive.
    bool IsInRange(const Dimension& length) const;
    // How this range lies against other; RANGE_COMPARE_NO_OVERLAP when the two
    // have no common part (ranges that only touch share that point).
    DataModelIds::RangeCompareEnum Compare(const RangeOfDimension& other) const;
    // The common part. Ranges without one give no range: both bounds 0 mm,
    // which callers tell from a real result by Compare answering
    // RANGE_COMPARE_NO_OVERLAP.
    RangeOfDimension Intersect(const RangeOfDimension& other) const;

    // "(<lower>, <upper>)" with the bounds' own dump texts; the flag has no effect.
    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool) const {}

private:
    // Swaps the bounds when the upper one is below the lower one.
    void MakeValid();

    Dimension m_dLower;
    Dimension m_dUpper;
};
