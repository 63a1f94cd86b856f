// A page size as two lengths, kept in the order given (which one is the
// width is the callers' convention). Its CPSS text is "<first>x<second>" in
// the CPSS length unit.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/dimension.h"

class PageSizeValue : public AttributeValue {
public:
    // Two zero lengths in inches, not specified.
    PageSizeValue();
    PageSizeValue(const PageSizeValue& other);
    PageSizeValue& operator=(const PageSizeValue&) = delete;  // changes go through Assign
    ~PageSizeValue() override;

    const Dimension& GetFirstDimension() const { return m_dFirst; }
    const Dimension& GetSecondDimension() const { return m_dSecond; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    // Bracketed like every other kind, so the holding node is backed up.
    bool Assign(const AttributeValue& other) override;
    // First dimension first, then second.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

private:
    Dimension m_dFirst;
    Dimension m_dSecond;
};
