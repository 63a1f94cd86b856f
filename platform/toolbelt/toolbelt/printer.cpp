#include "toolbelt/printer.h"

#include "spooler/printerhandle.h"

Printer::Printer(const CXString& printerName) : m_printerName(printerName)
{
    if (OpenPrinterW(m_printerName.c_str(), &m_printer, nullptr) == FALSE) {
        m_printer = nullptr;
    }
}

Printer::~Printer()
{
    if (m_printer != nullptr) {
        ClosePrinter(m_printer);
    }
}

HANDLE Printer::GetPrinterHandle(bool) const
{
    return m_printer;
}
