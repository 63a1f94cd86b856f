#include "datamodel/translators/savedsettingsattributefilter.h"

#include <iterator>

#include "datamodel/datamodeldll/featurepolicies.h"

namespace {

using DataModelIds::tagFeatureEnum;

// "tkdv-application-col", "feed-orientation", "tkdv-msdevcap-input-tray",
// "tkdv-print-tkif", "max-recipients-col-supported",
// "tkdv-lanfax-remove-recipient-prompt", "tkdv-lanfax-persist-recipients",
// "tkdv-lanfax-add-duplicate-recipients-prompt",
// "tkdv-lanfax-persist-coversheet-notes", "job-password", "save-password".
constexpr tagFeatureEnum kSavedSettingsFeatures[] = {
    tagFeatureEnum(478), tagFeatureEnum(48),  tagFeatureEnum(599), tagFeatureEnum(286),
    tagFeatureEnum(350), tagFeatureEnum(352), tagFeatureEnum(353), tagFeatureEnum(351),
    tagFeatureEnum(354), tagFeatureEnum(638), tagFeatureEnum(640),
};

}  // namespace

SavedSettingsAttributeFilter::SavedSettingsAttributeFilter(const FeaturePolicies* policies,
                                                           DataModelIds::DataModelModeEnum mode,
                                                           DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                           DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS, false),
      m_mode(mode),
      m_listedFeatures(std::begin(kSavedSettingsFeatures), std::end(kSavedSettingsFeatures))
{
}

SavedSettingsAttributeFilter::~SavedSettingsAttributeFilter() = default;

bool SavedSettingsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsSavedInSavedSettings(id, m_mode);
    });
}

bool SavedSettingsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsLoadedFromSavedSettings(id, m_mode);
    });
}

bool SavedSettingsAttributeFilter::IsListedFeature(const SettingIdentifier& setting) const
{
    return m_listedFeatures.count(setting.GetLeafFeatureEnum()) != 0;
}

std::unique_ptr<AttributeFilter> SavedSettingsAttributeFilter::Clone() const
{
    return std::make_unique<SavedSettingsAttributeFilter>(*this);
}
