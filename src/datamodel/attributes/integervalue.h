// A signed 32-bit integer setting. Its CPSS text is the number with no
// decimals and no grouping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"

class IntegerValue : public AttributeValue {
public:
    // 0, not specified.
    IntegerValue();
    // Specified.
    explicit IntegerValue(std::int32_t value);
    IntegerValue(const IntegerValue& other);
    IntegerValue& operator=(const IntegerValue&) = delete;  // changes go through Assign
    ~IntegerValue() override;

    std::int32_t GetValue() const { return m_iValue; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "IntegerValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    std::int32_t m_iValue;
};
