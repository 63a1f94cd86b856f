// OptionFeatureInfo: choosing and writing a new option value for a
// constraint, and giving back the replaced value when the constraint is
// withdrawn.
#include <algorithm>
#include <memory>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/valset.h"
#include "datamodel/notifications/defersettingsnotifications.h"

using namespace DataModelIds;

namespace {

// Options that state no treatment count as USE_JOB_LEVEL_VALUE, so the substitution in
// GetCandidateState is on unless a condition turns it off.
ConditionOptions::TreatmentOfUnspecifiedInSpecialPagesEnum InSpecialPagesTreatment(const ConditionOptions& options)
{
    const auto& treatment = options.GetTreatmentOfUnspecifiedInSpecialPages();
    return treatment ? *treatment : ConditionOptions::USE_JOB_LEVEL_VALUE;
}

}  // namespace

// Grades one id against the set, then against what the setting offers, then against the
// restrictions, and the first test that decides wins. The id is taken by value because it may be
// replaced below. The caller keeps its own id, so an unspecified candidate graded by the job-level
// value is still written as unspecified.
OptionFeatureInfo::CandidateStateEnum OptionFeatureInfo::GetCandidateState(
    ValueId candidate, const ValSet& values, bool mustBeInSet,
    ConditionOptions::TreatmentOfUnspecifiedInSpecialPagesEnum treatment)
{
    const TvkSharedPtr<FeatureInfo>& base = GetBaseFeatureInfo();
    // The derived class must be checked before the static_cast further down, because a base state
    // object of another kind has no option id to read.
    if (candidate.GetValueEnum() == VALUE_ENUM_UNSPECIFIED && base && base->GetDerivedClassEnum() == FIDC_OPTION &&
        treatment == ConditionOptions::USE_JOB_LEVEL_VALUE) {
        // Unspecified here means the job-level value.
        candidate = static_cast<OptionFeatureInfo&>(*base).GetCurrentValueId();
    }
    // The set test comes after the substitution, so it sees the job-level value. With the set {A}
    // and mustBeInSet false, A is unusable and B passes; with mustBeInSet true it is the other way
    // round.
    if (mustBeInSet != values.Contains(candidate)) {
        return CANDIDATE_UNUSABLE;
    }
    const OptionValueMap& offered = GetOptionValueMap();
    const auto entry = offered.find(candidate);
    if (entry == offered.end()) {
        // An id outside the offered map carries no blockers, so for a user-definable setting it is
        // free without a look at the default restrictions.
        return IsUserDefinable() ? CANDIDATE_FREE : CANDIDATE_UNUSABLE;
    }
    // The mapped list names the constraints that block the value, and an empty list means offered
    // and unrestricted. It is tested before the default restrictions, so a value blocked by both
    // counts as restricted.
    if (!entry->second.empty()) {
        return CANDIDATE_RESTRICTED;
    }
    const auto defaulted = GetDefaultRestrictionMap().find(candidate);
    if (defaulted != GetDefaultRestrictionMap().end() && !defaulted->second.empty()) {
        return CANDIDATE_DEFAULT_RESTRICTED;
    }
    return CANDIDATE_FREE;
}

// The strongest priority among the constraints that restrict the value, or a default-constructed
// one when the value is not offered.
FeaturePriority OptionFeatureInfo::GetRestrictionPriority(const ValueId& value)
{
    const OptionValueMap& offered = GetOptionValueMap();
    const auto entry = offered.find(value);
    return entry == offered.end() ? FeaturePriority() : GetHighestPriorityOfConstraints(entry->second);
}

FeaturePriority OptionFeatureInfo::GetDefaultRestrictionPriority(const ValueId& value)
{
    const auto entry = GetDefaultRestrictionMap().find(value);
    return entry == GetDefaultRestrictionMap().end() ? FeaturePriority()
                                                     : GetHighestPriorityOfConstraints(entry->second);
}

// Stops at the first free candidate, because the lambdas return true only for one and the chain at
// the end short-circuits. Fallbacks met on the way stay in found, so when the result is false the
// caller can still pick between a default-restricted and a restricted value.
bool OptionFeatureInfo::FindCandidateValue(const ValSet& values, const ConditionOptions& options, bool mustBeInSet,
                                           Candidates& found)
{
    const ConditionOptions::TreatmentOfUnspecifiedInSpecialPagesEnum treatment = InSpecialPagesTreatment(options);
    // True when the candidate is free.
    const auto consider = [&](const ValueId& candidate) {
        switch (GetCandidateState(candidate, values, mustBeInSet, treatment)) {
        case CANDIDATE_FREE:
            found.free = MakeOptionValue(candidate);
            return true;
        case CANDIDATE_RESTRICTED: {
            // The candidate whose strongest blocker is weakest is the best
            // fallback.
            FeaturePriority priority = GetRestrictionPriority(candidate);
            // A smaller priority ranks as stronger, so the larger one replaces the kept one. If
            // A's strongest blocker sorts before B's, B becomes the fallback whichever of the two
            // is tried first; on a tie the earlier candidate stays.
            if (found.bestPriority.empty() || found.bestPriority < priority) {
                found.bestPriority = std::move(priority);
                found.restricted = MakeOptionValue(candidate);
            }
            return false;
        }
        case CANDIDATE_DEFAULT_RESTRICTED:
            // Blockers are not compared here: the first default-restricted candidate is kept, so
            // the order of the search alone ranks them.
            if (!found.defaultRestricted) {
                found.defaultRestricted = MakeOptionValue(candidate);
            }
            return false;
        case CANDIDATE_UNUSABLE:
            break;
        }
        return false;
    };
    const auto considerValue = [&](const AttributeValue* value) {
        ValueId id;
        return GetOptionValueId(value, id) && consider(id);
    };

    const auto considerAll = [&](const std::vector<ValueId>& values) {
        return std::any_of(values.begin(), values.end(), consider);
    };
    // The local pointers keep the values alive while the lambdas work on raw pointers to them.
    const TvkSharedPtr<const AttributeValue> alternate = options.GetPreferredAlternateValue();
    const TvkSharedPtr<AttributeValue> previous = GetPreviousValue();
    const TvkSharedPtr<AttributeValue> standard = GetDefaultValue();
    const TvkSharedPtr<AttributeValue> supplemental = GetSupplementalDefaultValue();
    return considerValue(alternate.get()) || considerAll(ValuesOf(GetPreferredValueMap())) ||
           considerValue(previous.get()) || considerValue(standard.get()) || considerValue(supplemental.get()) ||
           considerAll(ValuesOf(GetOptionValueMap()));
}

// The reset must follow SetValue, otherwise later reads in the same pass would still see the
// replaced value. The constraint must not be null, since its instance id goes with the write.
void OptionFeatureInfo::WriteValue(const AttributeValue& value, const ConstraintMkII* constraint, bool defer)
{
    GetHost().SetValue(GetSettingIdentifier(), value, constraint->GetInstanceId());
    ResetCurrentValue();
    if (defer) {
        AddDeferredConstraint(constraint);
    }
}

// Only a blocker that ranks strictly before the trigger's lowest natural priority makes the
// constraint yield; on a tie it goes on and writes. Callers must return at once on true, because
// the restriction has been recorded here and RectifyValue would apply it again at its end.
bool OptionFeatureInfo::YieldsToDefaultRestrictions(const ValueId& value, ConditionStateEnum state,
                                                    tagComparisonEnum comparison, const ValSet& values,
                                                    const ConstraintMkII* constraint)
{
    const FeaturePriority blocking = GetDefaultRestrictionPriority(value);
    if (!(blocking < constraint->GetTriggerCondition().GetLowestNaturalPriority())) {
        return false;
    }
    ApplyRestrictionToValues(state, comparison, values, constraint);
    return true;
}

// Leaves the setting alone unless the constraint may roll back, a previous option value is
// recorded and no preference holds the current value. If A was forced over B by EQUAL_TO {A}, B
// returns only when it is free now; if B has become restricted, A stays.
void OptionFeatureInfo::RollBack(tagComparisonEnum comparison, const ValSet& values, const ConditionOptions& options,
                                 const ConstraintMkII* constraint, bool defer)
{
    const TvkSharedPtr<AttributeValue> previous = GetPreviousValue();
    ValueId restored;
    if (!MayRollBack(constraint) || !GetOptionValueId(previous.get(), restored)) {
        return;
    }
    const ValueId current = GetCurrentValueId();
    // Another preference wants the value as it is.
    if (GetPreferredValueMap().count(current) != 0) {
        return;
    }
    // A withdrawn constraint no longer needs its comparison to hold, so the sides are those
    // RectifyValue uses for CS_FALSE: outside the set for EQUAL_TO, inside it for NOT_EQUAL_TO.
    const bool mustBeInSet = comparison == NOT_EQUAL_TO;
    TvkSharedPtr<AttributeValue> choice;
    // When the previous value is already in place there is nothing to give back. A new value is
    // searched only if the current one is offered and unrestricted but listed among the default
    // restrictions, and only a free find is written.
    if (restored.GetValueEnum() == current.GetValueEnum()) {
        const OptionValueMap& offered = GetOptionValueMap();
        const auto entry = offered.find(current);
        if (entry != offered.end() && entry->second.empty() && GetDefaultRestrictionMap().count(current) != 0) {
            Candidates found;
            if (FindCandidateValue(values, options, mustBeInSet, found)) {
                choice = found.free;
            }
        }
    } else if (GetCandidateState(restored, values, mustBeInSet, InSpecialPagesTreatment(options)) == CANDIDATE_FREE) {
        choice = previous;
    }
    if (choice) {
        // The write is announced once the state object is up to date.
        const std::unique_ptr<DeferSettingsNotifications> deferral = GetHost().GetDeferSettingsNotifications();
        WriteValue(*choice, constraint, defer);
    }
}

bool OptionFeatureInfo::RectifyValue(ConditionStateEnum state, tagComparisonEnum comparison,
                                     TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                                     const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                                     FeaturePriority& blockingPriority)
{
    const FeatureParticipationInConstraintEnum participation = GetParticipation(constraint);
    const ConstraintMkIIOptions::ConstraintType type = constraint->GetConstraintOptions().GetConstraintType();
    const bool asDefault = type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
    // Recorded before either branch below, since both the candidate search and RollBack consult
    // the preferred values.
    if (participation == FPIC_IN_TARGET && type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE) {
        RecordPreference(state, comparison, *values, constraint);
    }

    if (!keepValue && state == CS_RELEASE) {
        RollBack(comparison, *values, options, constraint, defer);
    } else if (!keepValue) {
        // The wanted state and the comparison reduce to one question: must the new value lie
        // inside the set? EQUAL_TO wanted true and NOT_EQUAL_TO wanted false both say yes, while
        // EQUAL_TO wanted false asks for a value outside.
        const bool mustBeInSet = ((state == CS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE) && comparison == EQUAL_TO) ||
                                 (state == CS_FALSE && comparison == NOT_EQUAL_TO);
        TvkSharedPtr<AttributeValue> choice;
        // With one permitted value there is nothing to search, so its state only decides whether
        // the write is refused.
        if (mustBeInSet && values->GetSize() == 1) {
            const ValueId only = values->GetValuesAsVectorOfValueId()->front();
            choice = MakeOptionValue(only);
            switch (GetCandidateState(only, *values, true, InSpecialPagesTreatment(options))) {
            case CANDIDATE_RESTRICTED:
                // A default restriction gives way to a restriction even when force is set, because
                // force is not looked at until after this branch.
                if (asDefault) {
                    // Kept, so that a release of the blocking restriction can
                    // bring the wanted value.
                    if (!GetPreviousValue()) {
                        RecordPreviousValue(TvkSharedPtr<AttributeValue>(choice->Clone().release()));
                    }
                    ApplyRestrictionToValues(state, comparison, *values, constraint);
                    return false;
                }
                if (!force) {
                    blockingPriority = GetRestrictionPriority(only);
                    return false;
                }
                break;
            case CANDIDATE_DEFAULT_RESTRICTED:
                if (asDefault && YieldsToDefaultRestrictions(only, state, comparison, *values, constraint)) {
                    return false;
                }
                break;
            default:
                break;
            }
        } else {
            Candidates found;
            // Fallbacks are taken in a fixed order: a free value, then a default-restricted one,
            // and a restricted one only under force. Without force the caller gets the priority
            // that blocks the best restricted candidate.
            if (FindCandidateValue(*values, options, mustBeInSet, found)) {
                choice = found.free;
            } else if (found.defaultRestricted) {
                ValueId id;
                GetOptionValueId(found.defaultRestricted.get(), id);
                if (asDefault && YieldsToDefaultRestrictions(id, state, comparison, *values, constraint)) {
                    return false;
                }
                choice = found.defaultRestricted;
            } else if (!force) {
                blockingPriority = found.bestPriority;
                return false;
            } else {
                // Under force something is always written, and unspecified stands in when the
                // search met no restricted candidate either.
                choice = found.restricted ? found.restricted : MakeOptionValue(ValueId(VALUE_ENUM_UNSPECIFIED));
            }
        }

        const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
        // Cloned before WriteValue, because that call resets the current value and a later read
        // would give the new one.
        const TvkSharedPtr<AttributeValue> replaced(current ? current->Clone().release() : nullptr);
        WriteValue(*choice, constraint, defer);
        const IConstraintEngineMkIIHost& host = GetHost();
        // Only the first replaced value is kept. If B is replaced by A and then A by C, the
        // previous value remains B, and that is what RollBack offers. Nothing is recorded while
        // the host is idle or synchronizing.
        if (!GetPreviousValue() && !host.IsIdle() && !host.IsSynchronizing()) {
            RecordPreviousValue(replaced ? replaced : MakeOptionValue(ValueId(VALUE_ENUM_UNSPECIFIED)));
        }
    }

    // Runs after a write, a rollback and a plain keepValue call alike, so the restrictions follow
    // the state even when the value does not change. Only a deferred call that also keeps the
    // value skips it, as do preferences and settings outside the target.
    if (participation == FPIC_IN_TARGET && !(defer && keepValue) &&
        (type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION || asDefault)) {
        ApplyRestrictionToValues(state, comparison, *values, constraint);
    }
    return true;
}
