/*
 * Implements the true/false value on top of the shared flag and bracket handling of
 * AttributeValue. The payload is written in the constructors and in Assign, and only Assign frames
 * the write with the holding node's bracket. Equality takes the specified flag into account, while
 * ordering looks at the payload alone.
 */
#include "datamodel/attributes/booleanvalue.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

namespace {

const CXString g_trueString("true");
const CXString g_upperCaseTrueString("TRUE");
const CXString g_falseString("false");

}  // namespace

BooleanValue::BooleanValue() : AttributeValue(AVTE_BOOLEAN, false), m_bValue(false) {}

BooleanValue::BooleanValue(bool value) : AttributeValue(AVTE_BOOLEAN, true), m_bValue(value) {}

BooleanValue::BooleanValue(const BooleanValue& other) : AttributeValue(other), m_bValue(other.m_bValue) {}

BooleanValue::~BooleanValue() = default;

CXString BooleanValue::GetAsCpssString() const
{
    // An unspecified value made by the default constructor also yields "false", so a caller that
    // must tell the two apart has to ask IsSpecified.
    return m_bValue ? g_trueString : g_falseString;
}

std::unique_ptr<AttributeValue> BooleanValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new BooleanValue(*this));
}

bool BooleanValue::IsEqual(const AttributeValue& other) const
{
    // The kind is tested first, which is what makes the cast in the last operand valid.
    return other.GetAttributeValueType() == AVTE_BOOLEAN && other.IsSpecified() == IsSpecified() &&
           static_cast<const BooleanValue&>(other).m_bValue == m_bValue;
}

bool BooleanValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_BOOLEAN) {
        return false;
    }
    // Assigning a value to itself succeeds without opening a bracket, so the node sees no change.
    if (&other == this) {
        return true;
    }
    // One bracket covers both writes. StoreIsSpecified is used because SetIsSpecified would open a
    // second bracket inside this one.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_bValue = static_cast<const BooleanValue&>(other).m_bValue;
    return true;
}

bool BooleanValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_BOOLEAN) {
        return KindLessThan(other);
    }
    // True only for false against true. A specified and an unspecified false are therefore unequal
    // under IsEqual, yet neither orders before the other.
    return !m_bValue && static_cast<const BooleanValue&>(other).m_bValue;
}

CXString BooleanValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: %s", AttributeValue::GetDumpDisplayString(detailed),
                                        m_bValue ? g_trueString : g_falseString);
}

void* BooleanValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_BOOLEANVALUE, size);
}

// The destructor is virtual, so size is that of the object's real class and matches what operator
// new was given.
void BooleanValue::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_BOOLEANVALUE, block, size);
}

const CXString& BooleanValue::GetTrueString()
{
    return g_trueString;
}

const CXString& BooleanValue::GetUpperCaseTrueString()
{
    return g_upperCaseTrueString;
}

const CXString& BooleanValue::GetFalseString()
{
    return g_falseString;
}
