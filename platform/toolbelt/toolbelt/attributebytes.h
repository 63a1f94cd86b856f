// One attribute-byte entry: an id and its value, both owned.
#pragma once

#include <memory>

#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"

class AttributeBytes {
public:
    // Null pointers throw ExceptionInvalidArgumentNullPointer.
    AttributeBytes(std::unique_ptr<AttributeBytesId> id, std::unique_ptr<AttributeBytesValue> value);
    AttributeBytes(const AttributeBytes& other);
    AttributeBytes& operator=(const AttributeBytes& other);
    AttributeBytes(AttributeBytes&& other) noexcept = default;
    AttributeBytes& operator=(AttributeBytes&& other) noexcept = default;
    ~AttributeBytes();

    const AttributeBytesId& GetAttributeBytesId() const { return *m_id; }
    const AttributeBytesValue& GetAttributeBytesValue() const { return *m_value; }
    // Replaces the value and keeps the id.
    void SetAttributeBytesValue(std::unique_ptr<AttributeBytesValue> value);

    // "<id> = <value>", with " (unspecified)" for an unspecified value.
    CXString GetDumpDisplayString() const;

    friend bool operator==(const AttributeBytes& a, const AttributeBytes& b)
    {
        return a.m_id->IsEqual(*b.m_id) && a.m_value->IsEqual(*b.m_value);
    }
    friend bool operator!=(const AttributeBytes& a, const AttributeBytes& b) { return !(a == b); }

private:
    // Never null, except in an object that has been moved from.
    std::unique_ptr<AttributeBytesId> m_id;
    std::unique_ptr<AttributeBytesValue> m_value;
};
