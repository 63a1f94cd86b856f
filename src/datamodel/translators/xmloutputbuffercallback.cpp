#include "datamodel/translators/xmloutputbuffercallback.h"

#include <string>

#include "toolbelt/bytebuffer.h"

namespace {

const char* const kTkptLinePrefix = "@PJL TKPT ";

}  // namespace

XmlOutputBufferCallback::~XmlOutputBufferCallback() = default;

void XmlOutputBufferCallback::ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length)
{
    if (length != 0) {
        m_buffer.Append(bytes, length);
    }
}

XmlOutputEscapedTkptBufferCallback::~XmlOutputEscapedTkptBufferCallback() = default;

void XmlOutputEscapedTkptBufferCallback::ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length)
{
    if (length == 0) {
        return;
    }
    std::string lines;
    lines.reserve(length + length / 8 + 16);
    for (std::uint32_t i = 0; i < length; ++i) {
        const auto byte = static_cast<char>(bytes[i]);
        if (m_bAtLineStart) {
            lines += kTkptLinePrefix;
            m_bAtLineStart = false;
        }
        if (byte == '\n') {
            if (!m_bAfterCarriageReturn) {
                lines += '\r';
            }
            m_bAtLineStart = true;
        }
        lines += byte;
        m_bAfterCarriageReturn = byte == '\r';
    }
    m_buffer.Append(lines.data(), lines.size());
}

void XmlOutputEscapedTkptBufferCallback::DoProcessingAtEndOfXmlOutput()
{
    if (!m_bAtLineStart) {
        if (m_bAfterCarriageReturn) {
            m_buffer.Append("\n", 1);
        } else {
            m_buffer.Append("\r\n", 2);
        }
        m_bAtLineStart = true;
        m_bAfterCarriageReturn = false;
    }
}
