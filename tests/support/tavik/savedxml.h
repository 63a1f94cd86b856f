// A DOM document as its save writes it. Free of GoogleTest, so that the
// fuzz targets can use it too.
#pragma once

#include <string>

#include "win/comptr.h"
#include "win/objidl.h"
#include "xml/xmldominterfaces.h"

namespace tavik::test {

// The bytes, or empty when the document cannot be saved.
inline std::string SavedDocument(IXMLDOMDocument2* document)
{
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(nullptr, 0));
    if (stream == nullptr || document->save(stream) != S_OK) {
        return std::string();
    }
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    std::string bytes;
    char piece[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(piece, sizeof piece, &read)) && read > 0) {
        bytes.append(piece, read);
    }
    return bytes;
}

}  // namespace tavik::test
