// The names of the utility library's keys for a printer's settings.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

namespace TavikUtilities {

// The printer name as one key name: the backslashes of a printer on a
// server ("\\server\name") become commas. The handle is not needed here.
CXString ConvertPrinterNameToRegistryKey(const CXString& printerName, HANDLE printer);

// "PrinterPorts": the per-port part of a printer's stores.
CXString GetPrinterPortsKey();
// "LANFax": the LAN-fax and directory settings of a printer.
CXString GetLanFaxKey();
// "LANFax Preferences": the user's LAN-fax preferences for a printer.
CXString GetLanFaxPreferencesKey();

}  // namespace TavikUtilities
