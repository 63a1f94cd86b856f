#include "datamodel/attributes/datetimevalue.h"

#include "toolbelt/formatstring.h"

DateTimeValue::DateTimeValue() : AttributeValue(AVTE_DATETIME, false) {}

DateTimeValue::DateTimeValue(const UtcTime& value) : AttributeValue(AVTE_DATETIME, true), m_tValue(value) {}

DateTimeValue::DateTimeValue(const DateTimeValue& other) : AttributeValue(other), m_tValue(other.m_tValue) {}

DateTimeValue::~DateTimeValue() = default;

CXString DateTimeValue::GetAsCpssString() const
{
    return m_tValue.GetAsIso8601String();
}

std::unique_ptr<AttributeValue> DateTimeValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new DateTimeValue(*this));
}

bool DateTimeValue::IsEqual(const AttributeValue& other) const
{
    return other.GetAttributeValueType() == AVTE_DATETIME && other.IsSpecified() == IsSpecified() &&
           static_cast<const DateTimeValue&>(other).m_tValue == m_tValue;
}

bool DateTimeValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_DATETIME) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_tValue = static_cast<const DateTimeValue&>(other).m_tValue;
    return true;
}

bool DateTimeValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_DATETIME) {
        return KindLessThan(other);
    }
    return m_tValue < static_cast<const DateTimeValue&>(other).m_tValue;
}

CXString DateTimeValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: '%s'", AttributeValue::GetDumpDisplayString(detailed),
                                        m_tValue.GetDumpDisplayString(detailed));
}
