#include "toolbelt/attributebyteslistvalue.h"

std::unique_ptr<AttributeBytesValue> AttributeBytesListValue::Clone() const
{
    return std::make_unique<AttributeBytesListValue>(*this);
}

CXString AttributeBytesListValue::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("List kind %d, %d members", static_cast<int>(m_kindOfList),
                                        static_cast<int>(m_members.GetNumberOfAttributeBytes()));
}

bool AttributeBytesListValue::IsPayloadEqual(const AttributeBytesValue& other) const
{
    const auto& o = static_cast<const AttributeBytesListValue&>(other);
    return m_kindOfList == o.m_kindOfList && m_members == o.m_members;
}
