// The names of the utility library's keys for a printer's settings, and the
// small values kept under them.
#pragma once

#include <cstdint>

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

// The registry root of the printers' administrator settings (every user's).
constexpr std::int32_t kAdminStorageRoot = 5;
// "Administrator": the key of a printer's administrator settings.
CXString GetAdminKey();
// The key path of a printer's store: the printer's key name, then the store.
CXString MakeStoragePath(const CXString& printerName, const CXString& store);
// Value names of the administrator settings: the interface language last
// chosen, the black-and-white synchronisation and the colour access groups.
CXString GetLastChosenLanguageKey();
CXString GetBWSyncKey();
CXString GetColorAccessGroupNameKey();

// Text values of a key (made when missing on writes); reads give the default
// when the key or value is absent. Registry failures are those of
// RegistryKey.
CXString GetStringValueFromRegistry(std::int32_t root, const CXString& keyPath, const CXString& valueName,
                                    const CXString& defaultValue);
void WriteStringValueIntoRegistry(std::int32_t root, const CXString& keyPath, const CXString& valueName,
                                  const CXString& value);
// An enabled state: a 32-bit value 1 (enabled) or 0; absent reads as not
// enabled.
bool GetEnabledState(std::int32_t root, const CXString& keyPath, const CXString& valueName);
void SetEnabledState(std::int32_t root, const CXString& keyPath, const CXString& valueName, bool enabled);
// False when there was no such value.
bool DeleteValueFromRegistry(std::int32_t root, const CXString& keyPath, const CXString& valueName);

}  // namespace TavikUtilities
