#include "datamodel/translators/defaultsettingsattributefilter.h"

#include <iterator>

#include "datamodel/datamodeldll/featurepolicies.h"

namespace {

using DataModelIds::tagFeatureEnum;

// "tkdv-effective-col", "tkdv-application-col", "feed-orientation",
// "tkdv-msdevcap-input-tray", "tkdv-lanfax-firsttime", "tkdv-print-tkif",
// "max-recipients-col-supported", "tkdv-lanfax-remove-recipient-prompt",
// "tkdv-lanfax-persist-recipients",
// "tkdv-lanfax-add-duplicate-recipients-prompt",
// "tkdv-lanfax-persist-coversheet-notes", "job-password", "save-password".
constexpr tagFeatureEnum kDefaultSettingsFeatures[] = {
    tagFeatureEnum(477), tagFeatureEnum(478), tagFeatureEnum(48),  tagFeatureEnum(599), tagFeatureEnum(333),
    tagFeatureEnum(286), tagFeatureEnum(350), tagFeatureEnum(352), tagFeatureEnum(353), tagFeatureEnum(351),
    tagFeatureEnum(354), tagFeatureEnum(638), tagFeatureEnum(640),
};

}  // namespace

DefaultSettingsAttributeFilter::DefaultSettingsAttributeFilter(const FeaturePolicies* policies,
                                                               DataModelIds::DataModelModeEnum mode,
                                                               DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                               DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_ALL, false),
      m_mode(mode),
      m_listedFeatures(std::begin(kDefaultSettingsFeatures), std::end(kDefaultSettingsFeatures))
{
}

DefaultSettingsAttributeFilter::~DefaultSettingsAttributeFilter() = default;

bool DefaultSettingsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsSavedInDefaultSettings(id, m_mode);
    });
}

bool DefaultSettingsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsLoadedFromDefaultSettings(id, m_mode);
    });
}

bool DefaultSettingsAttributeFilter::IsListedFeature(const SettingIdentifier& setting) const
{
    return m_listedFeatures.count(setting.GetLeafFeatureEnum()) != 0;
}

std::unique_ptr<AttributeFilter> DefaultSettingsAttributeFilter::Clone() const
{
    return std::make_unique<DefaultSettingsAttributeFilter>(*this);
}
