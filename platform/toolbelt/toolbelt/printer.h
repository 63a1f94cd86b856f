// A printer of the print system, opened by name for the life of the object.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class Printer {
public:
    // A name that does not open leaves the object without a handle.
    explicit Printer(const CXString& printerName);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const CXString& GetPrinterName() const { return m_printerName; }
    // Null when the printer did not open. The handle stays the object's;
    // it serves every access here, whatever the flag asks.
    HANDLE GetPrinterHandle(bool greatestAccess) const;

private:
    CXString m_printerName;
    HANDLE m_printer = nullptr;
};
