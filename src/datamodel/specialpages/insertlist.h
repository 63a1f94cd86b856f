// All insert items of one settings instance with their page mapper: the
// mirror of "insert-sheet". Every edit ends by rebuilding items and mapper
// from the settings.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/specialpages/insertitem.h"
#include "datamodel/specialpages/insertpagemapper.h"
#include "datamodel/specialpages/specialpageitemlist.h"

class SelectedSpecialPageItems;
class SpecialPagesSummaryItemList;

class InsertList : public SpecialPageItemList {
public:
    // Registers at once; reads nothing until ReinitializeFromSettings.
    InsertList(FeatureServices& services, Settings& settings);
    ~InsertList() override;

    void Dump(bool /*verbose*/) const override {}
    std::uint64_t GetSize() const override { return m_items.size(); }
    const SettingIdentifier& GetRootFeatureIdWithContext() const override
    {
        return InsertItem::GetRootFeatureIdWithContextRef();
    }
    std::vector<TvkSharedPtr<SettingId>> GetFeaturesToIgnoreWhenComparing() const override
    {
        return GetInsertFeaturesToIgnoreWhenComparing();
    }
    void EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height) override;
    const FeatureId& GetRootFeatureId() const override { return InsertItem::GetRootFeatureIdRef(); }
    const FeatureId* GetLocationFeatureIdPtr() const override { return &InsertItem::GetLocationFeatureIdPtrRef(); }
    const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const override
    {
        return InsertItem::GetLocationFeatureRelativeIdWithContextRef();
    }
    void GetFeaturesToObserve(std::vector<SettingIdentifier>& features) const override
    {
        InsertItem::GetFeaturesToObserveRef(features);
    }
    void CreateAndAddSpecialPageItemFromSettings(std::uint32_t index) override;
    void AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(std::uint32_t index,
                                                                   std::uint32_t position) override;
    void RemoveAllListItems() override;

    // The pages get inserts with the settings of the temporary collection.
    void AddInserts(const std::vector<std::uint32_t>& pages);
    // The selected insert rows are edited with the temporary collection.
    void EditAndCreateInserts(SelectedSpecialPageItems& selection, const std::vector<std::uint32_t>& pages);
    // True when the selection held an insert entry.
    bool DeleteItems(SelectedSpecialPageItems& selection);
    void DeleteAllItems();

    // Neither checks that the move is possible: ask first.
    void PromoteInserts(SelectedSpecialPageItems& selection);
    void DemoteInserts(SelectedSpecialPageItems& selection);
    bool AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const;
    bool AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const;

    void AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const;
    void AddFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features);
    // Page entries, not sheets.
    unsigned GetTotalInserts() const;
    bool ArePagesInsertedBeforePageOne() const { return m_mapper.GetTotalInsertsAfterPage(0) != 0; }

    const std::vector<TvkSharedPtr<InsertItem>>& GetItems() const { return m_items; }
    const InsertPageMapper& GetMapper() const { return m_mapper; }

    static std::vector<TvkSharedPtr<SettingId>> GetInsertFeaturesToIgnoreWhenComparing();

protected:
    // The selected rows' entries by ascending order, equal orders in
    // selection order. Entries of items this list no longer holds are left
    // out.
    void GenerateSortedMappingItemList(const SelectedSpecialPageItems& selection,
                                       std::list<InsertPageMappingItemPtr>& sorted) const;

private:
    void AddInserts(const std::vector<std::uint32_t>& pages, const SelectedSpecialPageItems* selection, bool rebuild);
    bool HoldsItem(const InsertItem& item) const;
    // The sheet count of the temporary collection; 1 when it has none.
    std::int32_t GetTemporaryQuantity() const;
    // Rewrites the modified items, renumbers the orders and deletes the
    // emptied items, then rebuilds.
    void FinishEdit(bool rationalize);

    InsertPageMapper m_mapper;
    std::vector<TvkSharedPtr<InsertItem>> m_items;
    std::vector<TvkSharedPtr<SettingId>> m_excludedFromUICopy;
};
