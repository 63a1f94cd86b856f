// One data model of print settings and the service interface over it: the
// current settings, the defaults, the capabilities, the rule handlers and
// the services built on them, populated from data sources or from a saved
// state. Parts not in this build raise
// ExceptionApplicationFailure when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "constraintengine/xmlconstraintservices.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/cbrs/cbrdatasource.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/idatamodelsettings.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/handlers/dfafinisherprofilehandler.h"
#include "datamodel/handlers/featurecontexttracker.h"
#include "datamodel/handlers/handlercontroller.h"
#include "datamodel/handlers/imageoverlayhandler.h"
#include "datamodel/handlers/jobtypehandler.h"
#include "datamodel/handlers/lanfaxpasscodehandler.h"
#include "datamodel/handlers/mediaweighthandler.h"
#include "datamodel/handlers/perfectbindinghandler.h"
#include "datamodel/handlers/resolutionhandler.h"
#include "datamodel/handlers/tintblocdefaultcorvanemodelhandler.h"
#include "datamodel/handlers/tkifcapabilitieshandler.h"
#include "datamodel/handlers/upgradeimporteddatahandler.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "datamodel/specialpages/specialpagesdatasource.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "datamodel/translators/printtkifdatasource.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

class ApplicationFeatureServicesBase;
class ConstraintEngineMkII;
class AttributeBytesList;
class AttributeBytesListTranslator;
class AttributeBytesNameSpaces;
class AttributeBytesRawList;
class ByteBuffer;
class CbrServices;
class DefaultSettings;
class NamedPaperServices;
class PersistentAttributes;
class PopulationProbe;
class RegistryKey;
class SettingsInstanceId;
class SpecialPagesServices;
class TkcapTranslator;
class ValueId;
class MediaHandler;
class PrintWith;
class ProductStringLoader;
class RequiredFeatureHandler;
class Settings;
class StatusFeatureManager;
class SupportedFeatureNotificationManager;

class DataModelManager : public SourceDataIntegratorInterfaces, public DataModelFeatureServices, public IObserver {
public:
    // The loader and the application services are not owned; the services
    // may be null. The capabilities flag goes to the capabilities manager;
    // the hold flag keeps notifications held after population.
    DataModelManager(DataModelIds::DataModelModeEnum mode, const CXString& dataFilesRootPath,
                     ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices,
                     bool capabilitiesFlag, bool holdFlag);
    DataModelManager(const DataModelManager&) = delete;
    DataModelManager& operator=(const DataModelManager&) = delete;
    ~DataModelManager() override;

    // Builds the model from the sources; the vector is the caller's and
    // grows by the model's own sources (when asked for) and by whatever the
    // sources provide. It must hold no null entry, and the caller drops it
    // before deleting the manager.
    void PopulateFromSourceData(std::vector<DataSource*>& sources, bool addInternalSources);
    // The probe hears of the phases of every later population and of the
    // engine's passes; null for none. Not owned.
    void SetPopulationProbe(PopulationProbe* probe);
    PopulationProbe* GetPopulationProbe() const { return m_pPopulationProbe; }

    FeatureServices& GetFeatureServices() { return *this; }
    DataModelIds::DataModelModeEnum GetDataModelMode() const override { return m_eDataModelMode; }
    CXString GetDataFilesRootPath() const override { return m_dataFilesRootPath; }

    // ---- Observer ----

    // "Default all" of the driver's user interface: the driver-default
    // features of the active defaults go into the current settings. Every
    // other notification is ignored.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- State ----
    // The three filter arguments choose, through CreateAttributeFilter,
    // which settings an export writes and an import reads. Exports leave
    // out the secret features (passcodes, passwords, write communities).
    // State bytes are checked as a whole before anything is imported:
    // malformed bytes raise ExceptionCorruptData and change nothing.

    // The state document: capabilities, current settings, the four default
    // layers and which layer is active.
    void ExportDataModelState(ByteBuffer& out, DataModelIds::FeaturesParticipatingInFormatEnum features,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Stored as a bytes value, even when the document is empty.
    void ExportDataModelState(RegistryKey& key, const CXString& valueName,
                              DataModelIds::FeaturesParticipatingInFormatEnum features,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Nothing when the value is missing or empty; read as data that may
    // come from an older driver.
    void ImportDataModelState(const RegistryKey& key, const CXString& valueName, ImportListOfValuesActionEnum action,
                              DataModelIds::FeaturesParticipatingInFormatEnum features,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportDataModelState(const ByteBuffer& state, SourceOfTranslatorDataEnum source,
                              ImportListOfValuesActionEnum action,
                              DataModelIds::FeaturesParticipatingInFormatEnum features,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    PersistentAttributes ExportDataModelPersistentAttributes(DataModelIds::FeaturesParticipatingInFormatEnum features,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportDataModelPersistentAttributes(const PersistentAttributes& attributes, SourceOfTranslatorDataEnum source,
                                             ImportListOfValuesActionEnum action,
                                             DataModelIds::FeaturesParticipatingInFormatEnum features,
                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Replaces out by a fresh document.
    void ExportDataModelNameSpaces(AttributeBytesNameSpaces& out,
                                   DataModelIds::FeaturesParticipatingInFormatEnum features,
                                   DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                   DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Every known name space present; capabilities always as current data.
    // A document whose import fails anywhere leaves every settings instance
    // as it was.
    void ImportDataModelNameSpaces(const AttributeBytesNameSpaces& document, SourceOfTranslatorDataEnum source,
                                   ImportListOfValuesActionEnum action,
                                   DataModelIds::FeaturesParticipatingInFormatEnum features,
                                   DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                   DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // A model populated from a state document alone, without data sources.
    // Its current settings and default layers refuse every write, and its
    // capabilities call every setting read-only.
    static std::unique_ptr<DataModelManager> CreateReadOnlyDataModelFromStateData(
        const ByteBuffer& state, DataModelIds::DataModelModeEnum mode, const CXString& dataFilesRootPath,
        ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices,
        SourceOfTranslatorDataEnum source, DataModelIds::FeaturesParticipatingInFormatEnum features,
        DataModelIds::IncludeOrExcludeContextsEnum contexts, DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);

    // One settings instance as an attribute-bytes list.
    AttributeBytesRawList ExportCapabilitiesState(DataModelIds::FeaturesParticipatingInFormatEnum features,
                                                  DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                  DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    AttributeBytesRawList ExportCurrentSettingsState(DataModelIds::FeaturesParticipatingInFormatEnum features,
                                                     DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                     DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    AttributeBytesRawList ExportDefaultsState(DataModelIds::DefaultSettingsEnum kind,
                                              DataModelIds::FeaturesParticipatingInFormatEnum features,
                                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                              DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportCapabilitiesState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                 DataModelIds::FeaturesParticipatingInFormatEnum features,
                                 DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                 DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportCurrentSettingsState(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                    ImportListOfValuesActionEnum action,
                                    DataModelIds::FeaturesParticipatingInFormatEnum features,
                                    DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                    DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportDefaultsState(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                             ImportListOfValuesActionEnum action, DataModelIds::DefaultSettingsEnum kind,
                             DataModelIds::FeaturesParticipatingInFormatEnum features,
                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                             DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // The instance is SETTINGS_CURRENT, SETTINGS_DEFAULT (with the kind),
    // SETTINGS_CAPABILITIES, SETTINGS_SUPPLEMENTAL_DEFAULT or
    // SETTINGS_PRINTER_DEFAULT; any other, or a kind above 4, raises
    // ExceptionIndexOutOfBounds.
    AttributeBytesRawList ExportAttributeBytesRawList(DataModelIds::SettingsEnum instance,
                                                      DataModelIds::DefaultSettingsEnum kind,
                                                      DataModelIds::FeaturesParticipatingInFormatEnum features,
                                                      DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                      DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    void ImportAttributeBytesList(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                  ImportListOfValuesActionEnum action, DataModelIds::SettingsEnum instance,
                                  DataModelIds::DefaultSettingsEnum kind,
                                  DataModelIds::FeaturesParticipatingInFormatEnum features,
                                  DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                  DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    std::unique_ptr<AttributeBytesListTranslator> CreateAttributeBytesListTranslator(
        DataModelIds::SettingsEnum instance, DataModelIds::DefaultSettingsEnum kind,
        DataModelIds::FeaturesParticipatingInFormatEnum features, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    std::unique_ptr<AttributeBytesListTranslator> CreateAttributeBytesListTranslator(
        Settings& settings, DataModelIds::FeaturesParticipatingInFormatEnum features,
        DataModelIds::IncludeOrExcludeContextsEnum contexts, DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Stores the translator's export only when it has bytes.
    void ExportAttributeBytesRawListToRegistryKey(RegistryKey& key, const CXString& valueName,
                                                  AttributeBytesListTranslator& translator);
    // Imports the value's list, an empty one when the value is missing.
    void ImportAttributeBytesRawListFromRegistryKey(const RegistryKey& key, const CXString& valueName,
                                                    AttributeBytesListTranslator& translator,
                                                    ImportListOfValuesActionEnum action);

    // ---- Capabilities documents ----
    // The translators are made over the model's settings; every operation
    // but GetTkcapTranslator deletes its translator before it returns.

    // The caller owns the translator.
    std::unique_ptr<TkcapTranslator> GetTkcapTranslator(std::int32_t contents) override;
    void ExportTkcapFile(const CXString& path, std::int32_t contents, DataModelIds::DefaultSettingsEnum kind);
    void ImportTkcapFile(const CXString& path, std::int32_t contents, ImportListOfValuesActionEnum action,
                         DataModelIds::DefaultSettingsEnum kind, std::int32_t fullyPopulate);
    // Stores the document only when it has bytes.
    void ExportTkcapXmlToRegistryKey(RegistryKey& key, const CXString& valueName, std::int32_t contents,
                                     DataModelIds::DefaultSettingsEnum kind);
    // Imports the value, an empty document when it is missing.
    void ImportTkcapXmlFromRegistryKey(const RegistryKey& key, const CXString& valueName, std::int32_t contents,
                                       ImportListOfValuesActionEnum action, DataModelIds::DefaultSettingsEnum kind,
                                       std::int32_t fullyPopulate);
    // Imports a device's TKDF document in one transaction: a failing import
    // is reported, not raised, and undone; observers are notified either way.
    void ImportTkdfDocument(const ByteBuffer& document, bool validate, const std::vector<CXString>& requestedAttributes,
                            const ValueId& operation, SourceOfTranslatorDataEnum source,
                            ImportListOfValuesActionEnum listAction) override;

    // ---- Validation ----

    // Checks the settings against the capabilities and repairs them, inside
    // a mass set whose end delivers the changes. Nothing while the hold flag
    // is set: a held model is built without its engine and is not validated.
    void ExecuteCapabilitiesValidationOnSettings(Settings& settings, SettingsValidator::SettingsValidatorModeEnum mode,
                                                 EnforceRequiredFeaturesEnum enforcement) override;

    // ---- Source data integration ----

    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override;
    // The first call makes the data model's engine host and the engine,
    // which the model keeps until it dies.
    IConstraintsIntegratorMkII& GetConstraintsIntegrator() override;
    // The defaults population serves: the standard set until population
    // has ended its mass set, the active set afterwards.
    ListOfFeaturesRef GetDefaultSettings() override;
    ListOfFeaturesRef GetSupplementalDefaultSettings() override;
    IDefaultSettings& GetAdvancedDefaultSettingsInterface() override;
    // The engine and the handlers the constraint file readers work with,
    // kept until the model dies; the engine is made on first call, the
    // handlers are null while the handler controller has not made them.
    XmlConstraintServices& GetXmlConstraintServices();
    // Reads a constraint document from the buffer (the document-tree
    // reader) or from the file (the streaming reader) into the engine
    // before it starts. A document that cannot be read is traced and
    // imports nothing; only ExceptionXMLConstraintVersionMismatch comes out.
    void ImportXmlConstraints(const ByteBuffer& data) override;
    void ImportXmlConstraints(CXString path) override;
    // Those of the handler controller; null until it has made them.
    MediaSizeRangeConditionHandler* GetMediaSizeRangeConditionHandler() override;
    MediaSizeTypeConditionHandler* GetMediaSizeTypeConditionHandler() override;
    TrayMediaTypeHandler* GetTrayMediaTypeHandler() override;
    UpgradeServices& GetUpgradeServices() override { return m_upgradeServices; }

    // ---- The model's parts ----

    UpgradeServices& GetUpgradeServicesRef() override { return m_upgradeServices; }
    const UpgradeServices& GetUpgradeServicesRef() const override { return m_upgradeServices; }
    TranslatorUpgradeServices& GetTranslatorUpgradeServicesRef() override { return m_upgradeServices; }
    const TranslatorUpgradeServices& GetTranslatorUpgradeServicesRef() const override { return m_upgradeServices; }
    // Each made on first call and kept until the model dies.
    Settings& GetCurrentSettingsRef() override;
    DefaultSettings& GetDefaultSettingsRef() override;
    const DefaultSettings& GetDefaultSettingsRef() const override;
    DefaultSettings& GetPrivateDefaultSettings() { return GetDefaultSettingsRef(); }
    StatusFeatureManager* GetStatusFeatureManager() override;
    void DumpSupportedFeatureNotificationManager() const {}
    // Made on first call; population puts the defaults and the current
    // settings under its management.
    SupportedFeatureNotificationManager* GetSupportedFeatureNotificationManager() override
    {
        return &MakeSupportedFeatureNotificationManager();
    }
    RequiredFeatureHandler& GetRequiredFeatureHandler();
    PrintWith& GetPrintWith();
    FeatureContextTracker& GetFeatureContextTrackerRef() { return m_featureContextTracker; }
    // Every instance of every context in which the feature occurs; contexts
    // is emptied first.
    void GetAllContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts) override;
    // For the wildcard feature every context the tracker knows, else the
    // contexts in which the feature is supported.
    void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts) override;

    ObserverManager& GetEventObserverManagerRef() override { return m_eventObserverManager; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() override
    {
        return m_featureChangeObserverManager;
    }
    // Made on first call, with the model's root transactor attached to the
    // root of the current settings; the same manager afterwards, until the
    // model dies.
    TransactionManager& GetTransactionManagerRef() override;

    // The filter every translator and importer of the model is made with;
    // the caller owns it.
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                           DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                           DataModelIds::IncludeOrExcludeFeaturesEnum features)
        override;
    // The capabilities manager, made on first call; its policies are the
    // model's.
    CapabilitiesManager& GetCapabilitiesRef() override;
    const CapabilitiesManager& GetCapabilitiesRef() const override;
    FeaturePolicies& GetFeaturePoliciesRef() override;
    // Made on first call, with the model's engine.
    CbrServices& GetCbrServices();
    // The device's restriction answer, read by the restriction services;
    // false when the engine had already started and the restrictions are not
    // enforced.
    void ImportCBRs(const ByteBuffer& data) override;
    bool ImportCbrDocument(const ByteBuffer& data);
    // Made on first call.
    MediaHandler& GetMediaHandler() override;
    MediaHandler& GetMediaHandlerRef() override { return GetMediaHandler(); }
    // Made on first call, over the current settings.
    SpecialPagesServices& GetSpecialPagesServices() override;
    // Over the current settings, the active, supplemental or printer
    // defaults; for any other instance like GetSpecialPagesServices makes
    // its own.
    std::unique_ptr<SpecialPagesServices> GetTemporarySpecialPagesServicesForSpecificSettings(
        const SettingsInstanceId& instance) override;
    std::unique_ptr<SpecialPagesServices> GetTemporarySpecialPagesServicesForDefaultSettings(
        DataModelIds::SettingsEnum instance) override;
    // Made on first call, with translators of the printer's and the user's
    // stocks.
    NamedPaperServices& GetNamedPaperServices() override;
    // Over the capabilities, and over the active defaults.
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForCapabilities(
        DataModelIds::FeaturesParticipatingInFormatEnum features) override;
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForActiveDefaults(
        DataModelIds::FeaturesParticipatingInFormatEnum features) override;
    // The constraint engine forgets the values it replaced, so that the new
    // values are not rolled back; nothing without an engine.
    void ClearPrevious() override;
    // The engine's answers to the user interface; null without an engine.
    const IStateInfoManager* GetStateInfoManagerPtr() const override;
    // Hands the alias to the engine's state information.
    void AddOptionConstrAlias(const SettingIdentifier& setting, const ValueId& value,
                              const SettingIdentifier& aliasSetting, const ValueId& aliasValue) override;

private:
    // The settings the supported-feature notifier walks.
    class ModelSettings : public IDataModelSettings {
    public:
        explicit ModelSettings(DataModelManager& model) : m_model(model) {}
        Settings& GetCurrentSettingsRef() override { return m_model.GetCurrentSettingsRef(); }
        DefaultSettings& GetDefaultSettingsRef() override { return m_model.GetDefaultSettingsRef(); }

    private:
        DataModelManager& m_model;
    };

    void AllowDataSourcesToProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources);
    void AllowDataSourcesToRegisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources);
    void AllowDataSourcesToSaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
        std::vector<DataSource*>& sources);
    void IntegrateSourceDataFromDataSources(std::vector<DataSource*>& sources);
    void AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources);
    void AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources);
    void AllowDataSourcesToSaveFeatureServicesReferenceForUpgradeHandling(std::vector<DataSource*>& sources);
    void UpdateCurrentSettingsByDataSources(std::vector<DataSource*>& sources);
    void AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources);
    void AddInternalDataSources(std::vector<DataSource*>& sources, bool addInternalSources);
    // The supported-feature notifier walks the instance and follows it from
    // then on.
    void ManageSupportedFeaturesOf(DataModelIds::SettingsEnum instance);
    SupportedFeatureNotificationManager& MakeSupportedFeatureNotificationManager();
    void ActivateStatusFeatureManager();
    void RaiseEvent(DataModelIds::EventEnum event);
    // When an engine exists: the host numbers its priority settings, then
    // the engine starts.
    void InitializeConstraintEngine();
    void PopulateFromStateData(const ByteBuffer& state, SourceOfTranslatorDataEnum source,
                               ImportListOfValuesActionEnum action,
                               DataModelIds::FeaturesParticipatingInFormatEnum features,
                               DataModelIds::IncludeOrExcludeContextsEnum contexts,
                               DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Name space 0 of a state document: which default layer is active.
    void ImportActiveDefaultsNameSpace(const AttributeBytesNameSpaces& document);
    // The settings a state operation names, made when missing.
    Settings& SelectStateSettings(DataModelIds::SettingsEnum instance, DataModelIds::DefaultSettingsEnum kind);
    std::unique_ptr<TkcapTranslator> CreateTkcapTranslator(std::int32_t contents,
                                                           const std::vector<CXString>& requestedAttributes,
                                                           const ValueId& operation,
                                                           DataModelIds::DefaultSettingsEnum kind,
                                                           std::int32_t fullyPopulate);
    void DriverDefaultAll();

    FeatureChangeObserverManager m_featureChangeObserverManager;
    EventObserverManager m_eventObserverManager;
    TranslatorUpgradeServices m_upgradeServices;
    std::unique_ptr<TransactionManager> m_pTransactionManager;
    FeatureContextTracker m_featureContextTracker;
    std::unique_ptr<MediaHandler> m_pMediaHandler;
    MediaWeightHandler m_mediaWeightHandler;
    TintblocDefaultCorvaneModelHandler m_tintblocDefaultCorvaneModelHandler;
    LanFaxPasscodeHandler m_lanFaxPasscodeHandler;
    HandlerController m_handlerController;
    SpecialPagesDataSource m_specialPagesDataSource;
    PrintTkifDataSource m_printTkifDataSource;
    CbrDataSource m_cbrDataSource;
    ResolutionHandler m_resolutionHandler;
    ImageOverlayHandler m_imageOverlayHandler;
    UpgradeImportedDataHandler m_upgradeImportedDataHandler;
    JobTypeHandler m_jobTypeHandler;
    DFAFinisherProfileHandler m_dfaFinisherProfileHandler;
    PerfectBindingHandler m_perfectBindingHandler;
    TkifCapabilitiesHandler m_tkifCapabilitiesHandler;

    std::unique_ptr<CbrServices> m_pCbrServices;
    std::unique_ptr<NamedPaperServices> m_pNamedPaperServices;
    std::unique_ptr<SpecialPagesServices> m_pSpecialPagesServices;
    std::unique_ptr<PrintWith> m_pPrintWith;
    std::unique_ptr<RequiredFeatureHandler> m_pRequiredFeatureHandler;
    std::unique_ptr<SupportedFeatureNotificationManager> m_pSupportedFeatureNotificationManager;
    std::unique_ptr<StatusFeatureManager> m_pStatusFeatureManager;
    std::unique_ptr<DefaultSettings> m_pDefaultSettings;
    std::unique_ptr<ConstraintEngineMkII> m_pConstraintEngine;
    XmlConstraintServices m_xmlConstraintServices;
    std::unique_ptr<Settings> m_pCurrentSettings;
    DataModelIds::DataModelModeEnum m_eDataModelMode;
    bool m_bCapabilitiesFlag;
    CXString m_dataFilesRootPath;
    ProductStringLoader& m_productStrings;
    ApplicationFeatureServicesBase* m_pApplicationServices;
    bool m_bHoldFlag;
    DataModelIds::DefaultSettingsEnum m_eServedDefaultsKind = DataModelIds::DEFAULT_SETTINGS_STANDARD;
    ModelSettings m_modelSettings{*this};
    PopulationProbe* m_pPopulationProbe = nullptr;
    // Last, so that it goes before the observer managers it sends through.
    mutable std::unique_ptr<CapabilitiesManager> m_pCapabilitiesManager;
};
