// An ordered pair of lengths; the lower bound never exceeds the upper one
// once ordered. Its CPSS text is "<lower>x<upper>" in the CPSS length unit.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/dimension.h"

class RangeOfDimensionValue : public AttributeValue {
public:
    // Two zero lengths, not specified.
    RangeOfDimensionValue();
    // Specified; the bounds are put in order.
    RangeOfDimensionValue(const Dimension& low, const Dimension& high);
    RangeOfDimensionValue(const RangeOfDimensionValue& other);
    RangeOfDimensionValue& operator=(const RangeOfDimensionValue&) = delete;  // changes go through Assign
    ~RangeOfDimensionValue() override;

    const Dimension& GetLowerBound() const { return m_dLow; }
    const Dimension& GetUpperBound() const { return m_dHigh; }
    // One bound, bracketed and not ordered: a caller setting both calls
    // OrderBounds afterwards.
    void SetLowerBound(const Dimension& low);
    void SetUpperBound(const Dimension& high);
    // Swaps the bounds when the upper one is the smaller; no bracket.
    void OrderBounds();

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Lower bound first, then upper bound.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "RangeOfDimensionValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    Dimension m_dLow;
    Dimension m_dHigh;
};
