// Cuts one fuzz input into the fields a target needs: single bytes, runs of
// a length the input gives, and the rest. A field the input runs out for is
// short or empty, never read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzsupport {

class FuzzFields {
public:
    FuzzFields(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }
    // The next byte, 0 at the end.
    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_at++]; }
    // The next `count` bytes, fewer at the end.
    std::vector<std::uint8_t> Bytes(std::size_t count)
    {
        const std::size_t taken = count < m_size - m_at ? count : m_size - m_at;
        std::vector<std::uint8_t> bytes(m_data + m_at, m_data + m_at + taken);
        m_at += taken;
        return bytes;
    }
    // A length byte and that many bytes.
    std::vector<std::uint8_t> Counted() { return Bytes(Byte()); }
    // Everything not yet taken.
    std::vector<std::uint8_t> Rest() { return Bytes(m_size - m_at); }
    // Up to the next byte of `end` (taken, not kept), or the rest.
    std::string Line(char end = '\n')
    {
        std::string text;
        while (!AtEnd()) {
            const char c = static_cast<char>(m_data[m_at++]);
            if (c == end) {
                break;
            }
            text += c;
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace fuzzsupport
