#include "datamodel/featureref/datetimefeatureref.h"

#include <utility>

#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/datamodeldll/settings.h"

namespace {

// Midnight local time of the day a default-constructed time falls on.
UtcTime StartOfToday()
{
    UtcTime time;
    std::tm local{};
    time.GetTimeInCurrentTimeZone(local);
    local.tm_sec = 0;
    local.tm_min = 0;
    local.tm_hour = 0;
    time.SetWithTmStructInCurrentTimeZone(local);
    return time;
}

}  // namespace

DateTimeFeatureRef::DateTimeFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_DATETIME_FEATURE)
{
}

bool DateTimeFeatureRef::GetValue(UtcTime& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetDateTimeValue(GetFeatureIdWithContextRef(), value);
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool DateTimeFeatureRef::GetDefaultValue(UtcTime& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_DATETIME, false, specified)) {
        value = static_cast<const DateTimeValue*>(found)->GetValue();
        return specified;
    }
    value = StartOfToday();
    return false;
}

std::unique_ptr<AttributeValue> DateTimeFeatureRef::GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    UtcTime value{};
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<DateTimeValue>(value);
    made->SetIsSpecified(specified);
    return made;
}

void DateTimeFeatureRef::SetValue(const UtcTime& value)
{
    RunWrite([&](Settings& settings) { settings.SetLeafValue(GetFeatureIdWithContextRef(), std::make_unique<DateTimeValue>(value)); });
}

std::unique_ptr<FeatureRef> DateTimeFeatureRef::Clone() const
{
    return std::make_unique<DateTimeFeatureRef>(*this);
}
