#include "complugins/renbase/renbasesettings.h"

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "toolbelt/number.h"

namespace RenBaseSettings {

namespace {

const auto kRenBaseReadAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);

}  // namespace

bool Supported(FeatureServices& services, const SettingIdentifier& setting)
{
    return services.IsFeatureSupported(setting, true);
}

bool IsSpecified(FeatureServices& services, const SettingIdentifier& setting)
{
    return Supported(services, setting) && services.GetFeature(setting)->IsSpecified();
}

void Unspecify(FeatureServices& services, const SettingIdentifier& setting)
{
    if (Supported(services, setting)) {
        services.GetFeature(setting)->SetIsSpecified(false, false);
    }
}

void MarkUnspecified(FeatureServices& services, const SettingIdentifier& setting)
{
    if (Supported(services, setting)) {
        services.GetFeature(setting)->SetIsSpecified(false, true);
    }
}

void MarkSpecified(FeatureServices& services, const SettingIdentifier& setting)
{
    if (Supported(services, setting)) {
        services.GetFeature(setting)->SetIsSpecified(true, false);
    }
}

tagValueEnum Option(FeatureServices& services, const SettingIdentifier& setting)
{
    if (!Supported(services, setting)) {
        return DataModelIds::VALUE_ENUM_UNSPECIFIED;
    }
    return services.GetOptionFeature(setting).GetValue().GetValueEnum();
}

tagValueEnum OptionOrDefault(FeatureServices& services, const SettingIdentifier& setting)
{
    if (!Supported(services, setting)) {
        return DataModelIds::VALUE_ENUM_UNSPECIFIED;
    }
    const OptionFeatureRef option = services.GetOptionFeature(setting);
    const ValueId value = option.GetValue();
    // The default's own value, without a fall-back to a supported value.
    return option.IsSpecified() ? value.GetValueEnum() : option.GetDefaultValue().GetValueEnum();
}

void SetOption(FeatureServices& services, const SettingIdentifier& setting, tagValueEnum value)
{
    if (Supported(services, setting)) {
        services.GetOptionFeature(setting).SetValue(ValueId(value), true, false);
    }
}

bool String(FeatureServices& services, const SettingIdentifier& setting, CXString& value)
{
    value.Empty();
    if (!Supported(services, setting)) {
        return false;
    }
    const bool specified = services.GetStringFeature(setting).GetValue(value, kRenBaseReadAssert);
    if (!specified) {
        value.Empty();
    }
    return specified;
}

void SetString(FeatureServices& services, const SettingIdentifier& setting, const CXString& value)
{
    if (Supported(services, setting)) {
        services.GetStringFeature(setting).SetValue(value);
    }
}

bool Boolean(FeatureServices& services, const SettingIdentifier& setting, bool& value)
{
    value = false;
    if (!Supported(services, setting)) {
        return false;
    }
    const bool specified = services.GetBooleanFeature(setting).GetValue(value, kRenBaseReadAssert);
    if (!specified) {
        value = false;
    }
    return specified;
}

bool Integer(FeatureServices& services, const SettingIdentifier& setting, std::int32_t& value)
{
    value = 0;
    if (!Supported(services, setting)) {
        return false;
    }
    const bool specified = services.GetIntegerFeature(setting).GetValue(value, kRenBaseReadAssert);
    if (!specified) {
        value = 0;
    }
    return specified;
}

void SetInteger(FeatureServices& services, const SettingIdentifier& setting, std::int32_t value)
{
    if (Supported(services, setting)) {
        services.GetIntegerFeature(setting).SetValue(value);
    }
}

bool DimensionValue(FeatureServices& services, const SettingIdentifier& setting, Dimension& value)
{
    value = Dimension();
    if (!Supported(services, setting)) {
        return false;
    }
    const bool specified = services.GetDimensionFeature(setting).GetValue(value, kRenBaseReadAssert);
    if (!specified) {
        value = Dimension();
    }
    return specified;
}

void SetDimension(FeatureServices& services, const SettingIdentifier& setting, const Dimension& value)
{
    if (Supported(services, setting)) {
        services.GetDimensionFeature(setting).SetValue(value);
    }
}

bool Bytes(FeatureServices& services, const SettingIdentifier& setting, ByteBuffer& value)
{
    value.Clear();
    if (!Supported(services, setting)) {
        return false;
    }
    const bool specified = services.GetBytesFeature(setting).GetValue(value, kRenBaseReadAssert);
    if (!specified) {
        value.Clear();
    }
    return specified;
}

void SetBytes(FeatureServices& services, const SettingIdentifier& setting, const ByteBuffer& value)
{
    if (Supported(services, setting)) {
        services.GetBytesFeature(setting).SetValue(value);
    }
}

std::int32_t WholeNumber(const Dimension& value, int unit)
{
    return value.GetValue(unit).GetIntValue(0.499999);
}

unsigned int ItemCount(FeatureServices& services, const SettingIdentifier& list)
{
    if (!Supported(services, list)) {
        return 0;
    }
    return services.GetListOfValues(list).GetNumItems();
}

tagValueEnum ItemOption(FeatureServices& services, const SettingIdentifier& list, unsigned int item)
{
    return services.GetListOfValues(list).GetOptionFeature(item).GetValue().GetValueEnum();
}

void SetItemOption(FeatureServices& services, const SettingIdentifier& list, unsigned int item, tagValueEnum value)
{
    services.GetListOfValues(list).GetOptionFeature(item).SetValue(ValueId(value), true, false);
}

void AppendItemOption(FeatureServices& services, const SettingIdentifier& list, tagValueEnum value)
{
    services.GetListOfValues(list).CreateOptionFeature().SetValue(ValueId(value), true, false);
}

}  // namespace RenBaseSettings
