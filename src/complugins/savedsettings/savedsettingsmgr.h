// The saved-settings data source and observer: the user's named saved
// settings (feature 220, kept in the current user's store), the named
// settings shared with every user of the printer (feature 565, kept in the
// printer's data), the defaults an application asked for, the user's own
// defaults per printer and the administrator's document defaults. The
// data-source provider makes, owns and deletes it and lists it with kind 7;
// the workflow object takes it after every other source.
//
// Stores (the names are the stores' own):
//   current user   "NamedSettings\<product key>"        one REG_BINARY per named setting,
//                                                      its sub-key "Leafwise" once seeded
//                  "ApplicationDefaults\<product key>"  <application>, <application>"_hash"
//                  <printer key> (TavikUtilities::ConvertPrinterNameToRegistryKey)  "UserDefaults"
//   printer data   "NamedSettings\<product key>"        one REG_BINARY per shared setting;
//                                                      four zero bytes mark a deleted one
//                  driver data   "AdminDocDefaults", "xDefaultDevmodeHash",
//                                "xAdminDocDefaultsAreStale", "NamedSettingsSupported"
// A stored settings buffer is a PersistentAttributes state whose name
// space 1 holds the settings the attribute-bytes translator exports; it
// never holds a secret (passcodes, passwords, PINs) and never DEVMODE bytes.
// Setting names are the value names of the stores, any text, never paths.
//
// Sources (one class, several files):
//   savedsettingsmgr.cpp               life, stores, registrations, export and import of buffers
//   savedsettingsmgrnamed.cpp          named settings: listing, seeding, save, load, rename, delete, share
//   savedsettingsmgrbuiltin.cpp        the built-in named settings, their constraints, the job-type chain
//   savedsettingsmgrdefaults.cpp       application, user and administrator defaults, the common configuration
//   savedsettingsmgrdevmodeconfig.cpp  the common configuration folded into a DEVMODE being merged
//   savedsettingsmgrintegrate.cpp      what the manager brings into a new data model
//   savedsettingsmgrnotifications.cpp  what it does on setting changes and events
//
// Event parameters the raiser attaches: a const CXString* (the setting's
// name; for a modify the new name; none for a remove of the selected
// setting) for add, modify, remove, share and unshare; a const
// std::int32_t* (a value enumerator of feature 220 or 565) or none for load.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "complugins/featureservices/configurationentry.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/application.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/registrykey.h"
#include "win/windows.h"

class AttributeBytesIndexedList;
class CommonFeatureConfigMgr;
class DataModelFeatureServices;
class FeatureChangeNotification;
class DataModelObserverInterfaces;
class FeatureServices;
class ICapabilitiesIntegrator;
class IConstraintsIntegratorMkII;
class INotification;
class ListOfFeaturesRef;
class MsDevmodeBase;
class SourceDataIntegratorInterfaces;
class XDevmode;

class SavedSettingsMgr : public IObserver, public DataSource {
public:
    // The built-in named settings: the eco preset and seven others, each a
    // text of the product's string table.
    static constexpr std::uint32_t kEcoNameText = 1817;
    static constexpr std::uint32_t kBuiltInNameTexts[7] = {4648, 1337, 4649, 3632, 4650, 4651, 4652};
    // The installation state in which the manager opens its stores.
    static constexpr std::int32_t kInstalledState = 32;

    // The stores' names.
    static constexpr std::int32_t kCurrentUserRoot = 8;
    static constexpr const char* kNamedSettingsKey = "NamedSettings\\";
    static constexpr const char* kApplicationDefaultsKey = "ApplicationDefaults\\";
    static constexpr const char* kSeedingMarkerKey = "Leafwise";
    static constexpr const char* kHashSuffix = "_hash";
    static constexpr const char* kUserDefaultsValue = "UserDefaults";
    static constexpr const char* kPrinterDriverDataKey = "PrinterDriverData";
    static constexpr const char* kAdminDocDefaultsValue = "AdminDocDefaults";
    static constexpr const char* kDefaultDevmodeHashValue = "xDefaultDevmodeHash";
    static constexpr const char* kAdminDocDefaultsAreStaleValue = "xAdminDocDefaultsAreStale";
    static constexpr const char* kNamedSettingsSupportedValue = "NamedSettingsSupported";
    static constexpr const char* kCurrentModelValue = "xUPDCurrentModel";
    static constexpr const char* kCallerContextKey = "CitrixPrinterData";
    static constexpr const char* kCallerContextValue = "CreatedHow";
    // The source its execution contexts name.
    static constexpr const char* kExecutionContextSource = "complugins\\savedsettingsmgr";

    // The calling application's name, the printer, the caller's mode (the
    // workflow type: 2 no product data, 1 product data of the driver's name,
    // others of the printer's current model) and the caller's construction
    // flag.
    SavedSettingsMgr(const CXString& applicationName, HANDLE printer, std::int32_t mode, bool flag);
    ~SavedSettingsMgr() override;
    SavedSettingsMgr(const SavedSettingsMgr&) = delete;
    SavedSettingsMgr& operator=(const SavedSettingsMgr&) = delete;

    // ---- IObserver ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- DataSource ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // The manager brings nothing into a model's exported state.
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;

    // ---- Named settings (savedsettingsmgrnamed.cpp) ----
    // Append one value per stored setting and record its name.
    void ListNamedSettings(ICapabilitiesIntegrator& capabilities, std::vector<ValueId>& out);
    void ListSharedNamedSettings(ICapabilitiesIntegrator& capabilities, std::vector<ValueId>& out);
    // Seeds the built-in names as empty values, once per user store.
    void CreateBuiltInEcoSetting();
    void SaveNamedSetting(CXString name, DataModelIds::tagFeatureEnum feature, bool select);
    void LoadNamedSetting(CXString name, DataModelIds::tagFeatureEnum feature);
    // Imports a stored buffer into the current settings. False when the
    // buffer is empty, and when it does not parse: then the trace says so
    // and nothing changes.
    bool LoadRequestedSetting(DataModelIds::FeaturesParticipatingInFormatEnum participation, const ByteBuffer& buffer);
    void RenameNamedSetting(CXString newName, DataModelIds::tagFeatureEnum feature);
    void DeleteNamedSetting(ValueId value, DataModelIds::tagFeatureEnum feature);
    void DeleteAllOwnNamedSettings();
    void ShareNamedSetting(CXString name);
    void UnshareNamedSetting(CXString name);

    void AddValueToOptions(const ValueId& value, DataModelIds::tagFeatureEnum feature);
    void RemoveValueFromOptions(const ValueId& value, DataModelIds::tagFeatureEnum feature);
    void SelectNamedSettingValue(const ValueId& value, DataModelIds::tagFeatureEnum feature);
    void ClearNamedSettingFeature(DataModelIds::tagFeatureEnum feature);
    void SendDefaultAllEvent();
    void SendSavedSettingsLoadedEvent();
    // The current settings of the participation as a stored settings
    // buffer, secrets left out.
    void ExportSettingsToBuffer(DataModelIds::FeaturesParticipatingInFormatEnum participation, ByteBuffer& out);

    // ---- Built-in named settings (savedsettingsmgrbuiltin.cpp) ----
    void AddNamedSettingsConstraints(IConstraintsIntegratorMkII& constraints, ICapabilitiesIntegrator& capabilities);
    void ApplyEcoSetting();
    void ApplyBuiltInSetting(const CXString& name);
    void MaterializeEcoSetting();
    void MaterializeBuiltInSetting(const CXString& name);
    void ChooseEnabledJobType();
    // The texts, loaded on first use.
    const CXString& GetEcoName();
    const std::vector<CXString>& GetBuiltInNames();

    // ---- Defaults (savedsettingsmgrdefaults.cpp) ----
    void SaveAsApplicationDefaults();
    bool LoadApplicationDefaults();
    bool LoadStoredApplicationDefaults();
    void SaveUserDefaultsByPrinter();
    void SaveAdminDefaults();
    void UpdateStoredDefaultsState();
    void SetDataModelOverriddenDefaultsFromByteBuffer(const ByteBuffer& buffer);
    void PromoteCurrentSettingsToDefaults();
    void ApplyConfigurationEntryToDefaults(const ListOfFeaturesRef& defaults, const ConfigurationEntry& entry);
    // The configuration pass over the current settings; false, with the
    // model untouched, when nothing is configured.
    bool ApplyCommonConfigurationToCurrentSettings(std::uint8_t unused, bool applyDespiteDevmodeSettings,
                                                   bool onlyFlaggedEntries);
    // The enforced settings of the printer's configuration written into a
    // DEVMODE on its way to a print ticket: "sides" into the public part
    // (through the mapper), print quality, page layout and finishings into
    // the document-property list (the given one, else the DEVMODE's). The
    // cache, when empty, is filled from the printer's configuration and
    // kept for later calls. True when the list changed.
    // The application's saved defaults below "ApplicationDefaults\" and the
    // product (empty, hash 0, without the key; empty with that string's hash
    // without the value). A hash other than the one passed in is stored as
    // the application's "_hash" value and passed back. Registry failures
    // leave the bytes read so far and the hash unchanged.
    static ByteBuffer ReadApplicationDefaults(const CXString& applicationName, const CXString& productName,
                                              std::int32_t& hash);
    // Drops the application's "_hash" value and reads the defaults again, so
    // that their hash is stored anew; the hash (0 without the product's key).
    static std::int32_t WriteApplicationDefaultsHash(const CXString& applicationName, const CXString& productName,
                                                     ByteBuffer& out);
    // Whether the printer's configuration enforces the colour effects (an
    // enforced setting of "color-effects-type"); false when it cannot be
    // read (reported).
    static bool DoesColorEffectsEnforcedSettingsInXML(HANDLE printer, const CXString& driverName,
                                                      const CXString& name, std::int32_t workflowType);
    // The printer's configuration folded into a DEVMODE being merged
    // (savedsettingsmgrdevmodeconfig.cpp): the entries' features go into the
    // settings list (copied from the DEVMODE's private settings on first
    // need into settings, unless the caller already holds one there) or,
    // for the TrueType option and "sides", into the public part through the
    // layer (none: left alone); a secure-print-only printer makes the job a
    // secure-print job; the black-and-white synchronisation switch below the
    // name's administrator key takes the state the configuration asks for.
    // With defaultsFirst (the application's defaults go before the
    // configuration) plain defaults are left out. colorEffectsChanged is set
    // when the colour effects changed, or stayed while the administrator's
    // document defaults are in force. True when the list changed; a failure
    // is reported and ends the walk.
    static bool ApplyCommonFeatureSettingsToDevmode(XDevmode& devmode, MsDevmodeBase* publicDevmode, HANDLE printer,
                                                    const CXString& driverName, const CXString& name,
                                                    bool defaultsFirst, std::int32_t workflowType,
                                                    std::unique_ptr<AttributeBytesIndexedList>& settings,
                                                    bool& colorEffectsChanged);
    static bool ApplyPublicDevmodeSettingsToDevmodeForEnforcedSettings(
        XDevmode& devmode, MsDevmodeBase& publicDevmode, HANDLE printer, const CXString& modelName,
        const CXString& printerName, std::int32_t workflowType, std::vector<ConfigurationEntry>& cache,
        AttributeBytesIndexedList* list);

    // ---- What the workflow plug-in and the provider set and read ----
    void SetCurrentDevmode(XDevmode* devmode) { m_pCurrentDevmode = devmode; }
    void SetModelName(const CXString& name) { m_strModelName = name; }
    // Re-opens both registry stores below the new product key, as the
    // constructor opens them.
    void SetProductKey(const CXString& productKey);
    void SetModelChanged(bool changed) { m_bModelChanged = changed; }
    void SetNoPrivateEntry6(bool none) { m_bNoPrivateEntry6 = none; }
    // Both suppression flags at once, as every caller sets them.
    void SuppressApplicationDefaults(bool suppress)
    {
        m_bApplicationDefaultsSuppressed = suppress;
        m_bDevmodeSettingsPresent = suppress;
    }

    Application::ExplorerContext GetDriverDefaultsContext() const { return m_eDriverDefaultsContext; }
    // The settings API's session says whose defaults it edits: the
    // printer's (administrator) or the user's.
    void SetDriverDefaultsContext(Application::ExplorerContext context) { m_eDriverDefaultsContext = context; }
    std::int32_t GetStoredDefaultsState() const { return m_iStoredDefaultsState; }
    std::int32_t GetInstallationState() const { return m_iInstallationState; }
    const CXString& GetProductKey() const { return m_strProductKey; }
    const CXString& GetPrinterName() const { return m_strPrinterName; }
    const CXString& GetModelName() const { return m_strModelName; }
    const CXString& GetApplicationName() const { return m_strApplicationName; }
    bool IsPrinterDataWritable() const { return m_bPrinterDataWritable; }
    bool IsUserStoreWritable() const { return m_bUserStoreWritable; }
    bool IsDriverCollationSupported() const { return m_bDriverCollation; }
    bool AreApplicationDefaultsSuppressed() const { return m_bApplicationDefaultsSuppressed; }
    bool AreDevmodeSettingsPresent() const { return m_bDevmodeSettingsPresent; }
    bool HasApplicationStoredDefaults() const { return m_bApplicationHasStoredDefaults; }
    bool IsNamedSettingsKeyOpen() const { return m_namedSettingsKey.IsOpen(); }
    bool IsApplicationDefaultsKeyOpen() const { return m_applicationDefaultsKey.IsOpen(); }
    const ByteBuffer& GetAdminDocDefaults() const { return m_adminDocDefaults; }
    const ByteBuffer& GetUserDefaults() const { return m_userDefaults; }
    const std::map<std::int32_t, ValueId>& GetEnforcedJobTypes() const { return m_enforcedJobTypes; }
    // The stored name of a listed value; empty for a value without one.
    CXString GetNamedSettingName(const ValueId& value) const;

    // The shared store's key in the printer data: "NamedSettings\<product key>".
    CXString GetSharedSettingsKey() const;
    // A store's key path: the store's name (kNamedSettingsKey,
    // kApplicationDefaultsKey) followed by the product key; the name alone
    // without one.
    CXString StorePath(const char* store) const;

protected:
    // The common configuration's reader; tests hand in one of their own.
    virtual std::unique_ptr<CommonFeatureConfigMgr> MakeCommonFeatureConfigMgr();

private:
    // Reads a stored settings buffer's list of name space 1. False, with a
    // trace naming the method, for bytes that are not such a buffer.
    static bool ParseStoredSettings(const ByteBuffer& buffer, AttributeBytesRawList& list, const char* method);
    // A REG_DWORD's four bytes.
    static ByteBuffer DwordValue(std::uint32_t value);
    // Opens both registry stores below the product key.
    void OpenRegistryStores();
    void ReadStoredDefaults();
    DataModelFeatureServices& CurrentServices() const;
    SourceDataIntegratorInterfaces& Integrator() const;
    bool IsSupported(DataModelIds::tagFeatureEnum feature) const;
    bool IsSpecifiedAndSupported(DataModelIds::tagFeatureEnum feature) const;
    void SetOption(DataModelIds::tagFeatureEnum feature, std::int32_t value);
    void RaiseEvent(DataModelIds::EventEnum event);
    std::vector<ValueId> GetOptions(DataModelIds::tagFeatureEnum feature) const;
    bool OptionsHold(DataModelIds::tagFeatureEnum feature, std::int32_t value) const;
    void RecordName(const ValueId& value, const CXString& name);
    void ForgetName(const ValueId& value);
    // Deletes the printer's data cache named after the application.
    void DeleteApplicationDataCache();
    // Writes through the printer's wrappers; a refusal goes to the trace
    // (and makes the write false).
    bool WriteSharedValue(const CXString& name, const ByteBuffer& bytes);
    void DeleteSharedValue(const CXString& name);
    void ZeroOutSharedValue(const CXString& name);
    ByteBuffer ReadSharedValue(const CXString& name) const;
    bool ReadUserValue(const CXString& name, ByteBuffer& bytes) const;
    // The user store is open and this process may write to it.
    bool CanWriteUserStore() const { return m_bUserStoreWritable && m_namedSettingsKey.IsOpen(); }
    bool CanWriteApplicationDefaults() const { return m_bUserStoreWritable && m_applicationDefaultsKey.IsOpen(); }
    bool IsBuiltInOrEcoName(const CXString& name);
    void ApplyBuiltInContent(const CXString& name, bool eco);
    // The common configuration's entries; empty without a manager.
    std::vector<ConfigurationEntry> ConfigurationEntries();
    // The gates of the defaults pass and of the constraints pass.
    bool PassesDefaultsGate(const ConfigurationEntry& entry, DataModelIds::DefaultSettingsEnum active) const;
    bool PassesConstraintsGate(const ConfigurationEntry& entry) const;
    // The steps of the integration (savedsettingsmgrintegrate.cpp).
    void ApplyCallerContextRule();
    void WriteNamedSettingDefaults(const ListOfFeaturesRef& defaults);
    void IntegrateCommonConfiguration();
    void AddConfigurationConstraints(ConfigurationEntry entry, const ListOfFeaturesRef& defaults);
    void AddFeatureConstraints(ConfigurationEntry& entry, const ListOfFeaturesRef& defaults);
    // The parts of the notification handling (savedsettingsmgrnotifications.cpp).
    void ProcessFeatureChange(const FeatureChangeNotification& change);
    void ReapplyConfiguredDefault(DataModelIds::tagFeatureEnum feature);
    void RebuildJobTypeConstraints();
    void ProcessJobTypeChange();
    void CheckOneStapleRule();
    void HandleEvent(DataModelIds::EventEnum event);
    void HandleEventWithFeature(DataModelIds::EventEnum event, DataModelIds::tagFeatureEnum feature, void* param);
    void ResetAllSettings();
    void RunStartUpSequence();
    void LoadDefaultsOnFullInitialisation();

    // Members in the order of the manager's description.
    CXString m_strProductKey;
    FeatureServices* m_pCurrentServices = nullptr;
    DataModelFeatureServices* m_pModelServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    DataModelObserverInterfaces* m_pRegistrationServices = nullptr;
    Application::ExplorerContext m_eDriverDefaultsContext = Application::EXPLORER_CONTEXT_USER_DEFAULTS;
    CXString m_strPrinterName;
    CXString m_strModelName;
    CXString m_strApplicationName;
    std::vector<CXString> m_builtInNames;
    CXString m_strEcoName;
    std::int32_t m_iMode;
    RegistryKey m_namedSettingsKey;
    RegistryKey m_applicationDefaultsKey;
    HANDLE m_hPrinter;
    bool m_bApplicationDefaultsSuppressed = false;
    bool m_bDevmodeSettingsPresent = false;
    bool m_bApplicationHasStoredDefaults = false;
    bool m_bPrinterDataWritable = false;
    bool m_bConstructionFlag;
    std::int32_t m_iInstallationState = 1;
    bool m_bNoPrivateEntry6 = true;
    std::int32_t m_iStoredDefaultsState = 0;
    ByteBuffer m_adminDocDefaults;
    ByteBuffer m_userDefaults;
    XDevmode* m_pCurrentDevmode = nullptr;
    bool m_bModelChanged = false;
    bool m_bFirstNotificationFlag = false;
    bool m_bCurrentSettingsReady = false;
    bool m_bSecondNotificationFlag = false;
    std::map<std::int32_t, ValueId> m_enforcedJobTypes;
    std::map<std::int32_t, CXString> m_namedSettingNames;
    std::unique_ptr<CommonFeatureConfigMgr> m_pCommonFeatureConfigMgr;
    bool m_bUserStoreWritable;
    bool m_bDriverCollation = false;
};
