/*
 * Keeps a stream's bytes in a vector that the object owns, with one position shared by Read, Write
 * and Seek. Reads and writes start at that position and move it on by the bytes handled. Seek may
 * place it past the end: a read there yields nothing, and a write first grows the vector to reach
 * it.
 */
#include "win/objidl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

class MemoryStream final : public ComObject<IStream, ISequentialStream> {
public:
    MemoryStream(const BYTE* bytes, UINT count)
    {
        if (bytes != nullptr) {
            m_bytes.assign(bytes, bytes + count);
        }
    }

    HRESULT Read(void* bytes, ULONG count, ULONG* read) override
    {
        if (bytes == nullptr && count > 0) {
            return E_POINTER;
        }
        // Past the end the unsigned subtraction would wrap: with 4 bytes and position 10 the
        // answer must be 0, not a huge count.
        const std::size_t available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        const std::size_t taken = std::min<std::size_t>(available, count);
        if (taken > 0) {
            std::memcpy(bytes, m_bytes.data() + m_position, taken);
        }
        m_position += taken;
        if (read != nullptr) {
            *read = static_cast<ULONG>(taken);
        }
        // A read of zero bytes is S_OK even at the end.
        return taken == count ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* bytes, ULONG count, ULONG* written) override
    {
        if (bytes == nullptr && count > 0) {
            return E_POINTER;
        }
        try {
            // Growing comes before any other change, so E_OUTOFMEMORY leaves bytes and position
            // alone. Added bytes start as zero: 2 bytes written at position 10 of a 4-byte stream
            // make 12, with 4 to 9 zero.
            if (m_position + count > m_bytes.size()) {
                m_bytes.resize(m_position + count);
            }
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        if (count > 0) {
            std::memcpy(m_bytes.data() + m_position, bytes, count);
        }
        m_position += count;
        if (written != nullptr) {
            *written = count;
        }
        return S_OK;
    }

    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override
    {
        std::int64_t base = 0;
        switch (origin) {
            case STREAM_SEEK_SET:
                break;
            case STREAM_SEEK_CUR:
                base = static_cast<std::int64_t>(m_position);
                break;
            case STREAM_SEEK_END:
                base = static_cast<std::int64_t>(m_bytes.size());
                break;
            default:
                return E_INVALIDARG;
        }
        // The upper bound is tested by subtraction, as base + move could itself overflow.
        if ((move < 0 && base + move < 0) || (move > 0 && base > std::numeric_limits<std::int64_t>::max() - move)) {
            return E_INVALIDARG;
        }
        m_position = static_cast<std::size_t>(base + move);
        if (newPosition != nullptr) {
            *newPosition = m_position;
        }
        return S_OK;
    }

private:
    ~MemoryStream() override = default;

    std::vector<BYTE> m_bytes;
    std::size_t m_position = 0;
};

}  // namespace

IStream* SHCreateMemStream(const BYTE* bytes, UINT count)
{
    return new (std::nothrow) MemoryStream(bytes, count);
}
