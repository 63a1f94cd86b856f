// A pass-through writer on a printer DC: the bytes given are gathered in a
// 512-byte buffer and sent to the driver's stream as PASSTHROUGH escapes
// (a 16-bit count, then the bytes) whenever the buffer fills and when it is
// flushed, and when the writer goes. A refused escape is remembered; the bytes after it are still
// sent, so that the caller learns of it once, at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win/windows.h"

class CExtEscape {
public:
    static constexpr std::size_t kBufferSize = 512;

    explicit CExtEscape(HDC dc) : m_dc(dc) {}
    // What is still buffered goes out.
    ~CExtEscape() { FlushBuffer(); }
    CExtEscape(const CExtEscape&) = delete;
    CExtEscape& operator=(const CExtEscape&) = delete;

    void SendBlockToBuffer(const void* bytes, std::size_t length);
    void SendBlockToBuffer(std::string_view text) { SendBlockToBuffer(text.data(), text.size()); }
    // Sends what the buffer holds; false when any escape so far was refused.
    bool FlushBuffer();
    bool Failed() const { return m_failed; }

private:
    HDC m_dc;
    std::uint8_t m_buffer[2 + kBufferSize] = {};
    std::size_t m_used = 0;
    bool m_failed = false;
};
