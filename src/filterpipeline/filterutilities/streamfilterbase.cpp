/*
 * Runs a byte stream filter by handing its stages to FilterOperation::Run as callbacks. The
 * opening stage gets a reader and a writer from the communicator and then sets up the print ticket
 * manager. The copy stage needs both streams, and closes the writer when it ends.
 */
#include "filterpipeline/filterutilities/streamfilterbase.h"

#include <memory>
#include <new>

#include "filterpipeline/filterutilities/filteroperation.h"

namespace {
const char* const kStreamFilterBaseSource = "streamfilterbase";
constexpr ULONG kStreamFilterBufferBytes = 4096;
}  // namespace

XStreamFilterBase::XStreamFilterBase() = default;

XStreamFilterBase::~XStreamFilterBase() = default;

HRESULT XStreamFilterBase::InitialiseXStreamIO()
{
    // Streams of an earlier start are let go first, so a failure below cannot leave old ones in
    // place.
    m_spReader.Release();
    m_spWriter.Release();
    if (Communicator() == nullptr) {
        return E_PENDING;
    }
    HRESULT hr = Communicator()->RequestReader(reinterpret_cast<void**>(&m_spReader));
    if (SUCCEEDED(hr)) {
        hr = Communicator()->RequestWriter(reinterpret_cast<void**>(&m_spWriter));
    }
    // Either both streams are held or neither, even when only the writer was refused.
    if (FAILED(hr)) {
        m_spReader.Release();
        m_spWriter.Release();
        return hr;
    }
    CComPtr<IUnknown> reader;
    CComPtr<IUnknown> writer;
    // The stages arrive as untyped pointers, so each is asked for the interface it is used as. The
    // answers are held only to be released again at the end of the method.
    if (m_spReader == nullptr || m_spWriter == nullptr ||
        FAILED(m_spReader->QueryInterface(IPrintReadStream::kIid, reinterpret_cast<void**>(&reader))) ||
        FAILED(m_spWriter->QueryInterface(IPrintWriteStream::kIid, reinterpret_cast<void**>(&writer)))) {
        RequestShutdown(E_FAIL);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT XStreamFilterBase::CopyStream()
{
    if (m_spReader == nullptr || m_spWriter == nullptr) {
        return E_POINTER;
    }
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kStreamFilterBufferBytes]);
    if (buffer == nullptr) {
        return E_OUTOFMEMORY;
    }
    HRESULT hr = S_OK;
    BOOL endOfFile = FALSE;
    ULONG read = 0;
    // An input of 5000 bytes goes through as 4096 and then 904. The loop also ends on a read of 0
    // bytes without the end flag, so such a stream cannot keep it spinning.
    do {
        read = 0;
        endOfFile = FALSE;
        hr = m_spReader->ReadBytes(buffer.get(), kStreamFilterBufferBytes, &read, &endOfFile);
        if (FAILED(hr)) {
            break;
        }
        ULONG written = 0;
        hr = m_spWriter->WriteBytes(buffer.get(), read, &written);
    } while (SUCCEEDED(hr) && endOfFile == FALSE && read > 0);
    return hr;
}

// Releasing the writer makes a second call do nothing, so the stream is closed once.
void XStreamFilterBase::CloseWriter()
{
    if (m_spWriter != nullptr) {
        m_spWriter->Close();
        m_spWriter.Release();
    }
}

HRESULT XStreamFilterBase::StartOperation()
{
    return FilterOperation::Run(
        kStreamFilterBaseSource, "XStreamFilterBase::StartOperation", __LINE__,
        [this] {
            HRESULT hr = InitialiseXStreamIO();
            return SUCCEEDED(hr) ? InitializePrintTicketManager() : hr;
        },
        [this] {
            const HRESULT hr = CopyStream();
            // The writer is closed after a failed copy too, and the result of the copy is kept for
            // the caller.
            CloseWriter();
            return hr;
        },
        [this] { return HasFinished(); }, [this](HRESULT hr) { RequestShutdown(hr); },
        [this] { FilterFinished(); });
}
