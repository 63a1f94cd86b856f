// The sorted mirror of one paper list setting: the printer's papers
// ("media-col-database") or the user's ("tkdv-user-paper-col" /
// "media-col-database"). After a read from settings the items are in name
// order, so list position and entry index differ in general; every edit
// renumbers the items so that each keeps addressing its own entry.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/namedpaper/namedpaperitem.h"
#include "toolbelt/tvksharedptr.h"

class FeatureServices;
class SelectedNamedPaperItems;
class Settings;

class NamedPaperItemList {
public:
    using ItemVector = std::vector<TvkSharedPtr<NamedPaperItem>>;

    // Empty until ReinitializeFromSettings.
    NamedPaperItemList(FeatureServices& services, Settings& settings, bool userList);
    // Copies of the other list's items in its order; cursor at the start.
    NamedPaperItemList(const NamedPaperItemList& other);
    virtual ~NamedPaperItemList();

    bool IsEmpty() const { return m_items.empty(); }
    unsigned long GetSize() const { return static_cast<unsigned long>(m_items.size()); }
    bool ContainsItem(const NamedPaperItem* item) const;
    bool IsUserList() const { return m_isUserList; }
    const SettingIdentifier& GetListIdentifier() const { return m_listIdentifier; }
    FeatureServices& GetFeatureServices() const { return *m_featureServices; }

    void ResetIndex() const { m_index = 0; }
    bool HasMoreItems() const { return m_index < m_items.size(); }
    // The item at the cursor, which then advances; test HasMoreItems first.
    NamedPaperItem& GetNextItem() { return *m_items[m_index++]; }
    const NamedPaperItem& GetNextItem() const { return *m_items[m_index++]; }
    // As GetNextItem, null (and no move) at the end.
    NamedPaperItem* GetNextItemPtr();
    const NamedPaperItem* GetNextItemPtr() const;

    void ReinitializeFromSettings();
    // A copy of the item takes its sorted place; settings are not touched.
    void AddNamedPaper(const NamedPaperItem& item);
    // Deletes the item's entry from settings, also when it is not a member.
    void DeleteItem(const NamedPaperItem* item);
    void DeleteItems(const SelectedNamedPaperItems& selection);
    void DeleteAllItems();
    // With exactly one selected paper: the edited item, named, takes its
    // place and the selected paper's entry is deleted. The edited item is
    // destroyed in every case.
    void EditAndCreateNamedPaper(SelectedNamedPaperItems& selection, const ValueId& name,
                                 TvkUniquePtr<NamedPaperItem> edited);
    void SortList();
    bool IsEqual(const NamedPaperItemList& other) const;
    bool operator==(const NamedPaperItemList& other) const { return IsEqual(other); }

    virtual void Dump(bool /*verbose*/) const {}

protected:
    NamedPaperItemList& operator=(const NamedPaperItemList& other);

    NamedPaperItem& AddItemToEndOfList(TvkUniquePtr<NamedPaperItem> item);
    NamedPaperItem& InsertItemInSortedOrder(TvkUniquePtr<NamedPaperItem> item);
    ItemVector::iterator RemoveItemFromList(const NamedPaperItem* item);
    void RemoveItemsFromList(const SelectedNamedPaperItems& selection, std::vector<SettingIdentifier>& removedPaths);
    void RemoveAllListItems();
    void DeleteItemsFromSettings(const std::vector<SettingIdentifier>& paths);
    void DeleteAllItemsFromSettings();
    void FixItemMappings(std::uint32_t first, ItemVector::iterator begin, ItemVector::iterator end);
    void FixItemMappingsDueToDelete(std::uint32_t deletedIndex);
    void FixAllItemMappings();
    static std::uint32_t GetItemIndex(const SettingIdentifier& path);
    static bool LessPaper(const TvkSharedPtr<NamedPaperItem>& a, const TvkSharedPtr<NamedPaperItem>& b);
    Settings& GetSettings() const { return *m_settings; }

private:
    void AssignNamedPaperItems(const NamedPaperItemList& other);
    ItemVector::const_iterator FindItem(const NamedPaperItem* item) const;
    // Each remaining entry index lowered by the number of deleted indices below it.
    void RenumberAfterDeletes(const std::vector<std::uint32_t>& deleted);

    FeatureServices* m_featureServices;
    Settings* m_settings;
    ItemVector m_items;
    mutable std::size_t m_index = 0;
    bool m_isUserList;
    SettingIdentifier m_listIdentifier;
};
