// Streams over the pipeline's read stream, through which the DOM reads
// ticket parts: an IStream (CPrintReadStreamToIStream) and a sequential
// stream (pfp::PrintReadStreamToSeqStream). Each holds one reference on its
// read stream; counts change atomically, since the DOM may hold them.
#pragma once

#include <atomic>
#include <cstdint>

#include "filterpipeline/filterutilities/cunknown.h"
#include "win/comptr.h"
#include "win/objidl.h"
#include "win/printpipeline.h"
#include "win/statstg.h"

class CPrintReadStreamToIStream : public CUnknown<IStream> {
public:
    // A null stream throws TavikComException with E_POINTER.
    explicit CPrintReadStreamToIStream(IPrintReadStream* stream);
    ~CPrintReadStreamToIStream() override;

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT Write(const void* bytes, ULONG count, ULONG* written) override;
    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override;

    // The size (found once by seeking to the end and back), the times and the
    // name "PrintReadStream" unless STATFLAG_NONAME.
    HRESULT Stat(STATSTG* stat, DWORD flags);
    HRESULT SetSize(ULONGLONG size);
    HRESULT CopyTo(IStream* target, ULONGLONG count, ULONGLONG* read, ULONGLONG* written);
    HRESULT Commit(DWORD flags);
    HRESULT Revert();
    HRESULT LockRegion(ULONGLONG offset, ULONGLONG count, DWORD type);
    HRESULT UnlockRegion(ULONGLONG offset, ULONGLONG count, DWORD type);
    HRESULT Clone(IStream** clone);

private:
    CComPtr<IPrintReadStream> m_spReadStream;
    ULONGLONG m_ullSize = 0;
    FILETIME m_ftModified{};
    FILETIME m_ftCreated{};
    FILETIME m_ftAccessed{};
};

namespace pfp {

class PrintReadStreamToSeqStream : public ISequentialStream {
public:
    explicit PrintReadStreamToSeqStream(IPrintReadStream* stream);
    PrintReadStreamToSeqStream(const PrintReadStreamToSeqStream&) = delete;
    PrintReadStreamToSeqStream& operator=(const PrintReadStreamToSeqStream&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // Reads until count bytes or the end: S_FALSE when fewer came.
    HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT Write(const void* bytes, ULONG count, ULONG* written) override;

private:
    virtual ~PrintReadStreamToSeqStream();

    bool m_bEndOfStream = false;
    std::atomic<std::int32_t> m_lRefCount{1};
    CComPtr<IPrintReadStream> m_spReadStream;
};

}  // namespace pfp
