/*
 * Hands out one current list, built on demand and reread from settings when m_listNeedsRefresh is
 * set. The edits write to settings and to the user list, raise the refresh and export flags as
 * needed and notify the observers, so the next request for the list rereads it. Notifications
 * coming in switch the current list, update the capabilities or start an export or a printer
 * refresh. m_currentList is a plain pointer into one of the two owned lists and has to be reset or
 * redirected whenever its owner is replaced.
 */
#include "datamodel/namedpaper/namedpaperservices.h"

#include <utility>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/selectednamedpaperitems.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/transactions/transactionref.h"

using namespace DataModelIds;
using namespace NamedPaperIds;

NamedPaperServices::NamedPaperServices(const FeatureRefComponents& components,
                                       std::unique_ptr<TkcapTranslator> printerStocks,
                                       std::unique_ptr<TkcapTranslator> userStocks)
    : m_components(components),
      m_printerStockTranslator(std::move(printerStocks)),
      m_userStockTranslator(std::move(userStocks))
{
    // The active list is read before the observers are registered, so a notification already finds
    // the flag set.
    ReadActiveList();
    FeatureServices& services = Services();
    services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(),
                              FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(kActiveNamedPaperList),
                              FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    for (const EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL, EVENT_DRIVER_UI_MAIN_APPLY}) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    services.RegisterObserver(*this, EventId(EVENT_DRIVER_UI_NAMED_PAPER_REFRESH), OBSERVER_PRIORITY_EVENT_PRIVILEGED);
    // The observer hears only of later changes, so the present state of support is evaluated once
    // here.
    UpdateNamedPaperCapabilities();
}

NamedPaperServices::~NamedPaperServices() = default;

void NamedPaperServices::ReadActiveList()
{
    const ValueId active = Services().GetOptionFeature(SettingIdentifier(kActiveNamedPaperList)).GetValue();
    // Every value other than kNamedPaperUser selects the printer's list.
    m_userListActive = active.GetValueEnum() == kNamedPaperUser;
}

void NamedPaperServices::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        switch (event->GetEventId().GetEventEnum()) {
            // Cancel exports just as OK and Apply do; paper edits are written to settings as they
            // are made, not when the dialog is confirmed.
            case EVENT_DRIVER_UI_MAIN_OK:
            case EVENT_DRIVER_UI_MAIN_CANCEL:
            case EVENT_DRIVER_UI_MAIN_APPLY:
                ExportUserPaperChanges();
                break;
            case EVENT_DRIVER_UI_NAMED_PAPER_REFRESH:
                RefreshPrinterPapers();
                break;
            default:
                break;
        }
        return;
    }
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        if (instance == SETTINGS_CAPABILITIES) {
            // A bundle can hold several capability changes. Repeated calls cost little, because
            // the update returns early while support for media is unchanged.
            UpdateNamedPaperCapabilities();
        } else if (instance == SETTINGS_CURRENT &&
                   change->GetSettingIdWithContext().GetLeafFeatureEnum() == kActiveNamedPaperList) {
            // The flag has to be read before the pointer is cleared and the list built, since it
            // decides which list is created. The new list replaces an earlier one of the same
            // kind, so references to that one end here; the list of the other kind is kept.
            ReadActiveList();
            m_currentList = nullptr;
            GetOrCreateNamedPaperItemList();
        }
    }
}

NamedPaperItemList& NamedPaperServices::GetNamedPaperItemList() const
{
    // Reading the stock files and rebuilding the list are caches of what the
    // settings hold; the services themselves are never const objects.
    auto& self = const_cast<NamedPaperServices&>(*this);
    // The import comes first, so that the list is built from settings that already hold the stock
    // files' papers.
    self.ValidateNamedPapersImported();
    return self.GetOrCreateNamedPaperItemList();
}

NamedPaperItemList& NamedPaperServices::GetOrCreateNamedPaperItemList()
{
    if (m_currentList == nullptr) {
        auto list = std::make_unique<NamedPaperItemList>(Services(), GetSettings(), m_userListActive);
        // The plain pointer is taken before the list moves into its owner. It stays valid, because
        // moving a unique_ptr does not move the object it points to.
        m_currentList = list.get();
        (m_userListActive ? m_userPaperList : m_printerPaperList) = std::move(list);
        m_listNeedsRefresh = true;
    }
    if (m_listNeedsRefresh) {
        // The reload makes new items, so the used-in-job flags and the marks from the device check
        // have to be set again after it.
        m_currentList->ReinitializeFromSettings();
        UpdateFlagForNamedPapersCurrentlyUsedInJob();
        if (m_currentList == m_userPaperList.get()) {
            ValidateUserPapersAgainstCurrentDevice();
        }
        // Cleared last, so that an exception during the reload leaves it due for the next call.
        m_listNeedsRefresh = false;
    }
    return *m_currentList;
}

void NamedPaperServices::NotifyNamedPaperChanges()
{
    Services().NotifyObservers();
}

ListOfFeaturesRef NamedPaperServices::GetNamedPaperFeatureRef(const NamedPaperItem& item) const
{
    return ListOfFeaturesRef(m_components, item.GetFeatureIdWithContext());
}

void NamedPaperServices::BuildUserListKeepingPrinterListCurrent()
{
    // The user list is made active for a moment so that GetOrCreateNamedPaperItemList builds and
    // checks it. Afterwards the printer list is active, and m_currentList is null if no printer
    // list has been built yet.
    m_currentList = nullptr;
    m_userListActive = true;
    ValidateNamedPapersImported();
    const NamedPaperItemList& fresh = GetOrCreateNamedPaperItemList();
    // fresh refers to the list that m_userPaperList owns at this point. The copy is complete
    // before the assignment destroys that list.
    m_userPaperList = std::make_unique<NamedPaperItemList>(fresh);
    m_userListActive = false;
    m_currentList = m_printerPaperList.get();
}

NamedPaperItem* NamedPaperServices::FindUserDefinedPaper(const ValueId& name)
{
    ValidateNamedPapersImported();
    if (!m_userPaperList) {
        BuildUserListKeepingPrinterListCurrent();
    }
    // Uses the list's own cursor, so a walk by the caller over the user list is disturbed. The
    // item found still belongs to the list and lasts only until the next reload; of several papers
    // with the same name the first is given.
    m_userPaperList->ResetIndex();
    while (NamedPaperItem* item = m_userPaperList->GetNextItemPtr()) {
        if (item->GetName() == name) {
            return item;
        }
    }
    return nullptr;
}

void NamedPaperServices::UseInJob(const NamedPaperItem& item, const SettingIdentifier& context)
{
    // The copy, the event and the notification all run inside one transaction. If one of them
    // throws, the transaction is destroyed without Close(true).
    const std::unique_ptr<TransactionRef> transaction = Services().GetOpenTransactionRef();
    CopyNamedPaperSettings(item.GetFeatureIdWithContext(), context, false, false);
    Services().ProcessEvent(EventNotification(EVENT_USER_CHANGED_DATA_MODEL));
    NotifyNamedPaperChanges();
    transaction->Close(true);
}

void NamedPaperServices::InitializeNewEditNamedPaper(const NamedPaperItem* item)
{
    const SettingIdentifier edit(kNewEditNamedPaperCol);
    // Each BeginMassSet needs its EndMassSet, also when copying throws; hence the catch, which
    // ends the mass set and passes the exception on.
    Services().BeginMassSet();
    try {
        if (item != nullptr) {
            CopyNamedPaperSettings(item->GetFeatureIdWithContext(), edit, false, false);
        } else {
            Services().GetListOfFeatures(edit).RestoreToDefaultValue();
            m_listNeedsRefresh = true;
        }
    } catch (...) {
        Services().EndMassSet();
        throw;
    }
    Services().EndMassSet();
    // The edit collection counts as specified from here until SaveNewEditNamedPaper turns that
    // off.
    Services().GetListOfFeatures(edit).SetIsSpecified(true, false);
}

void NamedPaperServices::SaveNewEditNamedPaper(NamedPaperItem* item)
{
    const SettingIdentifier edit(kNewEditNamedPaperCol);
    if (item != nullptr) {
        CopyNamedPaperSettings(edit, item->GetFeatureIdWithContext(), false, false);
    } else if (m_userPaperList) {
        // The list holds one item per entry, so its size is the first free index: with papers at
        // entries 0 to 2 the new one becomes entry 3. The settings are copied there before an item
        // is built that reads them.
        const auto n = static_cast<std::uint32_t>(m_userPaperList->GetSize());
        const SettingIdentifier entry = PaperEntryPath(true, n);
        CopyNamedPaperSettings(edit, entry, false, false);
        m_userPaperList->AddNamedPaper(NamedPaperItem(GetSettings(), entry));
    }
    Services().GetListOfFeatures(edit).SetIsSpecified(false, false);
    // A paper saved in place may have a new name, and only a reload puts it in its sorted
    // position.
    m_listNeedsRefresh = true;
    NotifyNamedPaperChanges();
    m_userChangesToExport = true;
}

TvkUniquePtr<NamedPaperItem> NamedPaperServices::CreateTemporaryNamedPaperItem(SelectedNamedPaperItems& selection)
{
    TvkUniquePtr<NamedPaperItem> item;
    if (!selection.AreAnySelected()) {
        item = NamedPaperItem::CreateNewItem(GetSettings(), ValueId());
    } else {
        selection.ResetIndex();
        // Only the first selected paper serves as the model; others in the selection are ignored.
        // The item is not added to a list here and belongs to the caller.
        item = NamedPaperItem::CreateCopyButWithDifferentName(*selection.GetNextSelectedItem(), ValueId());
    }
    GetSettings().SetLeafValue(SettingIdentifier(item->GetFeatureIdWithContext(), kUseMediaByName),
                               std::make_unique<BooleanValue>(false));
    m_listNeedsRefresh = true;
    NotifyNamedPaperChanges();
    return item;
}

void NamedPaperServices::AfterUserListChange()
{
    // Both flags are set before the notification, so an observer that asks for the list while
    // being notified already gets it reloaded.
    m_listNeedsRefresh = true;
    m_userChangesToExport = true;
    NotifyNamedPaperChanges();
}

void NamedPaperServices::AddNamedPaper(TvkUniquePtr<NamedPaperItem> item)
{
    if (!m_userPaperList || !item) {
        return;
    }
    // The list takes a copy; the item handed over is destroyed when this method returns.
    m_userPaperList->AddNamedPaper(*item);
    AfterUserListChange();
}

void NamedPaperServices::EditAndCreateNamedPaper(SelectedNamedPaperItems& selection, const ValueId& name,
                                                 TvkUniquePtr<NamedPaperItem> item)
{
    if (!m_userPaperList) {
        return;
    }
    m_userPaperList->EditAndCreateNamedPaper(selection, name, std::move(item));
    AfterUserListChange();
}

void NamedPaperServices::DeleteItem(NamedPaperItem& item)
{
    SelectedNamedPaperItems selection;
    selection.AddSelectedItem(&item);
    DeleteItems(selection);
}

void NamedPaperServices::DeleteItems(SelectedNamedPaperItems& selection)
{
    if (!m_userPaperList) {
        return;
    }
    bool deleted = false;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        NamedPaperItem* item = selection.GetNextSelectedItem();
        // The test is needed because the list's DeleteItem deletes the entry at the item's path
        // even for a paper it does not hold. It also skips a paper selected twice. Each deletion
        // renumbers the rest, so the next path is right again: for entries 1 and 3, entry 1 goes
        // first and the other is then deleted as entry 2.
        if (m_userPaperList->ContainsItem(item)) {
            m_userPaperList->DeleteItem(item);
            deleted = true;
        }
    }
    if (deleted) {
        AfterUserListChange();
    }
}

void NamedPaperServices::DeleteAllItems()
{
    GetOrCreateNamedPaperItemList().DeleteAllItems();
    AfterUserListChange();
}

void NamedPaperServices::CopyPrinterPapersToUserList(SelectedNamedPaperItems& selection)
{
    {
        // The inner block ends the transaction before the user list is rebuilt below, so the
        // rebuild reads the finished settings.
        const std::unique_ptr<TransactionRef> transaction = Services().GetOpenTransactionRef();
        Services().BeginMassSet();
        try {
            // Counted in settings, since the user list may not have been built yet. With two
            // entries present, three selected papers become entries 2, 3 and 4.
            auto n = static_cast<std::uint32_t>(GetSettings().GetNumberOfListItems(PaperListPath(true)));
            selection.ResetIndex();
            while (selection.HasMoreSelectedItems()) {
                const NamedPaperItem* item = selection.GetNextSelectedItem();
                CopyNamedPaperSettings(item->GetFeatureIdWithContext(), PaperEntryPath(true, n++), false, false);
            }
            m_userChangesToExport = true;
        } catch (...) {
            Services().EndMassSet();
            throw;
        }
        Services().EndMassSet();
        transaction->Close(true);
    }
    // This replaces the user list object, so pointers to its former items are no longer valid.
    BuildUserListKeepingPrinterListCurrent();
}

void NamedPaperServices::ReinitializeFromSettings()
{
    ValidateNamedPapersImported();
    // A list that was never requested is not built here; only the current one is reread, with the
    // same follow-up steps as in GetOrCreateNamedPaperItemList. Observers are notified in either
    // case.
    if (m_currentList != nullptr) {
        m_currentList->ReinitializeFromSettings();
        UpdateFlagForNamedPapersCurrentlyUsedInJob();
        if (m_currentList == m_userPaperList.get()) {
            ValidateUserPapersAgainstCurrentDevice();
        }
    }
    NotifyNamedPaperChanges();
}
