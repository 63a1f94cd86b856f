// A list as a value: the members of a collection (kind of list 1) or of a
// list of values (kind 0). It starts specified; SetIsSpecified changes that.
#pragma once

#include <cstdint>

#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"

class AttributeBytesListValue final : public AttributeBytesValue {
public:
    static constexpr std::uint8_t kKindListOfValues = 0;
    static constexpr std::uint8_t kKindCollection = 1;

    AttributeBytesListValue(std::uint8_t kindOfList, const AttributeBytesRawList& members)
        : AttributeBytesValue(ABVT_LIST, true), m_kindOfList(kindOfList), m_members(members)
    {
    }
    AttributeBytesListValue(std::uint8_t kindOfList, AttributeBytesRawList&& members)
        : AttributeBytesValue(ABVT_LIST, true), m_kindOfList(kindOfList), m_members(std::move(members))
    {
    }

    std::uint8_t GetKindOfList() const { return m_kindOfList; }
    const AttributeBytesRawList& GetValue() const { return m_members; }

    std::unique_ptr<AttributeBytesValue> Clone() const override;
    // The kind and the member count; Dump shows the members.
    CXString GetDumpDisplayString() const override;

protected:
    bool IsPayloadEqual(const AttributeBytesValue& other) const override;

private:
    std::uint8_t m_kindOfList;
    AttributeBytesRawList m_members;
};
