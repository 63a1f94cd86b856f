// A filter whose input and output are byte streams: the base copies the
// input to the output through one 4096-byte buffer; a derived filter
// overrides the stage opening or the copy.
#pragma once

#include "filterpipeline/filterutilities/filterbase.h"

class XStreamFilterBase : public FilterBase {
public:
    XStreamFilterBase();
    ~XStreamFilterBase() override;

    HRESULT StartOperation() override;
    void CloseWriter() override;

protected:
    virtual HRESULT InitialiseXStreamIO();

    CComPtr<IPrintReadStream> m_spReader;
    CComPtr<IPrintWriteStream> m_spWriter;
    // For derived filters; only released here.
    CComPtr<IUnknown> m_spExtra1;
    CComPtr<IUnknown> m_spExtra2;
    CComPtr<IUnknown> m_spExtra3;

private:
    HRESULT CopyStream();
};
