// A writer of raw bytes to a printer DC: the bytes gather in a 512-byte
// buffer and go to the DC's device as PASSTHROUGH escapes (a 16-bit count,
// then the bytes), a full buffer at a time and the rest at FlushBuffer. The
// DC stays its caller's. A write the device refuses (an answer of 0 or
// less) is remembered: every later call is refused too, so that nothing
// after a lost piece reaches the device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/windows.h"

class CExtEscape {
public:
    static constexpr std::size_t kBufferSize = 512;

    explicit CExtEscape(HDC dc) : m_dc(dc) {}
    CExtEscape(const CExtEscape&) = delete;
    CExtEscape& operator=(const CExtEscape&) = delete;

    // Takes the bytes; false once the device refused a write.
    bool SendBlockToBuffer(const void* bytes, std::size_t length);
    // Sends what the buffer holds; false once the device refused a write.
    bool FlushBuffer();

private:
    HDC m_dc;
    std::uint8_t m_buffer[kBufferSize] = {};
    std::size_t m_used = 0;
    bool m_failed = false;
};
