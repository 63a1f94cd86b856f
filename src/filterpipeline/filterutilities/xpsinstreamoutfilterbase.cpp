#include "filterpipeline/filterutilities/xpsinstreamoutfilterbase.h"

XpsInStreamOutFilterBase::XpsInStreamOutFilterBase() = default;

XpsInStreamOutFilterBase::~XpsInStreamOutFilterBase() = default;

HRESULT XpsInStreamOutFilterBase::OnXpsDocument(IXpsDocument*)
{
    return S_OK;
}
HRESULT XpsInStreamOutFilterBase::OnFixedDocumentSequence(IFixedDocumentSequence*)
{
    return S_OK;
}
HRESULT XpsInStreamOutFilterBase::OnFixedDocument(IFixedDocument*)
{
    return S_OK;
}
HRESULT XpsInStreamOutFilterBase::OnFixedPage(IFixedPage*)
{
    return S_OK;
}
HRESULT XpsInStreamOutFilterBase::OnFinalize()
{
    return S_OK;
}

HRESULT XpsInStreamOutFilterBase::InitialiseXDIO()
{
    m_spXpsReader.Release();
    m_spXpsWriter.Release();
    m_spOutputStream.Release();
    if (Communicator() == nullptr) {
        return E_PENDING;
    }
    CComPtr<IUnknown> reader;
    CComPtr<IUnknown> writer;
    HRESULT hr = Communicator()->RequestReader(reinterpret_cast<void**>(&reader));
    if (SUCCEEDED(hr)) {
        hr = Communicator()->RequestWriter(reinterpret_cast<void**>(&writer));
    }
    if (FAILED(hr)) {
        return hr;
    }
    if (reader == nullptr || writer == nullptr ||
        FAILED(reader->QueryInterface(IXpsDocumentProvider::kIid, reinterpret_cast<void**>(&m_spXpsReader))) ||
        FAILED(writer->QueryInterface(IPrintWriteStream::kIid, reinterpret_cast<void**>(&m_spOutputStream)))) {
        m_spXpsReader.Release();
        m_spOutputStream.Release();
        RequestShutdown(E_FAIL);
        return E_FAIL;
    }
    return S_OK;
}

void XpsInStreamOutFilterBase::CloseWriter()
{
    if (m_spOutputStream != nullptr) {
        m_spOutputStream->Close();
        m_spOutputStream.Release();
    }
}
