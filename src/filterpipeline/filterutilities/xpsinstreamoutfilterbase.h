// A filter that reads XPS parts and writes a byte stream: its hooks do
// nothing, a derived filter renders the parts and writes to the output stream.
#pragma once

#include "filterpipeline/filterutilities/xpsfilterbase.h"

class XpsInStreamOutFilterBase : public XpsFilterBase {
public:
    XpsInStreamOutFilterBase();
    ~XpsInStreamOutFilterBase() override;

    void CloseWriter() override;

protected:
    HRESULT OnXpsDocument(IXpsDocument* document) override;
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
    HRESULT OnFixedDocument(IFixedDocument* document) override;
    HRESULT OnFixedPage(IFixedPage* page) override;
    HRESULT OnFinalize() override;
    HRESULT InitialiseXDIO() override;

    CComPtr<IPrintWriteStream> m_spOutputStream;
};
