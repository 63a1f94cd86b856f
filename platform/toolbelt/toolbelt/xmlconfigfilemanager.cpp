#include "toolbelt/xmlconfigfilemanager.h"

#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"

std::uint32_t XMLConfigFileManager::GetHashValueFromRegistery()
{
    try {
        const RegistryKey settings(3, CXString(CommonConfigurationDataManager::kSettingsKey), KEY_READ);
        return static_cast<std::uint32_t>(settings.GetLongValue(kHashValue, 0));
    } catch (const ExceptionRegistryRequest&) {
        return 0;
    }
}

bool XMLConfigFileManager::GetCommonConfigurationData(std::vector<ConfigDataStruct>& items)
{
    items.clear();
    const bool found =
        CommonConfigurationDataManager().GetCommonConfigurationSettings1(items, CXString(), CXString(), false);
    const std::uint32_t hash = CommonConfigurationDataManager::HashItems(items);
    try {
        RegistryKey settings(3, CXString(CommonConfigurationDataManager::kSettingsKey), KEY_READ_WRITE, true);
        settings.SetLongValue(kHashValue, static_cast<std::int32_t>(hash));
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, "toolbelt/xmlconfigfilemanager", __LINE__,
                                                "XMLConfigFileManager::GetCommonConfigurationData");
    }
    return found;
}
