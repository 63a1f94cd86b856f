// What the printer's installation tells about the driver set up for it.
#include <limits.h>

#include <string>

#include "spooler/printerdriverdirectory.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "win/inifile.h"

std::int32_t Printer::GetPrinterModelVersion(HANDLE printer)
{
    return static_cast<std::int32_t>(Printer(printer).GetPrinterDataDword("PrinterModelVersion").value_or(0));
}

bool Printer::IsTavikRoamwellDriver(HANDLE printer)
{
    return Printer(printer).GetPrinterDataDword("TavikRoamwellDriver").value_or(0) != 0;
}

CXString Printer::GetPrinterProductUniqueIdFromIniFile(HANDLE printer)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return CXString();
    }
    char folder[PATH_MAX + 1] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
        return CXString();
    }
    const IniFile setup = IniFile::Load(std::string(folder) + "/3/" + kSetupFileName);
    return CXString(setup.GetValue(name, u"PrinterProductUniqueId").value_or(std::u16string()));
}
