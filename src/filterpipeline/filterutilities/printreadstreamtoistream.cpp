/*
 * Forwards reads and seeks on two COM stream interfaces to the IPrintReadStream each adapter
 * holds. Both adapters are read-only: Write returns E_NOTIMPL, as do the IStream operations that
 * copy, lock or clone. A short read is handled differently: the IStream adapter makes one
 * ReadBytes call and passes its result on, while the sequential one keeps calling until the buffer
 * is full or the end is reached. The position belongs to the underlying stream, so whatever else
 * reads or seeks there moves the adapter too.
 */
#include "filterpipeline/filterutilities/printreadstreamtoistream.h"

#include <cstring>

#include "toolbelt/tavikcomexception.h"
#include "win/comapartment.h"

namespace {
const char* const kPrintReadStreamSource = "filterpipeline/filterutilities/printreadstreamtoistream";
}

CPrintReadStreamToIStream::CPrintReadStreamToIStream(IPrintReadStream* stream)
    : CUnknown<IStream>(IStream::kIid), m_spReadStream(stream)
{
    const CXString method("CPrintReadStreamToIStream::CPrintReadStreamToIStream");
    if (stream == nullptr) {
        ThrowTavikComException(E_POINTER, kPrintReadStreamSource, __LINE__, method);
    }
    // One clock reading serves all three times, so they are equal until Read moves the access
    // time.
    const HRESULT hr = CoFileTimeNow(&m_ftModified);
    if (FAILED(hr)) {
        ThrowTavikComException(hr, kPrintReadStreamSource, __LINE__, method);
    }
    m_ftCreated = m_ftModified;
    m_ftAccessed = m_ftModified;
}

CPrintReadStreamToIStream::~CPrintReadStreamToIStream() = default;

// A count of zero does not reach the read stream. The end-of-file flag is dropped, so the caller
// can see the end only through *read.
HRESULT CPrintReadStreamToIStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (buffer == nullptr || read == nullptr) {
        return E_POINTER;
    }
    CoFileTimeNow(&m_ftAccessed);
    if (count == 0) {
        *read = 0;
        return S_OK;
    }
    BOOL endOfFile = FALSE;
    return m_spReadStream->ReadBytes(buffer, count, read, &endOfFile);
}

HRESULT CPrintReadStreamToIStream::Write(const void*, ULONG, ULONG*)
{
    return E_NOTIMPL;
}

HRESULT CPrintReadStreamToIStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition)
{
    ULONGLONG position = 0;
    const HRESULT hr = m_spReadStream->Seek(move, origin, &position);
    if (SUCCEEDED(hr) && newPosition != nullptr) {
        *newPosition = position;
    }
    return hr;
}

HRESULT CPrintReadStreamToIStream::Stat(STATSTG* stat, DWORD flags)
{
    if (stat == nullptr) {
        return E_POINTER;
    }
    // Zero stands for "not measured yet", so an empty stream is measured again at each call. The
    // position is saved first and restored last; otherwise asking for the size would leave the
    // next Read at the end.
    if (m_ullSize == 0) {
        ULONGLONG current = 0;
        ULONGLONG end = 0;
        HRESULT hr = m_spReadStream->Seek(0, STREAM_SEEK_CUR, &current);
        if (SUCCEEDED(hr)) {
            hr = m_spReadStream->Seek(0, STREAM_SEEK_END, &end);
        }
        if (SUCCEEDED(hr)) {
            hr = m_spReadStream->Seek(static_cast<LONGLONG>(current), STREAM_SEEK_SET, nullptr);
        }
        if (FAILED(hr)) {
            return hr;
        }
        m_ullSize = end;
    }
    std::memset(stat, 0, sizeof *stat);
    if ((flags & STATFLAG_NONAME) == 0) {
        static const char16_t kName[] = u"PrintReadStream";
        // sizeof counts the terminating null: 15 characters and the null make 32 bytes. The caller
        // owns the copy and frees it with CoTaskMemFree.
        auto* name = static_cast<WCHAR*>(CoTaskMemAlloc(sizeof kName));
        if (name == nullptr) {
            return E_OUTOFMEMORY;
        }
        std::memcpy(name, kName, sizeof kName);
        stat->pwcsName = name;
    }
    stat->type = STGTY_STREAM;
    stat->cbSize = m_ullSize;
    stat->mtime = m_ftModified;
    stat->ctime = m_ftCreated;
    stat->atime = m_ftAccessed;
    stat->grfMode = 0x20;
    stat->grfLocksSupported = 1;
    return S_OK;
}

HRESULT CPrintReadStreamToIStream::SetSize(ULONGLONG)
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::CopyTo(IStream*, ULONGLONG, ULONGLONG*, ULONGLONG*)
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::Commit(DWORD)
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::Revert()
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::LockRegion(ULONGLONG, ULONGLONG, DWORD)
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::UnlockRegion(ULONGLONG, ULONGLONG, DWORD)
{
    return E_NOTIMPL;
}
HRESULT CPrintReadStreamToIStream::Clone(IStream**)
{
    return E_NOTIMPL;
}

namespace pfp {

PrintReadStreamToSeqStream::PrintReadStreamToSeqStream(IPrintReadStream* stream) : m_spReadStream(stream) {}

PrintReadStreamToSeqStream::~PrintReadStreamToSeqStream() = default;

HRESULT PrintReadStreamToSeqStream::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == ISequentialStream::kIid || iid == IID_IUnknown) {
        *object = static_cast<ISequentialStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG PrintReadStreamToSeqStream::AddRef()
{
    return static_cast<ULONG>(m_lRefCount.fetch_add(1) + 1);
}

ULONG PrintReadStreamToSeqStream::Release()
{
    // The count is kept in a local because the object may be gone by the return. It starts at 1,
    // so the creator's own reference needs a Release as well.
    const std::int32_t left = m_lRefCount.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT PrintReadStreamToSeqStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (read == nullptr) {
        return E_INVALIDARG;
    }
    *read = 0;
    if (m_spReadStream == nullptr) {
        return E_POINTER;
    }
    // For a count of 100, pieces of 60 and 40 give S_OK, while 60 and then nothing give S_FALSE
    // with *read at 60.
    while (!m_bEndOfStream && *read < count) {
        ULONG got = 0;
        BOOL endOfFile = FALSE;
        const HRESULT hr = m_spReadStream->ReadBytes(static_cast<BYTE*>(buffer) + *read, count - *read, &got, &endOfFile);
        if (FAILED(hr)) {
            return hr;
        }
        *read += got;
        // A read of nothing counts as the end, or the loop could spin. The flag stays set, so
        // later calls leave the read stream alone.
        m_bEndOfStream = endOfFile != FALSE || got == 0;
    }
    return *read < count ? S_FALSE : S_OK;
}

HRESULT PrintReadStreamToSeqStream::Write(const void*, ULONG, ULONG*)
{
    return E_NOTIMPL;
}

}  // namespace pfp
