/*
 * Implements a setting whose value is a byte buffer, next to the type and specified flag kept by
 * the base class. Clone goes through the copy constructor, while Assign changes an existing
 * object. Comparison and assignment test the other value's type before casting it to BytesValue,
 * so a value of another type may be passed in.
 */
#include "datamodel/attributes/bytesvalue.h"

#include <algorithm>

#include "toolbelt/formatstring.h"

BytesValue::BytesValue() : AttributeValue(AVTE_BYTES, false) {}

BytesValue::BytesValue(const ByteBuffer& value) : AttributeValue(AVTE_BYTES, true), m_bbValue(value) {}

BytesValue::BytesValue(const BytesValue& other) : AttributeValue(other), m_bbValue(other.m_bbValue) {}

BytesValue::~BytesValue() = default;

CXString BytesValue::GetAsCpssString() const
{
    return m_bbValue.ConvertByteBufferToHexBinaryString();
}

std::unique_ptr<AttributeValue> BytesValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new BytesValue(*this));
}

bool BytesValue::IsEqual(const AttributeValue& other) const
{
    return other.GetAttributeValueType() == AVTE_BYTES && other.IsSpecified() == IsSpecified() &&
           static_cast<const BytesValue&>(other).m_bbValue == m_bbValue;
}

bool BytesValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_BYTES) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    // The copy is made before the bracket opens, so if it fails the setting keeps its old flag and
    // bytes. Flag and bytes then change inside one bracket.
    ByteBuffer value = static_cast<const BytesValue&>(other).m_bbValue;
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_bbValue = std::move(value);
    return true;
}

bool BytesValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_BYTES) {
        return KindLessThan(other);
    }
    const ByteBuffer& theirs = static_cast<const BytesValue&>(other).m_bbValue;
    const std::uint8_t* a = m_bbValue.GetData();
    const std::uint8_t* b = theirs.GetData();
    // For example {0x7F} is less than {0x80}, and {0x01} is less than {0x01, 0x00}.
    return std::lexicographical_compare(a, a + m_bbValue.GetSize(), b, b + theirs.GetSize());
}

CXString BytesValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: '%s'", AttributeValue::GetDumpDisplayString(detailed),
                                        GetAsCpssString());
}
