#include "toolbelt/attributebytesvalue.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeBytesValueSource = "toolbelt/attributebytesvalue";

template <class T>
const T& As(const AttributeBytesValue& other)
{
    return static_cast<const T&>(other);
}

CXString DimensionText(const Dimension& d)
{
    return d.GetDumpDisplayString(false);
}

}  // namespace

// ---- AttributeBytesOptionValue ----

AttributeBytesOptionValue::AttributeBytesOptionValue(std::unique_ptr<AttributeBytesId> id, bool specified)
    : AttributeBytesValue(ABVT_OPTION, specified), m_id(std::move(id))
{
    if (!m_id) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(
            kAttributeBytesValueSource, __LINE__, "AttributeBytesOptionValue::AttributeBytesOptionValue");
    }
}

AttributeBytesOptionValue::AttributeBytesOptionValue(const AttributeBytesOptionValue& other)
    : AttributeBytesValue(other), m_id(other.m_id->Clone())
{
}

AttributeBytesOptionValue& AttributeBytesOptionValue::operator=(const AttributeBytesOptionValue& other)
{
    if (this != &other) {
        std::unique_ptr<AttributeBytesId> id = other.m_id->Clone();
        AttributeBytesValue::operator=(other);
        m_id = std::move(id);
    }
    return *this;
}

std::unique_ptr<AttributeBytesValue> AttributeBytesOptionValue::Clone() const
{
    return std::make_unique<AttributeBytesOptionValue>(*this);
}

CXString AttributeBytesOptionValue::GetDumpDisplayString() const
{
    return CXString("Option ") + m_id->GetDumpDisplayString();
}

bool AttributeBytesOptionValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_id->IsEqual(*As<AttributeBytesOptionValue>(other).m_id);
}

// ---- AttributeBytesIntegerValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesIntegerValue::Clone() const
{
    return std::make_unique<AttributeBytesIntegerValue>(*this);
}

CXString AttributeBytesIntegerValue::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Integer %d", m_value);
}

bool AttributeBytesIntegerValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_value == As<AttributeBytesIntegerValue>(other).m_value;
}

// ---- AttributeBytesStringValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesStringValue::Clone() const
{
    return std::make_unique<AttributeBytesStringValue>(*this);
}

CXString AttributeBytesStringValue::GetDumpDisplayString() const
{
    return CXString("String '") + m_value + CXString("'");
}

bool AttributeBytesStringValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_value == As<AttributeBytesStringValue>(other).m_value;
}

// ---- AttributeBytesBooleanValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesBooleanValue::Clone() const
{
    return std::make_unique<AttributeBytesBooleanValue>(*this);
}

CXString AttributeBytesBooleanValue::GetDumpDisplayString() const
{
    return m_value ? CXString("Boolean true") : CXString("Boolean false");
}

bool AttributeBytesBooleanValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_value == As<AttributeBytesBooleanValue>(other).m_value;
}

// ---- AttributeBytesRangeValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesRangeValue::Clone() const
{
    return std::make_unique<AttributeBytesRangeValue>(*this);
}

CXString AttributeBytesRangeValue::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Range %d..%d", m_lower, m_upper);
}

bool AttributeBytesRangeValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    const auto& o = As<AttributeBytesRangeValue>(other);
    return m_lower == o.m_lower && m_upper == o.m_upper;
}

// ---- AttributeBytesRangeOfDimensionValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesRangeOfDimensionValue::Clone() const
{
    return std::make_unique<AttributeBytesRangeOfDimensionValue>(*this);
}

CXString AttributeBytesRangeOfDimensionValue::GetDumpDisplayString() const
{
    return CXString("RangeOfDimension ") + DimensionText(m_lower) + CXString("..") + DimensionText(m_upper);
}

bool AttributeBytesRangeOfDimensionValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    const auto& o = As<AttributeBytesRangeOfDimensionValue>(other);
    return m_lower == o.m_lower && m_upper == o.m_upper && m_lower.GetUnit() == o.m_lower.GetUnit() &&
           m_upper.GetUnit() == o.m_upper.GetUnit();
}

// ---- AttributeBytesDimensionValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesDimensionValue::Clone() const
{
    return std::make_unique<AttributeBytesDimensionValue>(*this);
}

CXString AttributeBytesDimensionValue::GetDumpDisplayString() const
{
    return CXString("Dimension ") + DimensionText(m_value);
}

bool AttributeBytesDimensionValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    const auto& o = As<AttributeBytesDimensionValue>(other);
    return m_value == o.m_value && m_value.GetUnit() == o.m_value.GetUnit();
}

// ---- AttributeBytesResolutionValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesResolutionValue::Clone() const
{
    return std::make_unique<AttributeBytesResolutionValue>(*this);
}

CXString AttributeBytesResolutionValue::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Resolution %dx%d units %d", m_x, m_y, static_cast<int>(m_units));
}

bool AttributeBytesResolutionValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    const auto& o = As<AttributeBytesResolutionValue>(other);
    return m_x == o.m_x && m_y == o.m_y && m_units == o.m_units;
}

// ---- AttributeBytesDataBlobValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesDataBlobValue::Clone() const
{
    return std::make_unique<AttributeBytesDataBlobValue>(*this);
}

CXString AttributeBytesDataBlobValue::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("DataBlob %d bytes", static_cast<int>(m_value.GetSize()));
}

bool AttributeBytesDataBlobValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_value == As<AttributeBytesDataBlobValue>(other).m_value;
}

// ---- AttributeBytesDateTimeValue ----

std::unique_ptr<AttributeBytesValue> AttributeBytesDateTimeValue::Clone() const
{
    return std::make_unique<AttributeBytesDateTimeValue>(*this);
}

CXString AttributeBytesDateTimeValue::GetDumpDisplayString() const
{
    return CXString("DateTime ") + m_value.GetDumpDisplayString(true);
}

bool AttributeBytesDateTimeValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    return m_value == As<AttributeBytesDateTimeValue>(other).m_value;
}
