// The one object through which clients work on the special pages of one
// settings instance: covers, exception pages and inserted sheets. It owns
// one list of each kind, made when first needed, and brackets every change:
// the lists stop observing while it runs, so that they do not rebuild from
// their own writes, and the rest of the data model hears of the changes
// afterwards. It checks the caller's limits before anything changes, fills
// the temporary collections a user interface edits, undoes, gives the
// sorted summary and adjusts the special pages to the job before printing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/specialpages/pagerange.h"
#include "datamodel/specialpages/specialpagesummaryitem.h"
#include "toolbelt/tvksharedptr.h"

class CoverItem;
class Covers;
class ExceptionList;
class InsertList;
class SelectedSpecialPageItems;
class Settings;
class SpecialPageItem;
class SpecialPagesSummaryItemList;

class SpecialPagesServices {
public:
    // Over the components' own (current) settings, with all three lists.
    explicit SpecialPagesServices(const FeatureRefComponents& components);
    // Over another settings instance of the same model; the lists come on
    // first use, and feature references it makes address that instance.
    SpecialPagesServices(const FeatureRefComponents& components, Settings& target);
    SpecialPagesServices(const SpecialPagesServices&) = delete;
    SpecialPagesServices& operator=(const SpecialPagesServices&) = delete;
    virtual ~SpecialPagesServices();

    const FeatureRefComponents& GetFeatureRefComponents() const { return m_components; }
    Settings& GetSettings() const { return *m_pSettings; }

    // Each made (and read from the settings) when absent.
    ExceptionList& GetExceptions() const { return GetOrCreateExceptions(); }
    InsertList& GetInserts() const { return GetOrCreateInserts(); }
    Covers& GetCovers() const { return GetOrCreateCovers(); }

    // On the setting of the item (of the row's item).
    ListOfFeaturesRef GetSpecialPageFeatureRef(const SpecialPageItem& item) const;
    ListOfFeaturesRef GetSpecialPageFeatureRef(const SpecialPageSummaryItem& item) const;

    // Fill the temporary collection of the kind from the selected rows (its
    // default when none is selected) and mark it specified.
    void InitializeTempExceptionCollectionForAddOrEdit(SelectedSpecialPageItems& selection);
    void InitializeTempInsertCollectionForAddOrEdit(SelectedSpecialPageItems& selection);

    // Each throws ExceptionMaximumSpecialPageItemsExceeded before anything
    // changes when the edit would leave more page ranges (exceptions) or
    // page entries (inserts) than maximum; afterwards the temporary
    // collection is unspecified.
    void AddExceptions(const std::vector<PageRange>& ranges, unsigned maximum);
    void EditAndCreateExceptions(SelectedSpecialPageItems& selection, const std::vector<PageRange>& ranges,
                                 unsigned maximum);
    void AddInserts(const std::vector<std::uint32_t>& pages, unsigned maximum);
    void EditAndCreateInserts(SelectedSpecialPageItems& selection, const std::vector<std::uint32_t>& pages,
                              unsigned maximum);

    void DeleteCover(const CoverItem& cover);
    // Rows of every kind, in one bracket: exceptions, inserts, covers.
    void DeleteItems(SelectedSpecialPageItems& selection);
    void DeleteAllItems();

    // Only for a selection of insert rows; the moves are not checked, ask
    // first.
    void PromoteInserts(SelectedSpecialPageItems& selection);
    void DemoteInserts(SelectedSpecialPageItems& selection);
    bool AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const;
    bool AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const;

    // Takes back the last transaction and rereads inserts and exceptions;
    // the covers are not reread.
    void ProcessUndo();
    void ReinitializeFromSettings();

    // Merge the items of older settings that differ only in where they
    // apply; nobody is notified.
    void UpgradeExceptionsInSettingsAndDoNotNotify();
    void UpgradeInsertsInSettingsAndDoNotNotify();

    void AddInsertFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features);
    void AddExceptionFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features);

    // Before printing: a booklet keeps no back cover beside a front cover,
    // and special pages without a paper size get the job's effective one.
    void MakePrintInstructionAdjustments();

    // New services over the settings whose rows of the kind (exceptions or
    // inserts) fill the list in page order; the rows point into the
    // returned object, which the caller keeps while it uses them. Any other
    // kind leaves the list alone.
    static std::unique_ptr<const SpecialPagesServices> PopulateSummaryList(SpecialPagesServices& source,
                                                                           const Settings& settings,
                                                                           SpecialPageSummaryItem::OrderEnum kind,
                                                                           SpecialPagesSummaryItemList& list);

    void Dump(bool /*verbose*/) const {}

private:
    ExceptionList& GetOrCreateExceptions() const;
    InsertList& GetOrCreateInserts() const;
    Covers& GetOrCreateCovers() const;

    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();
    void NotifySpecialPagesChanges();
    // The lists stop observing while the change runs; on the way out, also
    // by an exception, they observe again. The others hear of it after a
    // normal end.
    template <class Change>
    void RunBracketed(Change&& change, bool notify = true);
    // Unspecifies the temporary collection.
    void ClearTemporaryCollection(const SettingIdentifier& temporary);
    // After a reset of the inserts' temporary collection: one sheet.
    void ResetTemporarySheetCount(const SettingIdentifier& temporary);
    bool IsBooklet() const;

    FeatureRefComponents m_components;
    Settings* m_pSettings;
    // Destroyed covers first, then inserts, then exceptions.
    mutable std::unique_ptr<ExceptionList> m_pExceptions;
    mutable std::unique_ptr<InsertList> m_pInserts;
    mutable std::unique_ptr<Covers> m_pCovers;
};

template <class Change>
void SpecialPagesServices::RunBracketed(Change&& change, bool notify)
{
    UnregisterForChangeNotifications();
    try {
        change();
    } catch (...) {
        RegisterForChangeNotifications();
        throw;
    }
    RegisterForChangeNotifications();
    if (notify) {
        NotifySpecialPagesChanges();
    }
}
