/*
 * Holds one 32-bit number together with the specified flag kept by AttributeValue, and converts,
 * compares and copies the pair. Methods that take another AttributeValue check its kind before
 * casting it. Assign is the way to change an existing object, and objects are drawn from a pool.
 */
#include "datamodel/attributes/integervalue.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"

IntegerValue::IntegerValue() : AttributeValue(AVTE_INTEGER, false), m_iValue(0) {}

IntegerValue::IntegerValue(std::int32_t value) : AttributeValue(AVTE_INTEGER, true), m_iValue(value) {}

IntegerValue::IntegerValue(const IntegerValue& other) : AttributeValue(other), m_iValue(other.m_iValue) {}

IntegerValue::~IntegerValue() = default;

CXString IntegerValue::GetAsCpssString() const
{
    return Number(m_iValue).GetStringValue(0, 0.499999, false, false, true);
}

std::unique_ptr<AttributeValue> IntegerValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new IntegerValue(*this));
}

bool IntegerValue::IsEqual(const AttributeValue& other) const
{
    return other.GetAttributeValueType() == AVTE_INTEGER && other.IsSpecified() == IsSpecified() &&
           static_cast<const IntegerValue&>(other).m_iValue == m_iValue;
}

// A value of another kind gives false and leaves this one untouched; assigning to itself succeeds
// without opening a bracket.
bool IntegerValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_INTEGER) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    // Opened before the first store, so the flag and the number change within one bracket.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_iValue = static_cast<const IntegerValue&>(other).m_iValue;
    return true;
}

// Only the numbers are ordered; the specified flag plays no part, unlike in IsEqual.
bool IntegerValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_INTEGER) {
        return KindLessThan(other);
    }
    return m_iValue < static_cast<const IntegerValue&>(other).m_iValue;
}

CXString IntegerValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: %ld", AttributeValue::GetDumpDisplayString(detailed), m_iValue);
}

void* IntegerValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_INTEGERVALUE, size);
}

// The destructor is virtual, so the size is that of the real object even when deleted through an
// AttributeValue pointer.
void IntegerValue::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_INTEGERVALUE, block, size);
}
