// Receives a serialised document piece by piece, then one end call.
#pragma once

#include <cstdint>

class XmlOutputCallback {
public:
    virtual ~XmlOutputCallback() = default;
    virtual void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) = 0;
    // Once, after the last piece.
    virtual void DoProcessingAtEndOfXmlOutput() {}

protected:
    XmlOutputCallback() = default;
    XmlOutputCallback(const XmlOutputCallback&) = default;
    XmlOutputCallback& operator=(const XmlOutputCallback&) = default;
};
