// The administrator's common configuration of the driver: items such as
// "JobType" = "SecurePrintJobType", each marked as a plain default
// ("Default"), an enforced default ("EnforcedDefault") or an enforced
// setting ("EnforcedSetting").
//
// The items live in the machine's settings (registry root 3), one sub-key
// per item below the key of its set, named by the item's key exactly as the
// driver spells it (letter case kept):
//
//   Software\Tavik\CommonConfiguration\Common\<key>  the common items
//   Software\Tavik\CommonConfiguration\Med\<key>     the second set, read
//                                                    only by workflow type 2
//
// with the values "Value" (text), "Enforcement" (text) and "Flag" (a number;
// not 0 sets the item's flag). An absent value reads as empty text or 0.
// Nothing is configured unless an administrator writes these keys. The
// items of a set come in the order of their keys' names, compared without
// regard to case. The same items serve every driver and printer of the
// machine. Item texts are never traced: some of them are secrets (the SNMP
// community names).
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"

struct ConfigDataStruct {
    CXString m_strKey;
    CXString m_strValue;
    CXString m_strEnforcement;
    bool m_bFlag = false;
};

class CommonConfigurationDataManager {
public:
    static constexpr const char* kSettingsKey = "Software\\Tavik\\CommonConfiguration";
    static constexpr const char* kCommonSet = "Common";
    static constexpr const char* kMedSet = "Med";
    static constexpr const char* kValueName = "Value";
    static constexpr const char* kEnforcementName = "Enforcement";
    static constexpr const char* kFlagName = "Flag";

    // Each appends the items of its set and answers whether there were any.
    // A store that cannot be read counts as one without items (traced).
    // The names and the flag are the callers'; they change nothing here.
    bool GetCommonConfigurationSettings1(std::vector<ConfigDataStruct>& items, const CXString& driverName,
                                         const CXString& printerName, bool flag) const;
    bool GetMedConfigurationSettings1(std::vector<ConfigDataStruct>& items, const CXString& printerName) const;

    // Whether the common set holds any item.
    bool GetCommonConfigurationDataAvailableFlag(const CXString& printerName) const;
    // Whether the common set names a source of custom media types: its item
    // kCustomMediaTypesSourceKey holds a value.
    bool GetCustomMediaTypeSourceAvailableFlag(const CXString& printerName) const;
    static constexpr const char* kCustomMediaTypesSourceKey = "CustomMediaTypesSource";
    // Whether the common set changed since this process last asked for the
    // printer (true on the first question); the answer is kept per printer
    // name, so each caller that caches what it mapped learns of a change.
    bool IsNewCommonConfigurationDataAvailable(const CXString& printerName) const;

    // A hash of the items' keys, values, enforcement and flags; 0 for none.
    static std::uint32_t HashItems(const std::vector<ConfigDataStruct>& items);

private:
    static bool ReadSet(const char* set, std::vector<ConfigDataStruct>& items);
};
