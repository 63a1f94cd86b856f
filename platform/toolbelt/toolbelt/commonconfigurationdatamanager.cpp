#include "toolbelt/commonconfigurationdatamanager.h"

#include <map>
#include <mutex>

#include "toolbelt/hash32.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"

namespace {

const char* const kCommonConfigurationSource = "toolbelt/commonconfigurationdatamanager";
constexpr std::int32_t kCommonConfigurationRoot = 3;

// A fingerprint of the items: a hash over their keys, values, enforcement
// and flags (never traced).
std::uint32_t CommonConfigurationFingerprint(const std::vector<ConfigDataStruct>& items)
{
    CXString joined;
    const CXString field(u"\x1F");
    for (const ConfigDataStruct& item : items) {
        joined += item.m_strKey;
        joined += field;
        joined += item.m_strValue;
        joined += field;
        joined += item.m_strEnforcement;
        joined += item.m_bFlag ? u'1' : u'0';
        joined += u'\x1E';
    }
    return Hash32::GetHash32(joined.GetString(), static_cast<std::size_t>(joined.GetLength()) * sizeof(char16_t));
}

// The fingerprint each printer's callers last saw, for the whole process.
std::mutex& SeenFingerprintsLock()
{
    static std::mutex lock;
    return lock;
}

std::map<CXString, std::uint32_t>& SeenFingerprints()
{
    static std::map<CXString, std::uint32_t> seen;
    return seen;
}

}  // namespace

bool CommonConfigurationDataManager::GetCommonConfigurationDataAvailableFlag(const CXString& /*printerName*/) const
{
    std::vector<ConfigDataStruct> items;
    return ReadSet(kCommonSet, items);
}

bool CommonConfigurationDataManager::GetCustomMediaTypeSourceAvailableFlag(const CXString& /*printerName*/) const
{
    std::vector<ConfigDataStruct> items;
    ReadSet(kCommonSet, items);
    for (const ConfigDataStruct& item : items) {
        if (item.m_strKey == CXString(kCustomMediaTypesSourceKey) && !item.m_strValue.IsEmpty()) {
            return true;
        }
    }
    return false;
}

std::uint32_t CommonConfigurationDataManager::HashItems(const std::vector<ConfigDataStruct>& items)
{
    return items.empty() ? 0 : CommonConfigurationFingerprint(items);
}

bool CommonConfigurationDataManager::IsNewCommonConfigurationDataAvailable(const CXString& printerName) const
{
    std::vector<ConfigDataStruct> items;
    ReadSet(kCommonSet, items);
    const std::uint32_t fingerprint = CommonConfigurationFingerprint(items);
    const std::lock_guard<std::mutex> hold(SeenFingerprintsLock());
    const auto [seen, inserted] = SeenFingerprints().emplace(printerName, fingerprint);
    if (inserted) {
        return true;
    }
    const bool changed = seen->second != fingerprint;
    seen->second = fingerprint;
    return changed;
}

bool CommonConfigurationDataManager::GetCommonConfigurationSettings1(std::vector<ConfigDataStruct>& items,
                                                                     const CXString& /*driverName*/,
                                                                     const CXString& /*printerName*/,
                                                                     bool /*flag*/) const
{
    return ReadSet(kCommonSet, items);
}

bool CommonConfigurationDataManager::GetMedConfigurationSettings1(std::vector<ConfigDataStruct>& items,
                                                                  const CXString& /*printerName*/) const
{
    return ReadSet(kMedSet, items);
}

bool CommonConfigurationDataManager::ReadSet(const char* set, std::vector<ConfigDataStruct>& items)
{
    std::vector<ConfigDataStruct> read;
    try {
        const CXString setKey = CXString(kSettingsKey) + "\\" + set;
        const RegistryKey setting(kCommonConfigurationRoot, setKey, KEY_READ);
        for (const CXString& name : setting.EnumSubKeyNames()) {
            const RegistryKey item(kCommonConfigurationRoot, setKey + "\\" + name, KEY_READ);
            ConfigDataStruct entry;
            entry.m_strKey = name;
            entry.m_strValue = item.GetStringValue(kValueName, CXString());
            entry.m_strEnforcement = item.GetStringValue(kEnforcementName, CXString());
            entry.m_bFlag = item.GetLongValue(kFlagName, 0) != 0;
            read.push_back(std::move(entry));
        }
    } catch (const TavikException& exception) {
        // Only the failure is reported, never an item's text.
        TavikException::DisplayExceptionMessage(false, true, &exception, kCommonConfigurationSource, __LINE__,
                                                "CommonConfigurationDataManager::ReadSet");
        return false;
    }
    items.insert(items.end(), read.begin(), read.end());
    return !read.empty();
}
