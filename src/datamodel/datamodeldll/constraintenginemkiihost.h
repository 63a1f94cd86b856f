// The data model's constraint-engine host. It answers the engine's questions
// from the data model's services, policies, capabilities and current
// settings, writes the engine's decisions back through them, and as an
// observer turns the data model's change notifications into the engine's
// passes:
//
//   0      the first value change of a cycle: switch to the private notifier
//   26005  take in the changes of the watched settings and queue their state
//          objects
//   26007  synchronisation constraints
//   26009  the cycle has started
//   26010..26015  the constraints of each priority
//   26021  the cycle ends; listen for the next change
//
// One host per data-model manager, made with its engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "constraintengine/iconstraintenginemkiihost.h"
#include "toolbelt/iobserver.h"

class CapabilitiesManager;
class DataModelFeatureServices;
class FeatureChangeObserverManager;
class NotificationBundle;
class PopulationProbe;

class ConstraintEngineMkIIHost : public IConstraintEngineMkIIHost, public IObserver {
public:
    // The services outlive the host.
    explicit ConstraintEngineMkIIHost(DataModelFeatureServices& services);
    ~ConstraintEngineMkIIHost() override;

    // IConstraintEngineMkIIHost
    bool IsFeatureApplicableToMode(const SettingIdentifier& setting) override;
    bool IsNotStatusFeature(const FeatureId& feature) override;
    bool IsFeatureAvailable(const SettingIdentifier& setting) override;
    bool IsFeatureSupported(const SettingIdentifier& setting) override;
    bool IsFeatureRequired(const SettingIdentifier& setting) override;
    bool IsFeatureUserDefinable(const SettingIdentifier& setting) override;
    bool IsFeatureFixed(const SettingIdentifier& setting) override;
    bool IsFeatureStateOnly(const SettingIdentifier& setting) override;
    bool IsFeatureImmutable(const SettingIdentifier& setting) override;
    bool IsSettingSpecified(const SettingIdentifier& setting) override;
    std::uint32_t GetNumberOfListItems(const SettingIdentifier& setting) override;
    TvkSharedPtr<AttributeValue> GetCurrentValue(const SettingIdentifier& setting) override;
    TvkSharedPtr<AttributeValue> GetDefaultValue(const SettingIdentifier& setting) override;
    TvkSharedPtr<AttributeValue> GetSupplementalDefaultValue(const SettingIdentifier& setting) override;
    void GetAllContextsForFeature(FeatureId feature, std::vector<SettingIdentifier>& contexts) override;
    ListOfValuesSettingsReference GetSupportedValues(const SettingIdentifier& setting) override;
    void GetIntegerRanges(const SettingIdentifier& setting,
                          std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) override;
    void GetDimensionRange(const SettingIdentifier& setting, Dimension& low, Dimension& high) override;
    std::unique_ptr<DeferSettingsNotifications> GetDeferSettingsNotifications() override;
    void SetValue(const SettingIdentifier& setting, const AttributeValue& value,
                  std::uint32_t constraintNumber) override;
    void SetSpecifiedState(const SettingIdentifier& setting, bool specified, std::uint32_t constraintNumber,
                           bool notify) override;
    void SetListOfValues(const SettingIdentifier& setting, const std::vector<ValueId>& values, bool replace,
                         std::uint32_t constraintNumber) override;
    // Stores the engine and registers the host's observers.
    void SetConstraintEngine(const TvkSharedPtr<IConstraintsIntegratorMkII>& engine) override;
    TvkSharedPtr<FeatureInfo> GetBaseFeatureInfo(const SettingIdentifier& setting) override;
    void RegisterForFeatureChanges(const FeatureInfo& info) override;
    void RequestNotifierCallback(std::uint32_t priority, bool registerForPriority) override;
    void SendFeatureChangeNotification(SettingIdentifier&& setting, const FeatureChangeId& change) override;
    void SendFeatureChangeNotification(const SettingIdentifier& setting, const FeatureChangeId& change) override;
    void RemoveListOfRangesCapability(const SettingIdentifier& setting,
                                      const std::vector<RangeOfInteger>& ranges) override;
    void RemoveSupportedValues(const SettingIdentifier& setting, const std::vector<ValueId>& values) override;
    void RemoveFeatureCapability(const SettingIdentifier& setting) override;
    void MakeFeatureRequired(const SettingIdentifier& setting) override;
    void AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& low,
                                     const Dimension& high) override;
    void AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t low, std::int32_t high) override;
    // Numbers the settings of the priority table, in table order.
    void RegisterContextSettings(ConstraintEngineMkII& engine) override;
    std::unique_ptr<SettingIdentifier> GetSettingInEnclosingCollection(const SettingIdentifier& target,
                                                                       const SettingIdentifier& source, bool& out,
                                                                       bool anyCollection) override;
    bool IsFeatureRequiredByCapabilities(const SettingIdentifier& setting) override;
    bool IsFeatureFixedByCapabilities(const SettingIdentifier& setting) override;
    bool IsFeatureImmutableByPolicy(const SettingIdentifier& setting) override;
    DataModelIds::tagFeatureEnum GetCollectionFeature(const SettingIdentifier& setting, int& inSpecialPage) override;
    std::unique_ptr<SettingIdentifier> RebaseSettingOnCollection(const SettingIdentifier& collection,
                                                                 const SettingIdentifier& setting) override;
    void BeginMassSet() override;
    void EndMassSet() override;
    void Dump() const override {}

    // IObserver: the notification is served at the priority.
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;
    using IObserver::Dump;
    // Hears of the host's work on each notification; null for none. Not
    // owned.
    void SetPopulationProbe(PopulationProbe* probe) { m_pPopulationProbe = probe; }

    // The settings that rank first, in table order: every row whose
    // keywords the calling thread's feature dictionary knows.
    static void BuildPrioritySettingsList(std::vector<SettingIdentifier>& settings);
    // The row adders: each appends the row's path only when every keyword
    // names a known feature.
    static void AddContextSettingByName(std::vector<SettingIdentifier>& settings, const CXString& name);
    static void AddContextSettingByEnum(std::vector<SettingIdentifier>& settings, DataModelIds::tagFeatureEnum feature);
    static void AddContextSetting(std::vector<SettingIdentifier>& settings, const CXString& a, const CXString& b);
    static void AddContextSetting(std::vector<SettingIdentifier>& settings, const CXString& a, const CXString& b,
                                  const CXString& c);
    static void AddContextSetting(std::vector<SettingIdentifier>& settings, const CXString& a, const CXString& b,
                                  const CXString& c, const CXString& d);

private:
    // The name the current settings' notices give the setting: a member of
    // the media collection held directly in another list is named through
    // a "media-col" step (Settings::BuildSettingIdentifierInContext).
    SettingIdentifier GetNotifiedName(const SettingIdentifier& setting) const;
    // The path of the state object whose notified name this is, when it
    // differs from the path and the state object exists; otherwise null.
    std::unique_ptr<SettingIdentifier> GetStateObjectNamedThroughMediaCol(const SettingIdentifier& notified);
    void ProcessCacheDirtyBundle(const NotificationBundle& bundle);
    void ProcessNotifierBundle(const NotificationBundle& bundle, std::uint32_t priority);
    void ProcessEvent(const INotification& notification);
    // A state change of the private notifier, which reaches the host at
    // every priority it registered the notifier for.
    void SendNotifierChange();
    void RegisterNotifier(std::uint32_t priority, bool registerForIt);
    void ListenToEveryValueChange(bool listen);
    // Keeps what an option setting holds before a constraint writes it.
    void RecordValueBeforeWrite(const SettingIdentifier& setting);

    DataModelFeatureServices* m_pServices;                            // not owned
    CapabilitiesManager* m_pCapabilitiesManager;                      // not owned
    FeatureChangeObserverManager* m_pFeatureChangeObserverManager;    // not owned
    PopulationProbe* m_pPopulationProbe = nullptr;                    // not owned
};
