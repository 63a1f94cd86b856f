/*
 * Reads and writes a resolution setting, either as a Resolution or as three integers. The
 * Resolution overloads only pack and unpack; the lookups and the write are done by the integer
 * ones. A read goes from the stored value to the typed default, then to the first supported
 * resolution, and ends at three zeros. The bool results tell whether the value was marked as
 * specified, not whether one was found.
 */
#include "datamodel/featureref/resolutionfeatureref.h"

#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"

ResolutionFeatureRef::ResolutionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_RESOLUTION_FEATURE)
{
}

bool ResolutionFeatureRef::GetValue(Resolution& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t crossFeed = 0;
    std::int32_t feed = 0;
    std::int32_t units = 0;
    // Picks the three-integer overload, which fills the locals on each of its paths, so value is
    // replaced whatever the result is.
    const bool specified = GetValue(crossFeed, feed, units, assert);
    value = Resolution(crossFeed, feed, units);
    return specified;
}

bool ResolutionFeatureRef::GetValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                                    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    bool specified = false;
    // Asking for AVTE_RESOLUTION is what the static_cast below depends on; change the two
    // together.
    if (const AttributeValue* found = FindStoredValue(AttributeValue::AVTE_RESOLUTION, specified)) {
        const auto* resolution = static_cast<const ResolutionValue*>(found);
        crossFeed = resolution->GetCrossFeedValue();
        feed = resolution->GetFeedValue();
        units = resolution->GetUnits();
        // A stored value that is not marked as specified is still handed out and keeps the default
        // from being used.
        return specified;
    }
    // The default's own specified mark is ignored, so a value that is not stored always reads as
    // false.
    GetDefaultValue(crossFeed, feed, units, assert);
    return false;
}

bool ResolutionFeatureRef::GetDefaultValue(Resolution& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t crossFeed = 0;
    std::int32_t feed = 0;
    std::int32_t units = 0;
    const bool specified = GetDefaultValue(crossFeed, feed, units, assert);
    value = Resolution(crossFeed, feed, units);
    return specified;
}

bool ResolutionFeatureRef::GetDefaultValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                                           DataModelIds::UnsupportedFeatureAssertEnum) const
{
    // Lives until the function returns, so a value it owns stays valid while found is being read.
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_RESOLUTION, false, specified)) {
        const auto* resolution = static_cast<const ResolutionValue*>(found);
        crossFeed = resolution->GetCrossFeedValue();
        feed = resolution->GetFeedValue();
        units = resolution->GetUnits();
        return specified;
    }
    // Written out with a zero unit because Resolution() would start with UNITS_DPI.
    Resolution fallback(0, 0, 0);
    // If the search filled holder but gave no typed result, the capabilities are not asked and the
    // three zeros stand.
    if (!holder && IsSupportedByCapabilities()) {
        fallback = CapabilityFallback::GetFirstResolution(GetCapabilitiesRef(), GetFeatureIdWithContextRef());
    }
    crossFeed = fallback.GetCrossFeedValue();
    feed = fallback.GetFeedValue();
    units = fallback.GetUnits();
    return false;
}

std::unique_ptr<AttributeValue> ResolutionFeatureRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t crossFeed = 0;
    std::int32_t feed = 0;
    std::int32_t units = 0;
    const bool specified = GetDefaultValue(crossFeed, feed, units, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<ResolutionValue>(crossFeed, feed, units);
    // A resolution taken from the capabilities is marked as not specified.
    made->SetIsSpecified(specified);
    return made;
}

void ResolutionFeatureRef::SetValue(const Resolution& value)
{
    SetValue(value.GetCrossFeedValue(), value.GetFeedValue(), value.GetUnits());
}

void ResolutionFeatureRef::SetValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units)
{
    // The function holds the three arguments by reference, so it can be run only while this call
    // lasts.
    RunWrite([&](Settings& settings) {
        settings.SetResolutionValue(GetFeatureIdWithContextRef(), crossFeed, feed, units);
    });
}

std::unique_ptr<FeatureRef> ResolutionFeatureRef::Clone() const
{
    return std::make_unique<ResolutionFeatureRef>(*this);
}
