// The data model's service for named papers (paper stocks). It keeps the
// printer's and the user's paper lists and knows which one the user works
// with; reads the two stock files (TKCAP documents) once per data model and
// the printer's again after a fresh fetch from the device; writes the
// user's file back when the driver's main dialog closes; offers the edits
// of the user interface on an edit collection and on the user list; copies
// a paper into a context of the job; and keeps the named-paper
// capabilities, the user papers' device check and the used-in-job flags up
// to date by observing the data model.
//
// Stock files live in the user's folder "Tavik": "TvkUserStocks.tkp" and,
// while the device has an address, "TvkPrinterStocks_<address>.tkp", the
// address reduced to letters, digits, '-' and '_' so that it never leaves
// the folder. A stock file that cannot be read leaves the lists as they
// were; a user file that was never read successfully is never overwritten.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/namedpaper/namedpaperitem.h"
#include "datamodel/namedpaper/namedpaperitemlist.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/iobserver.h"

class OptionCapability;
class RangeCapability;
class SelectedNamedPaperItems;
class Settings;

class NamedPaperServices : public IObserver {
public:
    NamedPaperServices(const FeatureRefComponents& components, std::unique_ptr<TkcapTranslator> printerStocks,
                       std::unique_ptr<TkcapTranslator> userStocks);
    NamedPaperServices(const NamedPaperServices&) = delete;
    NamedPaperServices& operator=(const NamedPaperServices&) = delete;
    ~NamedPaperServices() override;

    const FeatureRefComponents& GetFeatureRefComponents() const { return m_components; }
    TkcapTranslator& GetPrinterStocksTranslator() const { return *m_printerStockTranslator; }
    TkcapTranslator& GetUserStocksTranslator() const { return *m_userStockTranslator; }

    // Reads the stock files when due, then gives the current list.
    NamedPaperItemList& GetNamedPaperItemList() const;
    // The user paper of that name value, or null.
    NamedPaperItem* FindUserDefinedPaper(const ValueId& name);
    ListOfFeaturesRef GetNamedPaperFeatureRef(const NamedPaperItem& item) const;
    bool DeviceNeedsToBeQueried() const { return m_deviceNeedsToBeQueried; }
    bool IsUserListActive() const { return m_userListActive; }
    bool AreNamedPapersSupported() const { return m_namedPapersSupported; }
    bool HasUserChangesToExport() const { return m_userChangesToExport; }
    const CXString& GetPrinterStocksPath() const { return m_printerStocksPath; }
    const CXString& GetUserStocksPath() const { return m_userStocksPath; }

    void UseInJob(const NamedPaperItem& item, const SettingIdentifier& context);
    void InitializeNewEditNamedPaper(const NamedPaperItem* item);
    void SaveNewEditNamedPaper(NamedPaperItem* item);
    TvkUniquePtr<NamedPaperItem> CreateTemporaryNamedPaperItem(SelectedNamedPaperItems& selection);
    void AddNamedPaper(TvkUniquePtr<NamedPaperItem> item);
    void EditAndCreateNamedPaper(SelectedNamedPaperItems& selection, const ValueId& name,
                                 TvkUniquePtr<NamedPaperItem> item);
    void DeleteItem(NamedPaperItem& item);
    void DeleteItems(SelectedNamedPaperItems& selection);
    void DeleteAllItems();
    void CopyPrinterPapersToUserList(SelectedNamedPaperItems& selection);

    void ReinitializeFromSettings();
    void RefreshPrinterPapers();
    void ExportUserPaperChanges();
    // Flags the papers of both lists that a context of the job uses.
    void UpdateFlagForNamedPapersCurrentlyUsedInJob();

    // The stock file name of a device address: "TvkPrinterStocks_" and the
    // address with every character but letters, digits, '-' and '_' made
    // '_'; empty for an empty address.
    static CXString GetPrinterStocksFileName(const CXString& address);

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool /*verbose*/) const override {}

private:
    NamedPaperItemList& GetOrCreateNamedPaperItemList();
    void ValidateNamedPapersImported();
    void InitializeNamedPaperTkcapPaths();
    // Imports one stock file into the current settings and sends its event;
    // false, traced, with the settings as they were, when it cannot be read.
    bool ImportStockFile(TkcapTranslator& translator, const CXString& path, DataModelIds::EventEnum event,
                         std::uint32_t contextId);
    void NotifyNamedPaperChanges();
    Settings& GetSettings() const { return *m_components.m_pCurrentSettings; }
    FeatureServices& Services() const { return *m_components.m_pFeatureServices; }
    void ReadActiveList();
    // Builds the user list while the printer list stays current.
    void BuildUserListKeepingPrinterListCurrent();
    void AfterUserListChange();

    // Copies one paper between two places of the settings tree.
    void CopyNamedPaperSettings(const SettingIdentifier& source, const SettingIdentifier& target, bool, bool);
    bool PaperMatchesContext(const NamedPaperItem& paper, const SettingIdentifier& context) const;

    void UpdateNamedPaperCapabilities();
    void ValidateUserPapersAgainstCurrentDevice();
    void ValidateUserPaperOptionFeature(FeatureServices& services, NamedPaperItem& paper,
                                        const SettingIdentifier& setting, const OptionCapability* capability);
    void ValidateUserPaperIntegerFeature(NamedPaperItem& paper, const SettingIdentifier& setting,
                                         const std::vector<RangeOfInteger>& ranges);

    FeatureRefComponents m_components;
    std::unique_ptr<TkcapTranslator> m_printerStockTranslator;
    std::unique_ptr<TkcapTranslator> m_userStockTranslator;
    std::unique_ptr<NamedPaperItemList> m_printerPaperList;
    std::unique_ptr<NamedPaperItemList> m_userPaperList;
    CXString m_printerStocksPath;
    CXString m_userStocksPath;
    bool m_userListActive = false;
    NamedPaperItemList* m_currentList = nullptr;
    bool m_namedPapersSupported = false;
    bool m_userChangesToExport = false;
    bool m_papersImported = false;
    bool m_listNeedsRefresh = true;
    bool m_deviceNeedsToBeQueried = false;
    // An existing user stock file could not be read: it is kept as it is.
    bool m_userStocksUnreadable = false;
};
