#include "complugins/xoempdev.h"

#include <cstring>

namespace {

std::uint32_t ReadJobDataDword(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void AppendJobDataDword(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// UTF-16 code units, little-endian, and the terminator.
std::vector<std::uint8_t> JobDataStringBytes(const CXString& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.GetLength() + 1) * 2);
    for (const char16_t unit : text.Str()) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace

bool XOemPdev::SendJobDataEscape(HDC dc, std::uint32_t id, const ByteBuffer& bytes)
{
    std::vector<std::uint8_t> record;
    record.reserve(8 + bytes.GetSize() + 3);
    AppendJobDataDword(record, id);
    AppendJobDataDword(record, static_cast<std::uint32_t>(bytes.GetSize()));
    record.insert(record.end(), bytes.GetData(), bytes.GetData() + bytes.GetSize());
    record.insert(record.end(), 3, 0);
    return ExtEscape(dc, static_cast<int>(kEscapeSetJobData), static_cast<int>(record.size()),
                     reinterpret_cast<LPCSTR>(record.data()), 0, nullptr) > 0;
}

void XOemPdev::SetJobDataBytes(std::uint32_t id, const ByteBuffer& bytes)
{
    m_jobData[id].assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

void XOemPdev::SetJobDataLong(std::uint32_t id, std::int32_t value)
{
    SetJobDataBytes(id, ByteBuffer::createFromIntValue(value));
}

void XOemPdev::SetJobDataString(std::uint32_t id, const CXString& value)
{
    m_jobData[id] = JobDataStringBytes(value);
}

bool XOemPdev::GetJobDataString(std::uint32_t id, CXString& value) const
{
    value = CXString();
    const auto found = m_jobData.find(id);
    if (found == m_jobData.end()) {
        return false;
    }
    std::u16string text;
    for (std::size_t at = 0; at + 1 < found->second.size(); at += 2) {
        text.push_back(static_cast<char16_t>(found->second[at] | (found->second[at + 1] << 8)));
    }
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    value = CXString(text);
    return true;
}

bool XOemPdev::GetJobDataInt(std::uint32_t id, std::int32_t& value) const
{
    value = 0;
    const auto found = m_jobData.find(id);
    if (found == m_jobData.end() || found->second.size() != 4) {
        return false;
    }
    value = static_cast<std::int32_t>(ReadJobDataDword(found->second.data()));
    return true;
}

int XOemPdev::DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output)
{
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    switch (escape) {
    case kEscapeSetJobData: {
        if (in == nullptr || inputSize < 8) {
            return -1;
        }
        const std::uint32_t id = ReadJobDataDword(in);
        const std::uint32_t length = ReadJobDataDword(in + 4);
        if (length > inputSize - 8) {
            return -1;
        }
        m_jobData[id].assign(in + 8, in + 8 + length);
        return 1;
    }
    case kEscapeGetJobDataSize: {
        if (in == nullptr || inputSize < 4 || out == nullptr || outputSize < 4) {
            return -1;
        }
        const auto found = m_jobData.find(ReadJobDataDword(in));
        const auto size = static_cast<std::uint32_t>(found != m_jobData.end() ? found->second.size() : 0);
        std::memcpy(out, &size, 4);
        return 1;
    }
    case kEscapeGetJobData: {
        if (in == nullptr || inputSize < 4) {
            return -1;
        }
        const auto found = m_jobData.find(ReadJobDataDword(in));
        // An absent item, or one larger than the output, is not answered.
        if (found == m_jobData.end() || found->second.size() > outputSize) {
            return -1;
        }
        if (!found->second.empty()) {
            std::memcpy(out, found->second.data(), found->second.size());
        }
        return 1;
    }
    default:
        return 0;
    }
}
