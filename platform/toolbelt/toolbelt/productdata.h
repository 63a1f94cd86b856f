// The installed model's product data: its information entries and the
// printer it belongs to. The product's own files are not read in this build;
// whoever sets the product up gives its entries with SetInfo.
#pragma once

#include <map>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class ProductData {
public:
    ProductData() = default;
    ProductData(const ProductData&) = default;
    ProductData& operator=(const ProductData&) = default;

    // The entry's text; blank when the product has no such entry. Keys
    // compare without regard to ASCII case.
    CXString GetInfo(const CXString& key) const;
    void SetInfo(const CXString& key, const CXString& text);
    // The printer model's unique product id: the entry "PrinterProductUniqueId".
    CXString GetPrinterProductUniqueId() const { return GetInfo("PrinterProductUniqueId"); }

    // The printer handle is not owned: it stays the opener's to close.
    HANDLE GetAssociatedPrinterHandle() const { return m_printer; }
    void SetAssociatedPrinterHandle(HANDLE printer) { m_printer = printer; }

    // Takes over the source's entries and printer. The flags ask for a
    // handle of the copy's own and for the greatest access to it; the handle
    // here is shared either way.
    void CopyFromAnother(const ProductData& source, bool ownHandle, bool greatestAccess);

private:
    struct KeyLess {
        bool operator()(const CXString& a, const CXString& b) const { return a.CompareNoCase(b) < 0; }
    };

    std::map<CXString, CXString, KeyLess> m_info;
    HANDLE m_printer = nullptr;
};
