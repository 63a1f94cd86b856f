/*
 * Pairs a decoded settings list with a copy of its source bytes, both replaced or dropped
 * together.
 */
#include "complugins/renps/settings/keptsettingslist.h"

#include <algorithm>
#include <utility>

bool KeptSettingsList::IsDecodedFrom(const std::uint8_t* bytes, std::size_t size) const
{
    // Without m_kept, zero bytes would match a list never kept.
    return m_kept && size == m_source.size() && (size == 0 || std::equal(bytes, bytes + size, m_source.begin()));
}

void KeptSettingsList::Keep(const std::uint8_t* bytes, std::size_t size, AttributeBytesIndexedList list)
{
    m_source.assign(bytes, bytes + size);
    m_list = std::move(list);
    m_kept = true;
}

void KeptSettingsList::Forget()
{
    m_source.clear();
    m_list = AttributeBytesIndexedList();
    m_kept = false;
}
