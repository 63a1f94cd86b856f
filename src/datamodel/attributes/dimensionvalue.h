// A length setting. Its CPSS text is the length in the CPSS length unit,
// rounded to a whole number.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/dimension.h"

class DimensionValue : public AttributeValue {
public:
    // 0, not specified.
    DimensionValue();
    // Specified.
    explicit DimensionValue(const Dimension& value);
    DimensionValue(const DimensionValue& other);
    DimensionValue& operator=(const DimensionValue&) = delete;  // changes go through Assign
    ~DimensionValue() override;

    const Dimension& GetValue() const { return m_dValue; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "DimensionValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // The CPSS text of one length, shared by the range and page-size values.
    static CXString GetCpssStringOfDimension(const Dimension& dimension);

private:
    Dimension m_dValue;
};
