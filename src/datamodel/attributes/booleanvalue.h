// A true-or-false setting. Its CPSS text is "true" or "false"; readers of
// boolean text accept "TRUE" as well.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributevalue.h"

class BooleanValue : public AttributeValue {
public:
    // false, not specified.
    BooleanValue();
    // Specified.
    explicit BooleanValue(bool value);
    BooleanValue(const BooleanValue& other);
    BooleanValue& operator=(const BooleanValue&) = delete;  // changes go through Assign
    ~BooleanValue() override;

    bool GetValue() const { return m_bValue; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "BooleanValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // The texts "true", "TRUE" and "false", alive as long as the library.
    static const CXString& GetTrueString();
    static const CXString& GetUpperCaseTrueString();
    static const CXString& GetFalseString();

private:
    bool m_bValue;
};
