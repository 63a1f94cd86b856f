/*
 * Keeps the page entries of one insert item in step in three places: its own list, the shared
 * InsertPageMapper, which settles the order of inserts on a page, and the settings. Reading goes
 * from the settings through the mapper into the list. Adding goes to the mapper first, because the
 * order written to the settings is taken from the entry afterwards. Deleting touches only the
 * mapper and the list and marks the item, so UpdatePagesInSettings has to follow before the
 * settings show it.
 */
#include "datamodel/specialpages/insertitem.h"

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/specialpages/insertpagemapper.h"
#include "datamodel/specialpages/insertsummaryitem.h"
#include "datamodel/specialpages/selectedspecialpageitems.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kInsertItemSource = "datamodel/specialpages/insertitem";
// The page and count occur in two places: in each page entry, and directly on an item of the older
// form.
constexpr tagFeatureEnum kInsertAfterPage = static_cast<tagFeatureEnum>(189);
constexpr tagFeatureEnum kInsertCount = static_cast<tagFeatureEnum>(190);
constexpr tagFeatureEnum kInsertPagesCol = static_cast<tagFeatureEnum>(808);
constexpr tagFeatureEnum kInsertAfterIndex = static_cast<tagFeatureEnum>(810);

// A specified list of page entries under a specified parent.
bool HasPageEntries(const Settings& settings, const SettingIdentifier& pages)
{
    bool parentUnspecified = false;
    const AttributeValue* list = settings.FindValue(pages, parentUnspecified);
    // If one of these tests fails, the callers treat the item as one of the older form, even when
    // a list exists below an unspecified parent.
    return list != nullptr && list->IsList() && !parentUnspecified && list->IsSpecified();
}

SettingIdentifier PageEntry(const SettingIdentifier& pages, std::uint32_t index, tagFeatureEnum member)
{
    // Works on a copy, so the caller's identifier can be used again for the next member. Index 2
    // with kInsertCount names the count of the third entry.
    SettingIdentifier entry(pages);
    entry.PushListOfValuesItemId(index);
    return SettingIdentifier(std::move(entry), member);
}

std::int32_t ReadInteger(const Settings& settings, const SettingIdentifier& setting)
{
    // Unlike ReadOlderForm, this does not check the status of the read, so no
    // ExceptionFeatureNotFound is thrown here.
    std::int32_t value = 0;
    settings.GetIntegerValue(setting, value);
    return value;
}

void WritePageEntry(Settings& settings, const SettingIdentifier& pages, std::uint32_t index, std::uint32_t afterPage,
                    std::uint32_t quantity, std::int32_t order)
{
    settings.SetIntegerValue(PageEntry(pages, index, kInsertAfterPage), static_cast<std::int32_t>(afterPage));
    settings.SetIntegerValue(PageEntry(pages, index, kInsertCount), static_cast<std::int32_t>(quantity));
    settings.SetIntegerValue(PageEntry(pages, index, kInsertAfterIndex), order);
}

// The page and count an item of the older form carries itself;
// ExceptionFeatureNotFound, naming method, when either is not specified.
void ReadOlderForm(const Settings& settings, const SettingIdentifier& item, const char* method, std::int32_t& page,
                   std::int32_t& count)
{
    // The count is not read once the page has failed.
    if (settings.GetIntegerValue(SettingIdentifier(item, kInsertAfterPage), page) != SETTING_SPECIFIED ||
        settings.GetIntegerValue(SettingIdentifier(item, kInsertCount), count) != SETTING_SPECIFIED) {
        ThrowTavikException<ExceptionFeatureNotFound>(kInsertItemSource, __LINE__, method);
    }
}

}  // namespace

InsertItem::InsertItem(Settings& settings, const SettingIdentifier& setting, InsertPageMapper& mapper)
    : SpecialPageItem(settings, setting, DeriveIndexInSettingsFromFeatureIdWithContext(setting)), m_pMapper(&mapper)
{
    if (setting.GetLeafFeatureEnum() != FEATURE_ENUM_INSERT_SHEET) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kInsertItemSource, __LINE__, "InsertItem::InsertItem");
    }
    // Runs only after the check above, so a wrong identifier leaves nothing in the mapper.
    ReinitializeFromSettings();
}

InsertItem::InsertItem(Settings& settings, std::uint32_t index, InsertPageMapper& mapper)
    : SpecialPageItem(settings, SettingIdentifier(FEATURE_ENUM_INSERT_SHEET, index), index), m_pMapper(&mapper)
{
    ReinitializeFromSettings();
}

InsertItem::InsertItem(const SettingIdentifier& temporary, Settings& settings, InsertPageMapper& mapper,
                       const std::vector<TvkSharedPtr<SettingId>>& excluded)
    : SpecialPageItem(settings, SettingIdentifier()), m_pMapper(&mapper)
{
    // The length of the list is the index of the new item: with items 0 to 2 present, the copy
    // becomes item 3. It has to be read before CopyListItem makes the list longer, which is why
    // the base class starts with an empty identifier. The entries are not read here; AddPages
    // supplies them.
    const auto count = static_cast<std::uint32_t>(settings.GetNumberOfListItems(GetRootFeatureIdWithContextRef()));
    SetFeatureIdWithContext(SettingIdentifier(FEATURE_ENUM_INSERT_SHEET, count));
    settings.CopyListItem(temporary, GetFeatureIdWithContext(), excluded.empty() ? nullptr : &excluded);
}

InsertItem::~InsertItem() = default;

TvkSharedPtr<InsertItem> InsertItem::CreateCopyButWithDifferentPages(
    const SettingIdentifier& temporary, Settings& settings, const std::vector<std::uint32_t>& pages,
    std::int32_t quantity, InsertPageMapper& mapper, const std::vector<TvkSharedPtr<SettingId>>& excluded)
{
    // The copy must stand in the settings first, because AddPages writes its entries below the new
    // item's identifier.
    TvkSharedPtr<InsertItem> item(new InsertItem(temporary, settings, mapper, excluded));
    item->AddPages(pages, quantity);
    return item;
}

TvkSharedPtr<InsertItem> InsertItem::CreateCopyButWithDifferentPages(
    const SettingIdentifier& temporary, Settings& settings, const SelectedSpecialPageItems* selection,
    std::int32_t quantity, InsertPageMapper& mapper, const std::vector<TvkSharedPtr<SettingId>>& excluded)
{
    TvkSharedPtr<InsertItem> item(new InsertItem(temporary, settings, mapper, excluded));
    // With a null selection the new item is still created, but no entries are added to it.
    item->AddPages(selection, quantity);
    return item;
}

SettingIdentifier InsertItem::GetPagesSetting() const
{
    return SettingIdentifier(GetFeatureIdWithContext(), kInsertPagesCol);
}

// Expects an item without entries: it appends to the list and to the mapper and clears neither.
void InsertItem::ReinitializeFromSettings()
{
    Settings& settings = GetSettings();
    const SettingIdentifier pages = GetPagesSetting();
    if (HasPageEntries(settings, pages)) {
        const std::uint64_t count = settings.GetNumberOfListItems(pages);
        for (std::uint32_t k = 0; k < count; ++k) {
            // The entry keeps k as its place in the settings, which UpdatePageIndex needs later,
            // and brings its stored order to the mapper.
            const InsertPageMappingItemPtr entry(new InsertPageMappingItem(
                *this, static_cast<std::uint32_t>(ReadInteger(settings, PageEntry(pages, k, kInsertAfterPage))),
                static_cast<std::uint32_t>(ReadInteger(settings, PageEntry(pages, k, kInsertCount))), k,
                ReadInteger(settings, PageEntry(pages, k, kInsertAfterIndex))));
            m_pMapper->AddInsert(entry);
            m_entries.push_back(entry);
        }
    } else {
        std::int32_t page = 0;
        std::int32_t count = 0;
        ReadOlderForm(settings, GetFeatureIdWithContext(), "InsertItem::ReinitializeFromSettings", page, count);
        // There is no stored order in the older form; -1 leaves the choice to the mapper, which
        // returns the order it gave.
        const InsertPageMappingItemPtr entry(new InsertPageMappingItem(*this, static_cast<std::uint32_t>(page),
                                                                       static_cast<std::uint32_t>(count), 0, -1));
        const std::int32_t order = m_pMapper->AddInsert(entry);
        m_entries.push_back(entry);
        // Writes the page as entry 0 of a list, so that the next read takes the branch above.
        WritePageEntry(settings, pages, 0, entry->GetAfterPage(), entry->GetQuantity(), order);
    }
    // Reading does not count as an edit, not even when it converted the item, so
    // UpdatePagesInSettings has nothing to rewrite.
    SetProcessingStatus(PROCESSING_STATUS_UNCHANGED);
}

void InsertItem::AddPageDataToSettings(const InsertPageMappingItemPtr& entry)
{
    const SettingIdentifier pages = GetPagesSetting();
    // The present length is the next free index: with entries 0 and 1 stored, k is 2. The entry is
    // told its index so that later writes find it.
    const auto k = static_cast<std::uint32_t>(GetSettings().GetNumberOfListItems(pages));
    WritePageEntry(GetSettings(), pages, k, entry->GetAfterPage(), entry->GetQuantity(), entry->GetOrder());
    entry->SetSettingsIndex(k);
}

void InsertItem::AddPageDataToSettings()
{
    for (const InsertPageMappingItemPtr& entry : m_entries) {
        AddPageDataToSettings(entry);
    }
}

void InsertItem::AddEntry(std::uint32_t afterPage, std::uint32_t quantity, std::int32_t order)
{
    // The settings index 0 is provisional; AddPageDataToSettings replaces it. AddInsert has to
    // come before that call, which writes the entry's order.
    const InsertPageMappingItemPtr entry(new InsertPageMappingItem(*this, afterPage, quantity, 0, order));
    m_pMapper->AddInsert(entry);
    m_entries.push_back(entry);
    AddPageDataToSettings(entry);
}

void InsertItem::AddPages(const std::vector<std::uint32_t>& pages, std::int32_t quantity)
{
    for (const std::uint32_t page : pages) {
        // A page given twice gets two entries.
        AddEntry(page, static_cast<std::uint32_t>(quantity), -1);
    }
}

void InsertItem::AddPages(const SelectedSpecialPageItems* selection, std::int32_t quantity)
{
    if (selection == nullptr) {
        return;
    }
    // The position of the walk is kept in the selection itself, so an earlier walk could have left
    // it at the end.
    selection->ResetIndex();
    while (selection->HasMoreSelectedItems()) {
        // Rows of other types are skipped; the call has already moved on to the next row, so the
        // loop still ends.
        if (const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection->GetNextSelectedItem())) {
            AddEntry(row->GetAfterPage(), static_cast<std::uint32_t>(quantity), row->GetOrder());
        }
    }
}

void InsertItem::AddLocationFeaturesForItemInSettings(std::uint32_t fromIndex)
{
    Settings& settings = GetSettings();
    const SettingIdentifier source(FEATURE_ENUM_INSERT_SHEET, fromIndex);
    const SettingIdentifier sourcePages(source, kInsertPagesCol);
    // An older source is converted first, so that one loop serves both forms. The order 0 is only
    // a filler, since the loop below does not read the order of the source.
    if (!HasPageEntries(settings, sourcePages)) {
        std::int32_t page = 0;
        std::int32_t count = 0;
        ReadOlderForm(settings, source, "InsertItem::AddLocationFeaturesForItemInSettings", page, count);
        WritePageEntry(settings, sourcePages, 0, static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(count),
                       0);
    }
    const SettingIdentifier pages = GetPagesSetting();
    const auto taken = static_cast<std::uint32_t>(settings.GetNumberOfListItems(sourcePages));
    const auto held = static_cast<std::uint32_t>(settings.GetNumberOfListItems(pages));
    // Both lengths are taken before the loop because each write lengthens this item's list. With 2
    // entries held and 3 taken, d runs from 2 to 4 and reads source entries 0 to 2.
    for (std::uint32_t d = held; d < held + taken; ++d) {
        const auto page =
            static_cast<std::uint32_t>(ReadInteger(settings, PageEntry(sourcePages, d - held, kInsertAfterPage)));
        const auto count =
            static_cast<std::uint32_t>(ReadInteger(settings, PageEntry(sourcePages, d - held, kInsertCount)));
        // The order is left to the mapper, as the source's order is not carried over. The source
        // keeps its entries; removing that item is up to the caller.
        const InsertPageMappingItemPtr entry(new InsertPageMappingItem(*this, page, count, d, -1));
        const std::int32_t order = m_pMapper->AddInsert(entry);
        m_entries.push_back(entry);
        WritePageEntry(settings, pages, d, page, count, order);
    }
    // Each entry was written as it was added, so no rewrite is due.
    SetProcessingStatus(PROCESSING_STATUS_UNCHANGED);
}

void InsertItem::UpdatePageIndex(const InsertPageMappingItemPtr& entry)
{
    // The stored index still fits after DeletePageEntry, because entries leave the settings only
    // in UpdatePagesInSettings, which numbers them anew.
    GetSettings().SetIntegerValue(PageEntry(GetPagesSetting(), entry->GetSettingsIndex(), kInsertAfterIndex),
                                  entry->GetOrder());
    SetProcessingStatus(PROCESSING_STATUS_MODIFIED);
}

void InsertItem::DeletePageEntry(const InsertPageMappingItemPtr& entry, bool keepPositions)
{
    m_pMapper->DeleteInsert(entry, keepPositions);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Compares the entries by value, not by pointer, and removes the first match. The argument
        // may refer to the very element erased, so it must not be used after this.
        if (**it == *entry) {
            m_entries.erase(it);
            break;
        }
    }
    // An item without entries is marked for deletion instead of modified. UpdatePagesInSettings
    // then leaves it alone, and the owner has to remove the whole item.
    SetProcessingStatus(m_entries.empty() ? PROCESSING_STATUS_TO_BE_DELETED : PROCESSING_STATUS_MODIFIED);
}

void InsertItem::PromoteInsert(const InsertPageMappingItemPtr& entry)
{
    // Only the mapper is asked to move the entry; an order reaches the settings through
    // UpdatePageIndex.
    m_pMapper->PromoteInsert(entry);
}

void InsertItem::DemoteInsert(const InsertPageMappingItemPtr& entry)
{
    m_pMapper->DemoteInsert(entry);
}

bool InsertItem::UpdatePagesInSettings()
{
    if (GetProcessingStatus() != PROCESSING_STATUS_MODIFIED) {
        return false;
    }
    // The old entries must go first, because new ones are numbered from the list's length. If one
    // of three was deleted, the two left would otherwise be appended as 3 and 4 instead of 0 and
    // 1.
    GetSettings().DeleteAllListOfValuesItems(GetPagesSetting());
    AddPageDataToSettings();
    return true;
}

void InsertItem::AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const
{
    for (const InsertPageMappingItemPtr& entry : m_entries) {
        // The row shares the entry with this item rather than copying it.
        list.AddSummaryItem(std::make_unique<InsertSummaryItem>(entry));
    }
}

bool InsertItem::AreSettingsTheSameExceptFor(const SettingIdentifier& other,
                                             const std::vector<TvkSharedPtr<SettingId>>& features) const
{
    std::vector<TvkSharedPtr<SettingId>> ignored = features;
    // Page and count are ignored as well as the list, so an item of the older form can match one
    // that already has page entries.
    ignored.emplace_back(new FeatureId(kInsertAfterPage));
    ignored.emplace_back(new FeatureId(kInsertCount));
    ignored.emplace_back(new FeatureId(kInsertPagesCol));
    return GetSettings().AreSubtreesEqualExcept(GetFeatureIdWithContext(), other, ignored);
}

CXString InsertItem::GetDumpDisplayString(bool verbose) const
{
    CXString text =
        TavikUtilities::formatString("InsertItem page data for %s:\n", SpecialPageItem::GetDumpDisplayString(verbose));
    for (const InsertPageMappingItemPtr& entry : m_entries) {
        text += TavikUtilities::formatString("\t%s\n", entry->GetDumpDisplayString(verbose));
    }
    return text;
}

const SettingIdentifier& InsertItem::GetRootFeatureIdWithContextRef()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(FEATURE_ENUM_INSERT_SHEET);
}

const FeatureId& InsertItem::GetRootFeatureIdRef()
{
    return FeatureId::GetConstantFeatureId(FEATURE_ENUM_INSERT_SHEET);
}

const FeatureId& InsertItem::GetAfterPageFeatureIdRef()
{
    return FeatureId::GetConstantFeatureId(kInsertAfterPage);
}

const SettingIdentifier& InsertItem::GetLocationFeatureRelativeIdWithContextRef()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(kInsertAfterPage);
}

void InsertItem::GetFeaturesToObserveRef(std::vector<SettingIdentifier>& features)
{
    // Whatever the caller had in the vector is dropped. FEATURE_ENUM_ANY takes the place of the
    // item index, so a single identifier covers the whole list.
    features.clear();
    features.emplace_back(FEATURE_ENUM_INSERT_SHEET, FEATURE_ENUM_ANY, kInsertAfterPage);
}
