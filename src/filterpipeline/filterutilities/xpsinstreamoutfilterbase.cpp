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
    const HRESULT hr = OpenXpsStage(IPrintWriteStream::kIid, reinterpret_cast<void**>(&m_spOutputStream));
    if (FAILED(hr)) {
        m_spOutputStream.Release();
    }
    return hr;
}

void XpsInStreamOutFilterBase::CloseWriter()
{
    if (m_spOutputStream != nullptr) {
        m_spOutputStream->Close();
        m_spOutputStream.Release();
    }
}
