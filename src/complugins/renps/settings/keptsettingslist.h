// A settings list decoded once and kept beside the bytes it was decoded
// from, for readers that run on every page of a job: while the bytes they
// would decode are the same, they read the kept list instead of decoding
// again. The readers only read it; nothing writes through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"

class KeptSettingsList : public AttributeBytesReader {
public:
    // True when a list is kept and was decoded from exactly these bytes.
    bool IsDecodedFrom(const std::uint8_t* bytes, std::size_t size) const;
    // The list decoded from the bytes replaces what was kept.
    void Keep(const std::uint8_t* bytes, std::size_t size, AttributeBytesIndexedList list);
    void Forget();

    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_list; }
    void Dump() const override {}

private:
    std::vector<std::uint8_t> m_source;
    AttributeBytesIndexedList m_list;
    bool m_kept = false;
};
