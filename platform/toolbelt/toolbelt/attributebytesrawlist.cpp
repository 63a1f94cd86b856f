#include "toolbelt/attributebytesrawlist.h"

#include "toolbelt/attributebytescodec.h"
#include "toolbelt/attributebytesindexedlist.h"

AttributeBytesRawList::AttributeBytesRawList(const ByteBuffer& state)
    : AttributeBytesRawList(AttributeBytesCodec::ReadListState(state, "AttributeBytesRawList::AttributeBytesRawList"))
{
}

void AttributeBytesRawList::ImportFromIndexedList(const AttributeBytesIndexedList& list)
{
    std::vector<AttributeBytes> entries;
    entries.reserve(list.GetNumberOfAttributeBytes());
    for (AttributeBytesListIterator it = list.GetIterator(); list.IsValid(it);) {
        entries.push_back(list.GetNextAttributeBytes(it));
    }
    m_entries = std::move(entries);
}

ByteBuffer AttributeBytesRawList::GetAttributeBytesRawListState() const
{
    return AttributeBytesCodec::WriteListState(*this);
}
