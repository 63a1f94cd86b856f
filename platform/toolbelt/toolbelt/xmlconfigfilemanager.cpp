#include "toolbelt/xmlconfigfilemanager.h"

#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/registrykey.h"

std::uint32_t XMLConfigFileManager::GetHashValueFromRegistery()
{
    try {
        const RegistryKey settings(3, CXString(CommonConfigurationDataManager::kSettingsKey), KEY_READ);
        return static_cast<std::uint32_t>(settings.GetLongValue(kHashValue, 0));
    } catch (const ExceptionRegistryRequest&) {
        return 0;
    }
}
