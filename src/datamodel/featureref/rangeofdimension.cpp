#include "datamodel/featureref/rangeofdimension.h"

#include <utility>

#include "toolbelt/formatstring.h"

using DataModelIds::RangeCompareEnum;

namespace {

// Lengths that agree to the micrometre are the same bound.
bool AreEquivalent(const Dimension& a, const Dimension& b)
{
    return a.IsEquivalent(b, DU_MICROMETRES, 0, 0.499999);
}

}  // namespace

RangeOfDimension::RangeOfDimension() : m_dLower(0.0, DU_MILLIMETRES), m_dUpper(0.0, DU_MILLIMETRES) {}

RangeOfDimension::RangeOfDimension(const Dimension& lower, const Dimension& upper) : m_dLower(lower), m_dUpper(upper)
{
    MakeValid();
}

RangeOfDimension::RangeOfDimension(const RangeOfDimension& other) = default;

RangeOfDimension::~RangeOfDimension() = default;

RangeOfDimension& RangeOfDimension::operator=(const RangeOfDimension& other) = default;

void RangeOfDimension::SetValue(const Dimension& lower, const Dimension& upper)
{
    m_dLower = lower;
    m_dUpper = upper;
    MakeValid();
}

bool RangeOfDimension::operator==(const RangeOfDimension& other) const
{
    return AreEquivalent(m_dLower, other.m_dLower) && AreEquivalent(m_dUpper, other.m_dUpper);
}

bool RangeOfDimension::operator<(const RangeOfDimension& other) const
{
    if (AreEquivalent(m_dLower, other.m_dLower)) {
        return m_dUpper < other.m_dUpper;
    }
    return m_dLower < other.m_dLower;
}

bool RangeOfDimension::IsInRange(const Dimension& length) const
{
    const bool aboveLower = AreEquivalent(length, m_dLower) || m_dLower < length;
    const bool belowUpper = AreEquivalent(length, m_dUpper) || length < m_dUpper;
    return aboveLower && belowUpper;
}

RangeCompareEnum RangeOfDimension::Compare(const RangeOfDimension& other) const
{
    // A range that ends before the other begins (or begins after it ends)
    // has nothing in common with it; the constraint engine relies on hearing
    // that rather than an order.
    if ((m_dUpper < other.m_dLower && !AreEquivalent(m_dUpper, other.m_dLower)) ||
        (other.m_dUpper < m_dLower && !AreEquivalent(m_dLower, other.m_dUpper))) {
        return DataModelIds::RANGE_COMPARE_NO_OVERLAP;
    }

    const bool lowerEqual = AreEquivalent(m_dLower, other.m_dLower);
    const bool upperEqual = AreEquivalent(m_dUpper, other.m_dUpper);
    if (lowerEqual && upperEqual) {
        return DataModelIds::RANGE_COMPARE_EQUAL;
    }
    if (lowerEqual) {
        return other.m_dUpper < m_dUpper ? DataModelIds::RANGE_COMPARE_CONTAINS
                                         : DataModelIds::RANGE_COMPARE_STARTS_AND_ENDS_BELOW;
    }
    if (m_dLower < other.m_dLower) {
        return (upperEqual || other.m_dUpper < m_dUpper) ? DataModelIds::RANGE_COMPARE_CONTAINS
                                                         : DataModelIds::RANGE_COMPARE_STARTS_AND_ENDS_BELOW;
    }
    if (other.m_dLower < m_dLower) {
        return (upperEqual || m_dUpper < other.m_dUpper) ? DataModelIds::RANGE_COMPARE_INSIDE
                                                         : DataModelIds::RANGE_COMPARE_STARTS_AND_ENDS_ABOVE;
    }
    return DataModelIds::RANGE_COMPARE_NO_OVERLAP;
}

RangeOfDimension RangeOfDimension::Intersect(const RangeOfDimension& other) const
{
    if (Compare(other) == DataModelIds::RANGE_COMPARE_NO_OVERLAP) {
        return RangeOfDimension();
    }
    RangeOfDimension result(*this);
    if (result.m_dLower < other.m_dLower) {
        result.m_dLower = other.m_dLower;
    }
    if (other.m_dUpper < result.m_dUpper) {
        result.m_dUpper = other.m_dUpper;
    }
    // Ranges that touch within a micrometre can cross by less than that.
    result.MakeValid();
    return result;
}

CXString RangeOfDimension::GetDumpDisplayString(bool) const
{
    return TavikUtilities::formatString("(%s, %s)", m_dLower.GetDumpDisplayString(false),
                                        m_dUpper.GetDumpDisplayString(false));
}

void RangeOfDimension::MakeValid()
{
    if (m_dUpper < m_dLower) {
        std::swap(m_dLower, m_dUpper);
    }
}
