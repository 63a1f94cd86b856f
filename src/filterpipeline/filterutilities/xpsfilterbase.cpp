#include "filterpipeline/filterutilities/xpsfilterbase.h"

#include "filterpipeline/filterutilities/filteroperation.h"
#include "toolbelt/tavikexception.h"

namespace {
const char* const kXpsFilterBaseSource = "xpsfilterbase";
}

XpsFilterBase::XpsFilterBase() = default;

XpsFilterBase::~XpsFilterBase() = default;

HRESULT XpsFilterBase::OnXpsDocument(IXpsDocument* document)
{
    if (document == nullptr) {
        return E_POINTER;
    }
    return m_spXpsWriter == nullptr ? E_POINTER : m_spXpsWriter->SendXpsDocument(document);
}

HRESULT XpsFilterBase::OnFixedDocumentSequence(IFixedDocumentSequence* sequence)
{
    if (sequence == nullptr) {
        return E_POINTER;
    }
    const HRESULT hr = TicketManager().InitializeWithPrintTicket(static_cast<const IFixedDocumentSequence*>(sequence));
    if (FAILED(hr)) {
        return hr;
    }
    return m_spXpsWriter == nullptr ? E_POINTER : m_spXpsWriter->SendFixedDocumentSequence(sequence);
}

HRESULT XpsFilterBase::OnFixedDocument(IFixedDocument* document)
{
    if (document == nullptr) {
        return E_POINTER;
    }
    const HRESULT hr = TicketManager().InitializeWithPrintTicket(static_cast<const IFixedDocument*>(document));
    if (FAILED(hr)) {
        return hr;
    }
    return m_spXpsWriter == nullptr ? E_POINTER : m_spXpsWriter->SendFixedDocument(document);
}

HRESULT XpsFilterBase::OnFixedPage(IFixedPage* page)
{
    if (page == nullptr) {
        return E_POINTER;
    }
    return m_spXpsWriter == nullptr ? E_POINTER : m_spXpsWriter->SendFixedPage(page);
}

HRESULT XpsFilterBase::OnFinalize()
{
    return S_OK;
}

HRESULT XpsFilterBase::OpenXpsStage(REFIID writerIid, void** writer)
{
    if (Communicator() == nullptr) {
        return E_PENDING;
    }
    CComPtr<IUnknown> reader;
    CComPtr<IUnknown> given;
    HRESULT hr = Communicator()->RequestReader(reinterpret_cast<void**>(&reader));
    if (SUCCEEDED(hr)) {
        hr = Communicator()->RequestWriter(reinterpret_cast<void**>(&given));
    }
    if (FAILED(hr)) {
        return hr;
    }
    if (reader == nullptr || given == nullptr ||
        FAILED(reader->QueryInterface(IXpsDocumentProvider::kIid, reinterpret_cast<void**>(&m_spXpsReader))) ||
        FAILED(given->QueryInterface(writerIid, writer))) {
        m_spXpsReader.Release();
        RequestShutdown(E_FAIL);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT XpsFilterBase::InitialiseXDIO()
{
    m_spXpsReader.Release();
    m_spXpsWriter.Release();
    const HRESULT hr = OpenXpsStage(IXpsDocumentConsumer::kIid, reinterpret_cast<void**>(&m_spXpsWriter));
    if (FAILED(hr)) {
        m_spXpsWriter.Release();
    }
    return hr;
}

HRESULT XpsFilterBase::HandlePart(IUnknown* part)
{
    CComPtr<IXpsDocument> document;
    CComPtr<IFixedDocumentSequence> sequence;
    CComPtr<IFixedDocument> fixedDocument;
    CComPtr<IFixedPage> page;
    if (SUCCEEDED(part->QueryInterface(IXpsDocument::kIid, reinterpret_cast<void**>(&document)))) {
        if (m_bDeferring) {
            m_spHeldDocument = document;
            return S_OK;
        }
        return OnXpsDocument(document);
    }
    if (SUCCEEDED(part->QueryInterface(IFixedDocumentSequence::kIid, reinterpret_cast<void**>(&sequence)))) {
        if (m_bDeferring) {
            m_spHeldSequence = sequence;
            return S_OK;
        }
        return OnFixedDocumentSequence(sequence);
    }
    if (SUCCEEDED(part->QueryInterface(IFixedDocument::kIid, reinterpret_cast<void**>(&fixedDocument)))) {
        ++m_iFixedDocuments;
        if (m_bDeferring) {
            m_spHeldFixedDocument = fixedDocument;
            return S_OK;
        }
        return OnFixedDocument(fixedDocument);
    }
    if (SUCCEEDED(part->QueryInterface(IFixedPage::kIid, reinterpret_cast<void**>(&page)))) {
        if (m_bDeferring) {
            // The held parts go out just before the first page; their results are not used.
            OnXpsDocument(m_spHeldDocument);
            m_spHeldDocument.Release();
            OnFixedDocumentSequence(m_spHeldSequence);
            m_spHeldSequence.Release();
            OnFixedDocument(m_spHeldFixedDocument);
            m_spHeldFixedDocument.Release();
            m_bDeferring = false;
        }
        ++m_iFixedPages;
        return OnFixedPage(page);
    }
    return m_spXpsWriter == nullptr ? S_OK : m_spXpsWriter->SendXpsUnknown(part);
}

HRESULT XpsFilterBase::ReadParts()
{
    HRESULT hr = S_OK;
    while (SUCCEEDED(hr)) {
        CComPtr<IUnknown> part;
        hr = m_spXpsReader == nullptr ? E_POINTER : m_spXpsReader->GetXpsPart(&part);
        if (FAILED(hr)) {
            break;
        }
        if (part == nullptr || HasFinished()) {
            hr = OnFinalize();
            break;
        }
        try {
            hr = HandlePart(part);
        } catch (const TavikException& e) {
            TavikException::DisplayExceptionMessage(false, true, &e, kXpsFilterBaseSource, __LINE__,
                                                    CXString("XpsFilterBase::StartOperation"));
            hr = E_FAIL;
        }
    }
    return hr;
}

void XpsFilterBase::CloseWriter()
{
    if (m_spXpsWriter != nullptr) {
        m_spXpsWriter->CloseSender();
        m_spXpsWriter.Release();
    }
}

HRESULT XpsFilterBase::StartOperation()
{
    return FilterOperation::Run(
        kXpsFilterBaseSource, "XpsFilterBase::StartOperation", __LINE__,
        [this] {
            HRESULT hr = InitialiseXDIO();
            return SUCCEEDED(hr) ? InitializePrintTicketManager() : hr;
        },
        [this] {
            const HRESULT hr = ReadParts();
            CloseWriter();
            return hr;
        },
        [this] { return HasFinished(); }, [this](HRESULT hr) { RequestShutdown(hr); },
        [this] { FilterFinished(); });
}
