/*
 * Evaluates a constraint's trigger and target and turns the outcome into requests that one of them
 * change. Run applies the cycle limit and the executable-state checks, then hands over to the
 * routine for the constraint's type; those routines act on the conditions through Rectify, and
 * restrictions settle conflicts in Resolve. The routines report through m_bWorkingInForce, which
 * Run copies to m_bInForce only when they are done, so that during a run m_bInForce still tells
 * how the previous one ended. RestIdle and StaysIdle bracket the idle rest: one records what it
 * depends on, the other checks it before the next run.
 */
#include "constraintengine/constraintmkii.h"

#include <atomic>
#include <memory>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/simplecondition.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/notifications/defersettingsnotifications.h"

using namespace DataModelIds;

namespace {

const char* const kConstraintMkIISource = "constraintengine/constraintmkii";

// Atomic, so that constraints built on different threads still draw different ids; operator<
// orders constraints by this id alone.
std::atomic<std::uint32_t> g_nextConstraintInstanceId{1};

// A condition on one setting that reads nothing but that setting's state.
SimpleCondition* AsOneSettingCondition(IConditionMkII& condition)
{
    const IConditionMkII::DerivedClassEnum kind = condition.GetDerivedClassEnum();
    if (kind != IConditionMkII::DCE_SINGLE_VALUE && kind != IConditionMkII::DCE_MULTI_VALUE) {
        return nullptr;
    }
    // The cast gives null for a condition of a fitting kind that is not a SimpleCondition, so
    // callers have a single null test for "not usable for an idle rest".
    return dynamic_cast<SimpleCondition*>(&condition);
}

}  // namespace

// The options are cloned, so a change made through GetConstraintOptions stays with this
// constraint. m_ePriority is read from that clone, which works because m_pOptions is declared, and
// so initialised, before it.
ConstraintMkII::ConstraintMkII(ConstraintEngineMkII* engine, const IConditionMkII& trigger,
                               const IConditionMkII& target, const ConstraintMkIIOptions& options,
                               const CXString& debugOriginLocation, const CXString& debugOriginMacro,
                               const CXString& xmlDebugOutput, const std::vector<TvkSharedPtr<FeatureInfo>>& infos)
    : m_pEngine(engine),
      m_pTrigger(trigger.CloneToPreSpecializeState()),
      m_pTarget(target.CloneToPreSpecializeState()),
      m_pOptions(options.Clone()),
      m_debugOriginLocation(debugOriginLocation),
      m_debugOriginMacro(debugOriginMacro),
      m_xmlDebugOutput(xmlDebugOutput),
      m_uiInstanceId(g_nextConstraintInstanceId++),
      m_ePriority(m_pOptions->GetPriority())
{
    // One running index serves both calls: if the trigger takes two state objects, the target
    // starts at infos[2]. The list must therefore hold the trigger's objects before the target's.
    unsigned int index = 0;
    m_pTrigger->Specialize(this, infos, index, true);
    m_pTarget->Specialize(this, infos, index, false);
    m_pIdleTrigger = AsOneSettingCondition(*m_pTrigger);
    m_bIdleTargetKind = AsOneSettingCondition(*m_pTarget) != nullptr;

    // A restriction whose target naturally outranks its trigger never
    // imposes anything.
    m_bDormant = m_pTarget->HigherNaturalPriorityThan(*m_pTrigger);
    const ConstraintMkIIOptions::ConstraintType type = m_pOptions->GetConstraintType();
    // For the two restriction types natural priority is not enough: a restriction stays dormant
    // only if both sides are supported, the target's value is unchanged and the target is not a
    // disable condition. The other types do not consult m_bDormant when they run.
    if (m_bDormant && (type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION ||
                       type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION)) {
        m_bDormant = !m_pTrigger->IsConditionInvalidDueToUnsupportedFeatures() &&
                     !m_pTarget->IsConditionInvalidDueToUnsupportedFeatures() &&
                     m_pTarget->IsValueChanged() == IConditionMkII::VC_NONE_CHANGED && !IsDisableTarget();
        if (m_bDormant) {
            // Makes the target's state objects fix their priorities.
            m_pTarget->GetLowestPriority();
        }
    }
}

ConstraintMkII::~ConstraintMkII() = default;

// CS_TRUE_BY_JOB_LEVEL_VALUE is not counted as true here, so preferences and synchronizations
// treat it as a trigger that does not hold, whereas RunRestriction resolves it like CS_TRUE.
bool ConstraintMkII::IsTrueState(ConditionStateEnum state)
{
    return state == CS_TRUE || state == CS_ALWAYS_TRUE;
}

void ConstraintMkII::Run()
{
    // An idle run is counted as any run, the limit included, and closes an
    // empty bracket as any run does, so that what is staged is delivered
    // when it would have been.
    if (m_bIdle && m_uiRunCount < kMaxWorkingRunsPerCycle && StaysIdle()) {
        if (++m_uiRunCount == 1) {
            m_pEngine->RecordFirstRun(*this);
        }
        ++m_uiIdleRunCount;
        IConstraintEngineMkIIHost& host = m_pEngine->GetHost();
        host.BeginMassSet();
        host.EndMassSet();
        return;
    }
    m_bIdle = false;
    const ScopedExecutionContext context(31555, kConstraintMkIISource, "ConstraintMkII::Run", __LINE__);
    if (++m_uiRunCount == 1) {
        m_pEngine->RecordFirstRun(*this);
    }
    // Runs 1 to 50 work, run 51 reports the limit once, and later runs of the cycle return
    // silently. An idle constraint at count 50 also comes this way, because the idle path above
    // needs a count below the limit.
    if (m_uiRunCount > kMaxWorkingRunsPerCycle) {
        if (m_uiRunCount == kMaxWorkingRunsPerCycle + 1) {
            m_pEngine->ReportRunLimitReached(*this);
        }
        return;
    }

    IConstraintEngineMkIIHost& host = m_pEngine->GetHost();
    host.BeginMassSet();
    // The work sits in a lambda so that its early returns still reach the EndMassSet below.
    const auto work = [this] {
        const IConditionMkII::ConditionExecutableStateEnum triggerState = m_pTrigger->GetConditionExecutableState();
        if (triggerState == IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED ||
            triggerState == IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES) {
            // m_bInForce starts out true, so m_bHasRun is needed to keep a constraint that never
            // imposed anything from releasing its target.
            if (m_bHasRun && m_bInForce) {
                ReleaseTarget();
                m_bInForce = false;
            }
            return;
        }
        const IConditionMkII::ConditionExecutableStateEnum targetState = m_pTarget->GetConditionExecutableState();
        if (targetState == IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED) {
            return;
        }
        if (targetState == IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES) {
            const FeaturePriority triggerPriority = m_pTrigger->GetLowestPriority();
            // The emptiness test must come first, because the next one reads element 0.
            if (triggerPriority.empty() || triggerPriority[0] != 0) {
                return;
            }
        }

        // Each run starts from "in force", and the type routines clear this where the target is
        // not held. If one of them throws, m_bHasRun and m_bInForce keep the values of the run
        // before.
        m_bWorkingInForce = true;
        bool idle = false;
        switch (m_pOptions->GetConstraintType()) {
        case ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION:
            idle = RunRestriction(true);
            break;
        case ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE:
            RunPreference();
            break;
        case ConstraintMkIIOptions::CT_INTERATTRIBUTE_SYNCHRONIZATION:
            RunSynchronization();
            break;
        case ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION:
        default:
            idle = RunRestriction(false);
            break;
        }
        m_bHasRun = true;
        m_bInForce = m_bWorkingInForce;
        if (idle && triggerState == IConditionMkII::CES_EXECUTABLE &&
            targetState == IConditionMkII::CES_EXECUTABLE) {
            RestIdle();
        }
    };
    // The bracket closes however the run ends, so that later changes are
    // not held back.
    try {
        work();
    } catch (...) {
        host.EndMassSet();
        throw;
    }
    host.EndMassSet();
}

void ConstraintMkII::RestIdle()
{
    // Resting needs a trigger that can be re-evaluated alone, a target that reads only its own
    // settings, and a last run that was engaged but left the constraint out of force.
    if (m_pIdleTrigger == nullptr || !m_bIdleTargetKind || m_bInForce || !m_bActive) {
        return;
    }
    const FeatureInfo* info = m_pIdleTrigger->GetFeatureInfo().get();
    // NoteSettingChanged ignores changes of the trigger's setting. If the target read that setting
    // too, its state could change without ending the rest, so such a constraint does not rest.
    if (info == nullptr || m_pTarget->DoesFeatureParticipate(info->GetSettingIdentifier())) {
        return;
    }
    m_pIdleTriggerInfo = info;
    m_uiIdleCapabilityResets = FeatureInfo::GetCapabilityResets();
    m_bIdle = true;
}

// Only a plain CS_FALSE keeps the rest. CS_ALWAYS_FALSE ends it, because a full run would then
// disengage the constraint and clear m_bActive.
bool ConstraintMkII::StaysIdle()
{
    // What a run reads of the target's settings and of capabilities is as it
    // was; the rest is asked again, in the order a run asks.
    if (m_uiIdleCapabilityResets != FeatureInfo::GetCapabilityResets()) {
        return false;
    }
    if (m_pIdleTrigger->GetConditionExecutableState() != IConditionMkII::CES_EXECUTABLE) {
        return false;
    }
    // The target's context level may have changed before its change is
    // delivered.
    return m_pTarget->AreFeaturesApplicable() && m_pIdleTrigger->AreFeaturesApplicable() &&
           m_pIdleTrigger->EvaluateCondition() == CS_FALSE;
}

ConstraintMkII::Attempt ConstraintMkII::Rectify(const ConditionPtr& condition, ConditionStateEnum wanted,
                                                bool keepValue, RectifyConditionEnum mode)
{
    Attempt attempt;
    attempt.rectified = condition->AttemptToRectifyCondition(wanted, this, keepValue, mode, attempt.blockingPriority,
                                                             attempt.blockingCondition) ==
                        IConditionMkII::RCR_RECTIFIED;
    // Resolve passes the blocking condition of a failed attempt straight back to Rectify, so it
    // must be set after every failure. The blocking priority may still be empty, which callers
    // test separately.
    if (!attempt.rectified && !attempt.blockingCondition) {
        attempt.blockingCondition = condition;
    }
    return attempt;
}

void ConstraintMkII::ReleaseTarget()
{
    Rectify(m_pTarget, CS_RELEASE, false, RC_ATTEMPT_RECTIFY);
}

bool ConstraintMkII::RunRestriction(bool asDefault)
{
    bool engaged = true;
    ConditionStateEnum triggerState = CS_FALSE;
    ConditionStateEnum targetState = CS_FALSE;
    // Settings that do not apply disengage the constraint. m_bActive makes the release happen
    // once, on the run that finds the change, and not again on later runs.
    if (!m_pTarget->AreFeaturesApplicable() || !m_pTrigger->AreFeaturesApplicable()) {
        if (m_bActive) {
            ReleaseTarget();
            m_bActive = false;
        }
        engaged = false;
    } else {
        triggerState = m_pTrigger->EvaluateCondition();
        if (triggerState == CS_ALWAYS_FALSE) {
            engaged = false;
        } else {
            targetState = m_pTarget->EvaluateCondition();
            // A trigger that is CS_ALWAYS_TRUE is left out, since it cannot be made false; it goes
            // on to the switch below. The trigger's value is kept only if it is already false.
            if (targetState == CS_ALWAYS_FALSE &&
                (triggerState == CS_FALSE || triggerState == CS_TRUE || triggerState == CS_TRUE_BY_JOB_LEVEL_VALUE)) {
                // The target can never hold: the trigger must never become
                // true.
                Rectify(m_pTrigger, CS_ALWAYS_FALSE, triggerState == CS_FALSE, RC_FORCE_RECTIFY);
                return false;
            }
        }
    }
    // Tested after the block above, so a dormant restriction still shuts off its trigger when its
    // target can never hold.
    if (m_bDormant) {
        return false;
    }
    bool idle = false;
    if (engaged) {
        switch (triggerState) {
        case CS_FALSE:
            // If the trigger goes from true to false, this run releases the target and is not
            // idle; the next run with a false trigger finds nothing in force and may rest. A first
            // run with a false trigger counts as idle at once.
            if (m_bHasRun && m_bInForce) {
                ReleaseTarget();
            } else {
                idle = true;
            }
            m_bWorkingInForce = false;
            break;
        case CS_TRUE:
        case CS_TRUE_BY_JOB_LEVEL_VALUE:
            Resolve(triggerState, targetState, asDefault);
            break;
        case CS_ALWAYS_TRUE:
            // A default restriction passes CS_TRUE on, so an always-true trigger sets the target's
            // value but does not ask for CS_ALWAYS_TRUE.
            if (asDefault) {
                Resolve(CS_TRUE, targetState, true);
            } else if (targetState != CS_ALWAYS_TRUE) {
                // Restrict the capability, or only the current value where
                // capabilities may not be removed.
                const bool valueOnly = m_pOptions->GetAllowOrPreventCapabilityRemovalEnum() ==
                                           ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL ||
                                       IsDisableTarget();
                Rectify(m_pTarget, valueOnly ? CS_TRUE : CS_ALWAYS_TRUE, targetState != CS_FALSE, RC_FORCE_RECTIFY);
            }
            break;
        default:
            break;
        }
    }
    m_bActive = engaged;
    if (!engaged) {
        m_bWorkingInForce = false;
    }
    return idle;
}

// Decides which side gives way once the trigger holds. The side whose priority compares less keeps
// its value if it can; the other is asked first, without force. Only when attempts fail are the
// blocking priorities compared and one blocking condition forced.
void ConstraintMkII::Resolve(ConditionStateEnum triggerState, ConditionStateEnum targetState, bool asDefault)
{
    // The target already holds: its value is kept and it is only told how firmly the trigger
    // holds.
    if (targetState != CS_FALSE) {
        Rectify(m_pTarget, triggerState, true, RC_ATTEMPT_RECTIFY);
        return;
    }
    const FeaturePriority targetPriority = m_pTarget->GetLowestPriority();
    const FeaturePriority triggerPriority = m_pTrigger->GetLowestPriority();
    // An empty priority on either side makes the target yield.
    const bool targetYields = IsDisableTarget() || !(targetPriority < triggerPriority);

    ConditionPtr triggerBlocker;
    if (targetYields) {
        const Attempt onTarget = Rectify(m_pTarget, CS_TRUE, false, RC_ATTEMPT_RECTIFY);
        // A default stops here even if the attempt failed, so it never makes the trigger yield.
        if (onTarget.rectified || asDefault) {
            return;
        }
        if (onTarget.blockingPriority.empty() || !(onTarget.blockingPriority < triggerPriority)) {
            Rectify(onTarget.blockingCondition, CS_TRUE, false, RC_FORCE_RECTIFY);
            return;
        }
        const Attempt onTrigger = Rectify(m_pTrigger, CS_FALSE, false, RC_ATTEMPT_RECTIFY);
        // Both sides are blocked, and the blocker that compares less wins. With priorities written
        // as single numbers, trigger 5 and target blocker 3: a trigger blocker of 2 gets the
        // target's blocker forced to true, while one of 4 is itself forced to false below.
        if (!onTrigger.rectified) {
            if (onTarget.blockingPriority.empty() ||
                (!onTrigger.blockingPriority.empty() && onTrigger.blockingPriority < onTarget.blockingPriority)) {
                Rectify(onTarget.blockingCondition, CS_TRUE, false, RC_FORCE_RECTIFY);
                return;
            }
            triggerBlocker = onTrigger.blockingCondition;
        }
    } else {
        if (asDefault) {
            return;
        }
        const Attempt onTrigger = Rectify(m_pTrigger, CS_FALSE, false, RC_ATTEMPT_RECTIFY);
        if (!onTrigger.rectified) {
            triggerBlocker = onTrigger.blockingCondition;
            // The target is tried only if the trigger's blocker is at least as strong as the
            // target. With target 3, a blocker of 4 is forced to false at once; with a blocker of
            // 2 the target is tried, and if that fails on a blocker of 4, that one is forced to
            // true.
            if (!onTrigger.blockingPriority.empty() && !(targetPriority < onTrigger.blockingPriority)) {
                const Attempt onTarget = Rectify(m_pTarget, CS_TRUE, false, RC_ATTEMPT_RECTIFY);
                if (onTarget.rectified) {
                    return;
                }
                if (!onTarget.blockingPriority.empty() && onTrigger.blockingPriority < onTarget.blockingPriority) {
                    Rectify(onTarget.blockingCondition, CS_TRUE, false, RC_FORCE_RECTIFY);
                    return;
                }
            }
        }
    }
    if (triggerBlocker) {
        Rectify(triggerBlocker, CS_FALSE, false, RC_FORCE_RECTIFY);
    }
    // The trigger yielded: the constraint no longer imposes on the target.
    m_pTarget->ClearCachedFeatureAndValueStates(this, false);
    m_bWorkingInForce = false;
}

void ConstraintMkII::RunPreference()
{
    // Held until the method returns, so it spans every request made below.
    const std::unique_ptr<DeferSettingsNotifications> deferral = m_pEngine->GetHost().GetDeferSettingsNotifications();
    if (!m_pTrigger->AreFeaturesApplicable() || !m_pTarget->AreFeaturesApplicable()) {
        if (m_bActive) {
            ReleaseTarget();
            m_bActive = false;
        }
        return;
    }
    const IConditionMkII::ValueChangeEnum triggerChange = m_pTrigger->IsValueChanged();
    const IConditionMkII::ValueChangeEnum targetChange = m_pTarget->IsValueChanged();
    const ConditionStateEnum triggerState = m_pTrigger->EvaluateCondition();
    const ConditionStateEnum targetState = m_pTarget->EvaluateCondition();
    // A preference only attempts: it never forces its target and never asks the trigger to yield.
    if (IsTrueState(triggerState)) {
        // A target the user has just changed keeps its value, and a change
        // of the target alone does not bring the preference in.
        const bool keepValue = targetChange == IConditionMkII::VC_ALL_CHANGED ||
                               triggerChange == IConditionMkII::VC_NONE_CHANGED || targetState != CS_FALSE;
        Rectify(m_pTarget, triggerState, keepValue, RC_ATTEMPT_RECTIFY);
    } else {
        m_bWorkingInForce = false;
        // The target is let go only when the trigger changed and the target was not itself changed
        // in full. The in-force mark is cleared either way, so a release skipped here is not made
        // up for later.
        if (targetChange != IConditionMkII::VC_ALL_CHANGED && triggerChange != IConditionMkII::VC_NONE_CHANGED &&
            m_bHasRun && m_bInForce) {
            ReleaseTarget();
        }
    }
    m_bActive = true;
}

void ConstraintMkII::RunSynchronization()
{
    if (!m_pTrigger->AreFeaturesApplicable() || !m_pTarget->AreFeaturesApplicable()) {
        m_bActive = false;
        return;
    }
    const IConditionMkII::ValueChangeEnum triggerChange = m_pTrigger->IsValueChanged();
    const IConditionMkII::ValueChangeEnum targetChange = m_pTarget->IsValueChanged();
    // With no change on either side there is nothing to carry over, and a target that differs from
    // the trigger is left as it is.
    if (triggerChange == IConditionMkII::VC_NONE_CHANGED && targetChange == IConditionMkII::VC_NONE_CHANGED) {
        m_bActive = true;
        return;
    }
    const ConditionStateEnum triggerState = m_pTrigger->EvaluateCondition();
    const ConditionStateEnum targetState = m_pTarget->EvaluateCondition();
    // A trigger that no longer holds takes the constraint out of force without releasing the
    // target, unlike a preference.
    if (!IsTrueState(triggerState)) {
        m_bWorkingInForce = false;
    } else if (targetState == CS_FALSE) {
        Rectify(m_pTarget, triggerState, false, RC_FORCE_RECTIFY);
    }
    m_bActive = true;
}
