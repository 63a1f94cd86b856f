/*
 * Selects settings for a paper stock list: export and import both run the base class's common
 * rule, supplying a test that asks the policies whether a setting takes part in the list named by
 * m_stockList. Managed parents are refused whatever the setting.
 */
#include "datamodel/translators/stocklistattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

StockListAttributeFilter::StockListAttributeFilter(const FeaturePolicies* policies,
                                                   DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                   DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                                   std::int32_t valueScope,
                                                   DataModelIds::StockListParticipateEnum stockList)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_stockList(stockList)
{
}

StockListAttributeFilter::~StockListAttributeFilter() = default;

bool StockListAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    // The test reads m_policies and m_stockList through this, so the policies must be present
    // whenever the rule runs it.
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsParticipatingInStockList(id, m_stockList);
    });
}

// Uses the same rule and test as the export; a change to one alone would make the two directions
// accept different settings.
bool StockListAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsParticipatingInStockList(id, m_stockList);
    });
}

bool StockListAttributeFilter::IsParticipatingManagedParent(const SettingIdentifier& /*setting*/) const
{
    return false;
}

bool StockListAttributeFilter::IsParticipatingManagedContextParent(const SettingIdentifier& /*setting*/) const
{
    return false;
}

std::unique_ptr<AttributeFilter> StockListAttributeFilter::Clone() const
{
    // Copies the base state and m_stockList through the copy constructor; the caller owns the
    // result.
    return std::make_unique<StockListAttributeFilter>(*this);
}
