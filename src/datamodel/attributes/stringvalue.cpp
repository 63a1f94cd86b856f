/*
 * Wraps one string as an attribute value, with copying, comparison and a quoted dump text. The
 * string is compared through CXString::Compare for both equality and order, so the two agree on
 * what counts as the same text. Objects come from a per-thread pool.
 */
#include "datamodel/attributes/stringvalue.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

StringValue::StringValue() : AttributeValue(AVTE_STRING, false) {}

StringValue::StringValue(const CXString& value) : AttributeValue(AVTE_STRING, true), m_sValue(value) {}

StringValue::StringValue(const StringValue& other) : AttributeValue(other), m_sValue(other.m_sValue) {}

StringValue::~StringValue() = default;

std::unique_ptr<AttributeValue> StringValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new StringValue(*this));
}

bool StringValue::IsEqual(const AttributeValue& other) const
{
    // The kind test has to stay first: the && stops there for another kind, so the cast is never
    // reached. An empty specified text differs from an empty unspecified one.
    return other.GetAttributeValueType() == AVTE_STRING && other.IsSpecified() == IsSpecified() &&
           m_sValue.Compare(static_cast<const StringValue&>(other).m_sValue) == 0;
}

bool StringValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_STRING) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    // Copied before the bracket opens, so a failed copy changes nothing.
    CXString value = static_cast<const StringValue&>(other).m_sValue;
    // From here the text is only moved out of the local copy; the source object is left untouched.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_sValue = std::move(value);
    return true;
}

bool StringValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_STRING) {
        return KindLessThan(other);
    }
    return m_sValue.Compare(static_cast<const StringValue&>(other).m_sValue) < 0;
}

CXString StringValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: '%s'", AttributeValue::GetDumpDisplayString(detailed), m_sValue);
}

void* StringValue::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_STRINGVALUE, size);
}

void StringValue::operator delete(void* block, std::size_t size)
{
    // Reached with the real object's size even through a base pointer, because the destructor is
    // virtual.
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_STRINGVALUE, block, size);
}
