// An attribute-byte list as written: entries in the order they were added,
// the same id possibly more than once. Its state is the byte form in which
// settings are stored and cross process boundaries.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbelt/attributebyteslist.h"
#include "toolbelt/bytebuffer.h"

class AttributeBytesIndexedList;

class AttributeBytesRawList final : public AttributeBytesList {
public:
    AttributeBytesRawList() = default;
    // Reads a state that GetAttributeBytesRawListState wrote; an empty buffer
    // gives an empty list. Malformed bytes throw ExceptionCorruptData.
    explicit AttributeBytesRawList(const ByteBuffer& state);

    void AddAttributeBytes(const AttributeBytes& entry) { m_entries.push_back(entry); }
    void AddAttributeBytes(AttributeBytes&& entry) { m_entries.push_back(std::move(entry)); }
    // Replaces the content by the entries of the list, in its order.
    void ImportFromIndexedList(const AttributeBytesIndexedList& list);

    ByteBuffer GetAttributeBytesRawListState() const;

    std::size_t GetNumberOfAttributeBytes() const override { return m_entries.size(); }
    const std::vector<AttributeBytes>& GetEntries() const { return m_entries; }

    friend bool operator==(const AttributeBytesRawList& a, const AttributeBytesRawList& b)
    {
        return a.m_entries == b.m_entries;
    }
    friend bool operator!=(const AttributeBytesRawList& a, const AttributeBytesRawList& b) { return !(a == b); }

protected:
    const AttributeBytes& GetAttributeBytesAt(std::size_t position) const override { return m_entries[position]; }
    const char* GetListClassName() const override { return "AttributeBytesRawList"; }

private:
    std::vector<AttributeBytes> m_entries;
};
