#include "toolbelt/registrykeynames.h"

namespace TavikUtilities {

CXString ConvertPrinterNameToRegistryKey(const CXString& printerName, HANDLE)
{
    CXString key = printerName;
    key.Replace("\\", ",");
    return key;
}

CXString GetPrinterPortsKey() { return "PrinterPorts"; }

CXString GetLanFaxKey() { return "LANFax"; }

CXString GetLanFaxPreferencesKey() { return "LANFax Preferences"; }

}  // namespace TavikUtilities
