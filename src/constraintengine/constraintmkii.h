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
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/featurepriority.h"
#include "constraintengine/iconditionmkii.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class FeatureInfo;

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
    std::uint32_t GetInstanceId() const { return m_uiInstanceId; }
    bool IsDormant() const { return m_bDormant; }
    bool HasRun() const { return m_bHasRun; }
    bool IsInForce() const { return m_bInForce; }
    bool IsActive() const { return m_bActive; }
    std::uint32_t GetRunCount() const { return m_uiRunCount; }
    void ResetRunCount() { m_uiRunCount = 0; }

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

    void RunRestriction(bool asDefault);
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
    std::uint32_t m_uiInstanceId;
    DataModelIds::ObserverPriorityEnum m_ePriority;
    bool m_bDormant = false;
    bool m_bHasRun = false;
    bool m_bInForce = true;
    bool m_bActive = false;
    std::uint32_t m_uiRunCount = 0;
    // The working result of the run under way.
    bool m_bWorkingInForce = true;
};
