// The utility library's per-printer value store, one per printer, port and
// storage kind. Values live in the machine-state database with the
// printer's data, hive "printer:<printer name>", key
// "LowRights\<kind>\<ports key>\<port name>[\<further name>]\<subkey>",
// the port name made fit for registry and file names. Value names ignore
// ASCII case. A missing value reads as the caller's default; every failure
// throws ExceptionUserFailure.
#pragma once

#include <cstdint>
#include <string>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class LowRightsStorage {
public:
    // Whether the disk that holds the stores (the state folder) is mounted
    // read-only; false when it cannot be told.
    static bool IsDiskReadOnly();
    // Marks the printer's driver as one that keeps low-rights stores: the
    // driver data value kLowRightsDriverValue = 1.
    static void SetLowRightsDriverFlag(HANDLE printer);
    static constexpr const char* kLowRightsDriverValue = "LowRightsDriver";

    // The printer is named by printerName, or by the handle when the name
    // is empty; with neither, ExceptionUserFailure.
    LowRightsStorage(HANDLE printer, const CXString& printerName, const CXString& portsKey, const CXString& portName,
                     const char16_t* furtherName, std::int32_t storageKind);

    CXString GetStringValue(const CXString& subKey, const CXString& name, const CXString& defaultValue) const;
    std::int32_t GetLongValue(const CXString& subKey, const CXString& name, std::int32_t defaultValue) const;
    void SetStringValue(const CXString& subKey, const CXString& name, const CXString& value);
    void SetLongValue(const CXString& subKey, const CXString& name, std::int32_t value);

private:
    std::string KeyPath(const CXString& subKey) const;

    std::string m_hive;
    std::string m_keyPath;
};
