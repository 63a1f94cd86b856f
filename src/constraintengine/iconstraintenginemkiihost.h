// The constraint engine's window on the settings it constrains. The engine,
// the conditions and the per-setting state objects never touch the data
// model directly: they ask the host whether a setting is supported,
// required or fixed, read values through it, change values and capabilities
// through it, and ask it to schedule work.
//
// The virtual operations are what a concrete host implements over its
// settings store; their order is fixed. The non-virtual core is shared by
// every host: the registry of state objects by setting path, the queues of
// pending work by observer priority, the pool of constrainable features and
// the pass that runs the constraints queued for one priority.
//
// A host belongs to one data model and is used on the thread that built it;
// nothing is locked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/notifications/featurechangeid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class ConstrainableFeature;
class ConstraintEngineMkII;
class DeferSettingsNotifications;
class FeatureInfo;
class IConstraintsIntegratorMkII;

class IConstraintEngineMkIIHost {
public:
    // Registry keys and pending sets order by path alone: element by
    // element, feature then list item, a proper prefix first.
    struct SettingPathLess {
        bool operator()(const SettingIdentifier& a, const SettingIdentifier& b) const
        {
            return a.ConceptuallyLessThan(b);
        }
    };
    struct FeatureInfoPathLess {
        bool operator()(const TvkSharedPtr<FeatureInfo>& a, const TvkSharedPtr<FeatureInfo>& b) const;
    };
    using FeatureInfoSet = std::set<TvkSharedPtr<FeatureInfo>, FeatureInfoPathLess>;
    using FeatureInfoRegistry = std::map<SettingIdentifier, TvkSharedPtr<FeatureInfo>, SettingPathLess>;
    using ListItemMoves = std::vector<std::pair<ListOfValuesItemId, ListOfValuesItemId>>;

    // ---- The virtual operations, in their fixed order ----

    virtual ~IConstraintEngineMkIIHost();
    // The setting exists in the data model's mode.
    virtual bool IsFeatureApplicableToMode(const SettingIdentifier& setting) = 0;
    virtual bool IsNotStatusFeature(const FeatureId& feature) = 0;
    // A second applicability test; a state object is applicable when both
    // hold.
    virtual bool IsFeatureAvailable(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureSupported(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureRequired(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureUserDefinable(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureFixed(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureStateOnly(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureImmutable(const SettingIdentifier& setting) = 0;
    virtual bool IsSettingSpecified(const SettingIdentifier& setting) = 0;
    virtual std::uint32_t GetNumberOfListItems(const SettingIdentifier& setting) = 0;
    // Marked unspecified when the setting is; empty when it is absent.
    virtual TvkSharedPtr<AttributeValue> GetCurrentValue(const SettingIdentifier& setting) = 0;
    virtual TvkSharedPtr<AttributeValue> GetDefaultValue(const SettingIdentifier& setting) = 0;
    // A specified stand-by for an unspecified default, or empty.
    virtual TvkSharedPtr<AttributeValue> GetSupplementalDefaultValue(const SettingIdentifier& setting) = 0;
    // Every context path in which the feature occurs in the live data model;
    // the instances of one list lie next to each other.
    virtual void GetAllContextsForFeature(FeatureId feature, std::vector<SettingIdentifier>& contexts) = 0;
    virtual ListOfValuesSettingsReference GetSupportedValues(const SettingIdentifier& setting) = 0;
    // Never empty.
    virtual void GetIntegerRanges(const SettingIdentifier& setting,
                                  std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) = 0;
    virtual void GetDimensionRange(const SettingIdentifier& setting, Dimension& low, Dimension& high) = 0;
    // Holds change notifications back while it lives.
    virtual std::unique_ptr<DeferSettingsNotifications> GetDeferSettingsNotifications() = 0;
    // The constraint number has no effect on the settings.
    virtual void SetValue(const SettingIdentifier& setting, const AttributeValue& value,
                          std::uint32_t constraintNumber) = 0;
    virtual void SetSpecifiedState(const SettingIdentifier& setting, bool specified, std::uint32_t constraintNumber,
                                   bool notify) = 0;
    virtual void SetListOfValues(const SettingIdentifier& setting, const std::vector<ValueId>& values, bool replace,
                                 std::uint32_t constraintNumber) = 0;
    // Attaches the engine; the base stores the pointer.
    virtual void SetConstraintEngine(const TvkSharedPtr<IConstraintsIntegratorMkII>& engine);
    // The state object a setting inside a special-page collection inherits
    // from, or empty.
    virtual TvkSharedPtr<FeatureInfo> GetBaseFeatureInfo(const SettingIdentifier& setting) = 0;
    // Have the host told when the state object's setting changes.
    virtual void RegisterForFeatureChanges(const FeatureInfo& info) = 0;
    // Have ProcessPendingWork run at the priority in this cycle; register is
    // true the first time work is queued at it.
    virtual void RequestNotifierCallback(std::uint32_t priority, bool registerForPriority) = 0;
    virtual void SendFeatureChangeNotification(SettingIdentifier&& setting, const FeatureChangeId& change) = 0;
    virtual void SendFeatureChangeNotification(const SettingIdentifier& setting, const FeatureChangeId& change) = 0;
    virtual void RemoveListOfRangesCapability(const SettingIdentifier& setting,
                                              const std::vector<RangeOfInteger>& ranges) = 0;
    virtual void RemoveSupportedValues(const SettingIdentifier& setting, const std::vector<ValueId>& values) = 0;
    virtual void RemoveFeatureCapability(const SettingIdentifier& setting) = 0;
    virtual void MakeFeatureRequired(const SettingIdentifier& setting) = 0;
    virtual void AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& low,
                                             const Dimension& high) = 0;
    virtual void AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t low, std::int32_t high) = 0;
    // Gives the engine its table of settings that rank first.
    virtual void RegisterContextSettings(ConstraintEngineMkII& engine) = 0;
    // The target's setting re-rooted into the collection around the source.
    virtual std::unique_ptr<SettingIdentifier> GetSettingInEnclosingCollection(const SettingIdentifier& target,
                                                                               const SettingIdentifier& source,
                                                                               bool& out, bool anyCollection) = 0;
    virtual bool IsFeatureRequiredByCapabilities(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureFixedByCapabilities(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureImmutableByPolicy(const SettingIdentifier& setting) = 0;
    // The collection that holds the setting; inSpecialPage tells whether it
    // is a special page.
    virtual DataModelIds::tagFeatureEnum GetCollectionFeature(const SettingIdentifier& setting,
                                                              int& inSpecialPage) = 0;
    virtual std::unique_ptr<SettingIdentifier> RebaseSettingOnCollection(const SettingIdentifier& collection,
                                                                         const SettingIdentifier& setting) = 0;
    // Bracket a series of changes; every constraint run is inside one.
    virtual void BeginMassSet() = 0;
    virtual void EndMassSet() = 0;
    virtual void Dump() const;

    // ---- The core ----

    // Runs the constraints queued for the observer priority.
    void ProcessPendingWork(std::uint32_t priority);
    // Queues the state object at every priority of its constraints.
    void AddFeatureInfo(const TvkSharedPtr<FeatureInfo>& info);
    // The registered state object of the setting; with create, one is made
    // and registered when missing, otherwise empty then. A setting whose
    // kind has no state object gets none either way.
    TvkSharedPtr<FeatureInfo> GetFeatureInfo(const SettingIdentifier& setting, bool create);
    // Takes in a batch of changed current settings.
    void HandleFeatureListChanged(const std::vector<const SettingIdentifier*>& changed);
    // Keep the registry and the queues in step with a list of attribute
    // collections whose items were deleted or moved.
    void HandleListItemsDeleted(const SettingIdentifier& list, const std::vector<ListOfValuesItemId>& items);
    void HandleListItemsReordered(const SettingIdentifier& list, const ListItemMoves& moves);
    void ClearAllPreviousValues();
    // Replaces the caller's feature by an equal pooled one, or pools it.
    void InternConstrainableFeature(TvkSharedPtr<ConstrainableFeature>& feature, std::uint32_t priority);

    // Outside the constraint passes of a cycle.
    bool IsIdle() const { return m_bIdle; }
    bool IsSynchronizing() const { return m_bSynchronizing; }
    // The attached engine, or null before attachment.
    ConstraintEngineMkII* GetConstraintEngine() const;
    // The run-time constraint (its instance id) that last wrote the
    // setting's value or specified state through the host, so that a report
    // can name the rule beside the change; 0 for a setting no constraint
    // wrote. A host records it in its SetValue, SetSpecifiedState and
    // SetListOfValues.
    std::uint32_t GetLastConstraintWrite(const SettingIdentifier& setting) const;
    // Every setting some constraint wrote, in path order.
    std::vector<SettingIdentifier> GetConstraintWrittenSettings() const;
    // The option value (its value enumerator, the unspecified one for none)
    // an option setting held before the first constraint wrote it; false
    // for a setting whose value before was not recorded.
    bool GetValueBeforeConstraintWrites(const SettingIdentifier& setting, std::int32_t& value) const;
    const FeatureInfoRegistry& GetFeatureInfoRegistry() const { return m_featureInfos; }

protected:
    IConstraintEngineMkIIHost();
    IConstraintEngineMkIIHost(const IConstraintEngineMkIIHost&) = delete;
    IConstraintEngineMkIIHost& operator=(const IConstraintEngineMkIIHost&) = delete;

    // The end of a cycle: every constraint's run count goes back to 0,
    // every state object the host marked changed forgets that it changed
    // and takes its resting priority back, and the host is idle again.
    void EndCycle();
    // The constraint passes of the cycle have begun.
    void ClearIdle() { m_bIdle = false; }
    // The constraint of that instance id wrote the setting.
    void RecordConstraintWrite(const SettingIdentifier& setting, std::uint32_t constraintNumber);
    // What the option setting held before a constraint's write; only the
    // first record of a setting is kept.
    void RecordValueBeforeConstraintWrite(const SettingIdentifier& setting, std::int32_t value);

private:
    // The state objects set aside while a list is renumbered, per pending
    // priority, and those of the synchronization set.
    struct SetAside {
        std::map<std::uint32_t, std::vector<TvkSharedPtr<FeatureInfo>>> pending;
        std::vector<TvkSharedPtr<FeatureInfo>> synchronizing;
    };

    // A pending set in the order the pass takes it, valid while the stamp
    // (pending changes and priority changes) is unchanged.
    struct PendingOrder {
        std::vector<FeatureInfoSet::iterator> sorted;
        std::size_t next = 0;
        std::uint64_t stamp = 0;
    };
    static FeatureInfoSet::iterator SmallestPending(FeatureInfoSet& pending);
    static void SortPending(FeatureInfoSet& pending, PendingOrder& order, std::uint64_t stamp);

    // OnValueChanged, remembered for the end of the cycle.
    void MarkChanged(const TvkSharedPtr<FeatureInfo>& info);
    // Creates and registers; with registration, also the change
    // registration, the job-level link and the parent walk.
    TvkSharedPtr<FeatureInfo> CreateFeatureInfo(const SettingIdentifier& setting, bool fullRegistration);
    // Takes the state objects inside the chosen items out of every pending
    // set and the synchronization set, before their paths change.
    SetAside TakeOutInside(const SettingIdentifier& list, const std::set<std::uint32_t>& items);
    void PutBack(const SetAside& setAside);
    // The registered state objects below the list, in path order.
    std::vector<TvkSharedPtr<FeatureInfo>> RegisteredBelow(const SettingIdentifier& list) const;
    void CheckListOfCollections(const TvkSharedPtr<FeatureInfo>& info);

    // Not owning: the engine owns this host.
    TvkSharedPtr<IConstraintsIntegratorMkII> m_pEngine;
    ConstraintEngineMkII* m_pConstraintEngine = nullptr;
    FeatureInfoRegistry m_featureInfos;
    FeatureInfoSet m_synchronizationSet;
    std::set<TvkSharedPtr<ConstrainableFeature>, SharedPtrCompare> m_constrainableFeatures;
    std::map<std::uint32_t, FeatureInfoSet> m_pendingQueues;
    // Counts what joins or leaves a pending set other than the pass's own
    // pick, so that the pass can tell its order by priority still holds.
    std::uint64_t m_uiPendingChanges = 0;
    // Marked changed since the last end of a cycle, so that ending one
    // costs what changed rather than the size of the registry.
    std::vector<TvkSharedPtr<FeatureInfo>> m_changedInCycle;
    std::map<SettingIdentifier, std::uint32_t> m_lastConstraintWrites;
    std::map<SettingIdentifier, std::int32_t> m_valuesBeforeConstraintWrites;
    bool m_bIdle = true;
    bool m_bSynchronizing = true;
};
