#include "toolbelt/cextescape.h"

#include <algorithm>
#include <cstring>

#include "win/extescape.h"

bool CExtEscape::SendBlockToBuffer(const void* bytes, std::size_t length)
{
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    while (!m_failed && length > 0) {
        const std::size_t taken = std::min(length, kBufferSize - m_used);
        std::memcpy(m_buffer + m_used, from, taken);
        m_used += taken;
        from += taken;
        length -= taken;
        if (m_used == kBufferSize) {
            FlushBuffer();
        }
    }
    return !m_failed;
}

bool CExtEscape::FlushBuffer()
{
    if (m_failed || m_used == 0) {
        return !m_failed;
    }
    std::uint8_t record[2 + kBufferSize];
    record[0] = static_cast<std::uint8_t>(m_used & 0xFF);
    record[1] = static_cast<std::uint8_t>(m_used >> 8);
    std::memcpy(record + 2, m_buffer, m_used);
    const int result = ExtEscape(m_dc, static_cast<int>(PASSTHROUGH), static_cast<int>(m_used + 2),
                                 reinterpret_cast<LPCSTR>(record), 0, nullptr);
    m_used = 0;
    m_failed = result <= 0;
    return !m_failed;
}
