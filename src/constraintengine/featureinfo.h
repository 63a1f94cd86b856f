// The constraint engine's working state for one setting of the live data
// model: one object per setting path that some constraint involves, shared
// by the host's registry and the conditions bound to it. Conditions never
// read or write settings themselves; they ask the state object, which caches
// what it learned from the host (current and default values, policy
// answers, its priority) and keeps which constraints restrict or disable
// the setting.
//
// This is the common base; the kinds (options, lists of options, integers,
// lengths, booleans, texts, bytes, date-times and contexts) derive from it
// and are made by Create from the setting's syntax.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/featurepriority.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class ConstraintMkII;
class IConstraintEngineMkIIHost;
class IConstraintMsgRequest;
class InterpretedState;
class ValSet;

// Orders constraints by when they were made. Whatever walks a set or map of
// them (texts shown, values chosen) then does so in the same order in every
// run, which their addresses would not give.
struct ConstraintCreationOrder {
    bool operator()(const ConstraintMkII* a, const ConstraintMkII* b) const;
};

class FeatureInfo {
public:
    enum DerivedClassEnum : std::int32_t {
        FIDC_BOOLEAN = 0,
        FIDC_CONTEXT = 1,
        FIDC_DIMENSION = 2,
        FIDC_INTEGER = 3,
        FIDC_OPTION = 4,
        FIDC_MULTI_OPTION = 5,
        FIDC_STRING = 6,
        FIDC_BYTES = 7,
        FIDC_DATE_TIME = 8,
    };
    // The answer to a value comparison, which the conditions turn into a
    // condition state.
    enum ValueConditionResultEnum : std::int32_t {
        VCR_FALSE = 0,
        VCR_TRUE = 1,
        VCR_TRUE_FIXED = 2,
        VCR_FALSE_FIXED = 3,
        VCR_TRUE_BY_JOB_LEVEL_VALUE = 4,
        // Only from EvaluateUnspecifiedCases: the kind's own comparison
        // decides.
        VCR_UNDECIDED = 5,
    };
    // Cached answers: not yet known, false, true.
    enum TriStateEnum : std::uint8_t {
        TS_UNKNOWN = 1,
        TS_FALSE = 2,
        TS_TRUE = 3,
    };
    // Constraints by identity, in the order they were made; not owned.
    using ConstraintSet = std::set<const ConstraintMkII*, ConstraintCreationOrder>;
    // Message requests by message type, in the order they were met within
    // one type.
    using MessageRequests = std::multimap<std::int32_t, TvkSharedPtr<IConstraintMsgRequest>>;

    // The state object of the kind that fits the setting's syntax, or empty
    // when no kind does. The caller registers it with the host.
    static TvkSharedPtr<FeatureInfo> Create(const SettingIdentifier& setting, ConstraintEngineMkII& engine);

    // ---- The virtual operations, in their fixed order ----
    // The option kinds give their own value comparisons, rectification and
    // capability restriction; the other kinds do not yet, and for them every
    // value counts as supported, comparisons answer false, nothing is
    // rectified or restricted and every condition can be satisfied.

    virtual ~FeatureInfo();
    virtual bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value);
    // The setting, or one above it, changed.
    virtual void OnValueChanged();
    virtual void ResetCachedStates();
    virtual void ResetCapabilityStates();
    virtual void ClearPreviousValue();
    virtual ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                            const TvkSharedPtr<AttributeValue>& value,
                                                            const ConditionOptions& options);
    // Brings the setting to the wanted state; false when nothing was
    // written, with the blocking priority filled when a restriction blocked.
    virtual bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted,
                                       DataModelIds::tagComparisonEnum comparison,
                                       const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                                       const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                                       FeaturePriority& blockingPriority);
    // Keeps the disabling set in step with a restriction's trigger.
    virtual void UpdateRestrictionState(DataModelIds::ConditionStateEnum state, const ConstraintMkII* constraint,
                                        const ValSet& values, DataModelIds::tagSetIncludeOrExcludeEnum mode);
    virtual void ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool onlyIfTriggerNoLongerHolds);
    virtual void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison,
                                         const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                                         const ConstraintMkII* constraint);
    // Whether the value of the nearest context level above is specified.
    virtual bool IsContextValueSpecified();
    virtual bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison,
                                         const TvkSharedPtr<AttributeValue>& value,
                                         const ConditionOptions& options);
    virtual bool CanValSetConditionBeSatisfied(const ValSet& values, DataModelIds::tagSetIncludeOrExcludeEnum mode);
    virtual void ResetCurrentValue();

    // ---- Non-virtual members ----

    DerivedClassEnum GetDerivedClassEnum() const { return m_eDerivedClass; }
    const SettingIdentifier& GetSettingIdentifier() const { return m_setting; }
    ConstraintEngineMkII* GetConstraintEngineMkII() const { return m_pEngine; }
    IConstraintEngineMkIIHost& GetHost() const;

    // The state object of the same setting at list item 0 for an item of a
    // list, else this one; items share the policy caches of item 0.
    FeatureInfo& GetGoverningFeatureInfo();
    bool IsApplicable();
    bool QueryCapabilityState();
    bool IsRequired();
    bool IsUserDefinable();
    bool IsFixed();

    // May hold no value.
    TvkSharedPtr<AttributeValue> GetCurrentValue();
    bool IsCurrentValueSpecified();
    TvkSharedPtr<AttributeValue> GetDefaultValue();
    TvkSharedPtr<AttributeValue> GetSupplementalDefaultValue();
    // Kept only during the constraint passes of a cycle.
    void RecordPreviousValue(const TvkSharedPtr<AttributeValue>& value);
    const TvkSharedPtr<AttributeValue>& GetPreviousValue() const { return m_pPreviousValue; }

    // Fixed or not, then 3 and 5, then the setting-level indexes, innermost
    // first; built once.
    FeaturePriority& GetFeaturePriority();
    // The copy the host adjusts while it queues work; empty until the host
    // fills it. Whoever changes it through this reference counts as a
    // priority change.
    FeaturePriority& GetCachedPriority()
    {
        NoteCachedPriorityChange();
        return m_cachedPriority;
    }
    // The cached priority, filled from the feature priority when empty.
    FeaturePriority& EnsureCachedPriority();
    // Counts every change of any state object's cached priority (after the
    // first filling), so that an order by priority can tell it still holds.
    static std::uint64_t GetCachedPriorityChanges();
    static void NoteCachedPriorityChange();
    // Counts every reset of any state object's capability answers and every
    // renumbering, so that an idle constraint can tell nothing it read of
    // capabilities moved.
    static std::uint64_t GetCapabilityResets();
    // The enclosing level's state object, made on first use; by reference,
    // as the applicability test of every run walks it.
    const TvkSharedPtr<FeatureInfo>& GetParentFeatureInfo();
    const TvkSharedPtr<FeatureInfo>& GetBaseFeatureInfo() const { return m_pBaseInfo; }
    // The special-page settings whose job-level state object this is.
    const std::vector<TvkSharedPtr<SettingIdentifier>>& GetInheritingSettings() const { return m_inheritingSettings; }
    // No duplicate paths.
    void AddInheritingSetting(const SettingIdentifier& setting);

    // Called once per represented feature by the conditions that bind here.
    void AddDependentCondition(ConstraintMkII* constraint);
    const std::vector<ConstraintMkII*>& GetDependentConstraints() const { return m_dependentConstraints; }
    const std::set<DataModelIds::ObserverPriorityEnum>& GetPriorityClasses() const { return m_priorityClasses; }

    bool IsValueChanged() const { return m_bValueChanged; }
    void ClearValueChanged() { m_bValueChanged = false; }

    // The context-level cache: whether this level stops the walk of
    // IsContextValueSpecified (a managed context parent or a list item).
    bool IsContextLevel();

    void AddDeferredConstraint(const ConstraintMkII* constraint);
    // The argument marks the pass and is not otherwise used.
    void FlushDeferredConstraints(int passMarker);

    ValueConditionResultEnum EvaluateUnspecifiedCases(DataModelIds::tagComparisonEnum comparison,
                                                      const TvkSharedPtr<AttributeValue>& value,
                                                      const ConditionOptions& options);

    void AddDisablingConstraint(const ConstraintMkII* constraint);
    void RemoveDisablingConstraint(const ConstraintMkII* constraint);
    void AddUnspecifiedRestriction(const ConstraintMkII* constraint);
    void RemoveUnspecifiedRestriction(const ConstraintMkII* constraint);
    void AddUnspecifiedDefaultRestriction(const ConstraintMkII* constraint);
    void RemoveUnspecifiedDefaultRestriction(const ConstraintMkII* constraint);
    // Reports nothing.
    void AddUnspecifiedPreference(const ConstraintMkII* constraint);
    void RemoveUnspecifiedPreference(const ConstraintMkII* constraint);
    const ConstraintSet& GetDisablingConstraints() const { return m_disablingConstraints; }
    const ConstraintSet& GetUnspecifiedRestrictions() const { return m_unspecifiedRestrictions; }
    const ConstraintSet& GetUnspecifiedDefaultRestrictions() const { return m_unspecifiedDefaultRestrictions; }
    const ConstraintSet& GetUnspecifiedPreferences() const { return m_unspecifiedPreferences; }
    // The strongest of the triggers' current priorities; empty for an empty
    // set.
    static FeaturePriority GetHighestPriorityOfConstraints(const ConstraintSet& constraints);

    // How the user interface is to show the setting: disabled (cleared,
    // hidden) by the constraints that disable it, with their messages.
    TvkSharedPtr<InterpretedState> GetDisabledStateInfo();
    // The same for the setting's unspecified choice, from the constraints
    // that forbid it.
    TvkSharedPtr<InterpretedState> GetUnspecifiedStateInfo();
    // Each message type's requests rendered by the engine's generator of
    // that type: type 0 into typeZero, the others into otherTypes, texts
    // joined by an empty line. A type without a generator gives nothing.
    void ComposeGeneratorMessages(const MessageRequests& requests, CXString& typeZero, CXString& otherTypes) const;

    // Renumbering for edits of a list of attribute collections: the path
    // takes the new item at the list's level, or its item there shifted.
    void ReplaceListItemId(const SettingIdentifier& list, const ListOfValuesItemId& item);
    void ShiftListItemIndex(const SettingIdentifier& list, int delta);

    // EQUAL_TO and NOT_EQUAL_TO and the other pairs onto each other; any
    // other value onto itself.
    static DataModelIds::tagComparisonEnum ComplementComparison(DataModelIds::tagComparisonEnum comparison);

protected:
    // Asks the host for the job-level state object of a setting inside a
    // special-page collection.
    FeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    FeatureInfo(const FeatureInfo&) = delete;
    FeatureInfo& operator=(const FeatureInfo&) = delete;

    // CS_TRUE, CS_ALWAYS_TRUE or CS_TRUE_BY_JOB_LEVEL_VALUE.
    static bool IsTrueConditionState(DataModelIds::ConditionStateEnum state)
    {
        return state == DataModelIds::CS_TRUE || state == DataModelIds::CS_ALWAYS_TRUE ||
               state == DataModelIds::CS_TRUE_BY_JOB_LEVEL_VALUE;
    }
    // How this setting takes part in the constraint.
    DataModelIds::FeatureParticipationInConstraintEnum GetParticipation(const ConstraintMkII* constraint) const;
    // The capability constraint on the unspecified state: EQUAL_TO removes
    // the feature, NOT_EQUAL_TO makes it required.
    void RestrictUnspecifiedCapability(DataModelIds::tagComparisonEnum comparison);
    static bool AllowsCapabilityRemoval(const ConstraintMkII* constraint);
    // Adds and reports; a constraint already in the set
    // reports again when it carries a message request; a removal reports only
    // a member that was there.
    void AddToSet(ConstraintSet& set, const ConstraintMkII* constraint, DataModelIds::FeatureChangeEnum change);
    void RemoveFromSet(ConstraintSet& set, const ConstraintMkII* constraint, DataModelIds::FeatureChangeEnum change,
                       bool report);
    // A preference with this setting in its target: the wanted state then
    // has CS_ALWAYS_TRUE as CS_TRUE, as a preference never restricts
    // capabilities.
    bool IsPreferenceOnTarget(const ConstraintMkII* constraint, DataModelIds::ConditionStateEnum& state) const;
    // A withdrawn constraint may give back the value it replaced: the level
    // above is specified, a previous value is held, the value did not change
    // in this cycle and the constraint allows roll-back.
    bool MayRollBack(const ConstraintMkII* constraint);
    // The constraint forbids the unspecified state, or no longer does: as a
    // restriction (also when its type is not set) or as a default
    // restriction.
    void ChangeUnspecifiedRestriction(const ConstraintMkII* constraint, bool add);
    // The constraint's disable behaviour is set and disables the controls.
    static bool DisablesControls(const ConstraintMkII* constraint);
    // The strongest trigger priority over the constraints of the map whose
    // entries the predicate says block; empty when none does.
    template <class Map, class Blocks>
    static FeaturePriority StrongestTriggerPriority(const Map& map, Blocks blocks);
    // Tells the host that the restrictions on the values changed.
    void ReportOptionsStateChanged();
    // The current value counts as unspecified until it is read again.
    void MarkCurrentValueUnspecified() { m_eCurrentValueState = TS_FALSE; }
    // The constraint's information text (once in the text) and its message
    // request.
    static void CollectMessages(const ConstraintMkII& constraint, CXString& infoText, MessageRequests& requests);
    // The same for each constraint, in the set's order.
    static void CollectMessages(const ConstraintSet& constraints, CXString& infoText, MessageRequests& requests);
    // The information texts of the constraints followed by the generated
    // texts of message types other than 0, and the generated texts of type
    // 0.
    void ComposeConstraintMessages(const std::vector<const ConstraintMkII*>& constraints, CXString& infoText,
                                   CXString& cbrText) const;

private:
    // One of the cached policy answers: this info's cache, the governing
    // info's, else the host's answer stored in the governing info's cache.
    template <class Ask>
    bool CachedPolicy(TriStateEnum FeatureInfo::*cache, Ask ask);
    static bool ToBool(TriStateEnum state) { return state == TS_TRUE; }
    static TriStateEnum ToTriState(bool value) { return value ? TS_TRUE : TS_FALSE; }
    const std::vector<ConstraintMkII*>& GetTriggeredConstraints();
    // The path rebuilt with the given item at the list's level.
    void RenumberAtList(const SettingIdentifier& list, std::uint32_t newIndex);
    std::uint32_t ItemIndexAtList(const SettingIdentifier& list) const;

    DerivedClassEnum m_eDerivedClass;
    SettingIdentifier m_setting;
    ConstraintEngineMkII* m_pEngine;  // not owned
    TriStateEnum m_eApplicable = TS_UNKNOWN;
    TriStateEnum m_eSupported = TS_UNKNOWN;
    TriStateEnum m_eRequired = TS_UNKNOWN;
    TriStateEnum m_eUserDefinable = TS_UNKNOWN;
    TriStateEnum m_eFixed = TS_UNKNOWN;
    TriStateEnum m_eStateOnly = TS_UNKNOWN;
    TriStateEnum m_eCurrentValueState = TS_UNKNOWN;
    TriStateEnum m_eContextLevel = TS_UNKNOWN;
    TvkSharedPtr<AttributeValue> m_pCurrentValue;
    TvkSharedPtr<AttributeValue> m_pPreviousValue;
    TvkSharedPtr<AttributeValue> m_pDefaultValue;
    TvkSharedPtr<AttributeValue> m_pSupplementalDefaultValue;
    std::vector<ConstraintMkII*> m_dependentConstraints;
    // The dependants in whose trigger the setting takes part: asked at every
    // change of the value, so found once after a dependant came or the path
    // was renumbered.
    std::vector<ConstraintMkII*> m_triggeredConstraints;
    bool m_bTriggeredConstraintsKnown = false;
    std::set<DataModelIds::ObserverPriorityEnum> m_priorityClasses;
    ConstraintSet m_disablingConstraints;
    ConstraintSet m_unspecifiedRestrictions;
    ConstraintSet m_unspecifiedDefaultRestrictions;
    ConstraintSet m_unspecifiedPreferences;
    FeaturePriority m_featurePriority;
    FeaturePriority m_cachedPriority;
    bool m_bValueChanged = false;
    TriStateEnum m_eGoverningState = TS_UNKNOWN;  // TS_FALSE: governs itself, TS_TRUE: another governs
    TvkSharedPtr<FeatureInfo> m_pGoverningInfo;
    TvkSharedPtr<FeatureInfo> m_pParentInfo;
    TvkSharedPtr<FeatureInfo> m_pBaseInfo;
    std::vector<TvkSharedPtr<SettingIdentifier>> m_inheritingSettings;
    ConstraintSet m_deferredConstraints;
};

template <class Map, class Blocks>
FeaturePriority FeatureInfo::StrongestTriggerPriority(const Map& map, Blocks blocks)
{
    FeaturePriority strongest;
    bool found = false;
    for (const auto& [constraint, entry] : map) {
        if (!blocks(entry)) {
            continue;
        }
        // The first blocker's priority is taken as it is.
        FeaturePriority priority = constraint->GetTriggerCondition().GetLowestPriority();
        if (!found || priority < strongest) {
            strongest = std::move(priority);
            found = true;
        }
    }
    return strongest;
}
