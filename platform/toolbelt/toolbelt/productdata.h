// The installed model's product data: its information entries, its files
// and the printer it belongs to. Whoever sets the product up gives its
// entries with SetInfo and the paths of its files with SetPath.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "toolbelt/bytebuffer.h"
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
    // Numbered information items share the entries, under their decimal number.
    CXString GetInfo(std::int32_t item) const;
    void SetInfo(std::int32_t item, const CXString& text);

    // The model's controller family: a value enumerator of
    // "tkdv-printer-controller-family", 5001 (unspecified) until set. The
    // flag is the callers' and changes nothing here.
    std::int32_t GetControllerFamily(bool flag) const;
    void SetControllerFamily(std::int32_t family) { m_controllerFamily = family; }
    // The model's unique product id: the entry "PrinterProductUniqueId",
    // empty until set.
    CXString GetPrinterProductUniqueId() const { return GetInfo("PrinterProductUniqueId"); }
    void SetPrinterProductUniqueId(const CXString& id) { SetInfo("PrinterProductUniqueId", id); }
    // The version of the device platform the model is built on; 0 until set.
    double GetPlatformVersion() const { return m_platformVersion; }
    void SetPlatformVersion(double version) { m_platformVersion = version; }

    // The model's file of a kind (the auto-configuration file 0, the
    // capabilities document 10, the finisher capabilities 29, ...).
    // GetPath is false and leaves the path alone when the model has none.
    bool GetPath(std::int32_t kind, CXString& path) const;
    void SetPath(std::int32_t kind, const CXString& path);
    // Replaces the buffer's bytes by the file's; false, with the buffer
    // left as it was, when the model has no such file or it cannot be read
    // (larger files than kMaxFileBytes are not read).
    bool LoadFile(std::int32_t kind, ByteBuffer& buffer) const;
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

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
    std::map<std::int32_t, CXString> m_files;
    HANDLE m_printer = nullptr;
    std::int32_t m_controllerFamily = 5001;
    double m_platformVersion = 0.0;
};
