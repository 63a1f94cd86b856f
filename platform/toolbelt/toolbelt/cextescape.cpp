#include "toolbelt/cextescape.h"

#include <algorithm>
#include <cstring>

#include "win/extescape.h"

void CExtEscape::SendBlockToBuffer(const void* bytes, std::size_t length)
{
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    while (length > 0) {
        const std::size_t room = std::min(length, kBufferSize - m_used);
        std::memcpy(m_buffer + 2 + m_used, from, room);
        m_used += room;
        from += room;
        length -= room;
        if (m_used == kBufferSize) {
            FlushBuffer();
        }
    }
}

bool CExtEscape::FlushBuffer()
{
    if (m_used > 0) {
        m_buffer[0] = static_cast<std::uint8_t>(m_used & 0xFF);
        m_buffer[1] = static_cast<std::uint8_t>(m_used >> 8);
        if (ExtEscape(m_dc, static_cast<int>(PASSTHROUGH), static_cast<int>(2 + m_used),
                      reinterpret_cast<LPCSTR>(m_buffer), 0, nullptr) <= 0) {
            m_failed = true;
        }
        m_used = 0;
    }
    return !m_failed;
}
