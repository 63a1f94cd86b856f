// All exception items of one settings instance: the mirror of
// "page-overrides". Its edits keep every page in at most one exception:
// pages given to one item are taken from the others, and items that lose
// all their pages are deleted. Each edit ends by rebuilding the mirror.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/specialpages/exceptionitem.h"
#include "datamodel/specialpages/specialpageitemlist.h"

class ExceptionSummaryItem;
class SelectedSpecialPageItems;
class SpecialPagesSummaryItemList;

class ExceptionList : public SpecialPageItemList {
public:
    // Registers at once; reads nothing until ReinitializeFromSettings.
    ExceptionList(FeatureServices& services, Settings& settings);
    ~ExceptionList() override;

    void Dump(bool /*verbose*/) const override {}
    std::uint64_t GetSize() const override { return m_items.size(); }
    const SettingIdentifier& GetRootFeatureIdWithContext() const override { return GetRootFeatureIdWithContextRef(); }
    std::vector<TvkSharedPtr<SettingId>> GetFeaturesToIgnoreWhenComparing() const override
    {
        return GetExceptionFeaturesToIgnoreWhenComparing();
    }
    void EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height) override;
    const FeatureId& GetRootFeatureId() const override { return ExceptionItem::GetRootFeatureIdRef(); }
    const FeatureId* GetLocationFeatureIdPtr() const override { return &ExceptionItem::GetLocationFeatureIdPtrRef(); }
    const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const override
    {
        return ExceptionItem::GetLocationFeatureRelativeIdWithContextRef();
    }
    void GetFeaturesToObserve(std::vector<SettingIdentifier>& features) const override
    {
        ExceptionItem::GetFeaturesToObserveRef(features);
    }
    // A list item without pages is left out.
    void CreateAndAddSpecialPageItemFromSettings(std::uint32_t index) override;
    // ExceptionIndexOutOfBounds when position is past the items.
    void AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(std::uint32_t index,
                                                                   std::uint32_t position) override;
    void RemoveAllListItems() override { m_items.clear(); }

    // The pages get the settings of the temporary collection.
    void AddExceptions(const std::vector<PageRange>& ranges);
    // The selected rows (exception rows) are edited with the settings of
    // the temporary collection.
    void EditAndCreateExceptions(SelectedSpecialPageItems& selection, const std::vector<PageRange>& ranges);
    // True when any row removed a page; the list is rebuilt in any case.
    bool DeleteItems(std::vector<const ExceptionSummaryItem*>& rows);
    // Every item goes from the settings; the list stays empty until rebuilt.
    void DeleteAllItems();

    // The number of page ranges AddExceptions or EditAndCreateExceptions
    // would leave, found without changing anything. A multi-row edit counts
    // each row as a range of its own, which a merge with a touching range
    // can only lower.
    unsigned GetTotalPageRangesAfterAdd(const std::vector<PageRange>& ranges) const;
    unsigned GetTotalPageRangesAfterEdit(const SelectedSpecialPageItems& selection,
                                         const std::vector<PageRange>& ranges) const;

    void AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const;
    void AddFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features);
    unsigned GetTotalPageRanges() const;

    const std::vector<TvkSharedPtr<ExceptionItem>>& GetItems() const { return m_items; }

    static const SettingIdentifier& GetRootFeatureIdWithContextRef()
    {
        return ExceptionItem::GetRootFeatureIdWithContextRef();
    }
    static std::vector<TvkSharedPtr<SettingId>> GetExceptionFeaturesToIgnoreWhenComparing();

private:
    // The list's own item behind a row's item; null for an item of another
    // list or of an earlier build.
    ExceptionItem* FindItem(const ExceptionItem& item) const;
    // Deletes the items that lost all their pages, in one call.
    void DeleteEmptiedItems();
    // The ranges each item would hold, and which items an edit touched.
    struct Forecast {
        std::vector<ExceptionItemPageRangeList> ranges;
        std::vector<bool> touched;
    };
    Forecast MakeForecast() const;
    unsigned ForecastAdd(Forecast& forecast, const std::vector<PageRange>& ranges) const;
    std::size_t IndexOf(const ExceptionItem& item) const;

    std::vector<TvkSharedPtr<ExceptionItem>> m_items;
    std::vector<TvkSharedPtr<SettingId>> m_excludedFromUICopy;
};
