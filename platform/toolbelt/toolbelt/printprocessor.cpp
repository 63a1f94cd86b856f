// Which print processors the printer's driver and the machine have.
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "spooler/printservices.h"

std::uint64_t PrintDriver::GetPrintProcessorInstalledFromHandle(HANDLE printer)
{
    return Printer(printer).GetPrinterDataDword("PrintProcessorInstalled").value_or(0);
}

bool Printer::IsRemotePrinterConnection(HANDLE printer)
{
    return Printer(printer).GetPrinterDataDword("RemotePrinterConnection").value_or(0) != 0;
}

bool Printer::IsPrintProcessorInstalled(const CXString& name, HANDLE printer)
{
    if (name.IsEmpty()) {
        return false;
    }
    if (printer != nullptr) {
        return Printer(printer).GetPrinterDataDword(CXString(kServerPrintProcessorPrefix) + name).value_or(0) != 0;
    }
    return RegistryKey(3, CXString(kPrintProcessorsKey) + CXString("\\") + name, KEY_READ).IsOpen();
}

bool Printer::IsUsingTavikDovoVivPrintProcessor(HANDLE printer)
{
    // The printer's own print processor, or what an installer recorded of it.
    return CXString(GetPrinterPrintProcessorW(printer)).CompareNoCase(CXString(kTavikV5PrintProcessor)) == 0 ||
           Printer(printer).GetPrinterDataDword("UsingTavikDovoVivPrintProcessor").value_or(0) != 0;
}

bool Printer::IsUsingMs_XpsPrintProcessor(HANDLE printer)
{
    return CXString(GetPrinterPrintProcessorW(printer)).CompareNoCase(CXString(kMsXpsPrintProcessor)) == 0;
}

bool Printer::SetPrintProcessorName(HANDLE printer, const CXString& printProcessor)
{
    return !printProcessor.IsEmpty() && SetPrinterPrintProcessorW(printer, printProcessor.c_str()) != FALSE;
}
