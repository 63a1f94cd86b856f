#include "complugins/tavikui/settingsapi/apioptionsettings.h"

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"

SettingIdentifier ApiHelperSetting(const char* path)
{
    SettingIdentifier setting;
    AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(CXString(path), setting);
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
