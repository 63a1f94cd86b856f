// One item of the administrator's common configuration in data-model terms:
// the setting it names (by feature, by a path below "tkdv-ldap-print-col",
// or by a setting identifier), the value and how firmly it is applied. The
// saved-settings and defaults code applies the entries.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"

struct ConfigurationEntry {
    // Job settings or the printer's configuration.
    enum ScopeEnum : std::int32_t {
        SCOPE_JOB = 1,
        SCOPE_PRINTER_CONFIGURATION = 2,
    };
    // How the value is carried.
    enum ValueKindEnum : std::int32_t {
        KIND_OPTION = 2,
        KIND_INTEGER = 3,
        KIND_STRING = 5,
        KIND_BOOLEAN = 6,
        KIND_LIST_VALUE = 11,
    };
    enum EnforcementEnum : std::int32_t {
        ENFORCEMENT_NONE = 0,
        ENFORCEMENT_ENFORCED_DEFAULT = 1,
        ENFORCEMENT_ENFORCED_SETTING = 2,
    };
    // The feature of entries addressed by their setting path, and of those
    // addressed by a setting identifier.
    static constexpr std::int32_t kFeatureByPath = 1;
    static constexpr std::int32_t kFeatureBySetting = 0;

    // 1 for the defaults the configuration manager adds itself.
    bool m_bSourceFlag = false;
    std::int32_t m_iScope = 0;
    std::int32_t m_iFeature = 0;
    std::int32_t m_iValueKind = 0;
    // "unspecified" when the value is carried in another field or was not recognised.
    DataModelIds::tagValueEnum m_eValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    bool m_bValue = false;
    std::int32_t m_iValue = 0;
    CXString m_strValue;
    // "tkdv-ldap-print-col/<member keyword>" for path-addressed entries.
    CXString m_strSettingPath;
    std::int32_t m_iEnforcement = ENFORCEMENT_NONE;
    SettingIdentifier m_setting;
    bool m_bHasSetting = false;
};
