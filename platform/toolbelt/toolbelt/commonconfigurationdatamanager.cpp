#include "toolbelt/commonconfigurationdatamanager.h"

#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"

namespace {

const char* const kCommonConfigurationSource = "toolbelt/commonconfigurationdatamanager";
constexpr std::int32_t kCommonConfigurationRoot = 3;

}  // namespace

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
