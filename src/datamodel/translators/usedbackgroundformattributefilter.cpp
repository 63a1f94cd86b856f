/*
 * Restricts a translation to a fixed set of settings for background forms, the same set for export
 * and import. The set is filled at construction, and both directions pass the common rule of the
 * base class a test that looks the identifier up in it.
 */
#include "datamodel/translators/usedbackgroundformattributefilter.h"

namespace {

using namespace DataModelIds;

constexpr tagFeatureEnum kApplyFormPages = tagFeatureEnum(62);       // "tkdv-apply-form-pages"
constexpr tagFeatureEnum kFormsCol = tagFeatureEnum(206);            // "forms-col"
constexpr tagFeatureEnum kFormName = tagFeatureEnum(71);             // "form-name"
constexpr tagFeatureEnum kFormCycleStart = tagFeatureEnum(74);       // "form-cycle-start"
constexpr tagFeatureEnum kFormsXImageShift = tagFeatureEnum(75);     // "forms-x-image-shift"
constexpr tagFeatureEnum kFormsYImageShift = tagFeatureEnum(76);     // "forms-y-image-shift"
constexpr tagFeatureEnum kFormImageShiftUnits = tagFeatureEnum(77);  // "tkdv-form-image-shift-units"

}  // namespace

// The test looks up each identifier by itself, so admitting "form-name" does not admit what
// encloses it. That is why "forms-col" and its entry 0 are listed beside the fields of that entry;
// without them the parents would fail the test. The default-constructed identifier, which
// TkifTranslator uses as the starting context of an export, is admitted too. The value scope is
// fixed here and is not left to the caller.
UsedBackgroundFormAttributeFilter::UsedBackgroundFormAttributeFilter(const FeaturePolicies* policies,
                                                                     IncludeOrExcludeContextsEnum contextFilter,
                                                                     IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_SPECIFIED_ONLY, false),
      m_formSettings{
          SettingIdentifier(kApplyFormPages),
          SettingIdentifier(kFormsCol),
          SettingIdentifier(kFormsCol, 0u),
          SettingIdentifier(kFormsCol, 0u, kFormName),
          SettingIdentifier(kFormsCol, 0u, kFormCycleStart),
          SettingIdentifier(kFormsCol, 0u, kFormsXImageShift),
          SettingIdentifier(kFormsCol, 0u, kFormsYImageShift),
          SettingIdentifier(kFormImageShiftUnits),
          SettingIdentifier(),
      }
{
}

UsedBackgroundFormAttributeFilter::~UsedBackgroundFormAttributeFilter() = default;

bool UsedBackgroundFormAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    // The lookup ignores the policies; they reach only the base class. The test reads the set
    // through this filter, so it must run while the filter exists.
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return m_formSettings.count(id) != 0; });
}

bool UsedBackgroundFormAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return m_formSettings.count(id) != 0; });
}

std::unique_ptr<AttributeFilter> UsedBackgroundFormAttributeFilter::Clone() const
{
    // The copy carries the set with it and does not depend on this filter staying alive.
    return std::make_unique<UsedBackgroundFormAttributeFilter>(*this);
}
