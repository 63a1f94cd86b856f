// The print warning's holder: the data-source provider makes and owns it;
// the user-interface plug-in warns before a job from a PDF reader with a
// known harmful setting, and remembers the user's "do not show again" in
// the per-user preference value that the two names give.
#pragma once

#include "toolbelt/cxstring.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class XDevmode;

class PrintWarningVerticalFeature {
public:
    PrintWarningVerticalFeature() = default;
    virtual ~PrintWarningVerticalFeature() = default;
    virtual void Reserved() {}
    PrintWarningVerticalFeature(const PrintWarningVerticalFeature&) = delete;
    PrintWarningVerticalFeature& operator=(const PrintWarningVerticalFeature&) = delete;

    // Null until the user-interface plug-in sets it; not owned.
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    void SetPrinterHandle(HANDLE printer) { m_hPrinter = printer; }
    ProductData& GetProductData() { return m_productData; }
    const ProductData& GetProductData() const { return m_productData; }

    // The key and the value of the per-user preference.
    const CXString& GetWarningKeyName() const { return m_strWarningKey; }
    const CXString& GetPreferenceValueName() const { return m_strPreferenceValue; }

    // At print time (printwarningverticalfeature.cpp): for the PDF reader
    // of version 9 that prints without its printer-space setting, on a
    // colour PostScript device, the printing-problems dialog asks (unless
    // the user chose not to see it again). False cancels the job: the user
    // cancelled, or chose the fix (so that the reader's setting can be
    // changed first). Every other job goes on.
    bool CheckAcrobatReaderSettings(HDC dc, DWORD jobId, XDevmode& jobSettings, bool interactive);
    // The reader's version the last check found ("9.3"); empty before.
    const CXString& GetVersionString() const { return m_strReserved; }

private:
    HANDLE m_hPrinter = nullptr;
    ProductData m_productData;
    // The reader's version ("9.%s").
    CXString m_strReserved;
    const CXString m_strWarningKey = CXString("AdobeReaderWarning");
    const CXString m_strPreferenceValue = CXString("SettingsPreference");
};
