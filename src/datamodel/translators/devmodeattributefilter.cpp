/*
 * Selects the settings that travel in a DEVMODE and keeps a separate list of features beside that
 * choice. Export and import ask the policies through the common rule and do not consult the list.
 * The list answers only IsListedFeature, which a caller asks on its own.
 */
#include "datamodel/translators/devmodeattributefilter.h"

#include <iterator>

#include "datamodel/datamodeldll/featurepolicies.h"

namespace {

using namespace DataModelIds;

// "tkdv-recipient-name-preference", "tkdv-sender-name-preference",
// "tkdv-job-name-preference", "tkdv-msdevcap-input-tray",
// "tkdv-lanfax-firsttime", "max-recipients-col-supported",
// "tkdv-lanfax-remove-recipient-prompt", "tkdv-lanfax-persist-recipients",
// "tkdv-lanfax-add-duplicate-recipients-prompt",
// "tkdv-lanfax-persist-coversheet-notes", "job-password", "save-password".
constexpr tagFeatureEnum kDevmodeFeatures[] = {
    tagFeatureEnum(471), tagFeatureEnum(472), tagFeatureEnum(473), tagFeatureEnum(599),
    tagFeatureEnum(333), tagFeatureEnum(350), tagFeatureEnum(352), tagFeatureEnum(353),
    tagFeatureEnum(351), tagFeatureEnum(354), tagFeatureEnum(638), tagFeatureEnum(640),
};

}  // namespace

DevModeAttributeFilter::DevModeAttributeFilter(const FeaturePolicies* policies,
                                               IncludeOrExcludeContextsEnum contextFilter,
                                               IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS, false),
      m_listedFeatures(std::begin(kDevmodeFeatures), std::end(kDevmodeFeatures))
{
}

DevModeAttributeFilter::~DevModeAttributeFilter() = default;

bool DevModeAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return m_policies->IsSavedInDevMode(id); });
}

bool DevModeAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return m_policies->IsLoadedFromDevMode(id); });
}

bool DevModeAttributeFilter::IsListedFeature(const SettingIdentifier& setting) const
{
    // Only the last feature of the identifier counts, so its context is ignored: feature 638 is
    // listed both at the top level and inside a collection, while a member 640 of an unlisted
    // collection is listed too.
    return m_listedFeatures.count(setting.GetLeafFeatureEnum()) != 0;
}

std::unique_ptr<AttributeFilter> DevModeAttributeFilter::Clone() const
{
    return std::make_unique<DevModeAttributeFilter>(*this);
}
