// A setting holding raw bytes. Its CPSS text is XML Schema hexBinary.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/bytebuffer.h"

class BytesValue : public AttributeValue {
public:
    // Empty, not specified.
    BytesValue();
    // Specified.
    explicit BytesValue(const ByteBuffer& value);
    BytesValue(const BytesValue& other);
    BytesValue& operator=(const BytesValue&) = delete;  // changes go through Assign
    ~BytesValue() override;

    const ByteBuffer& GetValue() const { return m_bbValue; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Bytes compare unsigned; of two buffers equal over the shorter length
    // the shorter is smaller.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

private:
    ByteBuffer m_bbValue;
};
