// The data model's own implementation of the service interface: every
// operation that can be built from the model's parts alone. It owns none of
// those parts; the data-model manager, its concrete subclass, supplies them
// through the accessors below. Accessors the manager does not supply yet
// throw ExceptionApplicationFailure.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/idefaultvaluesprovider.h"
#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/featureref/unsupportedfeatureassertenum.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/settingsvalidator.h"

class AttributeBytesListTranslator;
class AttributeFilter;
class CapabilitiesManager;
class DefaultSettings;
class FeatureChangeId;
class FeatureChangeObserverManager;
class FeatureId;
class FeaturePolicies;
class IObserver;
class ObserverManager;
class SettingIdentifier;
class Settings;
class SettingsInstanceId;
class SettingsNotificationManager;
class StatusFeatureManager;
class SupportedFeatureNotificationManager;
class TransactionManager;
class TkifTranslator;
class TranslatorUpgradeServices;

class DataModelFeatureServices : public FeatureServices, public IDefaultValuesProvider, public IAttributeFilterCreator {
public:
    ~DataModelFeatureServices() override;

    // ---- Observers ----

    void RegisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority) override;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                          const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                          std::uint32_t priority) override;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                          const SettingIdentifier& setting, std::uint32_t priority) override;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                          const FeatureChangeId& changeKind, std::uint32_t priority) override;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                          std::uint32_t priority) override;
    // The observer at one priority for several changes of one setting, in
    // the pairs' order: as many registrations as that many calls of
    // RegisterObserver make, sharing one reference to the observer.
    void RegisterObserverForEach(const IObserver& observer, const SettingIdentifier& setting,
                                 std::span<const BaseFeatureChangeRegistrationOperator::InstanceAndChange> pairs,
                                 std::uint32_t priority);
    void UnregisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority) override;
    void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                            std::uint32_t priority) override;
    void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdentifier& setting, std::uint32_t priority) override;
    void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                            const FeatureChangeId& changeKind, std::uint32_t priority) override;
    void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                            std::uint32_t priority) override;
    void ProcessEvent(const EventNotification& notification) override;

    void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                 const SettingIdentifier& setting, std::uint32_t priority) override;
    void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                                 std::uint32_t priority) override;
    void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                   const SettingIdentifier& setting, std::uint32_t priority) override;
    void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                   SettingIdentifier&& setting, std::uint32_t priority) override;
    void RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) override;
    void UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) override;

    // The depth lives in the feature-change observer manager; each end also
    // delivers what may go out.
    void BeginMassSet() override;
    void EndMassSet() override;
    std::unique_ptr<DeferSettingsNotifications> GetDeferSettingsNotificationsAutoPtr(
        DataModelIds::SettingsEnum settings) override;
    std::unique_ptr<DisableSettingsNotifications> GetDisableSettingsNotificationsAutoPtr(
        DataModelIds::SettingsEnum settings) override;
    // Switches the current settings' notifications off for good; the
    // argument is not used.
    virtual void PermanentlyDisableSettingsNotifications(bool unused);
    // Delivers the setting changes the feature-change observer manager has
    // staged (nothing while it holds them back).
    void NotifyObservers() override;

    // ---- References ----

    bool IsFeatureSupported(const SettingIdentifier& setting, bool useCache) override;
    ListOfFeaturesRef GetFeatures(const FeatureId& feature) override;
    ListOfFeaturesRef GetFeatures() override;
    std::unique_ptr<FeatureRef> GetFeature(const SettingIdentifier& setting) override;
    ListOfFeaturesRef GetListOfFeatures(const SettingIdentifier& setting) override;
    ListOfValuesRef GetListOfValues(const SettingIdentifier& setting) override;
    BooleanFeatureRef GetBooleanFeature(const SettingIdentifier& setting) override;
    IntegerFeatureRef GetIntegerFeature(const SettingIdentifier& setting) override;
    DimensionFeatureRef GetDimensionFeature(const SettingIdentifier& setting) override;
    OptionFeatureRef GetOptionFeature(const SettingIdentifier& setting) override;
    RangeFeatureRef GetRangeFeature(const SettingIdentifier& setting) override;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const SettingIdentifier& setting) override;
    ResolutionFeatureRef GetResolutionFeature(const SettingIdentifier& setting) override;
    BytesFeatureRef GetBytesFeature(const SettingIdentifier& setting) override;
    DateTimeFeatureRef GetDateTimeFeature(const SettingIdentifier& setting) override;
    StringFeatureRef GetStringFeature(const SettingIdentifier& setting) override;
    // The collection reference of the job root, or of the feature, over
    // another settings instance of this model.
    ListOfFeaturesRef GetFeaturesFromSettings(Settings& settings);
    ListOfFeaturesRef GetFeaturesFromSettings(const FeatureId& feature, Settings& settings);

    // ---- Defaults ----

    // Every component nested in a list that has a "-context" feature is
    // replaced by that feature.
    std::unique_ptr<SettingIdentifier> GetAppropriateFeatureForDefaults(const SettingIdentifier& setting) const override;
    // When a step throws, the transaction is closed without keeping and the
    // mass set is ended before the exception goes on, so that later changes
    // are still delivered.
    void SetToDefaultValues(const SetOfSettingIds& settings, DataModelIds::FeaturesParticipatingInFormatEnum features,
                            DataModelIds::IncludeOrExcludeContextsEnum contexts,
                            DataModelIds::IncludeOrExcludeFeaturesEnum inclusion) override;
    // Copies the part of the current settings that the filter of the three
    // arguments admits into the target.
    void AssignCurrentSettingsToThisSettings(Settings& target, DataModelIds::FeaturesParticipatingInFormatEnum features,
                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // ---- Translators ----
    // Each translator owns its filter; the caller owns the translator.
    // Over the current settings.
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslator(
        std::unique_ptr<AttributeFilter> filter);
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslator(
        DataModelIds::FeaturesParticipatingInFormatEnum features, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);
    // Over one layer of the defaults, contexts included.
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForDefaultSettings(
        DataModelIds::FeaturesParticipatingInFormatEnum features, DataModelIds::DefaultSettingsEnum kind);
    // Over the active defaults.
    std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForDefaults(
        DataModelIds::FeaturesParticipatingInFormatEnum features);
    // The job-ticket translator over the current settings; the second form
    // with a filter that leaves the contexts out.
    std::unique_ptr<TkifTranslator> GetTkifTranslator(std::unique_ptr<AttributeFilter> filter);
    std::unique_ptr<TkifTranslator> GetTkifTranslator(DataModelIds::FeaturesParticipatingInFormatEnum features);
    // Where the product's data files lie; the model's to supply.
    virtual CXString GetDataFilesRootPath() const;
    // The settings trees' question: the default of the setting, as its
    // typed reference gives it.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                             bool fullDefault) override;
    virtual std::unique_ptr<AttributeValue> GetFeatureDefaultAttributeValue(
        const SettingIdentifier& setting, DataModelIds::UnsupportedFeatureAssertEnum assert) const;

    // ---- Validation ----

    // Each validates its settings (the current settings; the active
    // defaults) in mode 1 inside its own execution context.
    void ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum enforcement) override;
    void ExecuteCapabilitiesValidationOnDefaults(EnforceRequiredFeaturesEnum enforcement) override;
    // The model's to supply.
    virtual void ExecuteCapabilitiesValidationOnSettings(Settings& settings,
                                                         SettingsValidator::SettingsValidatorModeEnum mode,
                                                         EnforceRequiredFeaturesEnum enforcement);

    // ---- Transactions ----

    void RecordTransactions() override;
    bool CanUndo() const override;
    std::unique_ptr<TransactionRef> GetOpenTransactionRef() override;
    std::unique_ptr<TransactionRef> GetOpenGroupTransactionRef() override;
    void UndoLastTransaction() override;

    // ---- Policies and contexts ----

    // Whether the feature is "E_IS_STATE_ONLY".
    virtual bool IsFeatureStateOnly(const SettingIdentifier& setting) const;
    bool AreConstraintsInvolvingFeatureAllowed(const SettingIdentifier& setting) const;
    // The contexts in which the feature is supported, in a fixed order;
    // contexts is emptied first. The base knows of none.
    virtual void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts);
    // Every instance of every context in which the feature occurs; contexts
    // is emptied first. The base knows of none.
    virtual void GetAllContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts);

    // ---- The model's parts ----

    // No constraint state to refresh until the model has an engine.
    void ClearPrevious() override {}
    UpgradeServices& GetUpgradeServicesRef() override;
    const UpgradeServices& GetUpgradeServicesRef() const override;
    // Made on first use over the event observer manager, unless the model
    // supplies its own.
    virtual TranslatorUpgradeServices& GetTranslatorUpgradeServicesRef();
    virtual const TranslatorUpgradeServices& GetTranslatorUpgradeServicesRef() const;
    virtual CapabilitiesManager& GetCapabilitiesRef();
    virtual const CapabilitiesManager& GetCapabilitiesRef() const;
    virtual DefaultSettings& GetDefaultSettingsRef();
    virtual const DefaultSettings& GetDefaultSettingsRef() const;
    virtual Settings& GetCurrentSettingsRef();
    virtual FeaturePolicies& GetFeaturePoliciesRef();
    // The model's status-feature and supported-feature managers; none
    // until the model has them.
    virtual StatusFeatureManager* GetStatusFeatureManager() { return nullptr; }
    virtual SupportedFeatureNotificationManager* GetSupportedFeatureNotificationManager() { return nullptr; }

    // Supplied by the data-model manager.
    virtual ObserverManager& GetEventObserverManagerRef() = 0;
    virtual TransactionManager& GetTransactionManagerRef() = 0;
    virtual FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() = 0;

    virtual void DumpFeatureContextTracker() const {}
    virtual void DumpTransactionManager() const {}

protected:
    DataModelFeatureServices();

    // The five pointers every reference made here copies, made on first
    // use and the same object afterwards.
    const FeatureRefComponents& GetFeatureRefComponents();

private:
    // The disable count of a settings tree is the services' to move.
    friend class DisableSettingsNotifications;
    static void DisableSettingsNotificationsOf(SettingsNotificationManager& manager);
    static void EnableSettingsNotificationsOf(SettingsNotificationManager& manager);

    std::unique_ptr<FeatureRefComponents> m_pFeatureRefComponents;
    std::unique_ptr<TranslatorUpgradeServices> m_pTranslatorUpgradeServices;
};
