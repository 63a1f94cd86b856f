#include "netkit/simpleoid.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kSimpleOidSource = "netkit/simpleoid";

}  // namespace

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
