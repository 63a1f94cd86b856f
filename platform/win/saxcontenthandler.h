// The SAX content handler interface of the platform XML parser, with the
// eleven callbacks in the platform's order. Strings come as pointer and
// length; attributes are not read by this code base.
#pragma once

#include "win/unknwn.h"

struct ISAXLocator;
struct ISAXAttributes;

struct ISAXContentHandler : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x03, 0x01}};
    virtual HRESULT putDocumentLocator(ISAXLocator* locator) = 0;
    virtual HRESULT startDocument() = 0;
    virtual HRESULT endDocument() = 0;
    virtual HRESULT startPrefixMapping(const WCHAR* prefix, int prefixLength, const WCHAR* uri, int uriLength) = 0;
    virtual HRESULT endPrefixMapping(const WCHAR* prefix, int prefixLength) = 0;
    virtual HRESULT startElement(const WCHAR* uri, int uriLength, const WCHAR* localName, int localNameLength,
                                 const WCHAR* qualifiedName, int qualifiedNameLength, ISAXAttributes* attributes) = 0;
    virtual HRESULT endElement(const WCHAR* uri, int uriLength, const WCHAR* localName, int localNameLength,
                               const WCHAR* qualifiedName, int qualifiedNameLength) = 0;
    virtual HRESULT characters(const WCHAR* text, int length) = 0;
    virtual HRESULT ignorableWhitespace(const WCHAR* text, int length) = 0;
    virtual HRESULT processingInstruction(const WCHAR* target, int targetLength, const WCHAR* data, int dataLength) = 0;
    virtual HRESULT skippedEntity(const WCHAR* name, int nameLength) = 0;

protected:
    ~ISAXContentHandler() = default;
};
