#include "datamodel/attributes/dimensionvalue.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

DimensionValue::DimensionValue() : AttributeValue(AVTE_DIMENSION, false) {}

DimensionValue::DimensionValue(const Dimension& value) : AttributeValue(AVTE_DIMENSION, true), m_dValue(value) {}

DimensionValue::DimensionValue(const DimensionValue& other) : AttributeValue(other), m_dValue(other.m_dValue) {}

DimensionValue::~DimensionValue() = default;

CXString DimensionValue::GetCpssStringOfDimension(const Dimension& dimension)
{
    return dimension.GetStringValue(DU_CPSS_LENGTH_UNIT, 0, 0.499999, false, true);
}

CXString DimensionValue::GetAsCpssString() const
{
    return GetCpssStringOfDimension(m_dValue);
}

std::unique_ptr<AttributeValue> DimensionValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new DimensionValue(*this));
}

bool DimensionValue::IsEqual(const AttributeValue& other) const
{
    return other.GetAttributeValueType() == AVTE_DIMENSION && other.IsSpecified() == IsSpecified() &&
           static_cast<const DimensionValue&>(other).m_dValue == m_dValue;
}

bool DimensionValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_DIMENSION) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_dValue = static_cast<const DimensionValue&>(other).m_dValue;
    return true;
}

bool DimensionValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_DIMENSION) {
        return KindLessThan(other);
    }
    return m_dValue < static_cast<const DimensionValue&>(other).m_dValue;
}

CXString DimensionValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: %s", AttributeValue::GetDumpDisplayString(detailed),
                                        m_dValue.GetDumpDisplayString(detailed));
}

void* DimensionValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_DIMENSIONVALUE, size);
}

void DimensionValue::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_DIMENSIONVALUE, block, size);
}
