#include "complugins/featureservices/commonfeatureconfigmgr.h"

#include <algorithm>
#include <functional>

#include "datamodel/attributes/featureid.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr auto ConfigFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto ConfigValue(int value) { return static_cast<tagValueEnum>(value); }

constexpr std::int32_t kConfigLdapPrintCol = 1030;
constexpr std::int32_t kConfigInstalledModelType = 4;

// The defaults of the LDAP keys, in the order they are added.
struct ConfigLdapDefault {
    const char* key;
    std::int32_t feature;  // a feature of its own, or a member of the LDAP collection
    bool member;
    std::int32_t valueKind;
    std::int32_t value;  // option value; for the ports: 1 probes, 0 reads the stored port
};

constexpr ConfigLdapDefault kConfigLdapDefaults[] = {
    {"LDAPPrintingAuthentication", 1045, false, ConfigurationEntry::KIND_OPTION, 11017},
    {"LDAPPrintingPrompt", 1027, false, ConfigurationEntry::KIND_OPTION, 10996},
    {"LDAPPrintingExpiration", 1028, false, ConfigurationEntry::KIND_OPTION, 10962},
    {"LDAPPrimaryHost", 388, true, ConfigurationEntry::KIND_STRING, 0},
    {"LDAPSecondaryHost", 390, true, ConfigurationEntry::KIND_STRING, 0},
    {"LDAPRoot", 394, true, ConfigurationEntry::KIND_STRING, 0},
    {"LDAPReturn", 395, true, ConfigurationEntry::KIND_STRING, 0},
    {"LDAPSearch", 397, true, ConfigurationEntry::KIND_STRING, 0},
    {"LDAPPrimaryPort", 389, true, ConfigurationEntry::KIND_INTEGER, 1},
    {"LDAPSecondaryPort", 391, true, ConfigurationEntry::KIND_INTEGER, 0},
};

// The cloud-printing keys and their defaults.
struct ConfigCloudDefault {
    const char* key;
    std::int32_t feature;
    std::int32_t valueKind;
    std::int32_t integer;
};

constexpr ConfigCloudDefault kConfigCloudDefaults[] = {
    {"CommonLoginServicesURL", 1041, ConfigurationEntry::KIND_STRING, 0},
    {"CompanyCode", 1042, ConfigurationEntry::KIND_STRING, 0},
    {"CloudTimeout", 1049, ConfigurationEntry::KIND_INTEGER, 30},
};

}  // namespace

CommonFeatureConfigMgr::CommonFeatureConfigMgr() = default;

CommonFeatureConfigMgr::~CommonFeatureConfigMgr() = default;

void CommonFeatureConfigMgr::Initialize(HANDLE printer, const CXString& driverName, const CXString& printerName,
                                        std::int32_t mode)
{
    m_pReader = std::make_unique<CommonConfigurationDataManager>();
    m_strDriverName = driverName;
    m_strPrinterName = printerName;
    m_iMode = mode;
    m_hPrinter = printer;
    ProductData installed;
    m_strProductId = installed.Initialize(printer, CXString(), kConfigInstalledModelType, CXString())
                         ? installed.GetPrinterProductUniqueId()
                         : CXString();
    m_pLDAPPhonebook = std::make_unique<LDAPPhonebook>(printer, printerName);
}

bool CommonFeatureConfigMgr::SeenKeys::Contains(const char* key) const
{
    const CXString wanted(key);
    return std::find(keys.begin(), keys.end(), wanted) != keys.end();
}

std::int32_t CommonFeatureConfigMgr::GetEnforcement(const CXString& enforcement)
{
    if (enforcement == CXString("EnforcedDefault")) {
        return ConfigurationEntry::ENFORCEMENT_ENFORCED_DEFAULT;
    }
    if (enforcement == CXString("EnforcedSetting")) {
        return ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING;
    }
    return ConfigurationEntry::ENFORCEMENT_NONE;
}

CXString CommonFeatureConfigMgr::GetLdapSettingPath(tagFeatureEnum member)
{
    return FeatureId(ConfigFeature(kConfigLdapPrintCol)).GetAsCpssString() + CXString("/") +
           FeatureId(member).GetAsCpssString();
}

void CommonFeatureConfigMgr::AddFeatureEntry(bool sourceFlag, std::int32_t scope, std::int32_t feature,
                                             const CXString& settingPath, std::int32_t valueKind, tagValueEnum value,
                                             bool booleanValue, std::int32_t enforcement,
                                             const CXString& stringValue, std::int32_t integerValue)
{
    ConfigurationEntry entry;
    entry.m_bSourceFlag = sourceFlag;
    entry.m_iScope = scope;
    entry.m_iFeature = feature;
    entry.m_iValueKind = valueKind;
    entry.m_eValue = value;
    entry.m_bValue = booleanValue;
    entry.m_iValue = integerValue;
    entry.m_strValue = stringValue;
    entry.m_strSettingPath = settingPath;
    entry.m_iEnforcement = enforcement;
    PutEntry(std::move(entry), [&](const ConfigurationEntry& e) {
        return e.m_bSourceFlag == sourceFlag && e.m_strSettingPath == settingPath && e.m_iFeature == feature;
    });
}

void CommonFeatureConfigMgr::AddSettingEntry(bool sourceFlag, const SettingIdentifier& setting,
                                             const CXString& settingPath, tagValueEnum value,
                                             std::int32_t enforcement)
{
    ConfigurationEntry entry;
    entry.m_bSourceFlag = sourceFlag;
    entry.m_iScope = ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION;
    entry.m_iFeature = ConfigurationEntry::kFeatureBySetting;
    entry.m_iValueKind = ConfigurationEntry::KIND_OPTION;
    entry.m_eValue = value;
    entry.m_strSettingPath = settingPath;
    entry.m_iEnforcement = enforcement;
    entry.m_setting = setting;
    entry.m_bHasSetting = true;
    PutEntry(std::move(entry), [&](const ConfigurationEntry& e) {
        return e.m_bHasSetting && e.m_bSourceFlag == sourceFlag && e.m_strSettingPath == settingPath &&
               e.m_setting == setting;
    });
}

void CommonFeatureConfigMgr::PutEntry(ConfigurationEntry&& entry,
                                      const std::function<bool(const ConfigurationEntry&)>& same)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (found != m_entries.end()) {
        *found = std::move(entry);
    } else {
        m_entries.push_back(std::move(entry));
    }
}

bool CommonFeatureConfigMgr::GetConfigurationEntry(std::int32_t feature, ConfigurationEntry& out) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [feature](const ConfigurationEntry& e) { return e.m_iFeature == feature; });
    if (found == m_entries.end()) {
        return false;
    }
    out.m_iFeature = found->m_iFeature;
    out.m_iValueKind = found->m_iValueKind;
    out.m_eValue = found->m_eValue;
    out.m_iEnforcement = found->m_iEnforcement;
    out.m_strValue = found->m_strValue;
    return true;
}

bool CommonFeatureConfigMgr::ReadItems()
{
    if (!m_firstItems.empty()) {
        return true;
    }
    if (m_pReader == nullptr) {
        return false;
    }
    if (m_iMode != kModeWithSecondSet) {
        m_pReader->GetCommonConfigurationSettings1(m_firstItems, m_strDriverName, m_strPrinterName, true);
        return !m_firstItems.empty();
    }
    m_pReader->GetMedConfigurationSettings1(m_firstItems, m_strPrinterName);
    m_pReader->GetCommonConfigurationSettings1(m_firstItems.empty() ? m_firstItems : m_secondItems, m_strDriverName,
                                               m_strPrinterName, true);
    if (m_firstItems.empty()) {
        return false;
    }
    // The common items fill in the second set; a plain default there does
    // not replace what the second set says.
    for (const ConfigDataStruct& common : m_secondItems) {
        const auto same = std::find_if(m_firstItems.begin(), m_firstItems.end(),
                                       [&](const ConfigDataStruct& item) { return item.m_strKey == common.m_strKey; });
        if (same == m_firstItems.end()) {
            m_firstItems.push_back(common);
        } else if (common.m_strEnforcement != CXString("Default")) {
            same->m_strValue = common.m_strValue;
            same->m_strEnforcement = common.m_strEnforcement;
            same->m_bFlag = common.m_bFlag;
        }
    }
    return true;
}

bool CommonFeatureConfigMgr::MapConfigurationToFeatures(std::vector<ConfigurationEntry>& out)
{
    if (!m_entries.empty()) {
        out = m_entries;
        return true;
    }
    if (!ReadItems()) {
        return false;
    }
    SeenKeys seen;
    for (const ConfigDataStruct& item : m_firstItems) {
        seen.keys.push_back(item.m_strKey);
        MapItem(item, seen);
    }
    AddLdapDefaults(seen);
    AddCloudDefaults(seen);
    out = m_entries;
    return true;
}

std::int32_t CommonFeatureConfigMgr::GetStoredLdapPort(bool probe) const
{
    return m_pLDAPPhonebook != nullptr ? m_pLDAPPhonebook->GetLDAPPort(0, probe) : 0;
}

void CommonFeatureConfigMgr::AddLdapDefaults(const SeenKeys& seen)
{
    const bool printingSeen = seen.Contains("LDAPPrinting");
    const bool anyKeySeen = std::any_of(std::begin(kConfigLdapDefaults), std::end(kConfigLdapDefaults),
                                        [&](const ConfigLdapDefault& d) { return seen.Contains(d.key); });
    if (!printingSeen && !anyKeySeen) {
        return;
    }
    constexpr std::int32_t scope = ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION;
    if (!printingSeen) {
        AddFeatureEntry(true, scope, 1029, CXString(), ConfigurationEntry::KIND_BOOLEAN, VALUE_ENUM_UNSPECIFIED, false,
                        ConfigurationEntry::ENFORCEMENT_NONE, CXString(), 0);
    }
    for (const ConfigLdapDefault& d : kConfigLdapDefaults) {
        if (printingSeen && seen.Contains(d.key)) {
            continue;
        }
        if (!d.member) {
            AddFeatureEntry(true, scope, d.feature, CXString(), d.valueKind, ConfigValue(d.value), false,
                            ConfigurationEntry::ENFORCEMENT_NONE, CXString(), 0);
            continue;
        }
        const std::int32_t port = d.valueKind == ConfigurationEntry::KIND_INTEGER ? GetStoredLdapPort(d.value != 0) : 0;
        AddFeatureEntry(true, scope, ConfigurationEntry::kFeatureByPath, GetLdapSettingPath(ConfigFeature(d.feature)),
                        d.valueKind, VALUE_ENUM_UNSPECIFIED, false, ConfigurationEntry::ENFORCEMENT_NONE, CXString(),
                        port);
    }
}

void CommonFeatureConfigMgr::AddCloudDefaults(const SeenKeys& seen)
{
    const bool anySeen = std::any_of(std::begin(kConfigCloudDefaults), std::end(kConfigCloudDefaults),
                                     [&](const ConfigCloudDefault& d) { return seen.Contains(d.key); });
    if (!seen.cloudPrintingOff && !anySeen) {
        return;
    }
    for (const ConfigCloudDefault& d : kConfigCloudDefaults) {
        if (!seen.cloudPrintingOff && seen.Contains(d.key)) {
            continue;
        }
        AddFeatureEntry(true, ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION, d.feature, CXString(), d.valueKind,
                        VALUE_ENUM_UNSPECIFIED, false, ConfigurationEntry::ENFORCEMENT_NONE, CXString(), d.integer);
    }
}
