// Where the serialised documents of the translators go: into the caller's
// buffer (not owned, not cleared), as they are or as PJL comment lines.
#pragma once

#include <cstdint>

#include "xml/xmloutputcallback.h"

class ByteBuffer;

// Appends the document unchanged.
class XmlOutputBufferCallback : public XmlOutputCallback {
public:
    explicit XmlOutputBufferCallback(ByteBuffer& buffer) : m_buffer(buffer) {}
    ~XmlOutputBufferCallback() override;

    void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) override;

private:
    ByteBuffer& m_buffer;
};

// Appends the document as PJL comment lines, the form in which the job
// ticket travels in a print job's PJL header: every line starts with
// "@PJL TKPT " and ends in CR-LF, the last one included. The line state is
// the export's own: the first line gets its prefix whatever the buffer held
// before, and a CR-LF split across two pieces still ends its line. A line
// feed without its carriage return gets one, so that text can never start
// a line of its own in the PJL header; XML reads CR-LF back as the line
// feed it was.
class XmlOutputEscapedTkptBufferCallback : public XmlOutputCallback {
public:
    explicit XmlOutputEscapedTkptBufferCallback(ByteBuffer& buffer) : m_buffer(buffer) {}
    ~XmlOutputEscapedTkptBufferCallback() override;

    void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) override;
    // Ends the last line with CR-LF unless it is ended already.
    void DoProcessingAtEndOfXmlOutput() override;

private:
    ByteBuffer& m_buffer;
    bool m_bAtLineStart = true;
    bool m_bAfterCarriageReturn = false;
};
