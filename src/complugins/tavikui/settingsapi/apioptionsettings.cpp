#include "complugins/tavikui/settingsapi/apioptionsettings.h"

#include <array>
#include <cstring>
#include <memory>

#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"

namespace {

constexpr std::array<const char*, 11> kApiAccountingSystems = {
    "standard", "network", "accounting-basalt-user-only", "accounting-basalt-account-only",
    "accounting-basalt-billing-only", "accounting-basalt-user-and-account", "accounting-basalt-all",
    "local-billing-secure", "network-billing", "internal-tallimar", "billing"};

}  // namespace

bool ApiConvert(const CXString& path, SettingIdentifier& setting)
{
    setting = SettingIdentifier();
    return AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(path, setting);
}

SettingIdentifier ApiHelperSetting(const char* path)
{
    SettingIdentifier setting;
    ApiConvert(CXString(path), setting);
    return setting;
}

bool ApiIsOption(const SettingIdentifier& setting)
{
    return FeatureId(setting.GetLeafFeatureEnum()).GetUniqueSyntax() == AttributeValue::AVTE_OPTION;
}

std::vector<ValueId> ApiOfferedValues(FeatureServices& services, const SettingIdentifier& setting)
{
    std::vector<ValueId> values;
    if (const std::unique_ptr<const OptionCapability> capability =
            services.GetOptionFeature(setting).GetOptionCapabilities()) {
        for (int i = 0; i < capability->GetNumberOfValues(); ++i) {
            values.push_back(capability->GetOptionWithState(static_cast<unsigned>(i)).GetValueId());
        }
    }
    return values;
}

HRESULT ApiOfferedOptionValues(FeatureServices& services, const SettingIdentifier& setting, std::vector<ValueId>& values)
{
    values.clear();
    if (!services.IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    if (!ApiIsOption(setting)) {
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    values = ApiOfferedValues(services, setting);
    return S_OK;
}

bool ApiOffers(FeatureServices& services, const SettingIdentifier& setting, const char* value)
{
    const FeatureId feature(setting.GetLeafFeatureEnum());
    if (!ValueId::DoesValueIdExist(feature, CXString(value))) {
        return false;
    }
    const std::unique_ptr<const OptionCapability> capability = services.GetOptionFeature(setting).GetOptionCapabilities();
    return capability != nullptr && capability->ValueIsSupported(ValueId(feature, CXString(value)));
}

bool ApiOutputColorSetting(FeatureServices& services, SettingIdentifier& setting, bool& effects)
{
    for (const char* name : {"color-adjustment-set", "color-effects-type"}) {
        if (ApiConvert(CXString(name), setting) && services.IsFeatureSupported(setting, true)) {
            effects = std::strcmp(name, "color-effects-type") == 0;
            return true;
        }
    }
    return false;
}

bool ApiIsAccountingSystem(const CXString& value)
{
    for (const char* name : kApiAccountingSystems) {
        if (value == CXString(name)) {
            return true;
        }
    }
    return false;
}
