// One run-time constraint: a definition bound to concrete settings. Its
// conditions are unbound clones of the definition's, specialised onto the
// state objects it was built with. The engine's host runs it whenever one of
// its settings changes; a run evaluates both conditions and, by the
// constraint type, asks the target (or in a conflict the trigger) to put
// itself right, feature priority deciding which side yields.
//
// Within one notification cycle only the first 50 runs do any work, which
// bounds constraints that keep undoing each other; the engine sets the count
// back to 0 when its host ends the cycle.
//
// A restriction whose last run found its trigger false and left it out of
// force rests idle: while nothing but the value of its trigger's one setting
// changed since, a run that finds the trigger still false would do nothing
// again, so it is counted but not worked through. Every state object the
// constraint reads tells it when its value is read afresh; a capability
// reset anywhere ends every idle rest.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmetadata.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/featurepriority.h"
#include "constraintengine/iconditionmkii.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class FeatureInfo;
class SimpleCondition;

class ConstraintMkII {
public:
    static constexpr std::uint32_t kMaxWorkingRunsPerCycle = 50;

    // Clones both conditions to their unbound state and binds them, trigger
    // first, to the state objects in order.
    ConstraintMkII(ConstraintEngineMkII* engine, const IConditionMkII& trigger, const IConditionMkII& target,
                   const ConstraintMkIIOptions& options, const CXString& debugOriginLocation,
                   const CXString& debugOriginMacro, const CXString& xmlDebugOutput,
                   const std::vector<TvkSharedPtr<FeatureInfo>>& infos);
    ~ConstraintMkII();
    ConstraintMkII(const ConstraintMkII&) = delete;
    ConstraintMkII& operator=(const ConstraintMkII&) = delete;

    void Run();

    IConditionMkII& GetTriggerCondition() const { return *m_pTrigger; }
    IConditionMkII& GetTargetCondition() const { return *m_pTarget; }
    const TvkSharedPtr<IConditionMkII>& GetTriggerConditionPtr() const { return m_pTrigger; }
    const TvkSharedPtr<IConditionMkII>& GetTargetConditionPtr() const { return m_pTarget; }
    // This constraint's own copy; the engine may change its capability
    // removal.
    ConstraintMkIIOptions& GetConstraintOptions() const { return *m_pOptions; }
    // The options' priority, taken when the constraint was built: the state
    // objects queue it by that priority from their binding on.
    DataModelIds::ObserverPriorityEnum GetPriority() const { return m_ePriority; }
    const CXString& GetDebugOriginLocationString() const { return m_debugOriginLocation; }
    const CXString& GetDebugOriginMacroString() const { return m_debugOriginMacro; }
    const CXString& GetXmlDebugOutputString() const { return m_xmlDebugOutput; }
    // Where the rule came from, shared with its definition; may be empty.
    void SetConstraintMetaData(const TvkSharedPtr<ConstraintMetaData>& metaData) { m_pMetaData = metaData; }
    // The name a person knows the rule by (ConstraintMetaData); empty for a
    // rule the code wrote.
    CXString GetRuleName() const { return m_pMetaData ? m_pMetaData->GetRuleName() : CXString(); }
    std::uint32_t GetInstanceId() const { return m_uiInstanceId; }
    bool IsDormant() const { return m_bDormant; }
    bool HasRun() const { return m_bHasRun; }
    bool IsInForce() const { return m_bInForce; }
    bool IsActive() const { return m_bActive; }
    std::uint32_t GetRunCount() const { return m_uiRunCount; }
    // The runs of this cycle that found the constraint still idle; counted
    // in the run count as well.
    std::uint32_t GetIdleRunCount() const { return m_uiIdleRunCount; }
    void ResetRunCount()
    {
        m_uiRunCount = 0;
        m_uiIdleRunCount = 0;
    }
    bool IsIdle() const { return m_bIdle; }
    // A state object the constraint reads will read its value afresh: only
    // the idle trigger's own setting may change under an idle rest.
    void NoteSettingChanged(const FeatureInfo& info)
    {
        if (&info != m_pIdleTriggerInfo) {
            m_bIdle = false;
        }
    }
    void ForgetIdle() { m_bIdle = false; }

    // By instance id, for the engine's set.
    bool operator<(const ConstraintMkII& other) const { return m_uiInstanceId < other.m_uiInstanceId; }

private:
    using ConditionPtr = TvkSharedPtr<IConditionMkII>;

    // The result of one attempt, with what blocked it.
    struct Attempt {
        bool rectified = false;
        FeaturePriority blockingPriority;
        ConditionPtr blockingCondition;
    };

    // True when the trigger was false and nothing was done.
    bool RunRestriction(bool asDefault);
    // After a run that did nothing with both conditions executable.
    void RestIdle();
    // Whether a run now would find the constraint as idle as it left it.
    bool StaysIdle();
    void RunPreference();
    void RunSynchronization();
    void Resolve(DataModelIds::ConditionStateEnum triggerState, DataModelIds::ConditionStateEnum targetState,
                 bool asDefault);
    void ReleaseTarget();
    // A failed attempt that names no blocking condition counts the
    // attempted condition as the blocking one.
    Attempt Rectify(const ConditionPtr& condition, DataModelIds::ConditionStateEnum wanted, bool keepValue,
                    DataModelIds::RectifyConditionEnum mode);
    bool IsDisableTarget() const { return m_pTarget->GetDerivedClassEnum() == IConditionMkII::DCE_DISABLE; }
    static bool IsTrueState(DataModelIds::ConditionStateEnum state);

    ConstraintEngineMkII* m_pEngine;  // not owned
    ConditionPtr m_pTrigger;
    ConditionPtr m_pTarget;
    TvkSharedPtr<ConstraintMkIIOptions> m_pOptions;
    CXString m_debugOriginLocation;
    CXString m_debugOriginMacro;
    CXString m_xmlDebugOutput;
    TvkSharedPtr<ConstraintMetaData> m_pMetaData;
    std::uint32_t m_uiInstanceId;
    DataModelIds::ObserverPriorityEnum m_ePriority;
    bool m_bDormant = false;
    bool m_bHasRun = false;
    bool m_bInForce = true;
    bool m_bActive = false;
    std::uint32_t m_uiRunCount = 0;
    std::uint32_t m_uiIdleRunCount = 0;
    // A trigger on one option-like setting that an idle rest re-evaluates,
    // or null; the target must be of a kind that reads only its own settings.
    SimpleCondition* m_pIdleTrigger = nullptr;
    bool m_bIdleTargetKind = false;
    bool m_bIdle = false;
    const FeatureInfo* m_pIdleTriggerInfo = nullptr;  // not owned
    std::uint64_t m_uiIdleCapabilityResets = 0;
    // The working result of the run under way.
    bool m_bWorkingInForce = true;
};
