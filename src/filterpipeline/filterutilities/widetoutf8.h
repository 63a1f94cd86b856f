// UTF-8 bytes of a wide string, for writing to print streams. The converter
// owns one buffer at a time; it is not copyable, so that no two objects free
// the same buffer.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/printpipeline.h"

class CWideToUTF8 {
public:
    // The source is not copied and must outlive the converter; null throws
    // TavikComException with E_POINTER.
    explicit CWideToUTF8(const CXString* source);
    CWideToUTF8(const CWideToUTF8&) = delete;
    CWideToUTF8& operator=(const CWideToUTF8&) = delete;
    virtual ~CWideToUTF8();

    // The converter's own buffer (valid until the next GetBuffer or the
    // converter's end) and its byte count; E_FAIL for an empty source.
    HRESULT GetBuffer(const std::uint8_t** data, std::uint32_t* size);
    HRESULT WriteToPrintStream(IPrintWriteStream* stream);
    static HRESULT WriteToPrintStream(const CXString* text, IPrintWriteStream* stream);

private:
    void FreeBuffer();

    const CXString* m_source;
    std::uint8_t* m_buffer = nullptr;
};
