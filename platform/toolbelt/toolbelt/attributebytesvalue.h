// The values of attribute-byte entries. Every value carries a specified flag;
// the leaf classes take it as their last constructor argument. The list value
// is in attributebyteslistvalue.h.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/attributebytesid.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/utctime.h"

class AttributeBytesValue {
public:
    enum AttributeBytesValueTypeEnum : std::int32_t {
        ABVT_OPTION = 2,
        ABVT_INTEGER = 3,
        ABVT_STRING = 4,
        ABVT_BOOLEAN = 5,
        ABVT_RANGE = 6,
        ABVT_RANGE_OF_DIMENSION = 7,
        ABVT_DIMENSION = 8,
        ABVT_RESOLUTION = 9,
        ABVT_DATA_BLOB = 10,
        ABVT_LIST = 11,
        ABVT_DATE_TIME = 12,
    };

    virtual ~AttributeBytesValue() = default;

    AttributeBytesValueTypeEnum GetAttributeBytesValueType() const { return m_type; }
    bool IsSpecified() const { return m_specified; }
    void SetIsSpecified(bool specified) { m_specified = specified; }

    virtual std::unique_ptr<AttributeBytesValue> Clone() const = 0;
    // Same kind, same payload and same specified flag.
    bool IsEqual(const AttributeBytesValue& other) const
    {
        return m_type == other.m_type && m_specified == other.m_specified && IsPayloadEqual(other);
    }
    // The payload only, e.g. "Integer 42" or "String 'A4'".
    virtual CXString GetDumpDisplayString() const = 0;

    friend bool operator==(const AttributeBytesValue& a, const AttributeBytesValue& b) { return a.IsEqual(b); }
    friend bool operator!=(const AttributeBytesValue& a, const AttributeBytesValue& b) { return !a.IsEqual(b); }

protected:
    AttributeBytesValue(AttributeBytesValueTypeEnum type, bool specified) : m_type(type), m_specified(specified) {}
    AttributeBytesValue(const AttributeBytesValue&) = default;
    AttributeBytesValue& operator=(const AttributeBytesValue&) = default;

    // Called only with a value of the same kind.
    virtual bool IsPayloadEqual(const AttributeBytesValue& other) const = 0;

private:
    AttributeBytesValueTypeEnum m_type;
    bool m_specified;
};

// An option: a value id, or a feature id in lists of features. A null id
// throws ExceptionInvalidArgumentNullPointer.
class AttributeBytesOptionValue final : public AttributeBytesValue {
public:
    AttributeBytesOptionValue(std::unique_ptr<AttributeBytesId> id, bool specified);
    AttributeBytesOptionValue(const AttributeBytesOptionValue& other);
    AttributeBytesOptionValue& operator=(const AttributeBytesOptionValue& other);

    const AttributeBytesId& GetValue() const { return *m_id; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    std::unique_ptr<AttributeBytesId> m_id;
};

class AttributeBytesIntegerValue final : public AttributeBytesValue {
public:
    AttributeBytesIntegerValue(std::int32_t value, bool specified)
        : AttributeBytesValue(ABVT_INTEGER, specified), m_value(value)
    {
    }
    std::int32_t GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    std::int32_t m_value;
};

class AttributeBytesStringValue final : public AttributeBytesValue {
public:
    AttributeBytesStringValue(const CXString& value, bool specified)
        : AttributeBytesValue(ABVT_STRING, specified), m_value(value)
    {
    }
    const CXString& GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    CXString m_value;
};

class AttributeBytesBooleanValue final : public AttributeBytesValue {
public:
    AttributeBytesBooleanValue(bool value, bool specified)
        : AttributeBytesValue(ABVT_BOOLEAN, specified), m_value(value)
    {
    }
    bool GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    bool m_value;
};

// A range of integers; the bounds are kept as given.
class AttributeBytesRangeValue final : public AttributeBytesValue {
public:
    AttributeBytesRangeValue(std::int32_t lower, std::int32_t upper, bool specified)
        : AttributeBytesValue(ABVT_RANGE, specified), m_lower(lower), m_upper(upper)
    {
    }
    std::int32_t GetLowerValue() const { return m_lower; }
    std::int32_t GetUpperValue() const { return m_upper; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    std::int32_t m_lower;
    std::int32_t m_upper;
};

// A range of lengths; the bounds are kept as given.
class AttributeBytesRangeOfDimensionValue final : public AttributeBytesValue {
public:
    AttributeBytesRangeOfDimensionValue(const Dimension& lower, const Dimension& upper, bool specified)
        : AttributeBytesValue(ABVT_RANGE_OF_DIMENSION, specified), m_lower(lower), m_upper(upper)
    {
    }
    const Dimension& GetLowerValue() const { return m_lower; }
    const Dimension& GetUpperValue() const { return m_upper; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    Dimension m_lower;
    Dimension m_upper;
};

// A length; its unit travels with it.
class AttributeBytesDimensionValue final : public AttributeBytesValue {
public:
    AttributeBytesDimensionValue(const Dimension& value, bool specified)
        : AttributeBytesValue(ABVT_DIMENSION, specified), m_value(value)
    {
    }
    const Dimension& GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    Dimension m_value;
};

class AttributeBytesResolutionValue final : public AttributeBytesValue {
public:
    AttributeBytesResolutionValue(std::int32_t x, std::int32_t y, std::int16_t units, bool specified)
        : AttributeBytesValue(ABVT_RESOLUTION, specified), m_x(x), m_y(y), m_units(units)
    {
    }
    std::int32_t GetXValue() const { return m_x; }
    std::int32_t GetYValue() const { return m_y; }
    std::int16_t GetUnits() const { return m_units; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    std::int32_t m_x;
    std::int32_t m_y;
    std::int16_t m_units;
};

class AttributeBytesDataBlobValue final : public AttributeBytesValue {
public:
    AttributeBytesDataBlobValue(const ByteBuffer& value, bool specified)
        : AttributeBytesValue(ABVT_DATA_BLOB, specified), m_value(value)
    {
    }
    const ByteBuffer& GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    // The size only: blobs may hold anything.
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    ByteBuffer m_value;
};

class AttributeBytesDateTimeValue final : public AttributeBytesValue {
public:
    AttributeBytesDateTimeValue(const UtcTime& value, bool specified)
        : AttributeBytesValue(ABVT_DATE_TIME, specified), m_value(value)
    {
    }
    const UtcTime& GetValue() const { return m_value; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    UtcTime m_value;
};
