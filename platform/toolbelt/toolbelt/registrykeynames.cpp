/*
 * Builds the key paths and names of the printer settings and offers one-call access to single
 * values. The access functions each make a short-lived RegistryKey: the readers open it with
 * KEY_READ, the writers create a missing key, and deletion opens it with write access but creates
 * nothing. An unknown root code throws from each of them.
 */
#include "toolbelt/registrykeynames.h"

#include "toolbelt/registrykey.h"

namespace TavikUtilities {

CXString ConvertPrinterNameToRegistryKey(const CXString& printerName, HANDLE)
{
    CXString key = printerName;
    // A backslash separates keys in a path, so a name that kept its own would be split into
    // several keys; "\\server\name" becomes ",,server,name".
    key.Replace("\\", ",");
    return key;
}

CXString GetPrinterPortsKey() { return "PrinterPorts"; }

CXString GetLanFaxKey() { return "LANFax"; }

CXString GetLanFaxPreferencesKey() { return "LANFax Preferences"; }

}  // namespace TavikUtilities

CXString TavikUtilities::GetAdminKey()
{
    return CXString("Administrator");
}

CXString TavikUtilities::MakeStoragePath(const CXString& printerName, const CXString& store)
{
    // With the store from GetAdminKey, "\\server\name" gives
    // "Printers\,,server,name\Administrator", relative to the root.
    return CXString("Printers\\") + ConvertPrinterNameToRegistryKey(printerName, nullptr) + CXString("\\") + store;
}

CXString TavikUtilities::GetLastChosenLanguageKey()
{
    return CXString("LastChosenLanguage");
}

CXString TavikUtilities::GetBWSyncKey()
{
    return CXString("BlackAndWhiteSync");
}

CXString TavikUtilities::GetColorAccessGroupNameKey()
{
    return CXString("ColorAccessGroupName");
}

CXString TavikUtilities::GetStringValueFromRegistry(std::int32_t root, const CXString& keyPath,
                                                    const CXString& valueName, const CXString& defaultValue)
{
    const RegistryKey key(root, keyPath, KEY_READ);
    return key.IsOpen() ? key.GetStringValue(valueName, defaultValue) : defaultValue;
}

void TavikUtilities::WriteStringValueIntoRegistry(std::int32_t root, const CXString& keyPath,
                                                  const CXString& valueName, const CXString& value)
{
    RegistryKey(root, keyPath, KEY_ALL_ACCESS, true).SetStringValue(valueName, value);
}

bool TavikUtilities::GetEnabledState(std::int32_t root, const CXString& keyPath, const CXString& valueName)
{
    const RegistryKey key(root, keyPath, KEY_READ);
    // Only 1 counts: a stored 2 reads as not enabled here, though GetBooleanValue would call it
    // true.
    return key.IsOpen() && key.GetLongValue(valueName, 0) == 1;
}

void TavikUtilities::SetEnabledState(std::int32_t root, const CXString& keyPath, const CXString& valueName,
                                     bool enabled)
{
    RegistryKey(root, keyPath, KEY_ALL_ACCESS, true).SetLongValue(valueName, enabled ? 1 : 0);
}

bool TavikUtilities::DeleteValueFromRegistry(std::int32_t root, const CXString& keyPath, const CXString& valueName)
{
    RegistryKey key(root, keyPath, KEY_ALL_ACCESS);
    // The IsOpen test turns a missing key into false; DeleteValue on a key that is not open would
    // throw.
    return key.IsOpen() && key.DeleteValue(valueName);
}
