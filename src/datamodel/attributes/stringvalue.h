// A text setting. Its CPSS text is the text itself.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributevalue.h"

class StringValue : public AttributeValue {
public:
    // Empty, not specified.
    StringValue();
    // Specified.
    explicit StringValue(const CXString& value);
    StringValue(const StringValue& other);
    StringValue& operator=(const StringValue&) = delete;  // changes go through Assign
    ~StringValue() override;

    const CXString& GetValue() const { return m_sValue; }

    CXString GetAsCpssString() const override { return m_sValue; }
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Code-unit order, case-sensitive.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "StringValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    CXString m_sValue;
};
