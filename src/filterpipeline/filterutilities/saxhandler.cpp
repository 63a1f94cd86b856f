/*
 * Answers each SAX callback with S_OK and supplies the text helpers that derived handlers call
 * while they build output. Text leaves as UTF-8 by way of CWideToUTF8, either straight to a print
 * stream or through a converted buffer to a sequential stream. Escaping is a separate step that
 * the writers do not do, so markup characters must be escaped before the text is written.
 */
#include "filterpipeline/filterutilities/saxhandler.h"

#include "filterpipeline/filterutilities/widetoutf8.h"
#include "toolbelt/tavikcomexception.h"

namespace {
const char* const kSaxHandlerSource = "filterpipeline/filterutilities/saxhandler";
}

CSaxHandler::CSaxHandler() : CUnknown<ISAXContentHandler>(ISAXContentHandler::kIid) {}

CSaxHandler::~CSaxHandler() = default;

// A failing result from a callback stops the parse, so S_OK here lets the reader go on when a
// derived handler has no interest in the event.
HRESULT CSaxHandler::putDocumentLocator(ISAXLocator*)
{
    return S_OK;
}
HRESULT CSaxHandler::startDocument()
{
    return S_OK;
}
HRESULT CSaxHandler::endDocument()
{
    return S_OK;
}
HRESULT CSaxHandler::startPrefixMapping(const WCHAR*, int, const WCHAR*, int)
{
    return S_OK;
}
HRESULT CSaxHandler::endPrefixMapping(const WCHAR*, int)
{
    return S_OK;
}
// Without an override the element and its attributes are simply dropped; the parse still goes on
// to its content.
HRESULT CSaxHandler::startElement(const WCHAR*, int, const WCHAR*, int, const WCHAR*, int, ISAXAttributes*)
{
    return S_OK;
}
HRESULT CSaxHandler::endElement(const WCHAR*, int, const WCHAR*, int, const WCHAR*, int)
{
    return S_OK;
}
HRESULT CSaxHandler::characters(const WCHAR*, int)
{
    return S_OK;
}
HRESULT CSaxHandler::ignorableWhitespace(const WCHAR*, int)
{
    return S_OK;
}
HRESULT CSaxHandler::processingInstruction(const WCHAR*, int, const WCHAR*, int)
{
    return S_OK;
}
HRESULT CSaxHandler::skippedEntity(const WCHAR*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::WriteToPrintStream(const CXString* text, IPrintWriteStream* stream)
{
    if (text == nullptr || stream == nullptr) {
        return E_POINTER;
    }
    return CWideToUTF8::WriteToPrintStream(text, stream);
}

HRESULT CSaxHandler::WriteToPrintStream(const CXString* text, ISequentialStream* stream)
{
    if (text == nullptr || stream == nullptr) {
        return E_POINTER;
    }
    try {
        // The converter has to live until Write returns, because data is obtained from it and is
        // not freed here.
        CWideToUTF8 converter(text);
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
        HRESULT hr = converter.GetBuffer(&data, &size);
        if (SUCCEEDED(hr)) {
            ULONG written = 0;
            hr = stream->Write(data, size, &written);
        }
        return hr;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT CSaxHandler::EscapeEntity(BSTR* text)
{
    if (text == nullptr) {
        return E_POINTER;
    }
    // SysStringLen gives 0 for a null BSTR as well, so a null string and an empty one both return
    // S_OK unchanged.
    const UINT length = SysStringLen(*text);
    if (length == 0) {
        return S_OK;
    }
    try {
        // One pass, so the ampersands of inserted entities are not replaced again.
        std::u16string escaped;
        // A lower bound only, since each entity is longer than its character: a&b has 3 characters
        // and becomes a&amp;b with 7.
        escaped.reserve(length);
        for (UINT i = 0; i < length; ++i) {
            switch ((*text)[i]) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            case u'"':
                escaped += u"&quot;";
                break;
            case u'\'':
                escaped += u"&apos;";
                break;
            default:
                escaped.push_back((*text)[i]);
                break;
            }
        }
        // The old string is freed whether or not the allocation worked, and the caller's pointer
        // then takes the result. After a failure it is therefore null and not a pointer to freed
        // memory.
        BSTR replacement = SysAllocStringLen(escaped.data(), static_cast<UINT>(escaped.size()));
        SysFreeString(*text);
        *text = replacement;
        if (replacement == nullptr) {
            ThrowTavikComException(E_OUTOFMEMORY, kSaxHandlerSource, __LINE__, CXString("CSaxHandler::EscapeEntity"));
        }
        return S_OK;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}
