// One item of "insert-sheet": one kind of inserted sheet (its stock and
// other settings) with the page entries after which it is inserted. Items
// of the older form carry one page directly; they are converted when read.
// The edits write the settings directly and leave transactions and
// notifications to the caller.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/specialpages/insertpagemappingitem.h"
#include "datamodel/specialpages/specialpageitem.h"
#include "toolbelt/tvksharedptr.h"

class InsertPageMapper;
class SelectedSpecialPageItems;
class SpecialPagesSummaryItemList;

class InsertItem : public SpecialPageItem {
public:
    using EntryList = std::list<InsertPageMappingItemPtr>;

    // The identifier must name an item of "insert-sheet", else
    // ExceptionInappropriateAttributeId. Both read the item's entries into
    // the mapper; ExceptionFeatureNotFound for an item of the older form
    // without its page or count.
    InsertItem(Settings& settings, const SettingIdentifier& setting, InsertPageMapper& mapper);
    InsertItem(Settings& settings, std::uint32_t index, InsertPageMapper& mapper);
    // Shares the entries.
    InsertItem(const InsertItem& other) = default;
    ~InsertItem() override;

    // A new last item of "insert-sheet", a copy of the temporary collection
    // without the excluded features, with the pages (or the selected rows'
    // pages and positions) and quantity.
    static TvkSharedPtr<InsertItem> CreateCopyButWithDifferentPages(
        const SettingIdentifier& temporary, Settings& settings, const std::vector<std::uint32_t>& pages,
        std::int32_t quantity, InsertPageMapper& mapper, const std::vector<TvkSharedPtr<SettingId>>& excluded);
    static TvkSharedPtr<InsertItem> CreateCopyButWithDifferentPages(
        const SettingIdentifier& temporary, Settings& settings, const SelectedSpecialPageItems* selection,
        std::int32_t quantity, InsertPageMapper& mapper, const std::vector<TvkSharedPtr<SettingId>>& excluded);

    CXString GetDumpDisplayString(bool verbose) const override;
    const SettingIdentifier& GetRootFeatureIdWithContext() const override { return GetRootFeatureIdWithContextRef(); }
    const FeatureId& GetRootFeatureId() const override { return GetRootFeatureIdRef(); }
    const FeatureId* GetLocationFeatureIdPtr() const override { return &GetLocationFeatureIdPtrRef(); }
    const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const override
    {
        return GetLocationFeatureRelativeIdWithContextRef();
    }
    // The constructors run it.
    void ReinitializeFromSettings() override;

    unsigned GetPageCount() const { return static_cast<unsigned>(m_entries.size()); }
    const EntryList& GetEntries() const { return m_entries; }

    // Each new entry goes to the end of its page and into the settings.
    void AddPages(const std::vector<std::uint32_t>& pages, std::int32_t quantity);
    // The selected insert rows' pages, each at its row's position again.
    void AddPages(const SelectedSpecialPageItems* selection, std::int32_t quantity);
    // Takes over the page entries of the duplicate item fromIndex.
    void AddLocationFeaturesForItemInSettings(std::uint32_t fromIndex);

    // Writes the entry's order into the settings; the item counts as
    // modified.
    void UpdatePageIndex(const InsertPageMappingItemPtr& entry);
    // The settings are not written here.
    void DeletePageEntry(const InsertPageMappingItemPtr& entry, bool keepPositions);
    void PromoteInsert(const InsertPageMappingItemPtr& entry);
    void DemoteInsert(const InsertPageMappingItemPtr& entry);
    // A modified item rewrites its page entries, numbered 0 to n-1.
    bool UpdatePagesInSettings();

    void AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const;
    // Equal but for the features given, the pages and the counts.
    bool AreSettingsTheSameExceptFor(const SettingIdentifier& other,
                                     const std::vector<TvkSharedPtr<SettingId>>& features) const;

    static const SettingIdentifier& GetRootFeatureIdWithContextRef();
    static const FeatureId& GetRootFeatureIdRef();
    static const FeatureId& GetAfterPageFeatureIdRef();
    static const FeatureId& GetLocationFeatureIdPtrRef() { return GetAfterPageFeatureIdRef(); }
    static const SettingIdentifier& GetLocationFeatureRelativeIdWithContextRef();
    // The after-page numbers of every item.
    static void GetFeaturesToObserveRef(std::vector<SettingIdentifier>& features);

private:
    // The new item insert-sheet[n] made from the temporary collection.
    InsertItem(const SettingIdentifier& temporary, Settings& settings, InsertPageMapper& mapper,
               const std::vector<TvkSharedPtr<SettingId>>& excluded);

    // The entry becomes the next of the item's page entries in the settings.
    void AddPageDataToSettings(const InsertPageMappingItemPtr& entry);
    void AddPageDataToSettings();
    void AddEntry(std::uint32_t afterPage, std::uint32_t quantity, std::int32_t order);
    SettingIdentifier GetPagesSetting() const;

    InsertPageMapper* m_pMapper;
    EntryList m_entries;
};
