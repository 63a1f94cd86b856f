/*
 * Keeps two integers as a lower and an upper bound, and compares and prints them in that order.
 * The two-integer constructor and SetValue both sort their input, so the comparisons can go field
 * by field. Copies and Assign rely on the source being in order already. Objects are allocated
 * from a per-thread pool.
 */
#include "datamodel/attributes/rangeofintegervalue.h"

#include <utility>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

RangeOfIntegerValue::RangeOfIntegerValue() : AttributeValue(AVTE_RANGEOFINTEGER, false), m_iLow(0), m_iHigh(0) {}

// Both initialisers make the same test, so they pick opposite arguments: 9 and 2 give lower 2 and
// upper 9. Equal arguments fill both bounds with that number.
RangeOfIntegerValue::RangeOfIntegerValue(std::int32_t a, std::int32_t b)
    : AttributeValue(AVTE_RANGEOFINTEGER, true), m_iLow(b < a ? b : a), m_iHigh(b < a ? a : b)
{
}

RangeOfIntegerValue::RangeOfIntegerValue(const RangeOfIntegerValue& other)
    : AttributeValue(other), m_iLow(other.m_iLow), m_iHigh(other.m_iHigh)
{
}

RangeOfIntegerValue::~RangeOfIntegerValue() = default;

void RangeOfIntegerValue::SetValue(std::int32_t low, std::int32_t high)
{
    // One bracket spans both writes, the specified flag and the swap, so it closes on bounds that
    // are in order.
    ChangeBracket bracket(*this);
    m_iLow = low;
    m_iHigh = high;
    // The flag is raised only when the base class allows it; the new bounds are stored either way.
    if (OkToSetToSpecified()) {
        SetIsSpecified(true);
    }
    // SetValue(9, 2) has stored 9 and 2 at this point and leaves 2 and 9.
    if (m_iHigh < m_iLow) {
        std::swap(m_iLow, m_iHigh);
    }
}

CXString RangeOfIntegerValue::GetAsCpssString() const
{
    // Bounds 2 and 9 give "2x9".
    return TavikUtilities::formatString("%ldx%ld", m_iLow, m_iHigh);
}

std::unique_ptr<AttributeValue> RangeOfIntegerValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new RangeOfIntegerValue(*this));
}

bool RangeOfIntegerValue::IsEqual(const AttributeValue& other) const
{
    // An unspecified 0 to 0 is therefore not equal to a specified 0 to 0.
    if (other.GetAttributeValueType() != AVTE_RANGEOFINTEGER || other.IsSpecified() != IsSpecified()) {
        return false;
    }
    const auto& range = static_cast<const RangeOfIntegerValue&>(other);
    return range.m_iLow == m_iLow && range.m_iHigh == m_iHigh;
}

bool RangeOfIntegerValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_RANGEOFINTEGER) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    const auto& range = static_cast<const RangeOfIntegerValue&>(other);
    // Opened only once the kind is known to match and the source is another object.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_iLow = range.m_iLow;
    m_iHigh = range.m_iHigh;
    return true;
}

bool RangeOfIntegerValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_RANGEOFINTEGER) {
        return KindLessThan(other);
    }
    const auto& range = static_cast<const RangeOfIntegerValue&>(other);
    // Range 1 to 9 sorts before 2 to 3, because the upper bounds are compared only when the lower
    // ones are equal.
    if (m_iLow != range.m_iLow) {
        return m_iLow < range.m_iLow;
    }
    return m_iHigh < range.m_iHigh;
}

CXString RangeOfIntegerValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: (%ld, %ld)", AttributeValue::GetDumpDisplayString(detailed), m_iLow,
                                        m_iHigh);
}

void* RangeOfIntegerValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_RANGEOFINTEGERVALUE, size);
}

void RangeOfIntegerValue::operator delete(void* block, std::size_t size)
{
    // Must name the same pool as operator new above, since the block goes back to where it was
    // taken from.
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_RANGEOFINTEGERVALUE, block, size);
}
