#include "datamodel/translators/customattributefilter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "datamodel/attributes/featureid.h"

namespace {

bool IsCpssDefinedLeaf(const SettingIdentifier& setting)
{
    return setting.GetSetting().GetCpssDefinedFlagEnum() == DataModelIds::E_IS_CPSS_DEFINED;
}

}  // namespace

CustomAttributeFilter::CustomAttributeFilter(const FeaturePolicies* policies,
                                             DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                             std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_importMatch(MATCH_LEAF),
      m_importCpssOnly(false),
      m_importDepth(1),
      m_importMatchOwn(true),
      m_exportMatch(MATCH_LEAF),
      m_exportCpssOnly(false),
      m_exportDepth(1),
      m_exportMatchOwn(true)
{
}

CustomAttributeFilter::~CustomAttributeFilter() = default;

CustomAttributeFilter::SettingSet CustomAttributeFilter::ToSet(const SettingList& settings)
{
    SettingSet set;
    for (const TvkSharedPtr<SettingId>& setting : settings) {
        if (setting) {
            set.insert(setting);
        }
    }
    return set;
}

bool CustomAttributeFilter::IsCustomMatch(const SettingIdentifier& setting, std::int32_t match, bool cpssOnly,
                                          std::int32_t depth, bool matchOwn, const SettingSet& settings) const
{
    if (matchOwn && setting == m_ownIdentifier) {
        return true;
    }
    const auto listed = [&settings](const SettingIdentifier& element) {
        return settings.find(element.GetSetting()) != settings.end();
    };
    if (match == MATCH_LEAF) {
        return settings.find(setting.GetSetting()) != settings.end() && (!cpssOnly || IsCpssDefinedLeaf(setting));
    }
    if (match != MATCH_FIRST && match != MATCH_ALL && match != MATCH_FIRST_N) {
        return false;
    }
    // One single-element identifier per setting named along the path; the
    // last keeps a capability's type.
    std::vector<SettingIdentifier> elements;
    setting.GetComponents(elements);
    if (match == MATCH_FIRST) {
        if (elements.empty()) {
            return settings.find(FeatureId::GetFeatureIdRef(DataModelIds::FEATURE_ENUM_TKDV_JOB)) != settings.end();
        }
        return listed(elements.front()) && (!cpssOnly || IsCpssDefinedLeaf(setting));
    }
    const std::size_t checked =
        match == MATCH_ALL ? elements.size() : (depth < 1 ? 0 : std::min(elements.size(), std::size_t(depth)));
    for (std::size_t index = 0; index < checked; ++index) {
        if (!listed(elements[index])) {
            return false;
        }
    }
    return !cpssOnly || IsCpssDefinedLeaf(setting);
}

bool CustomAttributeFilter::IsIncluded(const SettingIdentifier& setting, std::int32_t match, bool cpssOnly,
                                       std::int32_t depth, bool matchOwn, const SettingSet& settings) const
{
    if (match == MATCH_ALL) {
        return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [&](const SettingIdentifier& id) {
            return IsCustomMatch(id, match, cpssOnly, depth, matchOwn, settings);
        });
    }
    // The other matches have no parent fall-back.
    const bool matched = IsCustomMatch(setting, match, cpssOnly, depth, matchOwn, settings);
    const bool result = IsInclusive() ? matched : !matched;
    return setting.IsCapabilityIdentifier() ? result : result && !IsExcludedContext(setting);
}

bool CustomAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncluded(setting, m_exportMatch, m_exportCpssOnly, m_exportDepth, m_exportMatchOwn, m_exportSettings);
}

bool CustomAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncluded(setting, m_importMatch, m_importCpssOnly, m_importDepth, m_importMatchOwn, m_importSettings);
}

std::unique_ptr<AttributeFilter> CustomAttributeFilter::Clone() const
{
    return std::make_unique<CustomAttributeFilter>(*this);
}
