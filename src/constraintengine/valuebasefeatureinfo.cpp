/*
 * Holds what constraints impose on one setting and finds a value that brings a condition to the
 * wanted state. AttemptToRectifyValue leads: it records a preference if there is one, then rolls
 * back or resolves the value, and last updates the restriction maps. ResolveValue takes the
 * condition's own value or searches for another, and WriteValue hands the choice to the host.
 * Candidates are graded free, default restricted, restricted or unusable, and the best blocked
 * ones are kept in case no free one turns up. Each map holds at most one entry per constraint.
 */
#include "constraintengine/valuebasefeatureinfo.h"

#include <memory>

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/notifications/defersettingsnotifications.h"

using namespace DataModelIds;

namespace {

using Treatment = ConditionOptions::TreatmentOfUnspecifiedEnum;

// The treatment that goes with the complemented comparison.
Treatment OtherTreatment(Treatment treatment)
{
    // Negating a condition also flips its handling of unspecified: the opposite of "equal to 5, or
    // unspecified" is "not equal to 5, and not unspecified".
    switch (treatment) {
    case ConditionOptions::OR_VALUE_IS_UNSPECIFIED:
        return ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED;
    case ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED:
        return ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    }
    // Reached only by a treatment outside the two cases, which is passed through unchanged.
    return treatment;
}

}  // namespace

ValueBaseFeatureInfo::ValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting,
                                           ConstraintEngineMkII& engine)
    : FeatureInfo(kind, setting, engine)
{
}

ValueBaseFeatureInfo::~ValueBaseFeatureInfo() = default;

bool ValueBaseFeatureInfo::IsSpecifiedValue(const TvkSharedPtr<AttributeValue>& value)
{
    // Three forms count as unspecified: a null pointer, a value that says so itself, and the
    // unspecified option. The null test must come first, as the other two dereference the pointer.
    return value && value->IsSpecified() && !IsUnspecifiedOption(*value);
}

TvkSharedPtr<AttributeValue> ValueBaseFeatureInfo::MakeUnspecifiedOption()
{
    // The result is an option value whatever type of value the setting holds, so code that handles
    // candidates must expect an option even for a setting of another type.
    return OptionBaseFeatureInfo::MakeOptionValue(ValueId(VALUE_ENUM_UNSPECIFIED));
}

TvkSharedPtr<AttributeValue> ValueBaseFeatureInfo::CloneValue(const AttributeValue& value)
{
    // release() hands the fresh clone over to the shared pointer, which becomes its owner.
    return TvkSharedPtr<AttributeValue>(value.Clone().release());
}

// ---- Maps ----

bool ValueBaseFeatureInfo::EraseEntry(ValueMap& map, const ConstraintMkII* constraint)
{
    // The result tells the caller whether anything was removed, so that option state changes are
    // reported only when there is one.
    return map.erase(constraint) != 0;
}

bool ValueBaseFeatureInfo::InsertEntry(ValueMap& map, const ConstraintMkII* constraint, tagComparisonEnum comparison,
                                       const TvkSharedPtr<AttributeValue>& value)
{
    // emplace never overwrites: if the constraint already has an entry, its old comparison and
    // value stay and the result is false. To replace an entry, erase it first, as RecordPreference
    // does.
    return map.emplace(constraint, ValueEntry{comparison, value}).second;
}

void ValueBaseFeatureInfo::ResetCapabilityStates()
{
    // Each restriction map reports for itself and only if it held something, so one reset can
    // report twice or not at all. Preferences are cleared without a report.
    if (!m_restrictions.empty()) {
        m_restrictions.clear();
        ReportOptionsStateChanged();
    }
    if (!m_defaultRestrictions.empty()) {
        m_defaultRestrictions.clear();
        ReportOptionsStateChanged();
    }
    m_preferences.clear();
    FeatureInfo::ResetCapabilityStates();
}

void ValueBaseFeatureInfo::ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate)
{
    // With evaluate set, a constraint whose trigger still holds keeps everything it has placed
    // here. RecordPreference and RollBack pass false to clear regardless of the trigger.
    if (evaluate && IsTrueConditionState(constraint->GetTriggerCondition().EvaluateCondition())) {
        return;
    }
    if (EraseEntry(m_restrictions, constraint)) {
        ReportOptionsStateChanged();
    }
    if (EraseEntry(m_defaultRestrictions, constraint)) {
        ReportOptionsStateChanged();
    }
    EraseEntry(m_preferences, constraint);
    RemoveDisablingConstraint(constraint);
    RemoveUnspecifiedRestriction(constraint);
    RemoveUnspecifiedDefaultRestriction(constraint);
}

// ---- Priorities and candidates ----

FeaturePriority ValueBaseFeatureInfo::GetRestrictionPriority(const TvkSharedPtr<AttributeValue>& value)
{
    // Looks at the map entries only. For an unspecified value the callers ask for the highest
    // priority among the unspecified restrictions instead, which are kept apart from the map.
    return GetPriorityOfBlockingEntries(value, m_restrictions);
}

FeaturePriority ValueBaseFeatureInfo::GetDefaultRestrictionPriority(const TvkSharedPtr<AttributeValue>& value)
{
    // Unlike GetRestrictionPriority, this tells the two kinds of value apart itself: specified
    // values are measured against the map, unspecified ones against the separate list of
    // constraints.
    if (IsSpecifiedValue(value)) {
        return GetPriorityOfBlockingEntries(value, m_defaultRestrictions);
    }
    return GetHighestPriorityOfConstraints(GetUnspecifiedDefaultRestrictions());
}

// Leaves the value unchanged here; WriteValue calls it on the chosen value just before that goes
// to the host.
void ValueBaseFeatureInfo::NormalizeCandidate(TvkSharedPtr<AttributeValue>& /*value*/) {}

bool ValueBaseFeatureInfo::InheritsJobLevelValue(const ConditionOptions& options)
{
    // Both parts are needed: a value specified on the setting itself wins over the job-level one,
    // whatever the options say.
    return !IsCurrentValueSpecified() &&
           options.GetInterpretedTreatmentOfUnspecifiedInSpecialPages() == ConditionOptions::USE_JOB_LEVEL_VALUE;
}

bool ValueBaseFeatureInfo::GradeIfUnspecified(TvkSharedPtr<AttributeValue>& candidate, bool valueUnspecified,
                                              tagComparisonEnum comparison, Treatment treatment,
                                              CandidateStateEnum& state)
{
    // May replace the caller's candidate, so the grade that follows, and any later use by the
    // caller, concerns the job-level value if one was substituted.
    candidate = SubstituteJobLevelCandidate(candidate, treatment);
    if (candidate && !IsOptionValue(candidate) && candidate->IsSpecified()) {
        // A specified value that is not an option is left for the caller to grade, and state is
        // not touched. A true result means that state has been set.
        return false;
    }
    // An unspecified candidate meets "equal to unspecified" and also "not equal to 5", since it is
    // not 5. It meets "equal to 5" only if the treatment accepts unspecified as an alternative.
    const bool usable = (valueUnspecified && comparison == EQUAL_TO) ||
                        (!valueUnspecified && comparison == NOT_EQUAL_TO) ||
                        treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    state = usable ? GradeUnspecifiedCandidate() : CANDIDATE_UNUSABLE;
    return true;
}

TvkSharedPtr<AttributeValue> ValueBaseFeatureInfo::SubstituteJobLevelCandidate(
    const TvkSharedPtr<AttributeValue>& candidate, Treatment treatment)
{
    const TvkSharedPtr<FeatureInfo>& base = GetBaseFeatureInfo();
    if (candidate && candidate->IsSpecified()) {
        return candidate;
    }
    // The job-level value steps in only where there is a base feature and the condition accepts
    // unspecified; otherwise the unspecified candidate is judged as it is.
    if (!base || treatment != ConditionOptions::OR_VALUE_IS_UNSPECIFIED) {
        return candidate;
    }
    const TvkSharedPtr<AttributeValue> jobLevel = base->GetCurrentValue();
    // With no job-level value either, the original candidate comes back, which may be null.
    return jobLevel ? jobLevel : candidate;
}

ValueBaseFeatureInfo::CandidateStateEnum ValueBaseFeatureInfo::GradeUnspecifiedCandidate()
{
    // The checks run from the hardest obstacle to the mildest, and the first that applies decides.
    // A required setting cannot be left unspecified, so that comes before any restriction.
    if (IsRequired()) {
        return CANDIDATE_UNUSABLE;
    }
    if (!GetUnspecifiedRestrictions().empty()) {
        return CANDIDATE_RESTRICTED;
    }
    if (!GetUnspecifiedDefaultRestrictions().empty()) {
        return CANDIDATE_DEFAULT_RESTRICTED;
    }
    return CANDIDATE_FREE;
}

void ValueBaseFeatureInfo::FileBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& candidate,
                                                Candidates& best)
{
    const bool specified = IsSpecifiedValue(candidate);
    if (state == CANDIDATE_RESTRICTED) {
        FeaturePriority priority = specified ? GetRestrictionPriority(candidate)
                                             : GetHighestPriorityOfConstraints(GetUnspecifiedRestrictions());
        // The candidate with the greater blocking priority replaces the one kept, and a kept one
        // with an empty priority gives way to any. On a tie the earlier stays, so search order
        // decides. The flag, not the pointer, says whether something is kept, because the
        // candidate filed may be null.
        if (!best.restrictedKept || best.restrictedPriority.empty() || best.restrictedPriority < priority) {
            best.restrictedPriority = std::move(priority);
            best.restricted = candidate;
            best.restrictedKept = true;
        }
    } else if (state == CANDIDATE_DEFAULT_RESTRICTED) {
        // No split by specified or unspecified is needed here, as GetDefaultRestrictionPriority
        // makes it. An unusable candidate matches neither branch and is not filed.
        FeaturePriority priority = GetDefaultRestrictionPriority(candidate);
        if (!best.defaultRestrictedKept || best.defaultRestrictedPriority.empty() ||
            best.defaultRestrictedPriority < priority) {
            best.defaultRestrictedPriority = std::move(priority);
            best.defaultRestricted = candidate;
            best.defaultRestrictedKept = true;
        }
    }
}

void ValueBaseFeatureInfo::ConsiderCandidate(const TvkSharedPtr<AttributeValue>& candidate,
                                             const TvkSharedPtr<AttributeValue>& value, Candidates& best,
                                             tagComparisonEnum comparison, Treatment treatment)
{
    const CandidateStateEnum state = GetCandidateState(candidate, value, comparison, treatment);
    if (state == CANDIDATE_FREE) {
        // Overwrites any earlier choice, so callers must stop once chosen is set.
        best.chosen = candidate;
    } else {
        FileBlockedCandidate(state, candidate, best);
    }
}

void ValueBaseFeatureInfo::ConsiderBlockedRangeCandidate(CandidateStateEnum state,
                                                         const TvkSharedPtr<AttributeValue>& value,
                                                         tagComparisonEnum comparison, const ConditionOptions& options,
                                                         TvkSharedPtr<AttributeValue>& candidate, Candidates& best)
{
    // Only a search that ended at a restriction is repeated; any other grade leaves best as it
    // was.
    if (state != CANDIDATE_RESTRICTED) {
        return;
    }
    // Without the default restrictions: a value free then breaks only
    // those.
    switch (ChooseAlternativeValue(value, comparison, options, candidate, false)) {
    case CANDIDATE_FREE:
        // Takes the place only if no default-restricted candidate is kept yet. Its priority stays
        // empty, so a candidate filed later through FileBlockedCandidate replaces it.
        if (!best.defaultRestrictedKept) {
            best.defaultRestricted = candidate;
            best.defaultRestrictedKept = true;
        }
        break;
    case CANDIDATE_RESTRICTED:
        FileBlockedCandidate(CANDIDATE_RESTRICTED, candidate, best);
        break;
    default:
        break;
    }
}

ValueBaseFeatureInfo::CandidateStateEnum ValueBaseFeatureInfo::ChooseFirstFree(
    const std::vector<TvkSharedPtr<AttributeValue>>& candidates, const TvkSharedPtr<AttributeValue>& value,
    tagComparisonEnum comparison, const ConditionOptions& options, TvkSharedPtr<AttributeValue>& out)
{
    const Treatment treatment = options.GetInterpretedTreatmentOfUnspecified();
    Candidates best;
    // The order of the vector is the order of preference: the first free candidate ends the
    // search, even if later ones are free too.
    for (const TvkSharedPtr<AttributeValue>& candidate : candidates) {
        ConsiderCandidate(candidate, value, best, comparison, treatment);
        if (best.chosen) {
            out = best.chosen;
            return CANDIDATE_FREE;
        }
    }
    // A default restriction is the milder obstacle and is reported ahead of a restriction. The out
    // pointer is written only for CANDIDATE_FREE; with the other grades it keeps what the caller
    // put in.
    if (best.defaultRestrictedKept) {
        return CANDIDATE_DEFAULT_RESTRICTED;
    }
    return best.restrictedKept ? CANDIDATE_RESTRICTED : CANDIDATE_UNUSABLE;
}

// ---- Bookkeeping ----

void ValueBaseFeatureInfo::RecordPreference(ConditionStateEnum state, tagComparisonEnum comparison,
                                            const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                                            const ConstraintMkII* constraint)
{
    // Drops what the constraint placed earlier, because InsertEntry would otherwise keep the old
    // comparison and value.
    ClearCachedStatesForConstraint(constraint, false);
    const bool impose = state == CS_TRUE;
    if (!IsSpecifiedValue(value)) {
        // "Not unspecified" is kept as a map entry, while a wish for unspecified goes to the
        // separate unspecified preferences, which RollBack consults when the current value is
        // unspecified.
        if (comparison == NOT_EQUAL_TO) {
            if (impose) {
                InsertEntry(m_preferences, constraint, NOT_EQUAL_TO, value);
            } else {
                EraseEntry(m_preferences, constraint);
            }
        } else if (impose) {
            AddUnspecifiedPreference(constraint);
        } else {
            RemoveUnspecifiedPreference(constraint);
        }
        return;
    }
    const auto& treatment = options.GetTreatmentOfUnspecified();
    // A treatment that is not set counts as not accepting unspecified. So "equal to 5, or
    // unspecified" records two preferences, the map entry and the unspecified one, while a plain
    // "equal to 5" records just the entry.
    const bool orUnspecified = treatment && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    if (impose) {
        if (InsertEntry(m_preferences, constraint, comparison, value) && orUnspecified) {
            AddUnspecifiedPreference(constraint);
        }
        return;
    }
    EraseEntry(m_preferences, constraint);
    if (orUnspecified) {
        RemoveUnspecifiedPreference(constraint);
    }
}

void ValueBaseFeatureInfo::UpdateValueRestriction(ConditionStateEnum state, tagComparisonEnum comparison,
                                                  const TvkSharedPtr<AttributeValue>& value,
                                                  const ConditionOptions& options, const ConstraintMkII* constraint,
                                                  ValueMap& map)
{
    const bool disables = DisablesControls(constraint);
    // CS_TRUE adds and every other state removes, along the same branches. Called again with the
    // same comparison, value and options, the removal therefore undoes what the imposition added.
    const bool impose = state == CS_TRUE;
    const auto unspecifiedState = [&](bool add) { ChangeUnspecifiedRestriction(constraint, add); };
    const auto disabling = [&](bool add) {
        add ? AddDisablingConstraint(constraint) : RemoveDisablingConstraint(constraint);
    };
    const auto entry = [&](bool add, tagComparisonEnum recorded) {
        // Reports only if the map really changed; adding for a constraint that already has an
        // entry, or removing one that is absent, stays silent.
        if (add ? InsertEntry(map, constraint, recorded, value) : EraseEntry(map, constraint)) {
            ReportOptionsStateChanged();
        }
    };

    if (IsSpecifiedValue(value)) {
        const auto& treatment = options.GetTreatmentOfUnspecified();
        // With no treatment set, the condition is taken to exclude unspecified.
        const bool notUnspecified = !treatment || *treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED;
        entry(impose, comparison);
        // The value must be met: the unspecified state does not meet it.
        if (comparison != NOT_EQUAL_TO && notUnspecified) {
            unspecifiedState(impose);
        }
        // "Equal to 5" that also excludes unspecified leaves a single value, so there is nothing
        // to choose and the constraint disables. "Not equal to 5" leaves a choice and disables
        // only if the constraint asks for it.
        if (disables || (comparison == EQUAL_TO && notUnspecified)) {
            disabling(impose);
        }
    } else if (comparison == EQUAL_TO) {
        // Only unspecified is allowed, which again leaves no choice, so disabling does not depend
        // on the constraint's options.
        entry(impose, EQUAL_TO);
        disabling(impose);
    } else {
        // "Not unspecified" rules out no particular value, so it needs no map entry, just the
        // restriction on the unspecified state.
        unspecifiedState(impose);
        if (disables) {
            disabling(impose);
        }
    }
}

// ---- Value resolution ----

bool ValueBaseFeatureInfo::AttemptToRectifyValue(ConditionStateEnum wanted, tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 const ConditionOptions& options, const ConstraintMkII* constraint,
                                                 bool keepValue, bool force, bool defer,
                                                 FeaturePriority& blockingPriority)
{
    const ConstraintMkIIOptions::ConstraintType type = constraint->GetConstraintOptions().GetConstraintType();
    const FeatureParticipationInConstraintEnum participation = GetParticipation(constraint);
    ConditionStateEnum state = wanted;
    if (IsPreferenceOnTarget(constraint, state)) {
        RecordPreference(state, comparison, value, options, constraint);
    }

    // Starts as the condition's comparison; ResolveValue may change it to the complement, and the
    // restriction updated below must record the comparison that was enforced.
    tagComparisonEnum used = comparison;
    if (!keepValue) {
        // A release looks for a way back to an earlier value and cannot fail, whereas a failed
        // resolution ends the call at once and skips the restriction update below.
        if (state == CS_RELEASE) {
            RollBack(comparison, value, options, constraint, defer);
        } else if (!ResolveValue(state, comparison, value, options, constraint, force, defer, blockingPriority, used)) {
            return false;
        }
    }

    // Restrictions are recorded only for a setting in the constraint's target, and not when the
    // attempt is deferred and the value is kept.
    if (participation != FPIC_IN_TARGET || (defer && keepValue)) {
        return true;
    }
    // The constraint type selects the map; for types other than these two no restriction is
    // recorded.
    if (type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION) {
        UpdateValueRestriction(state, used, value, options, constraint, m_restrictions);
    } else if (type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) {
        UpdateValueRestriction(state, used, value, options, constraint, m_defaultRestrictions);
    }
    return true;
}

bool ValueBaseFeatureInfo::YieldsToDefaultRestriction(const TvkSharedPtr<AttributeValue>& candidate,
                                                      const ConstraintMkII* constraint)
{
    // True only if this constraint is itself a default restriction and the one in its way compares
    // strictly lower than its trigger's lowest natural priority. On a tie it does not yield, and a
    // constraint of another type never does.
    return constraint->GetConstraintOptions().GetConstraintType() ==
               ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION &&
           GetDefaultRestrictionPriority(candidate) < constraint->GetTriggerCondition().GetLowestNaturalPriority();
}

bool ValueBaseFeatureInfo::ResolveValue(ConditionStateEnum state, tagComparisonEnum comparison,
                                        const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                                        const ConstraintMkII* constraint, bool force, bool defer,
                                        FeaturePriority& blockingPriority, tagComparisonEnum& used)
{
    const Treatment treatment = options.GetInterpretedTreatmentOfUnspecified();
    const bool asDefault = constraint->GetConstraintOptions().GetConstraintType() ==
                           ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
    // Only the value itself gives the wanted state.
    const bool direct = ((!IsSpecifiedValue(value) || treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED) &&
                         (state == CS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE) && comparison == EQUAL_TO) ||
                        (state == CS_FALSE && comparison == NOT_EQUAL_TO);
    // Read before any write, since the write can discard the remembered value; WriteValue needs it
    // to put it back.
    const TvkSharedPtr<AttributeValue> held = GetPreviousValue();
    TvkSharedPtr<AttributeValue> chosen;
    if (direct) {
        // A condition without a value is met by the unspecified option, so chosen is not left null
        // on that account.
        chosen = value ? GetValueView(value) : MakeUnspecifiedOption();
        switch (GetCandidateState(chosen, value, comparison, treatment)) {
        case CANDIDATE_RESTRICTED:
            // A default restriction does not override a restriction, even with force set: it
            // leaves the setting alone and updates its own entry.
            if (asDefault) {
                // Kept, so that a release of the blocking restriction can
                // bring the wanted value.
                if (!GetPreviousValue()) {
                    RecordPreviousValue(CloneValue(*chosen));
                }
                UpdateValueRestriction(state, comparison, value, options, constraint, m_defaultRestrictions);
                return false;
            }
            // Without force the attempt fails and tells the caller how strong the obstacle is;
            // with force the restricted value is written all the same.
            if (!force) {
                blockingPriority = IsSpecifiedValue(chosen)
                                       ? GetRestrictionPriority(chosen)
                                       : GetHighestPriorityOfConstraints(GetUnspecifiedRestrictions());
                return false;
            }
            break;
        case CANDIDATE_DEFAULT_RESTRICTED:
            if (YieldsToDefaultRestriction(chosen, constraint)) {
                UpdateValueRestriction(state, comparison, value, options, constraint, m_defaultRestrictions);
                return false;
            }
            break;
        default:
            break;
        }
    } else {
        // Wanted false: search for what makes the complement hold.
        used = state == CS_FALSE ? ComplementComparison(comparison) : comparison;
        // To make "equal to 5, and not unspecified" false, the search looks for "not equal to 5,
        // or unspecified": comparison and treatment have to flip together.
        const Treatment searched = state == CS_FALSE ? OtherTreatment(treatment) : treatment;
        Candidates best;
        SearchCandidates(value, used, searched, options, held, best);
        if (best.chosen) {
            chosen = best.chosen;
        } else if (!best.defaultRestrictedKept) {
            // Neither a free nor a default-restricted candidate was found. Force falls back to the
            // restricted one kept, or to unspecified if every candidate was unusable.
            if (!force) {
                blockingPriority = best.restrictedPriority;
                return false;
            }
            chosen = best.restrictedKept ? best.restricted : MakeUnspecifiedOption();
        } else {
            // A default-restricted candidate is used only if this constraint does not yield;
            // otherwise the setting stays as it is and the call reports failure.
            if (YieldsToDefaultRestriction(best.defaultRestricted, constraint)) {
                UpdateValueRestriction(state, used, value, options, constraint, m_defaultRestrictions);
                return false;
            }
            // Default restrictions yield.
            chosen = best.defaultRestricted;
        }
        // A kept candidate can be null, and WriteValue dereferences what it gets.
        if (!chosen) {
            chosen = MakeUnspecifiedOption();
        }
    }
    WriteValue(chosen, constraint, defer, held);
    return true;
}

void ValueBaseFeatureInfo::SearchCandidates(const TvkSharedPtr<AttributeValue>& value, tagComparisonEnum comparison,
                                            Treatment treatment, const ConditionOptions& options,
                                            const TvkSharedPtr<AttributeValue>& held, Candidates& best)
{
    const auto consider = [&](const TvkSharedPtr<AttributeValue>& candidate) {
        // Null candidates are skipped, and once a free one is found the later calls do nothing, so
        // the calls below read as a list in falling order of preference. Blocked candidates are
        // still filed in best along the way.
        if (!best.chosen && candidate) {
            ConsiderCandidate(candidate, value, best, comparison, treatment);
        }
    };
    const TvkSharedPtr<const AttributeValue> alternate = options.GetPreferredAlternateValue();
    if (alternate) {
        consider(CloneValue(*alternate));
    }
    // Values other constraints prefer; the map is copied, as the steps may
    // change it.
    const ValueMap preferences = m_preferences;
    for (const auto& [constraint, entry] : preferences) {
        if (best.chosen) {
            break;
        }
        // A preference may carry a value of another type, such as an unspecified option on a
        // setting that holds something else; those are passed over.
        if (entry.value && entry.value->GetAttributeValueType() == GetValueType()) {
            consider(GetValueView(entry.value));
        }
    }
    // The remembered earlier value comes before the defaults, so that the setting goes back to
    // what it had where it can. Unspecified is the last of the single candidates.
    consider(held);
    consider(GetDefaultValue());
    consider(GetSupplementalDefaultValue());
    consider(MakeUnspecifiedOption());
    if (best.chosen) {
        return;
    }
    TvkSharedPtr<AttributeValue> alternative;
    // The wider search runs only after all the single candidates have failed. The final argument
    // makes default restrictions count as obstacles.
    const CandidateStateEnum found = ChooseAlternativeValue(value, comparison, options, alternative, true);
    if (found == CANDIDATE_FREE && alternative) {
        best.chosen = alternative;
    } else {
        // Adds a blocked result to those already filed, so that ResolveValue can weigh them all
        // together.
        ConsiderBlockedCandidate(found, value, comparison, options, alternative, best);
    }
}

void ValueBaseFeatureInfo::WriteValue(TvkSharedPtr<AttributeValue> chosen, const ConstraintMkII* constraint, bool defer,
                                      const TvkSharedPtr<AttributeValue>& held)
{
    const TvkSharedPtr<AttributeValue> old = GetCurrentValue();
    // Cloned before the write, so that the copy keeps the old value whatever the write does to the
    // current one.
    const TvkSharedPtr<AttributeValue> replaced = old ? CloneValue(*old) : TvkSharedPtr<AttributeValue>();
    NormalizeCandidate(chosen);
    GetHost().SetValue(GetSettingIdentifier(), *chosen, constraint->GetInstanceId());
    ResetCurrentValue();
    if (defer) {
        AddDeferredConstraint(constraint);
    }
    // The oldest remembered value wins over the one just replaced. If 3 is overwritten by 5, 3 is
    // remembered; if 5 is then overwritten by 7, 3 is still held and is recorded again, so a
    // release can lead back to 3 and not to 5.
    if (held) {
        // Put back where the write made it go.
        RecordPreviousValue(held);
    } else if (replaced) {
        RecordPreviousValue(replaced);
    } else {
        // With no value before the write, the unspecified state itself is remembered, so that a
        // rollback can return to it.
        RememberUnspecifiedAsPrevious();
    }
}

void ValueBaseFeatureInfo::RollBack(tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                    const ConditionOptions& options, const ConstraintMkII* constraint, bool defer)
{
    // The constraint's own entries go first, or they could block the very value it is to return
    // to. They are dropped even if no rollback follows.
    ClearCachedStatesForConstraint(constraint, false);
    if (!MayRollBack(constraint)) {
        return;
    }
    const TvkSharedPtr<AttributeValue> previous = GetPreviousValue();
    // Another preference wants the value as it is.
    if (IsCurrentValueSpecified() ? IsCurrentValueHeldByOtherConstraint(constraint)
                                  : !GetUnspecifiedPreferences().empty()) {
        return;
    }
    // The released condition need no longer hold, so the value sought is one that meets its
    // opposite. For "equal to 5" a remembered 3 qualifies, while a remembered 5 does not.
    const tagComparisonEnum complement = ComplementComparison(comparison);
    const Treatment treatment = OtherTreatment(options.GetInterpretedTreatmentOfUnspecified());
    TvkSharedPtr<AttributeValue> chosen;
    switch (GetCandidateState(previous, value, complement, treatment)) {
    case CANDIDATE_FREE:
        chosen = previous;
        break;
    case CANDIDATE_UNUSABLE:
    case CANDIDATE_RESTRICTED: {
        // Another value is looked for only if default restrictions are what stands in the way; for
        // an unspecified value it is enough that some exist.
        const bool onlyByDefault = IsSpecifiedValue(previous) ? IsBlockedOnlyByDefaultRestriction(previous)
                                                              : !GetUnspecifiedDefaultRestrictions().empty();
        TvkSharedPtr<AttributeValue> alternative;
        // Only a free alternative is accepted; unlike ResolveValue, a rollback never settles for a
        // blocked one.
        if (onlyByDefault && ChooseAlternativeValue(value, complement, options, alternative, true) == CANDIDATE_FREE) {
            chosen = alternative;
        }
        break;
    }
    case CANDIDATE_DEFAULT_RESTRICTED:
        break;
    }
    // Nothing suitable was found, so the setting keeps its current value; this is not reported as
    // a failure.
    if (!chosen) {
        return;
    }
    // The write is announced once the state object is up to date.
    const std::unique_ptr<DeferSettingsNotifications> deferral = GetHost().GetDeferSettingsNotifications();
    // Written without recording a new previous value, in contrast to WriteValue.
    GetHost().SetValue(GetSettingIdentifier(), *chosen, constraint->GetInstanceId());
    ResetCurrentValue();
    if (defer) {
        // Runs while the deferral object is still alive; it is destroyed when the function
        // returns, after this bookkeeping.
        AddDeferredConstraint(constraint);
    }
}
