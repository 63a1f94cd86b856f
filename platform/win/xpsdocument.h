// The XPS document interfaces of the print pipeline, as a filter sees them:
// the reader that hands out the parts of a job one by one, the writer that
// takes them on, and the parts (document, sequence, fixed document, fixed
// page, print ticket, resources). Only the methods filters call are here;
// ids are this code base's own.
#pragma once

#include "win/oleauto.h"
#include "win/printpipeline.h"
#include "win/unknwn.h"

struct IPartBase : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x01}};
    virtual HRESULT GetUri(BSTR* uri) = 0;
    virtual HRESULT GetStream(IPrintReadStream** stream) = 0;

protected:
    ~IPartBase() = default;
};

struct IPartPrintTicket : public IPartBase {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x02}};

protected:
    ~IPartPrintTicket() = default;
};

// Walks the resources a fixed page points at.
struct IXpsPartIterator : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x03}};
    virtual void Reset() = 0;
    // The current part's URI and a new reference to it.
    virtual HRESULT Current(BSTR* uri, IUnknown** part) = 0;
    virtual BOOL IsDone() = 0;
    virtual void Next() = 0;

protected:
    ~IXpsPartIterator() = default;
};

struct IXpsDocument : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x04}};

protected:
    ~IXpsDocument() = default;
};

// The parts that may carry a print ticket. GetPrintTicket answers
// HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for a part without one.
struct IFixedDocumentSequence : public IPartBase {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x05}};
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) const = 0;
    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;

protected:
    ~IFixedDocumentSequence() = default;
};

struct IFixedDocument : public IPartBase {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x06}};
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) const = 0;
    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;

protected:
    ~IFixedDocument() = default;
};

struct IFixedPage : public IPartBase {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x07}};
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) const = 0;
    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;
    // Makes the page point at a resource part.
    virtual HRESULT SetPagePart(IUnknown* part) = 0;
    virtual HRESULT GetXpsPartIterator(IXpsPartIterator** iterator) const = 0;

protected:
    ~IFixedPage() = default;
};

struct IXpsDocumentProvider : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x08}};
    // The next part as a new reference; S_OK with null after the last.
    virtual HRESULT GetXpsPart(IUnknown** part) = 0;

protected:
    ~IXpsDocumentProvider() = default;
};

struct IXpsDocumentConsumer : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x09}};
    virtual HRESULT SendXpsUnknown(IUnknown* part) = 0;
    virtual HRESULT SendXpsDocument(IXpsDocument* document) = 0;
    virtual HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* sequence) = 0;
    virtual HRESULT SendFixedDocument(IFixedDocument* document) = 0;
    virtual HRESULT SendFixedPage(IFixedPage* page) = 0;
    virtual HRESULT CloseSender() = 0;
    // A new, empty part of the kind iid and a stream to write its bytes.
    virtual HRESULT GetNewEmptyPart(const WCHAR* uri, REFIID iid, IUnknown** part, IPrintWriteStream** stream) = 0;

protected:
    ~IXpsDocumentConsumer() = default;
};
