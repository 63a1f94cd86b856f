/*
 * Holds two lengths as a lower and an upper bound, and compares and prints them in that order. The
 * two-length constructor orders its input at once, while the single-bound setters leave that to a
 * later OrderBounds call. The copy constructor and Assign take the bounds exactly as the source
 * holds them. Storage for the objects comes from a per-thread pool.
 */
#include "datamodel/attributes/rangeofdimensionvalue.h"

#include <utility>

#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

RangeOfDimensionValue::RangeOfDimensionValue() : AttributeValue(AVTE_RANGEOFDIMENSION, false) {}

RangeOfDimensionValue::RangeOfDimensionValue(const Dimension& low, const Dimension& high)
    : AttributeValue(AVTE_RANGEOFDIMENSION, true), m_dLow(low), m_dHigh(high)
{
    // Callers may pass the lengths either way round: 5 and 3 end up as lower 3 and upper 5.
    OrderBounds();
}

RangeOfDimensionValue::RangeOfDimensionValue(const RangeOfDimensionValue& other)
    : AttributeValue(other), m_dLow(other.m_dLow), m_dHigh(other.m_dHigh)
{
}

RangeOfDimensionValue::~RangeOfDimensionValue() = default;

void RangeOfDimensionValue::SetLowerBound(const Dimension& low)
{
    ChangeBracket bracket(*this);
    // The pair may be out of order from here on. With bounds 1 and 3, setting the lower one to 5
    // leaves 5 and 3 until OrderBounds swaps them.
    m_dLow = low;
}

void RangeOfDimensionValue::SetUpperBound(const Dimension& high)
{
    ChangeBracket bracket(*this);
    m_dHigh = high;
}

void RangeOfDimensionValue::OrderBounds()
{
    // Strictly smaller, so equal bounds stay where they are and a second call changes nothing.
    if (m_dHigh < m_dLow) {
        std::swap(m_dLow, m_dHigh);
    }
}

CXString RangeOfDimensionValue::GetAsCpssString() const
{
    return TavikUtilities::formatString("%sx%s", DimensionValue::GetCpssStringOfDimension(m_dLow),
                                        DimensionValue::GetCpssStringOfDimension(m_dHigh));
}

std::unique_ptr<AttributeValue> RangeOfDimensionValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new RangeOfDimensionValue(*this));
}

bool RangeOfDimensionValue::IsEqual(const AttributeValue& other) const
{
    // The kind is tested first because the cast below is valid only for this class.
    if (other.GetAttributeValueType() != AVTE_RANGEOFDIMENSION || other.IsSpecified() != IsSpecified()) {
        return false;
    }
    const auto& range = static_cast<const RangeOfDimensionValue&>(other);
    return range.m_dLow == m_dLow && range.m_dHigh == m_dHigh;
}

bool RangeOfDimensionValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_RANGEOFDIMENSION) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    const auto& range = static_cast<const RangeOfDimensionValue&>(other);
    // The early returns above come before this, so a wrong kind or a self-assignment opens no
    // bracket.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_dLow = range.m_dLow;
    m_dHigh = range.m_dHigh;
    return true;
}

bool RangeOfDimensionValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_RANGEOFDIMENSION) {
        return KindLessThan(other);
    }
    const auto& range = static_cast<const RangeOfDimensionValue&>(other);
    // Upper bounds matter only when the lower ones tie: 1 to 5 sorts before 1 to 8, and both
    // before 2 to 3.
    if (m_dLow == range.m_dLow) {
        return m_dHigh < range.m_dHigh;
    }
    return m_dLow < range.m_dLow;
}

CXString RangeOfDimensionValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: (%s, %s)", AttributeValue::GetDumpDisplayString(detailed),
                                        m_dLow.GetDumpDisplayString(detailed),
                                        m_dHigh.GetDumpDisplayString(detailed));
}

void* RangeOfDimensionValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_RANGEOFDIMENSIONVALUE, size);
}

void RangeOfDimensionValue::operator delete(void* block, std::size_t size)
{
    // The destructor is virtual, so deleting through an AttributeValue pointer, as the result of
    // Clone does, still arrives here with the size of the real object.
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_RANGEOFDIMENSIONVALUE, block, size);
}
