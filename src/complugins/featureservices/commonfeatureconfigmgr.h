// The administrator's common configuration (CommonConfigurationDataManager)
// in data-model terms. Every item whose key the driver knows becomes one or
// more ConfigurationEntry records naming a feature, a value and how firmly
// it is applied; with them come the default LDAP-printing entries (the
// primary port probed for through the printer's directory object) and the
// default cloud-printing entries. An object is made, initialised once,
// asked once or twice and deleted: the items are read and mapped by the
// first call, later calls give the same entries.
//
// Sources (one class, two files):
//   commonfeatureconfigmgr.cpp      life, reading, the entry list and the defaults
//   commonfeatureconfigmgrkeys.cpp  the key table
//
// The six installable-option keys ("PullPrint...") are mapped only for the
// models of the product id list ProductIdLists::kPullPrintInstallableOptions
// (empty unless an administrator fills it), compared with the printer's
// installed model. The SNMP community names
// are secrets: no entry or item text is ever traced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "complugins/featureservices/configurationentry.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class LDAPPhonebook;

class CommonFeatureConfigMgr {
public:
    // The workflow type whose configuration has a second set of items.
    static constexpr std::int32_t kModeWithSecondSet = 2;

    CommonFeatureConfigMgr();
    ~CommonFeatureConfigMgr();
    CommonFeatureConfigMgr(const CommonFeatureConfigMgr&) = delete;
    CommonFeatureConfigMgr& operator=(const CommonFeatureConfigMgr&) = delete;

    // Makes a new reader and a new directory object for the printer
    // (replacing earlier ones) and keeps the names, the mode (the owner's
    // workflow type) and the handle; the product id becomes that of the
    // printer's installed model (empty when there is none).
    void Initialize(HANDLE printer, const CXString& driverName, const CXString& printerName, std::int32_t mode);

    // The entries; false, with out untouched, when nothing is configured.
    bool MapConfigurationToFeatures(std::vector<ConfigurationEntry>& out);
    // The first entry of the feature (its feature, value kind, value,
    // enforcement and string copied into out); false when there is none.
    bool GetConfigurationEntry(std::int32_t feature, ConfigurationEntry& out) const;

    // An entry of the same source flag, setting path and feature is
    // overwritten; else one is appended.
    void AddFeatureEntry(bool sourceFlag, std::int32_t scope, std::int32_t feature, const CXString& settingPath,
                         std::int32_t valueKind, DataModelIds::tagValueEnum value, bool booleanValue,
                         std::int32_t enforcement, const CXString& stringValue, std::int32_t integerValue);
    // An entry addressed by its setting: one of the same source flag,
    // setting path and setting is overwritten; else one is appended.
    void AddSettingEntry(bool sourceFlag, const SettingIdentifier& setting, const CXString& settingPath,
                         DataModelIds::tagValueEnum value, std::int32_t enforcement);
    // "EnforcedDefault" 1, "EnforcedSetting" 2, anything else 0.
    static std::int32_t GetEnforcement(const CXString& enforcement);

    // The setting path of a member of "tkdv-ldap-print-col".
    static CXString GetLdapSettingPath(DataModelIds::tagFeatureEnum member);

private:
    // What the walk over the items saw, for the defaults after it.
    struct SeenKeys {
        std::vector<CXString> keys;
        bool jobTypeList = false;
        bool cloudPrintingOff = false;
        bool Contains(const char* key) const;
    };

    // Overwrites the first entry that is the same, else appends.
    void PutEntry(ConfigurationEntry&& entry, const std::function<bool(const ConfigurationEntry&)>& same);
    bool ReadItems();
    // Applies the key table to one item (commonfeatureconfigmgrkeys.cpp).
    void MapItem(const ConfigDataStruct& item, SeenKeys& seen);
    void AddLdapDefaults(const SeenKeys& seen);
    void AddCloudDefaults(const SeenKeys& seen);
    std::int32_t GetStoredLdapPort(bool probe) const;

    CXString m_strDriverName;
    CXString m_strPrinterName;
    std::int32_t m_iMode = 0;
    std::unique_ptr<CommonConfigurationDataManager> m_pReader;
    std::vector<ConfigDataStruct> m_secondItems;
    std::vector<ConfigDataStruct> m_firstItems;
    std::vector<ConfigurationEntry> m_entries;
    CXString m_strProductId;
    HANDLE m_hPrinter = nullptr;
    std::unique_ptr<LDAPPhonebook> m_pLDAPPhonebook;
};
