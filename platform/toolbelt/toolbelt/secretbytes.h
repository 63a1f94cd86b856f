// Secrets held in memory for as short a time as their use: bytes and texts
// that are wiped (overwritten with zeros in a way the compiler keeps) before
// their storage goes back to the allocator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ByteBuffer;
class CXString;

namespace TavikUtilities {

// Each overwrites the whole held storage with zeros and leaves the holder
// empty.
void WipeSecret(std::vector<unsigned char>& bytes);
void WipeSecret(std::string& text);
void WipeSecret(CXString& text);
void WipeSecret(ByteBuffer& bytes);
void WipeSecret(void* data, std::size_t size);

}  // namespace TavikUtilities

// Clear bytes of a secret, wiped when they go.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size) : m_bytes(size) {}
    ~SecretBytes() { TavikUtilities::WipeSecret(m_bytes); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    std::vector<unsigned char>& Bytes() { return m_bytes; }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    unsigned char* Data() { return m_bytes.data(); }
    const unsigned char* Data() const { return m_bytes.data(); }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
};
