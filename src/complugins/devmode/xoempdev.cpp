/*
 * Keeps a job's items as byte buffers in one map and converts between them, typed values and
 * escape records. SendJobDataEscape packs an item into a record; DrvEscape unpacks such a record
 * and hands it to SetBytes, and its two queries read items back through GetBytes. The job password
 * lives outside the map, so clearing or swapping the items does not touch it.
 */
#include "complugins/devmode/xoempdev.h"

#include <climits>
#include <cstring>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "toolbelt/secretbytes.h"

namespace {

// Works byte by byte, so the address needs no alignment: 2C 01 00 00 gives 300. The casts before
// the shifts keep a high top byte out of signed arithmetic.
std::uint32_t ReadJobDataDword(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void WriteJobDataDword(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

XOemPdev::XOemPdev() = default;

XOemPdev::~XOemPdev()
{
    // Must happen here, before the member's own destructor releases the text.
    TavikUtilities::WipeSecret(m_jobPassword);
}

bool XOemPdev::GetString(std::int32_t id, CXString& value) const
{
    value = CXString();
    ByteBuffer bytes;
    if (!GetBytes(id, bytes)) {
        return false;
    }
    std::u16string text;
    text.reserve(bytes.GetSize() / 2);
    // A trailing odd byte is ignored: 5 bytes give two characters.
    for (std::size_t at = 0; at + 1 < bytes.GetSize(); at += 2) {
        text.push_back(static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)));
    }
    // The text ends at its terminator.
    const std::size_t end = text.find(u'\0');
    if (end != std::u16string::npos) {
        text.resize(end);
    }
    value = CXString(std::move(text));
    return true;
}

bool XOemPdev::GetLong(std::int32_t id, std::int32_t& value) const
{
    value = 0;
    ByteBuffer bytes;
    if (!GetBytes(id, bytes) || bytes.GetSize() != 4) {
        return false;
    }
    value = bytes.getAsIntValue();
    return true;
}

bool XOemPdev::GetBytes(std::int32_t id, ByteBuffer& bytes) const
{
    bytes.Clear();
    const auto found = m_jobData.find(id);
    if (found == m_jobData.end()) {
        return false;
    }
    // The caller receives a copy, so changing it does not alter the stored item.
    bytes = *found->second;
    return true;
}

void XOemPdev::SetLong(std::int32_t id, std::uint32_t value)
{
    SetBytes(id, ByteBuffer::createFromIntValue(static_cast<std::int32_t>(value)));
}

void XOemPdev::SetString(std::int32_t id, const CXString& value)
{
    ByteBuffer bytes(value);
    const std::uint8_t terminator[2] = {0, 0};
    bytes.Append(terminator, sizeof terminator);
    SetBytes(id, bytes);
}

void XOemPdev::SetBytes(std::int32_t id, const ByteBuffer& bytes)
{
    // The new buffer is made before the map changes, so a failure leaves the
    // item as it was.
    TvkSharedPtr<ByteBuffer> copy = MakeTvkShared<ByteBuffer>(bytes);
    m_jobData[id] = std::move(copy);
    // The nested call stores item 22, not item 1, so it goes no deeper. Item 22 then exists with
    // no bytes: GetBytes answers true for it, with an empty buffer.
    if (id == kDevmodeItem) {
        SetBytes(kDerivedFromDevmodeItem, ByteBuffer());
    }
}

void XOemPdev::clear()
{
    m_jobData.clear();
}

PDLEncryption& XOemPdev::GetPasscodeEncryption()
{
    // Once made, the object is kept until this one is destroyed, so the reference stays valid;
    // SwapJobData does not move it.
    if (!m_pPasscodeEncryption) {
        m_pPasscodeEncryption = std::make_unique<PDLEncryption>();
    }
    return *m_pPasscodeEncryption;
}

void XOemPdev::SetJobPassword(const CXString& password)
{
    // The old text is wiped before the assignment, which may release its storage.
    TavikUtilities::WipeSecret(m_jobPassword);
    m_jobPassword = password;
}

bool XOemPdev::GetJobDataRecordSize(std::uint64_t itemSize, std::int32_t& recordSize)
{
    recordSize = 0;
    // In 64 bits: an item near 4 GiB must not wrap into a short record.
    if (itemSize > static_cast<std::uint64_t>(INT_MAX) - 11) {
        return false;
    }
    recordSize = static_cast<std::int32_t>(itemSize + 11);
    return true;
}

bool XOemPdev::SendJobDataEscape(HDC dc, std::uint32_t id, const ByteBuffer& bytes)
{
    std::int32_t recordSize = 0;
    if (!GetJobDataRecordSize(bytes.GetSize(), recordSize)) {
        return false;
    }
    // The zero fill provides the three closing zeros. A 5-byte item makes 16 bytes: id at 0,
    // length at 4, data at 8 to 12, zeros at 13 to 15.
    std::vector<std::uint8_t> record(static_cast<std::size_t>(recordSize), 0);
    WriteJobDataDword(record.data(), id);
    WriteJobDataDword(record.data() + 4, static_cast<std::uint32_t>(bytes.GetSize()));
    if (bytes.GetSize() != 0) {
        std::memcpy(record.data() + 8, bytes.GetData(), bytes.GetSize());
    }
    return ExtEscape(dc, static_cast<int>(kEscapeSetJobData), recordSize,
                     reinterpret_cast<LPCSTR>(record.data()), 0, nullptr) > 0;
}

int XOemPdev::DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output)
{
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    switch (escape) {
    case kEscapeSetJobData: {
        // The 8-byte minimum also keeps inputSize - 8 below from wrapping.
        if (in == nullptr || inputSize < 8) {
            return -1;
        }
        const std::uint32_t length = ReadJobDataDword(in + 4);
        // Comparing by subtraction avoids adding 8 to a length near 4 GiB. Bytes beyond the stated
        // length, such as the closing zeros, are ignored.
        if (length > inputSize - 8) {
            return -1;
        }
        SetBytes(static_cast<std::int32_t>(ReadJobDataDword(in)), ByteBuffer(in + 8, length));
        return 1;
    }
    case kEscapeGetJobDataSize: {
        if (in == nullptr || inputSize < 4 || out == nullptr || outputSize < 4) {
            return -1;
        }
        ByteBuffer bytes;
        // The result is not needed: an absent item leaves the buffer cleared, so size 0 is
        // reported, the same as for an empty item.
        GetBytes(static_cast<std::int32_t>(ReadJobDataDword(in)), bytes);
        WriteJobDataDword(out, static_cast<std::uint32_t>(bytes.GetSize()));
        return 1;
    }
    case kEscapeGetJobData: {
        if (in == nullptr || inputSize < 4) {
            return -1;
        }
        ByteBuffer bytes;
        // An absent item, or one larger than the output, is not answered.
        if (!GetBytes(static_cast<std::int32_t>(ReadJobDataDword(in)), bytes) || bytes.GetSize() > outputSize) {
            return -1;
        }
        if (bytes.GetSize() != 0) {
            std::memcpy(out, bytes.GetData(), bytes.GetSize());
        }
        return 1;
    }
    default:
        return 0;
    }
}
