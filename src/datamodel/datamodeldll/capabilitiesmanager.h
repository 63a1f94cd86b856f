// The one object of a data model that knows what every setting may take:
// supported, required and user-definable member features of collections,
// integer and dimension ranges, supported values, lists of ranges, supported
// characters and is-supported flags. Every capability value lives in a
// settings tree of its own (instance "SETTINGS_CAPABILITIES"), made on first
// use, at the identifier that carries the setting's path and the capability
// type. Data sources write there; references and policies read through the
// queries, which fall back to related contexts when the asked place holds
// nothing. Status features keep no capabilities here: the status-feature
// manager answers for them.
//
// Used on the data model's thread only; nothing is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "datamodel/translators/cpsssyntax.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiescache.h"
#include "datamodel/datamodeldll/capabilitieshelper.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/ifeatureslistlistener.h"
#include "datamodel/datamodeldll/ilistoffeaturesnotifier.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingvaluestateenum.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/observermanager/observermanager.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class DataModelFeatureServices;
class FeatureChangeObserverManager;
class Settings;
class StatusFeatureManager;
class SupportedFeatureNotificationManager;

class CapabilitiesManager : public ICapabilitiesIntegrator,
                            public FeaturePolicies,
                            public IListOfFeaturesNotifier,
                            public IFeaturesListListener,
                            public IObserver {
public:
    // Per change kind, the settings to report under it.
    using ChangeMap = FeatureChangeMap;

    // Neither the services nor the observer managers are owned; both
    // managers must be given and outlive the manager.
    CapabilitiesManager(DataModelFeatureServices& services, DataModelIds::DataModelModeEnum mode,
                        bool readOnlyDataModel, FeatureChangeObserverManager* featureChangeObserverManager,
                        EventObserverManager* eventObserverManager);
    CapabilitiesManager(const CapabilitiesManager&) = delete;
    CapabilitiesManager& operator=(const CapabilitiesManager&) = delete;
    ~CapabilitiesManager() override;

    // The capabilities store, made on first call.
    Settings& GetCapabilitiesSettings();
    // The data model's services the manager was made with.
    DataModelFeatureServices& GetServices() const { return *m_pServices; }
    // Set by the data model once population has ended; never cleared.
    void SetPopulated() { m_bPopulated = true; }
    bool IsPopulated() const { return m_bPopulated; }
    // While on, the supported values found in place for a setting, and the
    // required features of a parent, are kept and answered again while the
    // capabilities store's revision and the support answers stay as they
    // were: the validations of population ask the same settings three times,
    // and nothing between them writes the store behind its back. Off drops
    // what was kept.
    void KeepSupportedValues(bool keep);
    // Taken only while none is set.
    void SetSupportedFeatureNotificationManager(SupportedFeatureNotificationManager* manager);
    SupportedFeatureNotificationManager* GetSupportedFeatureNotificationManager() const
    {
        return m_pSupportedFeatureNotificationManager;
    }

    // ---- Queries ----

    TvkSharedPtr<SharedFeatureIdIndexedSets> GetSupportedFeatureSets(const SettingIdentifier& setting,
                                                                     bool addStatusFeatures) override;
    // The setting's supported-features list is found, at the setting or by
    // fall-back.
    bool HasSupportedFeaturesCapability(const SettingIdentifier& setting) override;
    void GetSupportedFeaturesReference(ListOfFeaturesSettingsReference& reference, const SettingIdentifier& setting,
                                       bool& foundByFallBack, bool& copied, bool useFallBack, bool addStatusFeatures,
                                       bool copy) override;
    ListOfFeaturesSettingsReference GetUserDefinableFeatures(const SettingIdentifier& setting) override;
    // Each returns found; outputs not found are left as passed (vectors are
    // emptied first).
    bool GetIntegerRange(const SettingIdentifier& setting, std::int32_t& lower, std::int32_t& upper) override;
    bool GetDimensionRange(const SettingIdentifier& setting, Dimension& lower, Dimension& upper, bool flag) override;
    bool GetResolutions(const SettingIdentifier& setting, std::vector<Resolution>& resolutions) override;
    bool GetListOfRanges(const SettingIdentifier& setting, std::vector<RangeOfInteger>& ranges) override;
    bool GetSupportedValues(const SettingIdentifier& setting, std::vector<ValueId>& values) override;
    ListOfValuesSettingsReference GetSupportedValuesReference(const SettingIdentifier& setting, bool* found) override;
    CXString GetSupportedCharacters(const SettingIdentifier& setting, bool* found) override;
    bool GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(const SettingIdentifier& setting, bool* found) override;
    // The job root's supported features other than the job feature itself.
    void GetSupportedTopLevelFeatures(std::vector<FeatureId>& features) override;
    void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts) override;
    bool IsFeatureUserDefinable(const SettingIdentifier& parent, const FeatureId& feature, bool flag) override;
    bool SupportsUserDefinedValues(const SettingIdentifier& setting, bool flag) override;
    // The source of the link whose target has the same path and type.
    bool GetLinkedCapabilitiesSource(const SettingIdentifier& target, SettingIdentifier& source) const override;

    // ---- Support ----

    // Supported when every ancestor is supported and each is listed in its
    // parent's supported features; the job root always is.
    bool IsFeatureSupported(const SettingIdentifier& setting, bool useCache, bool useCacheForAncestors) override;
    bool IsFeatureSupportedInParent(const SettingIdentifier& parent, const FeatureId& feature, bool useCache,
                                    bool useCacheForAncestors) override;

    // ---- Policies that depend on capabilities ----

    bool IsRequired(const SettingIdentifier& setting, bool flag) const override;
    bool IsReadOnly(const SettingIdentifier& setting, bool flag) const override;
    bool IsExportTkifCapable(const SettingIdentifier& setting) const override;
    bool IsImportTkifCapable(const SettingIdentifier& setting) const override;
    bool IsPrintedTkifCapable(const SettingIdentifier& setting) const override;

    // ---- Writes ----

    void AddFeatureSupportedCapability(const SettingIdentifier& setting, const FeatureId& feature, bool append) override;
    bool AddListOfFeaturesSupportedCapability(const SettingIdentifier& setting, const std::vector<FeatureId>& features,
                                              bool append) override;
    void AddFeatureRequiredCapability(const SettingIdentifier& setting, const FeatureId& feature, bool append) override;
    void AddListOfFeaturesRequiredCapability(const SettingIdentifier& setting, const std::vector<FeatureId>& features,
                                             bool append) override;
    void AddFeatureSupportingUserDefinedValuesCapability(const SettingIdentifier& setting, const FeatureId& feature,
                                                         bool append) override;
    void AddListOfFeaturesSupportingUserDefinedValuesCapability(const SettingIdentifier& setting,
                                                                const std::vector<FeatureId>& features, bool append) override;
    void AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t lower, std::int32_t upper) override;
    void AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& lower, const Dimension& upper) override;
    void AddResolutionsCapability(const SettingIdentifier& setting, const std::vector<Resolution>& resolutions,
                                  bool append) override;
    void AddListOfRangesCapability(const SettingIdentifier& setting, const std::vector<RangeOfInteger>& ranges,
                                   bool append) override;
    void AddOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values, bool append) override;
    void AddSupportedCharactersCapability(const SettingIdentifier& setting, const CXString& characters) override;
    void AddIsSupportedCapability(const SettingIdentifier& setting, bool value) override;
    void RemoveOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values) override;
    void RemoveResolutionsCapability(const SettingIdentifier& setting, const std::vector<Resolution>& resolutions) override;
    void RemoveListOfRangesCapability(const SettingIdentifier& setting, const std::vector<RangeOfInteger>& ranges) override;
    // Takes the setting's feature out of its parent's supported features.
    void RemoveFeatureCapability(const SettingIdentifier& setting) override;
    // From then on the target's capabilities follow the source's.
    void LinkCapabilities(const SettingIdentifier& target, const SettingIdentifier& source) override;
    void UnlinkCapabilities(const SettingIdentifier& target) override;
    void CopyListOfAttributesCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;
    void CopyOptionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;
    void CopyRangeOfIntegerCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;
    void CopyRangeOfDimensionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;
    void CopySupportedCharactersCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;
    void CopyIsSupportedCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) override;

    // ---- Run-time features and values ----
    // A name that is new and would be entered must be a keyword (letters,
    // digits, "-", "_" and ".", at most kMaxRunTimeNameLength characters),
    // else ExceptionInvalidRunTimeName; after kMaxRunTimeCreations features
    // and values entered by one manager, ExceptionTooManyRunTimeEntries.
    // Nothing is entered when either is thrown.

    static constexpr std::uint32_t kMaxRunTimeCreations = 4096;
    static constexpr int kMaxRunTimeNameLength = 255;
    static bool IsRunTimeKeyword(const CXString& name);

    FeatureId GetOrCreateDeviceFeature(const CXString& name, AttributeValue::AttributeValueEnum syntax,
                                       const CpssSyntax& cpssSyntax, DataModelIds::DataModelModeEnum mode,
                                       bool addToJob) override;
    void GetOrCreateStateFeatures(const std::vector<StateFeature>& features, DataModelIds::DataModelModeEnum mode,
                                  bool addToJob) override;
    FeatureId GetOrCreateStateFeature(const CXString& name, DataModelIds::tagFeatureEnum feature,
                                      DataModelIds::DataModelModeEnum mode, bool addToJob) override;
    FeatureId GetOrCreateFeature(const CXString& name, DataModelIds::tagFeatureEnum requested,
                                 AttributeValue::AttributeValueEnum syntax,
                                 DataModelIds::DriverDefaultsParticipationEnum driverDefaults,
                                 const CpssSyntax& cpssSyntax, DataModelIds::RequiredPolicyEnum required,
                                 DataModelIds::ImmutablePolicyEnum immutable,
                                 DataModelIds::CodeDrivenFlagEnum codeDriven,
                                 DataModelIds::DevmodeParticipationEnum devmode,
                                 DataModelIds::SavedSettingsParticipationEnum savedSettings,
                                 DataModelIds::DefaultSettingsParticipationEnum defaultSettings,
                                 DataModelIds::StockListParticipateEnum stockList,
                                 DataModelIds::CapabilitiesValidationPolicyEnum validation,
                                 DataModelIds::ParentTypeEnum parentType, DataModelIds::XxxDefaultFlagEnum defaultName,
                                 const FeatureIdList& featuresSharingValues, DataModelIds::DataModelModeEnum mode,
                                 const CXString* displayName) override;
    ValueId GetOrCreateValue(const FeatureId& feature, const CXString& name, DataModelIds::tagValueEnum requested,
                             const CXString* displayString) override;
    ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& value, const CXString& displayString) override;
    ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& value) override;
    void ChangeValueDisplayString(const ValueId& value, const CXString& displayString) override;
    // The data model's media handler, as its services hand it out.
    MediaHandler& GetMediaHandler() override;

    // ---- Look-up with context fall-back ----

    // The capability of the helper's kind for the setting: at capability,
    // else at the candidates of the context fall-back walk. Once populated
    // (or with copy) a capability found elsewhere is copied to capability.
    SettingValueStateEnum LookUpCapability(const SettingIdentifier& setting, CapabilitiesHelper& helper,
                                           const SettingIdentifier& capability, bool& foundByFallBack, bool& copied,
                                           bool copy);
    // type: 24004, 24007 or 24008. Only collections and "tkdv-print-tkif"
    // are looked up; for other features the reference stands empty.
    ListOfFeaturesSettingsReference GetListOfFeaturesCapability(const SettingIdentifier& setting,
                                                                DataModelIds::CapabilityTypeEnum type,
                                                                SettingValueStateEnum& state, bool& foundByFallBack,
                                                                bool& copied, bool addStatusFeatures, bool useFallBack,
                                                                bool copy);
    ListOfFeaturesSettingsReference GetSupportedFeaturesReference(const SettingIdentifier& setting,
                                                                  bool& foundByFallBack, bool& copied,
                                                                  bool addStatusFeatures, bool copy);
    ListOfFeaturesSettingsReference GetRequiredFeaturesCapability(const SettingIdentifier& setting) override;
    // The supported features of the setting that must carry a value.
    TvkSharedPtr<std::vector<TvkSharedPtr<const FeatureId>>> GetRequiredFeatures(const SettingIdentifier& setting);
    bool IsFeatureInCapabilityList(const SettingIdentifier& parent, DataModelIds::CapabilityTypeEnum type,
                                   const FeatureId& feature, bool useFallBack, bool resultWhenAbsent);
    // Whether anything changed; an empty list changes nothing.
    bool AddSupportedFeatures(const SettingIdentifier& setting, const std::vector<FeatureId>& features, bool append);
    bool WriteSupportedFeatures(const SettingIdentifier& setting, const SetOfSharedFeatureIds& features, bool append);
    // Member form for 24007 and 24008, plain form for 24004, null otherwise.
    static TvkUniquePtr<SettingIdentifier> MakeListOfFeaturesCapabilityIdentifier(
        const SettingIdentifier& setting, DataModelIds::CapabilityTypeEnum type);

    // ---- List-of-features notices and links ----

    void ClearSupportCache();
    void CollectListOfFeaturesChanges(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                                      const SetOfSharedFeatureIds& removed, ChangeMap& changes, bool suppress);
    void ReportListOfFeaturesChanges(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                                     const SetOfSharedFeatureIds& removed, bool suppress) override;
    // The capabilities store's write of a list of features.
    void FeaturesListChanged(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                             const SetOfSharedFeatureIds& removed, const ListOfValues* list) override;
    // An import's change of a list of features; a change of supported
    // features drops the support answers kept so far.
    void ListOfFeaturesChanged(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                               const SetOfSharedFeatureIds& removed, ChangeMap& changes, bool suppress) override;
    // A failed import put the store back: the lists kept for the support
    // and requirement tests go.
    void AllListsRestored() override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void SynchroniseLinkedCapabilities(const SettingIdentifier& target, const SettingIdentifier& source);

    void Dump() const override {}
    using IObserver::Dump;

private:
    using LinkMap = std::multimap<SettingIdentifier, SettingIdentifier>;

    // The policies' const operations ask queries that may fill caches or
    // make the store; the manager itself is never a constant object.
    CapabilitiesManager& Mutable() const { return const_cast<CapabilitiesManager&>(*this); }
    StatusFeatureManager* GetStatusFeatureManager() const;
    // Whether the status-feature manager holds values for the setting.
    bool IsStatusSettingSpecified(const SettingIdentifier& setting) const;
    // Whether the setting's leaf feature (the job root for an empty path) has
    // the capability type.
    static bool HasCapabilityType(const SettingIdentifier& setting, DataModelIds::CapabilityTypeEnum type);
    bool IsStatusLeaf(const SettingIdentifier& setting) const;
    // Whether a feature on the setting's path above its leaf is a status
    // feature, whose support the status-feature manager answers.
    bool HasStatusAncestor(const SettingIdentifier& setting) const;
    void CollectMemberSettings(const SettingIdentifier& owner, DataModelIds::CapabilityTypeEnum type,
                               const SetOfSharedFeatureIds& features, SetOfSettingIds& settings) const;
    // Registrations for one source's changes, made or ended.
    void ObserveSource(const SettingIdentifier& source, bool observe);
    // A wildcard identifier resolved against the leaf feature's supported
    // contexts; every match, or the first only.
    std::vector<SettingIdentifier> ResolveLinkedSetting(const SettingIdentifier& setting, bool firstOnly);
    void CopyWholeCapability(const SettingIdentifier& from, const SettingIdentifier& to,
                             DataModelIds::CapabilityTypeEnum type);
    void CopyCapabilityOfType(const SettingIdentifier& from, const SettingIdentifier& to,
                              DataModelIds::CapabilityTypeEnum type);
    // The feature of the name, else of the requested enumerator (1: none),
    // else the one create enters.
    FeatureId FindOrCreateFeature(const CXString& name, DataModelIds::tagFeatureEnum requested, bool& created,
                                  const std::function<FeatureId()>& create);
    // Drops the support answers and the lists kept for the support and
    // requirement tests, whenever a list of supported features may have
    // changed.
    void ForgetSupportAnswers();
    // Drops only the kept lists; any write of a list of features does.
    void ForgetKeptFeatureLists();
    // Drops every kept answer once the store's revision has moved from the
    // one they were read at, and notes the new one.
    void ForgetKeptAnswersIfStoreMoved(const Settings& store);
    // Whether the feature is in the parent's list of required features (no
    // list: no), the list read once while it stays as read.
    bool IsFeatureInRequiredList(const SettingIdentifier& parent, const FeatureId& feature);
    // Refuses a bad name or one creation too many; counts the creation.
    void AdmitRunTimeCreation(const CXString& name, const char* method);

    DataModelFeatureServices* m_pServices;
    FeatureChangeObserverManager* m_pFeatureChangeObserverManager;
    EventObserverManager* m_pEventObserverManager;
    std::unique_ptr<Settings> m_pCapabilitiesSettings;
    bool m_bReadOnlyDataModel;
    LinkMap m_links;
    SupportedFeatureNotificationManager* m_pSupportedFeatureNotificationManager = nullptr;
    CapabilitiesCache m_isSupportedCache;
    // The supported features of parents whose own list the support test has
    // read, so that a walk over a collection's members reads it once; kept
    // and dropped with the answers.
    std::map<SettingIdentifier, SharedFeatureIdIndexedSets> m_supportedFeatureLists;
    // Likewise the required features of parents, for the requirement test
    // the engine asks of every constrained feature.
    std::map<SettingIdentifier, SharedFeatureIdIndexedSets> m_requiredFeatureLists;
    // What KeepSupportedValues keeps, and the store's revision it was read at.
    bool m_bKeepSupportedValues = false;
    std::uint64_t m_keptValuesRevision = 0;
    std::unordered_map<SettingIdentifier, ListOfValuesSettingsReference, CapabilitiesCache::ChecksumHash>
        m_keptSupportedValues;
    std::unordered_map<SettingIdentifier, TvkSharedPtr<std::vector<TvkSharedPtr<const FeatureId>>>,
                       CapabilitiesCache::ChecksumHash>
        m_keptRequiredFeatures;
    CapabilitiesCache m_readOnlyCache;
    CapabilitiesCache m_requiredFeatureListCache;
    bool m_bPopulated = false;
    std::uint32_t m_runTimeCreations = 0;
};
