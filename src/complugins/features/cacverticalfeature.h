// The Common Access Card feature's holder: the data-source provider makes
// and owns it; the user-interface plug-in sets the printer and the product
// and does the card's work at document start with what it holds.
#pragma once

#include "toolbelt/productdata.h"
#include "win/windows.h"

class CACVerticalFeature {
public:
    CACVerticalFeature() = default;
    virtual ~CACVerticalFeature() = default;
    virtual void Reserved() {}
    CACVerticalFeature(const CACVerticalFeature&) = delete;
    CACVerticalFeature& operator=(const CACVerticalFeature&) = delete;

    // Null until the user-interface plug-in sets it; not owned.
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    void SetPrinterHandle(HANDLE printer) { m_hPrinter = printer; }
    ProductData& GetProductData() { return m_productData; }
    const ProductData& GetProductData() const { return m_productData; }

    // At print time (cacverticalfeature.cpp): the job goes on when the
    // smart-card service answers with a reader. When it does not and the
    // process may show windows, a warning box on a thread of its own says
    // why (the service is not running, or no reader is there) and the job
    // is refused (false); a process that shows no window lets it go on.
    bool OnStartDocPost(HDC dc, DWORD jobId, bool interactive);

private:
    HANDLE m_hPrinter = nullptr;
    ProductData m_productData;
};
