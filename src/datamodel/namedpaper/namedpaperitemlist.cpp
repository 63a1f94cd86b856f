/*
 * Owns the paper items of one list setting and keeps each item's settings path in step with the
 * entries when some are deleted. Loading empties the vector, appends one item per entry and sorts
 * it. A bulk delete goes in three steps: the items leave the vector while their paths are noted,
 * the entries are deleted from settings, then the paths of the remaining items are lowered. One
 * mutable cursor serves const and non-const walks, and loading, sorting, assigning and removing an
 * item all move it, so two walks over one list disturb each other.
 */
#include "datamodel/namedpaper/namedpaperitemlist.h"

#include <algorithm>

#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/selectednamedpaperitems.h"

NamedPaperItemList::NamedPaperItemList(FeatureServices& services, Settings& settings, bool userList)
    : m_featureServices(&services),
      m_settings(&settings),
      m_isUserList(userList),
      m_listIdentifier(NamedPaperIds::PaperListPath(userList))
{
}

NamedPaperItemList::NamedPaperItemList(const NamedPaperItemList& other)
    : m_featureServices(other.m_featureServices),
      m_settings(other.m_settings),
      m_isUserList(other.m_isUserList),
      m_listIdentifier(other.m_listIdentifier)
{
    // The services and settings objects are shared with the other list; only the paper items are
    // duplicated.
    AssignNamedPaperItems(other);
}

NamedPaperItemList& NamedPaperItemList::operator=(const NamedPaperItemList& other)
{
    if (this != &other) {
        // Only the items are taken over. This list keeps its own services, settings, user flag and
        // list identifier.
        AssignNamedPaperItems(other);
    }
    return *this;
}

NamedPaperItemList::~NamedPaperItemList() = default;

void NamedPaperItemList::AssignNamedPaperItems(const NamedPaperItemList& other)
{
    // The copies are built in a local vector and moved in at the end, so an exception while
    // copying leaves the items and the cursor unchanged.
    ItemVector copies;
    copies.reserve(other.m_items.size());
    for (const TvkSharedPtr<NamedPaperItem>& item : other.m_items) {
        copies.push_back(TvkSharedPtr<NamedPaperItem>(new NamedPaperItem(*item)));
    }
    m_items = std::move(copies);
    m_index = 0;
}

NamedPaperItemList::ItemVector::const_iterator NamedPaperItemList::FindItem(const NamedPaperItem* item) const
{
    // Compares addresses, not contents: an equal copy of a held paper is not found, and the
    // pointer passed in is not dereferenced.
    return std::find_if(m_items.begin(), m_items.end(),
                        [item](const TvkSharedPtr<NamedPaperItem>& held) { return held.get() == item; });
}

bool NamedPaperItemList::ContainsItem(const NamedPaperItem* item) const
{
    return FindItem(item) != m_items.end();
}

NamedPaperItem* NamedPaperItemList::GetNextItemPtr()
{
    return HasMoreItems() ? m_items[m_index++].get() : nullptr;
}

const NamedPaperItem* NamedPaperItemList::GetNextItemPtr() const
{
    return HasMoreItems() ? m_items[m_index++].get() : nullptr;
}

void NamedPaperItemList::ReinitializeFromSettings()
{
    // Clearing comes first, so an unspecified setting leaves the list empty. Plain item pointers
    // taken from the list before a reload must not be used after it.
    RemoveAllListItems();
    if (!m_settings->IsSettingSpecified(m_listIdentifier)) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(m_settings->GetNumberOfListItems(m_listIdentifier));
    for (std::uint32_t i = 0; i < count; ++i) {
        // The loop counter is the entry index the new item addresses, so the items have to be
        // built in entry order before the sort rearranges them.
        AddItemToEndOfList(TvkUniquePtr<NamedPaperItem>(new NamedPaperItem(*m_settings, i, m_isUserList)));
    }
    SortList();
}

void NamedPaperItemList::SortList()
{
    // A stable sort keeps papers that compare equal in their entry order. Only the shared pointers
    // move, so references to the items stay valid.
    std::stable_sort(m_items.begin(), m_items.end(), &NamedPaperItemList::LessPaper);
    m_index = 0;
}

bool NamedPaperItemList::LessPaper(const TvkSharedPtr<NamedPaperItem>& a, const TvkSharedPtr<NamedPaperItem>& b)
{
    return *a < *b;
}

NamedPaperItem& NamedPaperItemList::AddItemToEndOfList(TvkUniquePtr<NamedPaperItem> item)
{
    // The item goes to the end whatever its name; the caller has to sort afterwards.
    m_items.push_back(TvkSharedPtr<NamedPaperItem>(item.release()));
    return *m_items.back();
}

NamedPaperItem& NamedPaperItemList::InsertItemInSortedOrder(TvkUniquePtr<NamedPaperItem> item)
{
    // The new item goes in front of the first non-temporary paper that is greater than it, or to
    // the end if there is none. Temporary papers are passed over: B put into A, temporary T, C
    // lands between T and C. A paper equal to a held one goes behind it. The cursor is not
    // adjusted.
    auto position = std::find_if(m_items.begin(), m_items.end(), [&item](const TvkSharedPtr<NamedPaperItem>& held) {
        return !held->IsTemporary() && *item < *held;
    });
    return **m_items.insert(position, TvkSharedPtr<NamedPaperItem>(item.release()));
}

void NamedPaperItemList::AddNamedPaper(const NamedPaperItem& item)
{
    InsertItemInSortedOrder(TvkUniquePtr<NamedPaperItem>(new NamedPaperItem(item)));
}

NamedPaperItemList::ItemVector::iterator NamedPaperItemList::RemoveItemFromList(const NamedPaperItem* item)
{
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [item](const TvkSharedPtr<NamedPaperItem>& held) { return held.get() == item; });
    if (found == m_items.end()) {
        return found;
    }
    // The cursor goes to the place of the removed item, so a walk continues with its successor:
    // when Q leaves P, Q, R, the cursor becomes 1 and R comes next. An item that is not found
    // leaves the cursor alone.
    m_index = static_cast<std::size_t>(found - m_items.begin());
    return m_items.erase(found);
}

void NamedPaperItemList::RemoveAllListItems()
{
    m_items.clear();
    m_index = 0;
}

std::uint32_t NamedPaperItemList::GetItemIndex(const SettingIdentifier& path)
{
    // This is the entry's index in settings, taken from the end of the path, not a position in
    // m_items.
    return path.GetLeafListOfValuesItemIdIndex();
}

void NamedPaperItemList::DeleteItem(const NamedPaperItem* item)
{
    if (item == nullptr) {
        return;
    }
    // The item may be destroyed by its removal from the list.
    const SettingIdentifier path = item->GetFeatureIdWithContext();
    RemoveItemFromList(item);
    m_settings->DeleteListOfValuesItem(path);
    // The renumbering comes last and counts on later entries having moved down by one. The deleted
    // item has already left the vector, so it is not renumbered itself.
    FixItemMappingsDueToDelete(GetItemIndex(path));
}

void NamedPaperItemList::FixItemMappingsDueToDelete(std::uint32_t deletedIndex)
{
    RenumberAfterDeletes({deletedIndex});
}

void NamedPaperItemList::RenumberAfterDeletes(const std::vector<std::uint32_t>& deleted)
{
    for (const TvkSharedPtr<NamedPaperItem>& item : m_items) {
        const std::uint32_t index = GetItemIndex(item->GetFeatureIdWithContext());
        // With entries 1 and 3 deleted, entry 0 stays, entry 2 becomes 1 and entry 4 becomes 2.
        // Each index may appear only once in the vector, because duplicates are counted: 1 given
        // twice would turn entry 2 into 0.
        const auto below = static_cast<std::uint32_t>(
            std::count_if(deleted.begin(), deleted.end(), [index](std::uint32_t d) { return d < index; }));
        if (below != 0) {
            SettingIdentifier path = m_listIdentifier;
            path.PushListOfValuesItemId(index - below);
            item->SetFeatureIdWithContext(path);
        }
    }
}

void NamedPaperItemList::RemoveItemsFromList(const SelectedNamedPaperItems& selection,
                                             std::vector<SettingIdentifier>& removedPaths)
{
    // The walk runs on a copy because walking moves a selection's cursor, and the caller's is to
    // stay where it is.
    SelectedNamedPaperItems walk(selection);
    walk.ResetIndex();
    while (walk.HasMoreSelectedItems()) {
        const NamedPaperItem* item = walk.GetNextSelectedItem();
        removedPaths.push_back(item->GetFeatureIdWithContext());
        RemoveItemFromList(item);
    }
}

void NamedPaperItemList::DeleteItemsFromSettings(const std::vector<SettingIdentifier>& paths)
{
    std::vector<ListOfValuesItemId> items;
    std::vector<std::uint32_t> indices;
    for (const SettingIdentifier& path : paths) {
        indices.push_back(GetItemIndex(path));
        items.emplace_back(indices.back());
    }
    // All entries go in one call, so the indices refer to the numbering before the deletion. One
    // call per entry would need the later indices corrected in between.
    m_settings->DeleteListOfValuesItems(m_listIdentifier, items);
    // A paper selected twice deletes one entry.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    RenumberAfterDeletes(indices);
}

void NamedPaperItemList::DeleteItems(const SelectedNamedPaperItems& selection)
{
    std::vector<SettingIdentifier> removed;
    RemoveItemsFromList(selection, removed);
    if (removed.empty()) {
        return;
    }
    DeleteItemsFromSettings(removed);
}

void NamedPaperItemList::DeleteAllItemsFromSettings()
{
    m_settings->DeleteAllListOfValuesItems(m_listIdentifier);
}

void NamedPaperItemList::DeleteAllItems()
{
    RemoveAllListItems();
    DeleteAllItemsFromSettings();
}

void NamedPaperItemList::EditAndCreateNamedPaper(SelectedNamedPaperItems& selection, const ValueId& name,
                                                 TvkUniquePtr<NamedPaperItem> edited)
{
    if (selection.GetNumberSelected() != 1 || !edited) {
        return;
    }
    std::vector<SettingIdentifier> removed;
    RemoveItemsFromList(selection, removed);
    // The name is set before the item is added, since its sorted place depends on it.
    edited->SetNameInSettings(name);
    AddNamedPaper(*edited);
    // The old entry goes last, so that the renumbering also reaches the paper just added. If entry
    // 2 is replaced and the edited paper was written to entry 5, its path ends up at entry 4.
    DeleteItemsFromSettings(removed);
}

void NamedPaperItemList::FixItemMappings(std::uint32_t first, ItemVector::iterator begin, ItemVector::iterator end)
{
    // Indices follow vector order, counting up from first: two items with first at 3 get 3 and 4.
    // No entry in settings is moved.
    for (auto it = begin; it != end; ++it, ++first) {
        SettingIdentifier path = m_listIdentifier;
        path.PushListOfValuesItemId(first);
        (*it)->SetFeatureIdWithContext(path);
    }
}

void NamedPaperItemList::FixAllItemMappings()
{
    FixItemMappings(0, m_items.begin(), m_items.end());
}

bool NamedPaperItemList::IsEqual(const NamedPaperItemList& other) const
{
    if (m_items.size() != other.m_items.size()) {
        return false;
    }
    // Papers are compared position by position, so the same papers in another order are unequal.
    // The cursor, user flag and list identifier play no part.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!(*m_items[i] == *other.m_items[i])) {
            return false;
        }
    }
    return true;
}
