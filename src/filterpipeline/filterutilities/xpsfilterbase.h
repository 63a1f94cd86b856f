// A filter whose input and output are XPS documents. The base reads the
// job's parts one by one and hands each to its hook; it holds the first
// document, sequence and fixed document back until the first page comes,
// so that a filter's document hooks run just before its first page.
#pragma once

#include "filterpipeline/filterutilities/filterbase.h"
#include "filterpipeline/filterutilities/fileresourcecache.h"
#include "win/xpsdocument.h"

class XpsFilterBase : public FilterBase {
public:
    XpsFilterBase();
    ~XpsFilterBase() override;

    HRESULT StartOperation() override;
    void CloseWriter() override;

protected:
    virtual HRESULT OnXpsDocument(IXpsDocument* document);
    virtual HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence);
    virtual HRESULT OnFixedDocument(IFixedDocument* document);
    virtual HRESULT OnFixedPage(IFixedPage* page);
    virtual HRESULT OnFinalize();
    virtual HRESULT InitialiseXDIO();
    // Requests reader and writer: the reader must be an XPS reader (into
    // m_spXpsReader), the writer show writerIid (into *writer). Otherwise
    // both are released, a shutdown with E_FAIL is requested and E_FAIL answered.
    HRESULT OpenXpsStage(REFIID writerIid, void** writer);

    CComPtr<IXpsDocumentProvider> m_spXpsReader;
    CComPtr<IXpsDocumentConsumer> m_spXpsWriter;
    CFileResourceCache m_resourceCache;
    std::int32_t m_iFixedDocuments = 0;
    std::int32_t m_iFixedPages = 0;

private:
    HRESULT ReadParts();
    HRESULT HandlePart(IUnknown* part);

    bool m_bDeferring = true;
    CComPtr<IXpsDocument> m_spHeldDocument;
    CComPtr<IFixedDocumentSequence> m_spHeldSequence;
    CComPtr<IFixedDocument> m_spHeldFixedDocument;
};
