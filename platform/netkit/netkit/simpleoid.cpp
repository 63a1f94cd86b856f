#include "netkit/simpleoid.h"

#include <string>

#include "toolbelt/throwexception.h"

namespace {

const char* const kSimpleOidSource = "netkit/simpleoid";

}  // namespace

CXString SimpleOID::GetText() const
{
    if (m_iType != kOctetString) {
        return m_strValue;
    }
    std::string octets;
    octets.reserve(m_strValue.Str().size());
    for (const char16_t unit : m_strValue.Str()) {
        octets.push_back(static_cast<char>(unit & 0xFF));
    }
    // Valid UTF-8, and only that, comes back unchanged from a round trip:
    // every invalid sequence becomes U+FFFD.
    std::u16string decoded = Utf8ToUtf16(octets);
    return Utf16ToUtf8(decoded) == octets ? CXString(std::move(decoded)) : m_strValue;
}

CSimpleOIDList::CSimpleOIDList(int) {}

SimpleOID* CSimpleOIDList::AddOID(const CXString& name)
{
    return &m_records.emplace_back(name);
}

SimpleOID* CSimpleOIDList::AddItem(const SimpleOID& record)
{
    return &m_records.emplace_back(record);
}

SimpleOID* CSimpleOIDList::operator[](int index)
{
    return const_cast<SimpleOID*>(static_cast<const CSimpleOIDList&>(*this)[index]);
}

const SimpleOID* CSimpleOIDList::operator[](int index) const
{
    if (index < 0 || index >= GetSize()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSimpleOidSource, __LINE__, "CSimpleOIDList::operator[]",
                                                       "index %d, size %d", index, GetSize());
    }
    return &m_records[static_cast<std::size_t>(index)];
}
