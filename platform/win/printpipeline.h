// The print filter pipeline's interfaces, as a filter sees them: the filter
// itself, the inter-filter communicator that hands it its reader and writer,
// the property bag of the job, the manager control it reports to, and the
// byte streams between filters. Only the methods filters call are here; ids
// are this code base's own.
#pragma once

#include "win/oleauto.h"
#include "win/unknwn.h"
#include "win/variant.h"

struct IPrintReadStream : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x01}};
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) = 0;
    // S_OK with *read <= count; *endOfFile once the stream has no more bytes.
    virtual HRESULT ReadBytes(void* buffer, ULONG count, ULONG* read, BOOL* endOfFile) = 0;

protected:
    ~IPrintReadStream() = default;
};

struct IPrintWriteStream : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x02}};
    virtual HRESULT WriteBytes(const void* buffer, ULONG count, ULONG* written) = 0;
    virtual void Close() = 0;

protected:
    ~IPrintWriteStream() = default;
};

struct IPrintReadStreamFactory : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x03}};
    virtual HRESULT GetStream(IPrintReadStream** stream) = 0;

protected:
    ~IPrintReadStreamFactory() = default;
};

struct IInterFilterCommunicator : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x04}};
    // A new reference to the filter's reader or writer, whatever its kind.
    virtual HRESULT RequestReader(void** reader) = 0;
    virtual HRESULT RequestWriter(void** writer) = 0;

protected:
    ~IInterFilterCommunicator() = default;
};

struct IPrintPipelinePropertyBag : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x05}};
    virtual HRESULT AddProperty(const WCHAR* name, const VARIANT* value) = 0;
    // A copy for the caller, who clears it.
    virtual HRESULT GetProperty(const WCHAR* name, VARIANT* value) = 0;
    virtual BOOL DeleteProperty(const WCHAR* name) = 0;

protected:
    ~IPrintPipelinePropertyBag() = default;
};

struct IImgErrorInfo;

struct IPrintPipelineManagerControl : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x06}};
    virtual HRESULT RequestShutdown(HRESULT reason, IImgErrorInfo* errorInfo) = 0;
    virtual HRESULT FilterFinished() = 0;

protected:
    ~IPrintPipelineManagerControl() = default;
};

struct IPrintPipelineFilter : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b01, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x01, 0x07}};
    virtual HRESULT InitializeFilter(IInterFilterCommunicator* communicator, IPrintPipelinePropertyBag* bag,
                                     IPrintPipelineManagerControl* control) = 0;
    virtual HRESULT ShutdownOperation() = 0;
    virtual HRESULT StartOperation() = 0;

protected:
    ~IPrintPipelineFilter() = default;
};
