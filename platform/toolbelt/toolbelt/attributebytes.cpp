#include "toolbelt/attributebytes.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeBytesSource = "toolbelt/attributebytes";

}  // namespace

AttributeBytes::AttributeBytes(std::unique_ptr<AttributeBytesId> id, std::unique_ptr<AttributeBytesValue> value)
    : m_id(std::move(id)), m_value(std::move(value))
{
    if (!m_id || !m_value) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kAttributeBytesSource, __LINE__,
                                                                 "AttributeBytes::AttributeBytes");
    }
}

AttributeBytes::AttributeBytes(const AttributeBytes& other) : m_id(other.m_id->Clone()), m_value(other.m_value->Clone())
{
}

AttributeBytes& AttributeBytes::operator=(const AttributeBytes& other)
{
    if (this != &other) {
        AttributeBytes copy(other);
        *this = std::move(copy);
    }
    return *this;
}

AttributeBytes::~AttributeBytes() = default;

void AttributeBytes::SetAttributeBytesValue(std::unique_ptr<AttributeBytesValue> value)
{
    if (!value) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kAttributeBytesSource, __LINE__,
                                                                 "AttributeBytes::SetAttributeBytesValue");
    }
    m_value = std::move(value);
}

CXString AttributeBytes::GetDumpDisplayString() const
{
    CXString text = m_id->GetDumpDisplayString() + CXString(" = ") + m_value->GetDumpDisplayString();
    if (!m_value->IsSpecified()) {
        text += CXString(" (unspecified)");
    }
    return text;
}
