/*
 * Implements an integer range with both ends included. Construction from two bounds and SetValue
 * both finish in MakeValid, and the comparisons and the membership test rely on the order it sets
 * up. Copies need no check, as their source is already in order.
 */
#include "datamodel/featureref/rangeofinteger.h"

#include <utility>

#include "toolbelt/formatstring.h"

using DataModelIds::RangeCompareEnum;

RangeOfInteger::RangeOfInteger() : m_iLower(0), m_iUpper(0) {}

RangeOfInteger::RangeOfInteger(std::int32_t lower, std::int32_t upper) : m_iLower(lower), m_iUpper(upper)
{
    // RangeOfInteger(8, 4) becomes 4..8.
    MakeValid();
}

RangeOfInteger::RangeOfInteger(const RangeOfInteger& other) = default;

RangeOfInteger::~RangeOfInteger() = default;

RangeOfInteger& RangeOfInteger::operator=(const RangeOfInteger& other) = default;

void RangeOfInteger::SetValue(std::int32_t lower, std::int32_t upper)
{
    m_iLower = lower;
    m_iUpper = upper;
    MakeValid();
}

bool RangeOfInteger::operator==(const RangeOfInteger& other) const
{
    return m_iLower == other.m_iLower && m_iUpper == other.m_iUpper;
}

bool RangeOfInteger::operator<(const RangeOfInteger& other) const
{
    // 1..20 sorts before 10..12, and 10..12 before 10..20.
    if (m_iLower != other.m_iLower) {
        return m_iLower < other.m_iLower;
    }
    return m_iUpper < other.m_iUpper;
}

bool RangeOfInteger::IsInRange(std::int32_t value) const { return m_iLower <= value && value <= m_iUpper; }

RangeCompareEnum RangeOfInteger::Compare(const RangeOfInteger& other) const
{
    if (*this == other) {
        return DataModelIds::RANGE_COMPARE_EQUAL;
    }
    // Equal ranges are already dealt with. 5..8 against 1..8 is INSIDE, as the shared upper bound
    // is not below; 5..9 against 1..8 is STARTS_AND_ENDS_ABOVE.
    if (other.m_iLower < m_iLower) {
        return other.m_iUpper < m_iUpper ? DataModelIds::RANGE_COMPARE_STARTS_AND_ENDS_ABOVE
                                         : DataModelIds::RANGE_COMPARE_INSIDE;
    }
    // 1..5 against 3..9 gives STARTS_AND_ENDS_BELOW, 1..9 against 3..5 gives CONTAINS.
    return m_iUpper < other.m_iUpper ? DataModelIds::RANGE_COMPARE_STARTS_AND_ENDS_BELOW
                                     : DataModelIds::RANGE_COMPARE_CONTAINS;
}

CXString RangeOfInteger::GetDumpDisplayString(bool) const
{
    return TavikUtilities::formatString("(%ld, %ld)", m_iLower, m_iUpper);
}

void RangeOfInteger::MakeValid()
{
    if (m_iUpper < m_iLower) {
        std::swap(m_iLower, m_iUpper);
    }
}
