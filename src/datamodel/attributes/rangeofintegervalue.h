// An ordered pair of integers; the lower bound never exceeds the upper one.
// Its CPSS text is "<lower>x<upper>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"

class RangeOfIntegerValue : public AttributeValue {
public:
    // 0..0, not specified.
    RangeOfIntegerValue();
    // Specified; the bounds are put in order.
    RangeOfIntegerValue(std::int32_t a, std::int32_t b);
    RangeOfIntegerValue(const RangeOfIntegerValue& other);
    RangeOfIntegerValue& operator=(const RangeOfIntegerValue&) = delete;  // changes go through Assign
    ~RangeOfIntegerValue() override;

    std::int32_t GetLowerBound() const { return m_iLow; }
    std::int32_t GetUpperBound() const { return m_iHigh; }
    // Both bounds, put in order, and the value marked specified; one bracket.
    void SetValue(std::int32_t low, std::int32_t high);

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Lower bound first, then upper bound.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "RangeOfIntegerValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    std::int32_t m_iLow;
    std::int32_t m_iHigh;
};
