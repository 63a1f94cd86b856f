/*
 * Puts the edits of three lazily made lists, for exceptions, inserts and covers, behind one object
 * that works on a single settings instance. An edit fetches the lists it needs, checks the
 * caller's limit where there is one, and then runs inside RunBracketed, which stops the lists
 * observing, makes the change, registers them again and notifies. Adds and edits also clear the
 * temporary collection that the Initialize methods filled beforehand. Undo stays outside the
 * bracket, the upgrades run inside it without notifying, and the summary is built by a second
 * services object over the settings passed in.
 */
#include "datamodel/specialpages/specialpagesservices.h"

#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/specialpages/covers.h"
#include "datamodel/specialpages/coversummaryitem.h"
#include "datamodel/specialpages/exceptionlist.h"
#include "datamodel/specialpages/exceptionsummaryitem.h"
#include "datamodel/specialpages/insertlist.h"
#include "datamodel/specialpages/insertsummaryitem.h"
#include "datamodel/specialpages/selectedspecialpageitems.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kSpecialPagesServicesSource = "datamodel/specialpages/specialpagesservices";
// The two temporary collections hold the values being edited. The count is addressed beneath the
// insert collection, and the pages column is handed to the copy of an insert item.
constexpr tagFeatureEnum kServicesExceptionTempCol = static_cast<tagFeatureEnum>(804);
constexpr tagFeatureEnum kServicesInsertTempCol = static_cast<tagFeatureEnum>(805);
constexpr tagFeatureEnum kServicesInsertCount = static_cast<tagFeatureEnum>(190);
constexpr tagFeatureEnum kServicesInsertPagesCol = static_cast<tagFeatureEnum>(808);

// Works on a copy, so the caller's components keep their own settings. Only the settings pointer
// is exchanged; the feature services remain the shared ones.
FeatureRefComponents OverSettings(const FeatureRefComponents& components, Settings& settings)
{
    FeatureRefComponents own = components;
    own.m_pCurrentSettings = &settings;
    return own;
}

// The line reported is the one in this helper, the same for every caller, so the method name is
// what tells the throws apart.
[[noreturn]] void ThrowMaximumExceeded(const char* method)
{
    ThrowTavikException<ExceptionMaximumSpecialPageItemsExceeded>(kSpecialPagesServicesSource, __LINE__, method);
}

}  // namespace

// Makes and reads the lists at once, so the components must already carry both feature services
// and current settings; both pointers are dereferenced here.
SpecialPagesServices::SpecialPagesServices(const FeatureRefComponents& components)
    : m_components(components), m_pSettings(components.m_pCurrentSettings)
{
    GetOrCreateExceptions();
    GetOrCreateInserts();
    GetOrCreateCovers();
}

// Makes no list, so a caller that needs one kind pays for reading that kind only, as
// PopulateSummaryList does. The target must outlive this object, which keeps just its address.
SpecialPagesServices::SpecialPagesServices(const FeatureRefComponents& components, Settings& target)
    : m_components(OverSettings(components, target)), m_pSettings(&target)
{
}

SpecialPagesServices::~SpecialPagesServices()
{
    // The reverse of the order in which the first constructor makes them.
    m_pCovers.reset();
    m_pInserts.reset();
    m_pExceptions.reset();
}

// Const because the list members are mutable: asking for a list may make it. The reference holds
// until the list is replaced, which UpgradeExceptionsInSettingsAndDoNotNotify does, so it must not
// be kept across that call.
ExceptionList& SpecialPagesServices::GetOrCreateExceptions() const
{
    if (!m_pExceptions) {
        auto list = std::make_unique<ExceptionList>(*m_components.m_pFeatureServices, *m_pSettings);
        // Read before it is stored in the member. If reading throws, the member stays null and the
        // next call starts again instead of returning a half-read list.
        list->ReinitializeFromSettings();
        m_pExceptions = std::move(list);
    }
    return *m_pExceptions;
}

InsertList& SpecialPagesServices::GetOrCreateInserts() const
{
    if (!m_pInserts) {
        auto list = std::make_unique<InsertList>(*m_components.m_pFeatureServices, *m_pSettings);
        list->ReinitializeFromSettings();
        m_pInserts = std::move(list);
    }
    return *m_pInserts;
}

// Unlike the other two, covers get no separate reading step after construction.
Covers& SpecialPagesServices::GetOrCreateCovers() const
{
    if (!m_pCovers) {
        m_pCovers = std::make_unique<Covers>(*m_components.m_pFeatureServices, *m_pSettings);
    }
    return *m_pCovers;
}

// Built from this object's components, so after the second constructor the reference addresses the
// target settings and not those of the components passed in.
ListOfFeaturesRef SpecialPagesServices::GetSpecialPageFeatureRef(const SpecialPageItem& item) const
{
    return ListOfFeaturesRef(m_components, item.GetFeatureIdWithContext());
}

ListOfFeaturesRef SpecialPagesServices::GetSpecialPageFeatureRef(const SpecialPageSummaryItem& item) const
{
    return GetSpecialPageFeatureRef(item.GetSpecialPageItem());
}

// ---- The change bracket ----

void SpecialPagesServices::UnregisterForChangeNotifications()
{
    // Only lists that exist are touched. A list first made inside a bracket would have missed this
    // step, so the editing methods fetch their lists before they call RunBracketed.
    if (m_pExceptions) {
        m_pExceptions->UnregisterForChangeNotifications();
    }
    if (m_pInserts) {
        m_pInserts->UnregisterForChangeNotifications();
    }
    if (m_pCovers) {
        m_pCovers->UnregisterForChangeNotifications();
    }
}

// Looks at the lists afresh rather than at what was unregistered: a list dropped during the
// change, as the upgrades do, is simply passed over.
void SpecialPagesServices::RegisterForChangeNotifications()
{
    if (m_pExceptions) {
        m_pExceptions->RegisterForChangeNotifications();
    }
    if (m_pInserts) {
        m_pInserts->RegisterForChangeNotifications();
    }
    if (m_pCovers) {
        m_pCovers->RegisterForChangeNotifications();
    }
}

// RunBracketed calls this last, when the change is complete and the lists are registered again.
void SpecialPagesServices::NotifySpecialPagesChanges()
{
    m_components.m_pFeatureServices->NotifyObservers();
}

// The same call ends the two Initialize methods, where the flag is true and marks the collection
// specified; here it is false.
void SpecialPagesServices::ClearTemporaryCollection(const SettingIdentifier& temporary)
{
    const bool unspecified = false;
    m_pSettings->SetValueHelper(temporary, nullptr, &unspecified, false, false, nullptr);
}

// ---- Temporary collections ----

void SpecialPagesServices::ResetTemporarySheetCount(const SettingIdentifier& temporary)
{
    // The sheet count is required wherever it is supported: the reset only
    // unspecifies the count an earlier edit left, and the required-feature
    // rule specifies that value again (or a 0 where there never was one).
    // A reset collection gives one sheet, as one without a count does.
    const SettingIdentifier count(temporary, kServicesInsertCount);
    bool parentUnspecified = false;
    // Where the collection has no count attribute nothing is written. Whether the parent is
    // unspecified is asked for by the call but plays no part in the decision.
    if (m_pSettings->FindAttribute(count, parentUnspecified) != nullptr) {
        m_pSettings->SetIntegerValue(count, 1);
    }
}

// Collects the selected exception items, then builds the temporary value from them. Rows of other
// kinds are skipped, so a selection holding only covers ends like an empty one, with the default
// value.
void SpecialPagesServices::InitializeTempExceptionCollectionForAddOrEdit(SelectedSpecialPageItems& selection)
{
    // The result is not needed; the call makes sure the list exists before the bracket, so that it
    // is unregistered with the others.
    GetOrCreateExceptions();
    RunBracketed([&] {
        const SettingIdentifier temporary(kServicesExceptionTempCol);
        std::vector<const ExceptionItem*> items;
        // The selection carries its own read position, which an earlier pass may have left at the
        // end. Without the rewind the loop could miss rows.
        selection.ResetIndex();
        while (selection.HasMoreSelectedItems()) {
            if (const auto* row = dynamic_cast<const ExceptionSummaryItem*>(&selection.GetNextSelectedItem())) {
                items.push_back(&row->GetExceptionItem());
            }
        }
        if (items.empty()) {
            ListOfFeaturesRef(m_components, temporary).RestoreToDefaultValue();
        } else {
            // The first item is taken whole as the starting value. With items A, B and C the
            // collection becomes A, then A intersected with B, then that result intersected with
            // C; with A alone the loop does not run and the full copy stays.
            std::unique_ptr<AttributeValue> first;
            m_pSettings->GetAttributeValue(items.front()->GetFeatureIdWithContext(), first);
            m_pSettings->SetAttributeValue(std::move(first), temporary);
            // What the selected items have in common.
            for (std::size_t i = 1; i < items.size(); ++i) {
                m_pSettings->IntersectValue(items[i]->GetFeatureIdWithContext(), temporary);
            }
        }
        const bool specified = true;
        m_pSettings->SetValueHelper(temporary, nullptr, &specified, false, false, nullptr);
    });
}

// Follows the exception version, but keeps the rows and not just their items, because the quantity
// is read from the row.
void SpecialPagesServices::InitializeTempInsertCollectionForAddOrEdit(SelectedSpecialPageItems& selection)
{
    GetOrCreateInserts();
    RunBracketed([&] {
        const SettingIdentifier temporary(kServicesInsertTempCol);
        std::vector<const InsertSummaryItem*> rows;
        selection.ResetIndex();
        while (selection.HasMoreSelectedItems()) {
            if (const auto* row = dynamic_cast<const InsertSummaryItem*>(&selection.GetNextSelectedItem())) {
                rows.push_back(row);
            }
        }
        if (rows.empty()) {
            ListOfFeaturesRef(m_components, temporary).RestoreToDefaultValue();
            ResetTemporarySheetCount(temporary);
        } else {
            const std::vector<TvkSharedPtr<SettingId>> pages{
                TvkSharedPtr<SettingId>(new FeatureId(kServicesInsertPagesCol))};
            m_pSettings->CopyListItem(rows.front()->GetInsertItem().GetFeatureIdWithContext(), temporary, &pages);
            // Written after the copy, so that the row's quantity stands whatever count the copy
            // brought along.
            m_pSettings->SetIntegerValue(SettingIdentifier(temporary, kServicesInsertCount),
                                         static_cast<std::int32_t>(rows.front()->GetQuantity()));
            for (std::size_t i = 1; i < rows.size(); ++i) {
                m_pSettings->IntersectValue(rows[i]->GetInsertItem().GetFeatureIdWithContext(), temporary);
            }
        }
        const bool specified = true;
        m_pSettings->SetValueHelper(temporary, nullptr, &specified, false, false, nullptr);
    });
}

// ---- Adds and edits ----

void SpecialPagesServices::AddExceptions(const std::vector<PageRange>& ranges, unsigned maximum)
{
    ExceptionList& exceptions = GetOrCreateExceptions();
    // A total equal to the maximum is accepted: with a maximum of 10, a total of 10 passes and 11
    // throws. The check comes before the bracket, so a refused add changes nothing and notifies
    // nobody.
    if (exceptions.GetTotalPageRangesAfterAdd(ranges) > maximum) {
        ThrowMaximumExceeded("SpecialPagesServices::AddExceptions");
    }
    RunBracketed([&] {
        exceptions.AddExceptions(ranges);
        // Cleared only once the list has taken the ranges. If the add throws, this line is not
        // reached and the temporary collection is not cleared here.
        ClearTemporaryCollection(SettingIdentifier(kServicesExceptionTempCol));
    });
}

void SpecialPagesServices::EditAndCreateExceptions(SelectedSpecialPageItems& selection,
                                                   const std::vector<PageRange>& ranges, unsigned maximum)
{
    ExceptionList& exceptions = GetOrCreateExceptions();
    // The selection goes into the count as well, since the edit works on the selected rows
    // together with the new ranges.
    if (exceptions.GetTotalPageRangesAfterEdit(selection, ranges) > maximum) {
        ThrowMaximumExceeded("SpecialPagesServices::EditAndCreateExceptions");
    }
    RunBracketed([&] {
        exceptions.EditAndCreateExceptions(selection, ranges);
        ClearTemporaryCollection(SettingIdentifier(kServicesExceptionTempCol));
    });
}

void SpecialPagesServices::AddInserts(const std::vector<std::uint32_t>& pages, unsigned maximum)
{
    InsertList& inserts = GetOrCreateInserts();
    // Added in 64 bits so that a large sum cannot wrap round and slip under the limit. With 98
    // entries and a maximum of 100, two more pages pass and three throw.
    if (static_cast<std::uint64_t>(pages.size()) + inserts.GetTotalInserts() > maximum) {
        ThrowMaximumExceeded("SpecialPagesServices::AddInserts");
    }
    RunBracketed([&] {
        inserts.AddInserts(pages);
        ClearTemporaryCollection(SettingIdentifier(kServicesInsertTempCol));
    });
}

void SpecialPagesServices::EditAndCreateInserts(SelectedSpecialPageItems& selection,
                                                const std::vector<std::uint32_t>& pages, unsigned maximum)
{
    InsertList& inserts = GetOrCreateInserts();
    // The selected rows give way to the new pages: 10 entries with 3 selected and 2 pages leave 9.
    // Each selected row counts as one entry, so the selection is expected to hold insert rows
    // only. Adding before subtracting keeps the unsigned value from dropping below zero midway.
    const std::uint64_t after =
        static_cast<std::uint64_t>(inserts.GetTotalInserts()) + pages.size() - selection.GetNumberSelected();
    if (after > maximum) {
        ThrowMaximumExceeded("SpecialPagesServices::EditAndCreateInserts");
    }
    RunBracketed([&] {
        inserts.EditAndCreateInserts(selection, pages);
        ClearTemporaryCollection(SettingIdentifier(kServicesInsertTempCol));
    });
}

// ---- Deleting ----

void SpecialPagesServices::DeleteCover(const CoverItem& cover)
{
    Covers& covers = GetOrCreateCovers();
    RunBracketed([&] { covers.DeleteItem(cover); });
}

// Sorts the rows by kind first and deletes afterwards, so the selection is no longer being walked
// when the lists begin to change. A row that is none of the three kinds is ignored. The single
// bracket means one notification for the whole deletion.
void SpecialPagesServices::DeleteItems(SelectedSpecialPageItems& selection)
{
    ExceptionList& exceptions = GetOrCreateExceptions();
    InsertList& inserts = GetOrCreateInserts();
    Covers& covers = GetOrCreateCovers();
    std::vector<const ExceptionSummaryItem*> exceptionRows;
    SelectedSpecialPageItems insertRows;
    std::vector<const CoverItem*> coverItems;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const SpecialPageSummaryItem& row = selection.GetNextSelectedItem();
        if (const auto* exception = dynamic_cast<const ExceptionSummaryItem*>(&row)) {
            exceptionRows.push_back(exception);
        } else if (row.GetSamePageOrderEnum() == SpecialPageSummaryItem::ORDER_INSERT) {
            insertRows.AddSelectedItem(row);
        } else if (const auto* cover = dynamic_cast<const CoverSummaryItem*>(&row)) {
            coverItems.push_back(&cover->GetCoverItem());
        }
    }
    RunBracketed([&] {
        exceptions.DeleteItems(exceptionRows);
        inserts.DeleteItems(insertRows);
        for (const CoverItem* cover : coverItems) {
            covers.DeleteItem(*cover);
        }
    });
}

void SpecialPagesServices::DeleteAllItems()
{
    ExceptionList& exceptions = GetOrCreateExceptions();
    InsertList& inserts = GetOrCreateInserts();
    Covers& covers = GetOrCreateCovers();
    RunBracketed([&] {
        exceptions.DeleteAllItems();
        inserts.DeleteAllItems();
        covers.DeleteAllItems();
    });
}

// ---- Reordering inserts ----

namespace {

// The order of the tests matters: the first item is asked for only when something is selected, and
// it can speak for the rest only when the rows are of one type.
bool IsSelectionOfInserts(const SelectedSpecialPageItems& selection)
{
    return selection.AreAnySelected() && selection.AreItemsOfOneType() &&
           selection.GetFirstSelectedItem().GetSamePageOrderEnum() == SpecialPageSummaryItem::ORDER_INSERT;
}

}  // namespace

// For an empty, mixed or non-insert selection the answer is false without the list being made or
// asked.
bool SpecialPagesServices::AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const
{
    return IsSelectionOfInserts(selection) && GetOrCreateInserts().AreSelectedInsertsPromotable(selection);
}

bool SpecialPagesServices::AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const
{
    return IsSelectionOfInserts(selection) && GetOrCreateInserts().AreSelectedInsertsDemotable(selection);
}

void SpecialPagesServices::PromoteInserts(SelectedSpecialPageItems& selection)
{
    // Any other selection returns before the bracket, so nothing is changed and no notification
    // goes out.
    if (!IsSelectionOfInserts(selection)) {
        return;
    }
    InsertList& inserts = GetOrCreateInserts();
    RunBracketed([&] { inserts.PromoteInserts(selection); });
}

void SpecialPagesServices::DemoteInserts(SelectedSpecialPageItems& selection)
{
    if (!IsSelectionOfInserts(selection)) {
        return;
    }
    InsertList& inserts = GetOrCreateInserts();
    RunBracketed([&] { inserts.DemoteInserts(selection); });
}

// ---- Undo, rereading, upgrades ----

void SpecialPagesServices::ProcessUndo()
{
    // The undo has to come first, because the lists are then reread from the settings it restored.
    // There is no bracket here, so the lists go on observing during the undo and this method sends
    // no notification of its own.
    m_components.m_pFeatureServices->UndoLastTransaction();
    GetOrCreateInserts().ReinitializeFromSettings();
    GetOrCreateExceptions().ReinitializeFromSettings();
}

// A list not made yet needs nothing, as it reads the settings when it is first asked for. Covers
// are left as they are.
void SpecialPagesServices::ReinitializeFromSettings()
{
    RunBracketed([&] {
        if (m_pExceptions) {
            m_pExceptions->ReinitializeFromSettings();
        }
        if (m_pInserts) {
            m_pInserts->ReinitializeFromSettings();
        }
    });
}

void SpecialPagesServices::UpgradeExceptionsInSettingsAndDoNotNotify()
{
    RunBracketed(
        [&] {
            // The old list goes first, since its contents date from before the upgrade. The new
            // one is made directly and not through GetOrCreateExceptions, which would read the
            // settings into it before the upgrade.
            m_pExceptions.reset();
            m_pExceptions = std::make_unique<ExceptionList>(*m_components.m_pFeatureServices, *m_pSettings);
            m_pExceptions->UpgradeListDataInSettings();
            // The next use reads the upgraded settings afresh.
            m_pExceptions.reset();
        },
        false);
}

void SpecialPagesServices::UpgradeInsertsInSettingsAndDoNotNotify()
{
    RunBracketed(
        [&] {
            // Same steps as for exceptions. As the member is null again at the end, the bracket
            // has no insert list to register.
            m_pInserts.reset();
            m_pInserts = std::make_unique<InsertList>(*m_components.m_pFeatureServices, *m_pSettings);
            m_pInserts->UpgradeListDataInSettings();
            m_pInserts.reset();
        },
        false);
}

void SpecialPagesServices::AddInsertFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features)
{
    GetOrCreateInserts().AddFeaturesToExcludeFromUICopy(features);
}

void SpecialPagesServices::AddExceptionFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features)
{
    GetOrCreateExceptions().AddFeaturesToExcludeFromUICopy(features);
}

// ---- Summary lists ----

std::unique_ptr<const SpecialPagesServices> SpecialPagesServices::PopulateSummaryList(
    SpecialPagesServices& source, const Settings& settings, SpecialPageSummaryItem::OrderEnum kind,
    SpecialPagesSummaryItemList& list)
{
    // The new services only read the settings.
    auto services = std::make_unique<SpecialPagesServices>(source.m_components, const_cast<Settings&>(settings));
    // Only the list of the requested kind is made, since this constructor makes none. The summary
    // list is emptied first, so rows of an earlier call do not remain, and sorted once all rows
    // are in.
    if (kind == SpecialPageSummaryItem::ORDER_EXCEPTION) {
        list.RemoveAllItems();
        services->GetOrCreateExceptions().AddSummaryItemsToSummaryItemList(list);
        list.SortByPage();
    } else if (kind == SpecialPageSummaryItem::ORDER_INSERT) {
        list.RemoveAllItems();
        services->GetOrCreateInserts().AddSummaryItemsToSummaryItemList(list);
        list.SortByPage();
    }
    // Returned for an unhandled kind too, then without any list made, so the result is never null.
    return services;
}
