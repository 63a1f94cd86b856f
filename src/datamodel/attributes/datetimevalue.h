// A point-in-time setting. Its CPSS text is the ISO 8601 time in UTC.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/utctime.h"

class DateTimeValue : public AttributeValue {
public:
    // A default UtcTime, not specified.
    DateTimeValue();
    // Specified.
    explicit DateTimeValue(const UtcTime& value);
    DateTimeValue(const DateTimeValue& other);
    DateTimeValue& operator=(const DateTimeValue&) = delete;  // changes go through Assign
    ~DateTimeValue() override;

    const UtcTime& GetValue() const { return m_tValue; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

private:
    UtcTime m_tValue;
};
