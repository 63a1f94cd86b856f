// A SAX content handler whose callbacks all succeed and do nothing, for
// filters to derive from; with the text output the filters' handlers use.
#pragma once

#include "filterpipeline/filterutilities/cunknown.h"
#include "toolbelt/cxstring.h"
#include "win/oleauto.h"
#include "win/objidl.h"
#include "win/printpipeline.h"
#include "win/saxcontenthandler.h"

class CSaxHandler : public CUnknown<ISAXContentHandler> {
public:
    CSaxHandler();
    ~CSaxHandler() override;

    HRESULT putDocumentLocator(ISAXLocator* locator) override;
    HRESULT startDocument() override;
    HRESULT endDocument() override;
    HRESULT startPrefixMapping(const WCHAR* prefix, int prefixLength, const WCHAR* uri, int uriLength) override;
    HRESULT endPrefixMapping(const WCHAR* prefix, int prefixLength) override;
    HRESULT startElement(const WCHAR* uri, int uriLength, const WCHAR* localName, int localNameLength,
                         const WCHAR* qualifiedName, int qualifiedNameLength, ISAXAttributes* attributes) override;
    HRESULT endElement(const WCHAR* uri, int uriLength, const WCHAR* localName, int localNameLength,
                       const WCHAR* qualifiedName, int qualifiedNameLength) override;
    HRESULT characters(const WCHAR* text, int length) override;
    HRESULT ignorableWhitespace(const WCHAR* text, int length) override;
    HRESULT processingInstruction(const WCHAR* target, int targetLength, const WCHAR* data, int dataLength) override;
    HRESULT skippedEntity(const WCHAR* name, int nameLength) override;

protected:
    // The text as UTF-8 through WriteBytes or Write; E_POINTER for null.
    HRESULT WriteToPrintStream(const CXString* text, IPrintWriteStream* stream);
    HRESULT WriteToPrintStream(const CXString* text, ISequentialStream* stream);
    // Replaces *text by a new BSTR with & < > " ' written as entities (each
    // character once). Null text: E_POINTER; an empty one is left alone.
    HRESULT EscapeEntity(BSTR* text);
};
