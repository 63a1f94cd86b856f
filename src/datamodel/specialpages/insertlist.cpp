/*
 * Keeps a list of insert items in step with the settings and edits them for a selection of summary
 * rows. The edits by selection first turn the rows into mapping entries sorted by order, then let
 * the owning items change the entries, and at the end rebuild everything from the settings. Adding
 * and editing read the wanted settings from a temporary collection and reuse an item whose
 * settings match before making a new one. Processing statuses carry the pending work to
 * FinishEdit, so no rebuild may come between setting them and that call.
 */
#include "datamodel/specialpages/insertlist.h"

#include <algorithm>
#include <memory>
#include <set>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/specialpages/insertsummaryitem.h"
#include "datamodel/specialpages/selectedspecialpageitems.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kInsertListSheet = static_cast<tagFeatureEnum>(200);
constexpr tagFeatureEnum kInsertListAfterPage = static_cast<tagFeatureEnum>(189);
constexpr tagFeatureEnum kInsertListCount = static_cast<tagFeatureEnum>(190);
// A list of page entries. Entry k holds its own after-page, count and after-index.
constexpr tagFeatureEnum kInsertListPagesCol = static_cast<tagFeatureEnum>(808);
constexpr tagFeatureEnum kInsertListAfterIndex = static_cast<tagFeatureEnum>(810);
constexpr tagFeatureEnum kInsertListMedia = static_cast<tagFeatureEnum>(162);
constexpr tagFeatureEnum kInsertListInputTray = static_cast<tagFeatureEnum>(193);
constexpr tagFeatureEnum kInsertListTempCol = static_cast<tagFeatureEnum>(805);
// The temporary collection names its tray directly with this id, while an item holds it as
// kInsertListInputTray inside its media collection, so a check on both sides needs both ids.
constexpr tagFeatureEnum kInsertListUiTray = static_cast<tagFeatureEnum>(2087);

// The collection a client fills with the settings of the insert being
// added or edited.
SettingIdentifier InsertTempCollection()
{
    return SettingIdentifier(kInsertListTempCol);
}

}  // namespace

InsertList::InsertList(FeatureServices& services, Settings& settings)
    : SpecialPageItemList(services, settings), m_excludedFromUICopy(GetFeaturesNeverCopiedIntoItems())
{
    RegisterForChangeNotifications();
}

// Members are destroyed in reverse order of declaration, so without this call m_items would go
// before m_mapper and leave entries with dangling item pointers.
InsertList::~InsertList()
{
    // The mapper's entries refer to the items.
    m_mapper.DeleteAllInserts();
}

// These say where inserts go and how many, not what they are. Two items that differ only here can
// therefore share one item with several page entries.
std::vector<TvkSharedPtr<SettingId>> InsertList::GetInsertFeaturesToIgnoreWhenComparing()
{
    std::vector<TvkSharedPtr<SettingId>> features;
    features.emplace_back(new FeatureId(kInsertListAfterPage));
    features.emplace_back(new FeatureId(kInsertListCount));
    features.emplace_back(new FeatureId(kInsertListPagesCol));
    return features;
}

void InsertList::EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height)
{
    for (const TvkSharedPtr<InsertItem>& item : m_items) {
        item->EnsurePaperSizeIsSpecified(width, height);
    }
}

void InsertList::CreateAndAddSpecialPageItemFromSettings(std::uint32_t index)
{
    m_items.emplace_back(new InsertItem(GetSettings(), index, m_mapper));
}

// index counts the items in the settings, position counts m_items. The two can differ, because one
// item here may take up the locations of several settings items. A position past the end is
// ignored.
void InsertList::AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(std::uint32_t index, std::uint32_t position)
{
    if (position < m_items.size()) {
        m_items[position]->AddLocationFeaturesForItemInSettings(index);
    }
}

void InsertList::RemoveAllListItems()
{
    // The mapper goes first, since its entries hold raw pointers to the items cleared next.
    m_mapper.DeleteAllInserts();
    m_items.clear();
}

// Compares addresses only and does not read the item. A selection can outlive a rebuild, and then
// its entries point to items that are gone, so this check must come before any use of the item.
bool InsertList::HoldsItem(const InsertItem& item) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&item](const TvkSharedPtr<InsertItem>& own) { return own.get() == &item; });
}

std::int32_t InsertList::GetTemporaryQuantity() const
{
    const SettingIdentifier count(kInsertListTempCol, kInsertListCount);
    bool parentUnspecified = false;
    if (GetSettings().FindAttribute(count, parentUnspecified) == nullptr) {
        return 1;
    }
    std::int32_t quantity = 1;
    GetSettings().GetIntegerValue(count, quantity);
    return quantity;
}

// Insertion sort by order alone; the page plays no part, so entries of different pages mix. Orders
// 2, 0, 2 come out as 0, 2, 2 with the two equal ones in selection order, because the inner loop
// steps over equal orders. The walk uses the selection's own cursor, so do not call this from
// inside a loop over the same selection.
void InsertList::GenerateSortedMappingItemList(const SelectedSpecialPageItems& selection,
                                               std::list<InsertPageMappingItemPtr>& sorted) const
{
    sorted.clear();
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection.GetNextSelectedItem());
        if (row == nullptr || !HoldsItem(row->GetInsertItem())) {
            continue;
        }
        const InsertPageMappingItemPtr& entry = row->GetMappingItem();
        auto at = sorted.begin();
        while (at != sorted.end() && (*at)->GetOrder() <= entry->GetOrder()) {
            ++at;
        }
        sorted.insert(at, entry);
    }
}

void InsertList::AddInserts(const std::vector<std::uint32_t>& pages)
{
    AddInserts(pages, nullptr, true);
}

// With a selection, its rows supply the places and pages is not read; without one, pages does. The
// first item that matches the temporary collection takes the new entries, and only when none does
// is an item created. Callers that go on to FinishEdit pass rebuild as false, because a rebuild
// would drop the statuses it works from.
void InsertList::AddInserts(const std::vector<std::uint32_t>& pages, const SelectedSpecialPageItems* selection,
                            bool rebuild)
{
    // Nothing to insert: no item changes and none is made without pages.
    const bool anything = selection != nullptr ? selection->AreAnySelected() : !pages.empty();
    if (anything) {
        const SettingIdentifier temp = InsertTempCollection();
        const std::int32_t quantity = GetTemporaryQuantity();
        bool matched = false;
        for (const TvkSharedPtr<InsertItem>& item : m_items) {
            if (item->AreSettingsTheSameExceptFor(temp, m_excludedFromUICopy)) {
                if (selection != nullptr) {
                    item->AddPages(selection, quantity);
                } else {
                    item->AddPages(pages, quantity);
                }
                // This also replaces a to-be-deleted status, so an item that just lost its last
                // page but matches again is kept by FinishEdit.
                item->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_MODIFIED);
                matched = true;
                break;
            }
        }
        if (!matched) {
            TvkSharedPtr<InsertItem> created =
                selection != nullptr ? InsertItem::CreateCopyButWithDifferentPages(
                                           temp, GetSettings(), selection, quantity, m_mapper, m_excludedFromUICopy)
                                     : InsertItem::CreateCopyButWithDifferentPages(temp, GetSettings(), pages, quantity,
                                                                                   m_mapper, m_excludedFromUICopy);
            created->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_NEW);
            m_items.push_back(created);
        }
    }
    if (rebuild) {
        ReinitializeFromSettings();
    }
}

// The old entries are removed first and the inserts then added again with the new settings. One
// selected row can move to other pages; with several rows each stays at its own page and pages is
// not used. With no row selected only FinishEdit runs.
void InsertList::EditAndCreateInserts(SelectedSpecialPageItems& selection, const std::vector<std::uint32_t>& pages)
{
    std::list<InsertPageMappingItemPtr> sorted;
    GenerateSortedMappingItemList(selection, sorted);
    for (const InsertPageMappingItemPtr& entry : sorted) {
        entry->GetInsertItem().DeletePageEntry(entry, true);
    }

    if (selection.GetNumberSelected() == 1) {
        const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection.GetFirstSelectedItem());
        // An edit that keeps its one page keeps its position too.
        if (row != nullptr && pages.size() == 1 && pages.front() == row->GetAfterPage()) {
            // Passing the selection hands over the row with its order. The other branch passes
            // only page numbers, which say nothing about the old position.
            AddInserts(pages, &selection, false);
        } else {
            AddInserts(pages, nullptr, false);
        }
    } else if (selection.GetNumberSelected() > 1) {
        // Each row becomes an insert of its own at its page and position,
        // unless it then equals an item already there.
        Settings& settings = GetSettings();
        const SettingIdentifier temp = InsertTempCollection();
        const std::vector<TvkSharedPtr<SettingId>> placement = GetInsertFeaturesToIgnoreWhenComparing();
        const bool unspecified = false;
        selection.ResetIndex();
        while (selection.HasMoreSelectedItems()) {
            const SpecialPageSummaryItem& selected = selection.GetNextSelectedItem();
            const auto* row = dynamic_cast<const InsertSummaryItem*>(&selected);
            if (row == nullptr || !HoldsItem(row->GetInsertItem())) {
                continue;
            }
            const SettingIdentifier source = row->GetInsertItem().GetFeatureIdWithContext();
            // The count is read again for each row, since the previous row may have added an item.
            // With three items at 0 to 2 the copy goes to index 3.
            const auto n = static_cast<std::uint32_t>(settings.GetNumberOfListItems(GetRootFeatureIdWithContext()));
            const SettingIdentifier created(kInsertListSheet, n);
            // The copy starts from the row's own item, so settings the temporary collection does
            // not mention keep the values of that row. The placement features are handed over as
            // the exceptions, as the new page entry is written further down.
            settings.CopyListItem(source, created, &placement);
            std::unique_ptr<AttributeValue> overlay;
            settings.GetAttributeValue(temp, overlay);
            if (overlay) {
                if (overlay->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
                    settings.SetValueHelper(created, std::move(overlay), nullptr, true, true,
                                            m_excludedFromUICopy.empty() ? nullptr : &m_excludedFromUICopy);
                } else if (overlay->IsSpecified()) {
                    settings.SetListOfAttributesValue(created, *overlay);
                }
            }
            // The overlay cannot remove what it does not contain. If the source names a media and
            // the temporary collection none, the copied media would survive the edit, so it is
            // cleared here. The tray below is handled the same way.
            if (settings.IsSettingSpecified(SettingIdentifier(source, kInsertListMedia)) &&
                !settings.IsSettingSpecified(SettingIdentifier(temp, kInsertListMedia))) {
                settings.SetValueHelper(SettingIdentifier(created, kInsertListMedia), nullptr, &unspecified, false,
                                        false, nullptr);
            }
            if (settings.IsSettingSpecified(SettingIdentifier(source, FEATURE_ENUM_MEDIA_COL, kInsertListInputTray)) &&
                !settings.IsSettingSpecified(SettingIdentifier(temp, kInsertListUiTray))) {
                settings.SetValueHelper(SettingIdentifier(created, FEATURE_ENUM_MEDIA_COL, kInsertListInputTray),
                                        nullptr, &unspecified, false, false, nullptr);
            }
            // The count comes from the temporary collection, not from the row: a row of 5 sheets
            // edited with a count of 2 becomes 2.
            const std::int32_t quantity = GetTemporaryQuantity();
            bool matched = false;
            for (const TvkSharedPtr<InsertItem>& item : m_items) {
                // Nothing is excluded here, unlike in AddInserts, because the copy also carries
                // values from its source and those have to agree too.
                if (item->AreSettingsTheSameExceptFor(created, {})) {
                    // A selection of just this row gives AddPages one place, and leaves the cursor
                    // of the outer loop alone.
                    SelectedSpecialPageItems only;
                    only.AddSelectedItem(*row);
                    item->AddPages(&only, quantity);
                    item->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_MODIFIED);
                    // The trial copy is no longer needed. Removing it brings the item count back
                    // to n, so the next row uses the same index.
                    settings.DeleteListOfValuesItem(created);
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                // No item matched, so the copy stays and gets its single page entry at index 0,
                // with the row's old page and order. This is written before the InsertItem is
                // constructed from index n.
                SettingIdentifier entry(created, kInsertListPagesCol, 0u);
                settings.SetIntegerValue(SettingIdentifier(entry, kInsertListAfterPage),
                                         static_cast<std::int32_t>(row->GetAfterPage()));
                settings.SetIntegerValue(SettingIdentifier(entry, kInsertListCount), quantity);
                settings.SetIntegerValue(SettingIdentifier(entry, kInsertListAfterIndex), row->GetOrder());
                TvkSharedPtr<InsertItem> item(new InsertItem(settings, n, m_mapper));
                item->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_NEW);
                m_items.push_back(item);
            }
        }
    }
    FinishEdit(true);
}

void InsertList::FinishEdit(bool rationalize)
{
    std::vector<ListOfValuesItemId> doomed;
    std::set<std::uint32_t> seen;
    for (const TvkSharedPtr<InsertItem>& item : m_items) {
        if (item->GetProcessingStatus() == SpecialPageItem::PROCESSING_STATUS_MODIFIED) {
            item->UpdatePagesInSettings();
        } else if (item->GetProcessingStatus() == SpecialPageItem::PROCESSING_STATUS_TO_BE_DELETED &&
                   seen.insert(item->GetIndexInSettings()).second) {
            doomed.emplace_back(item->GetIndexInSettings());
        }
    }
    // While every item still sits at the index its entries name.
    if (rationalize) {
        m_mapper.RationalizeOrderPositionsForAllEntries();
    }
    // The indices are collected and deleted in one call, so that no deletion shifts an index still
    // waiting. The rebuild must follow, as the remaining items may have moved.
    if (!doomed.empty()) {
        GetSettings().DeleteListOfValuesItems(GetRootFeatureIdWithContext(), doomed);
    }
    ReinitializeFromSettings();
}

bool InsertList::DeleteItems(SelectedSpecialPageItems& selection)
{
    std::list<InsertPageMappingItemPtr> sorted;
    GenerateSortedMappingItemList(selection, sorted);
    // Last to first, so that entries of the same page still waiting lie in front of the one being
    // removed.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        (*it)->GetInsertItem().DeletePageEntry(*it, false);
    }
    FinishEdit(false);
    // False when each selected row was of another kind or belonged to an item no longer held; the
    // rebuild has run all the same.
    return !sorted.empty();
}

void InsertList::DeleteAllItems()
{
    RemoveAllListItems();
    GetSettings().DeleteAllListOfValuesItems(GetRootFeatureIdWithContext());
    ReinitializeFromSettings();
}

void InsertList::PromoteInserts(SelectedSpecialPageItems& selection)
{
    std::list<InsertPageMappingItemPtr> sorted;
    GenerateSortedMappingItemList(selection, sorted);
    // Ascending order matters. With orders 1 and 2 selected, 1 moves to 0 and then 2 moves to 1.
    // The other way round, the second swap would undo the first.
    for (const InsertPageMappingItemPtr& entry : sorted) {
        entry->GetInsertItem().PromoteInsert(entry);
    }
    ReinitializeFromSettings();
}

void InsertList::DemoteInserts(SelectedSpecialPageItems& selection)
{
    std::list<InsertPageMappingItemPtr> sorted;
    GenerateSortedMappingItemList(selection, sorted);
    // Descending for the mirrored reason: with 1 and 2 selected of 0 to 3, 2 moves to 3 first and
    // makes room for 1.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        (*it)->GetInsertItem().DemoteInsert(*it);
    }
    ReinitializeFromSettings();
}

bool InsertList::AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const
{
    if (!selection.AreAnySelected()) {
        return false;
    }
    const auto* first = dynamic_cast<const InsertSummaryItem*>(&selection.GetFirstSelectedItem());
    if (first == nullptr) {
        return false;
    }
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection.GetNextSelectedItem());
        // All rows must follow the same page, and none may be first already. Gaps are allowed:
        // orders 1 and 3 can move to 0 and 2.
        if (row == nullptr || row->GetAfterPage() != first->GetAfterPage() || row->GetOrder() == 0) {
            return false;
        }
    }
    return true;
}

bool InsertList::AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const
{
    if (!selection.AreAnySelected()) {
        return false;
    }
    const auto* first = dynamic_cast<const InsertSummaryItem*>(&selection.GetFirstSelectedItem());
    if (first == nullptr) {
        return false;
    }
    // Signed, to compare with the order: three inserts after the page give 2, none give -1.
    const auto last = static_cast<std::int32_t>(m_mapper.GetTotalInsertsAfterPage(first->GetAfterPage())) - 1;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection.GetNextSelectedItem());
        if (row == nullptr || row->GetAfterPage() != first->GetAfterPage() || row->GetOrder() == last) {
            return false;
        }
    }
    return true;
}

void InsertList::AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const
{
    for (const TvkSharedPtr<InsertItem>& item : m_items) {
        item->AddSummaryItemsToSummaryItemList(list);
    }
}

void InsertList::AddFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features)
{
    m_excludedFromUICopy.insert(m_excludedFromUICopy.end(), features.begin(), features.end());
}

unsigned InsertList::GetTotalInserts() const
{
    unsigned total = 0;
    for (const TvkSharedPtr<InsertItem>& item : m_items) {
        total += item->GetPageCount();
    }
    return total;
}
