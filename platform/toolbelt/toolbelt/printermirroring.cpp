// Where a printer's driver data is mirrored for the machine's other users.
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"

CXString Printer::GetRegPathForMirroredPrinterData(HANDLE printer)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return CXString();
    }
    return TavikUtilities::MakeStoragePath(CXString(name), CXString("PrinterDriverData"));
}

bool Printer::IsPrinterDataMirrored(const CXString& mirrorPath)
{
    if (mirrorPath.IsEmpty()) {
        return false;
    }
    const RegistryKey mirror(TavikUtilities::kAdminStorageRoot, mirrorPath, KEY_READ);
    return mirror.IsOpen() && !mirror.EnumValueNames().empty();
}

void Printer::SetFlagToEnablePrinterDriverDataMirroring(HANDLE printer)
{
    Printer(printer).SetPrinterDataDword(CXString(kMirroringEnabledValue), 1);
}
