/*
 * Selects the header features of a settings document, and what lies inside them, for one kind of
 * driver data. The choice comes from DriverVersionAttributes and not from a question to the
 * feature policies, and it is the same for export and import.
 */
#include "datamodel/translators/driverversionattributefilter.h"

DriverVersionAttributeFilter::DriverVersionAttributeFilter(
    const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
    DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
    DriverVersionAttributes::KindOfDriverDataEnum kindOfDriverData)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_kindOfDriverData(kindOfDriverData)
{
}

DriverVersionAttributeFilter::~DriverVersionAttributeFilter() = default;

bool DriverVersionAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        // The kind is read through this at each test, so a reader that sets m_kindOfDriverData
        // after construction gets the new kind at once. A clone keeps the kind held when it was
        // made.
        return DriverVersionAttributes::IsDriverVersionAttributeFeatureOrChildOfOne(id, m_kindOfDriverData);
    });
}

bool DriverVersionAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        return DriverVersionAttributes::IsDriverVersionAttributeFeatureOrChildOfOne(id, m_kindOfDriverData);
    });
}

std::unique_ptr<AttributeFilter> DriverVersionAttributeFilter::Clone() const
{
    return std::make_unique<DriverVersionAttributeFilter>(*this);
}
