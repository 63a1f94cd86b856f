// The settings of the user's or the printer's list of paper stocks.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/translators/attributefilter.h"

// Narrows AttributeFilter to one stock list, chosen at construction; the context, feature and
// value-scope arguments go to the base class unchanged.
class StockListAttributeFilter : public AttributeFilter {
public:
    StockListAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                             DataModelIds::StockListParticipateEnum stockList);
    // Clone copies through this constructor, so a member added here must be copyable.
    StockListAttributeFilter(const StockListAttributeFilter& other) = default;
    ~StockListAttributeFilter() override;

    // isList is ignored here and for import: a list is judged like a plain setting.
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    // Stock lists know no managed parents.
    bool IsParticipatingManagedParent(const SettingIdentifier& setting) const override;
    // False for every setting, as for the managed parents above.
    bool IsParticipatingManagedContextParent(const SettingIdentifier& setting) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // E_STOCK_LIST_USER_ONLY or E_STOCK_LIST_PRINTER_ONLY.
    DataModelIds::StockListParticipateEnum m_stockList;
};
