#include "constraintengine/multioptionfeatureinfo.h"

#include <memory>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/notifications/defersettingsnotifications.h"

using namespace DataModelIds;

namespace {

using ListTreatment = ConditionOptions::TreatmentOfUnspecifiedEnum;

ListTreatment OtherListTreatment(ListTreatment treatment)
{
    return treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED ? ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED
                                                                  : ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
}

std::vector<ValueId> ValuesOfSet(const ValSet& values)
{
    return *values.GetValuesAsVectorOfValueId();
}

const ValSet& UnspecifiedSet()
{
    static const ValSet unspecified(VALUE_ENUM_UNSPECIFIED);
    return unspecified;
}

}  // namespace

MultiOptionFeatureInfo::MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(FIDC_MULTI_OPTION, setting, engine)
{
}

MultiOptionFeatureInfo::~MultiOptionFeatureInfo() = default;

bool MultiOptionFeatureInfo::IsUnspecifiedSet(const ValSet& values)
{
    return values.GetSize() == 0 || (values.GetSize() == 1 && values.Contains(VALUE_ENUM_UNSPECIFIED));
}

ValSet MultiOptionFeatureInfo::ValSetOf(const AttributeValue* value)
{
    if (value == nullptr) {
        return ValSet();
    }
    if (value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
        return ValSet(static_cast<const ListOfValues&>(*value));
    }
    ValueId id;
    if (OptionBaseFeatureInfo::GetOptionValueId(value, id)) {
        ValSet values;
        values.Add(id);
        return values;
    }
    return ValSet();
}

TvkSharedPtr<ValSet> MultiOptionFeatureInfo::ValSetOfOption(const TvkSharedPtr<AttributeValue>& value)
{
    auto values = MakeTvkShared<ValSet>();
    if (value) {
        ValueId id;
        OptionBaseFeatureInfo::GetOptionValueId(value.get(), id);
        values->Add(id);
    }
    return values;
}

// ---- The current and supported sets ----

const ValSet& MultiOptionFeatureInfo::GetCurrentValSet()
{
    if (!m_pCurrentValSet) {
        const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
        if (!current) {
            m_pCurrentValSet = MakeTvkShared<ValSet>(UnspecifiedSet());
            MarkCurrentValueUnspecified();
        } else {
            m_pCurrentValSet = MakeTvkShared<ValSet>(ValSetOf(current.get()));
            if (m_pCurrentValSet->GetSize() == 1 && m_pCurrentValSet->Contains(VALUE_ENUM_UNSPECIFIED)) {
                MarkCurrentValueUnspecified();
            }
        }
    }
    return *m_pCurrentValSet;
}

const ValSet& MultiOptionFeatureInfo::GetSupportedValSet()
{
    if (!m_pSupportedValSet) {
        std::vector<ValueId> supported;
        GetHost().GetSupportedValues(GetSettingIdentifier()).GetVectorOfValues(supported);
        m_pSupportedValSet = MakeTvkShared<ValSet>(supported);
        if (!GetHost().IsFeatureRequired(GetSettingIdentifier())) {
            m_pSupportedValSet->Add(ValueId(VALUE_ENUM_UNSPECIFIED));
        }
    }
    return *m_pSupportedValSet;
}

bool MultiOptionFeatureInfo::ContainsSupportedAndCurrent(const ValSet& values)
{
    return values.Contains(GetSupportedValSet()) && values.Contains(GetCurrentValSet());
}

void MultiOptionFeatureInfo::ResetCurrentValue()
{
    m_pCurrentValSet.reset();
    FeatureInfo::ResetCurrentValue();
}

void MultiOptionFeatureInfo::ResetCapabilityStates()
{
    m_pSupportedValSet.reset();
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

void MultiOptionFeatureInfo::ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate)
{
    if (evaluate) {
        const ConditionStateEnum trigger = constraint->GetTriggerCondition().EvaluateCondition();
        if (trigger != CS_FALSE && trigger != CS_ALWAYS_FALSE && trigger != CS_RELEASE) {
            return;
        }
    }
    if (m_restrictions.erase(constraint) != 0) {
        ReportOptionsStateChanged();
    }
    if (m_defaultRestrictions.erase(constraint) != 0) {
        ReportOptionsStateChanged();
    }
    m_preferences.erase(constraint);
    FeatureInfo::ClearCachedStatesForConstraint(constraint, evaluate);
}

// ---- Comparisons ----

bool MultiOptionFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    if (!value) {
        return !IsRequired();
    }
    ValueId id;
    if (!OptionBaseFeatureInfo::GetOptionValueId(value.get(), id)) {
        return false;
    }
    if (GetSupportedValSet().Contains(id)) {
        return true;
    }
    if (id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return !IsRequired();
    }
    return id.IsDynamicallyGeneratedAttributeId() && IsUserDefinable();
}

bool MultiOptionFeatureInfo::Meets(const ValSet& candidate, tagComparisonEnum comparison, const ValSet& values)
{
    switch (comparison) {
    case EQUAL_TO:
        return candidate == values;
    case NOT_EQUAL_TO:
        return !(candidate == values);
    case CONTAINS:
        return candidate.Contains(values);
    case DOES_NOT_CONTAIN:
        return !candidate.Contains(values);
    default:
        return true;
    }
}

FeatureInfo::ValueConditionResultEnum MultiOptionFeatureInfo::TestCondition(tagComparisonEnum comparison,
                                                                            const ValSet& values,
                                                                            const ConditionOptions& options)
{
    if (comparison != EQUAL_TO && comparison != NOT_EQUAL_TO && comparison != CONTAINS &&
        comparison != DOES_NOT_CONTAIN) {
        return VCR_TRUE;
    }
    auto* base = dynamic_cast<MultiOptionFeatureInfo*>(GetBaseFeatureInfo().get());
    const bool inherited =
        base != nullptr && !IsCurrentValueSpecified() &&
        options.GetInterpretedTreatmentOfUnspecifiedInSpecialPages() == ConditionOptions::USE_JOB_LEVEL_VALUE;
    const ValSet& current = inherited ? base->GetCurrentValSet() : GetCurrentValSet();
    if (!Meets(current, comparison, values)) {
        return VCR_FALSE;
    }
    if (inherited) {
        return VCR_TRUE_BY_JOB_LEVEL_VALUE;
    }
    return IsFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
}

FeatureInfo::ValueConditionResultEnum MultiOptionFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    if (!value) {
        return VCR_TRUE;
    }
    return TestCondition(comparison, *ValSetOfOption(value), options);
}

bool MultiOptionFeatureInfo::IsValSetComparisonPossible(tagComparisonEnum comparison, const ValSet& values)
{
    if (comparison == NOT_EQUAL_TO || comparison == DOES_NOT_CONTAIN) {
        return true;
    }
    if (values.Contains(VALUE_ENUM_UNSPECIFIED)) {
        return !IsRequired();
    }
    const ValSet& supported = GetSupportedValSet();
    for (const ValueId& value : ValuesOfSet(values)) {
        if (!supported.Contains(value) && (!value.IsDynamicallyGeneratedAttributeId() || !IsUserDefinable())) {
            return false;
        }
    }
    return true;
}

bool MultiOptionFeatureInfo::CanConditionBeSatisfied(tagComparisonEnum comparison,
                                                     const TvkSharedPtr<AttributeValue>& value,
                                                     const ConditionOptions& /*options*/)
{
    return IsValSetComparisonPossible(comparison, *ValSetOfOption(value));
}

// ---- Candidates ----

bool MultiOptionFeatureInfo::EntryBlocks(const ValSet& candidate, const ValSetEntry& entry)
{
    const tagComparisonEnum comparison = entry.comparison;
    const bool listComparison = comparison == EQUAL_TO || comparison == NOT_EQUAL_TO || comparison == CONTAINS ||
                                comparison == DOES_NOT_CONTAIN;
    return listComparison && !Meets(candidate, comparison, *entry.values);
}

bool MultiOptionFeatureInfo::IsBlockedByEntries(const ValSet& candidate, const ValSetMap& map)
{
    for (const auto& [constraint, entry] : map) {
        if (EntryBlocks(candidate, entry)) {
            return true;
        }
    }
    return false;
}

FeaturePriority MultiOptionFeatureInfo::GetPriorityOfBlockingEntries(const ValSet& candidate, const ValSetMap& map)
{
    return StrongestTriggerPriority(map, [&](const ValSetEntry& entry) { return EntryBlocks(candidate, entry); });
}

MultiOptionFeatureInfo::CandidateStateEnum MultiOptionFeatureInfo::GetCandidateState(const ValSet& offered,
                                                                                     const ValSet& values,
                                                                                     tagComparisonEnum comparison,
                                                                                     ListTreatment treatment)
{
    ValSet candidate = offered;
    auto* base = dynamic_cast<MultiOptionFeatureInfo*>(GetBaseFeatureInfo().get());
    if (IsUnspecifiedSet(candidate) && base != nullptr && base->GetCurrentValue() &&
        treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED) {
        // The job-level list stands in for an unspecified special-page one.
        candidate = base->GetCurrentValSet();
    }
    const bool unspecifiedValues = IsUnspecifiedSet(values);
    if (IsUnspecifiedSet(candidate)) {
        const bool matching = unspecifiedValues ? (comparison == EQUAL_TO || comparison == CONTAINS)
                                                : (comparison == NOT_EQUAL_TO || comparison == DOES_NOT_CONTAIN);
        if ((!matching && treatment != ConditionOptions::OR_VALUE_IS_UNSPECIFIED) || IsRequired()) {
            return CANDIDATE_UNUSABLE;
        }
        if (!GetUnspecifiedRestrictions().empty()) {
            return CANDIDATE_RESTRICTED;
        }
        return GetUnspecifiedDefaultRestrictions().empty() ? CANDIDATE_FREE : CANDIDATE_DEFAULT_RESTRICTED;
    }
    if (unspecifiedValues) {
        if (comparison == EQUAL_TO || comparison == CONTAINS) {
            return CANDIDATE_UNUSABLE;
        }
    } else if (!Meets(candidate, comparison, values)) {
        return CANDIDATE_UNUSABLE;
    }
    if (IsBlockedByEntries(candidate, m_restrictions)) {
        return CANDIDATE_RESTRICTED;
    }
    return IsBlockedByEntries(candidate, m_defaultRestrictions) ? CANDIDATE_DEFAULT_RESTRICTED : CANDIDATE_FREE;
}

void MultiOptionFeatureInfo::ConsiderCandidate(const ValSet& candidate, const ValSet& values, Candidates& best,
                                               tagComparisonEnum comparison, ListTreatment treatment)
{
    const bool unspecified = IsUnspecifiedSet(candidate);
    // The greatest blocking priority wins; on a tie the earlier stays.
    const auto keep = [&](const FeaturePriority& priority, FeaturePriority& kept, std::vector<ValueId>& list,
                          bool& isKept) {
        if (!isKept || kept.empty() || (!priority.empty() && kept < priority)) {
            kept = priority;
            list = ValuesOfSet(candidate);
            isKept = true;
        }
    };
    switch (GetCandidateState(candidate, values, comparison, treatment)) {
    case CANDIDATE_FREE:
        best.free = ValuesOfSet(candidate);
        best.found = true;
        break;
    case CANDIDATE_RESTRICTED:
        keep(unspecified ? GetHighestPriorityOfConstraints(GetUnspecifiedRestrictions())
                         : GetPriorityOfBlockingEntries(candidate, m_restrictions),
             best.restrictedPriority, best.restricted, best.restrictedKept);
        break;
    case CANDIDATE_DEFAULT_RESTRICTED:
        keep(unspecified ? GetHighestPriorityOfConstraints(GetUnspecifiedDefaultRestrictions())
                         : GetPriorityOfBlockingEntries(candidate, m_defaultRestrictions),
             best.defaultRestrictedPriority, best.defaultRestricted, best.defaultRestrictedKept);
        break;
    case CANDIDATE_UNUSABLE:
        break;
    }
}

MultiOptionFeatureInfo::CandidateStateEnum MultiOptionFeatureInfo::FindCandidateInDefaultRestrictions(
    const ValSet& values, tagComparisonEnum comparison, const ConditionOptions& options, std::vector<ValueId>& free)
{
    const ListTreatment treatment = options.GetInterpretedTreatmentOfUnspecified();
    Candidates best;
    const ValSetMap entries = m_defaultRestrictions;
    for (const auto& [constraint, entry] : entries) {
        ConsiderCandidate(*entry.values, values, best, comparison, treatment);
        if (best.found) {
            free = best.free;
            return CANDIDATE_FREE;
        }
    }
    if (best.defaultRestrictedKept) {
        return CANDIDATE_DEFAULT_RESTRICTED;
    }
    return best.restrictedKept ? CANDIDATE_RESTRICTED : CANDIDATE_UNUSABLE;
}

// ---- Bookkeeping ----

void MultiOptionFeatureInfo::RecordRestriction(ConditionStateEnum state, tagComparisonEnum comparison,
                                               const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                                               const ConstraintMkII* constraint, ValSetMap& map)
{
    const bool inTarget = GetParticipation(constraint) == FPIC_IN_TARGET;
    const ListTreatment treatment = options.GetInterpretedTreatmentOfUnspecified();
    bool controlLevel = inTarget && DisablesControls(constraint);
    const bool adding = inTarget ? state == CS_TRUE : state == CS_FALSE;
    const bool asRestriction =
        constraint->GetConstraintOptions().GetConstraintType() == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION;
    const auto entry = [&](bool add) {
        const bool changed =
            add ? map.emplace(constraint, ValSetEntry{comparison, values}).second : map.erase(constraint) != 0;
        if (changed) {
            ReportOptionsStateChanged();
        }
    };
    const auto unspecifiedState = [&](bool add) { ChangeUnspecifiedRestriction(constraint, add); };
    const bool positive = comparison == EQUAL_TO || comparison == CONTAINS;
    if (IsUnspecifiedSet(*values)) {
        if (positive) {
            controlLevel = controlLevel || inTarget;
            entry(adding);
        } else if (!adding) {
            unspecifiedState(false);
        } else {
            // Reported only when new.
            const ConstraintSet& set =
                asRestriction ? GetUnspecifiedRestrictions() : GetUnspecifiedDefaultRestrictions();
            if (set.count(constraint) == 0) {
                unspecifiedState(true);
            }
        }
    } else {
        const bool notUnspecified = treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED;
        if (inTarget && positive && notUnspecified) {
            controlLevel = true;
        }
        entry(adding);
        if (comparison != NOT_EQUAL_TO && comparison != DOES_NOT_CONTAIN && notUnspecified) {
            unspecifiedState(adding);
        }
    }
    if (controlLevel) {
        if (state == CS_TRUE) {
            AddDisablingConstraint(constraint);
        } else {
            RemoveDisablingConstraint(constraint);
        }
    }
}

void MultiOptionFeatureInfo::RecordPreference(ConditionStateEnum state, tagComparisonEnum comparison,
                                              const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                                              const ConstraintMkII* constraint)
{
    ClearCachedStatesForConstraint(constraint, false);
    const bool impose = state == CS_TRUE || state == CS_ALWAYS_TRUE;
    if (IsUnspecifiedSet(*values)) {
        if (comparison == NOT_EQUAL_TO) {
            if (impose) {
                m_preferences.emplace(constraint, ValSetEntry{NOT_EQUAL_TO, values});
            } else {
                m_preferences.erase(constraint);
            }
        } else if (comparison == EQUAL_TO) {
            if (impose) {
                AddUnspecifiedPreference(constraint);
            } else {
                RemoveUnspecifiedPreference(constraint);
            }
        }
        return;
    }
    const auto& treatment = options.GetTreatmentOfUnspecified();
    const bool orUnspecified = treatment && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    if (impose) {
        m_preferences.emplace(constraint, ValSetEntry{comparison, values});
        if (orUnspecified) {
            AddUnspecifiedPreference(constraint);
        }
        return;
    }
    m_preferences.erase(constraint);
    if (orUnspecified) {
        RemoveUnspecifiedPreference(constraint);
    }
}

// ---- Rectification ----

bool MultiOptionFeatureInfo::AttemptToRectifyValue(ConditionStateEnum wanted, tagComparisonEnum comparison,
                                                   const TvkSharedPtr<AttributeValue>& value,
                                                   const ConditionOptions& options, const ConstraintMkII* constraint,
                                                   bool keepValue, bool force, bool defer,
                                                   FeaturePriority& blockingPriority)
{
    if (comparison != CONTAINS && comparison != DOES_NOT_CONTAIN) {
        return false;
    }
    return ResolveValue(wanted, comparison, ValSetOfOption(value), options, constraint, keepValue, force, defer,
                        blockingPriority);
}

void MultiOptionFeatureInfo::WriteList(const std::vector<ValueId>& list, const ConstraintMkII* constraint, bool defer)
{
    const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
    const TvkSharedPtr<AttributeValue> replaced(current ? current->Clone().release() : nullptr);
    IConstraintEngineMkIIHost& host = GetHost();
    if (list.empty() || list.front().GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        host.SetSpecifiedState(GetSettingIdentifier(), false, constraint->GetInstanceId(), false);
    } else {
        host.SetListOfValues(GetSettingIdentifier(), list, true, constraint->GetInstanceId());
    }
    ResetCurrentValue();
    if (defer) {
        AddDeferredConstraint(constraint);
    }
    if (!GetPreviousValue()) {
        if (replaced) {
            RecordPreviousValue(replaced);
        } else {
            TvkSharedPtr<AttributeValue> empty(new ListOfValues());
            empty->SetIsSpecified(false);
            RecordPreviousValue(empty);
        }
    }
}

void MultiOptionFeatureInfo::RollBack(tagComparisonEnum comparison, const ValSet& values,
                                      const ConditionOptions& options, const ConstraintMkII* constraint, bool defer)
{
    ClearCachedStatesForConstraint(constraint, false);
    if (!MayRollBack(constraint)) {
        return;
    }
    // Another preference wants the list as it is.
    if (IsCurrentValueSpecified()) {
        const ValSet& current = GetCurrentValSet();
        for (const auto& [other, entry] : m_preferences) {
            if (other != constraint && Meets(current, entry.comparison, *entry.values)) {
                return;
            }
        }
    } else if (!GetUnspecifiedPreferences().empty()) {
        return;
    }
    const ValSet restored = ValSetOf(GetPreviousValue().get());
    const tagComparisonEnum complement = ComplementComparison(comparison);
    const ListTreatment treatment = OtherListTreatment(options.GetInterpretedTreatmentOfUnspecified());
    std::vector<ValueId> list;
    bool found = false;
    switch (GetCandidateState(restored, values, complement, treatment)) {
    case CANDIDATE_FREE:
        list = ValuesOfSet(restored);
        found = true;
        break;
    case CANDIDATE_UNUSABLE:
    case CANDIDATE_RESTRICTED: {
        const bool onlyByDefault = IsUnspecifiedSet(restored) ? !GetUnspecifiedDefaultRestrictions().empty()
                                                              : !IsBlockedByEntries(restored, m_restrictions) &&
                                                                    IsBlockedByEntries(restored, m_defaultRestrictions);
        found =
            onlyByDefault && FindCandidateInDefaultRestrictions(values, complement, options, list) == CANDIDATE_FREE;
        break;
    }
    case CANDIDATE_DEFAULT_RESTRICTED:
        break;
    }
    if (!found) {
        return;
    }
    // The write is announced once the state object is up to date.
    const std::unique_ptr<DeferSettingsNotifications> deferral = GetHost().GetDeferSettingsNotifications();
    GetHost().SetListOfValues(GetSettingIdentifier(), list, true, constraint->GetInstanceId());
    ResetCurrentValue();
    if (defer) {
        AddDeferredConstraint(constraint);
    }
}

bool MultiOptionFeatureInfo::ResolveValue(ConditionStateEnum state, tagComparisonEnum comparison,
                                          const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                                          const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                                          FeaturePriority& blockingPriority)
{
    const ConstraintMkIIOptions::ConstraintType type = constraint->GetConstraintOptions().GetConstraintType();
    const bool asDefault = type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
    const bool inTarget = GetParticipation(constraint) == FPIC_IN_TARGET;
    if (IsPreferenceOnTarget(constraint, state)) {
        RecordPreference(state, comparison, values, options, constraint);
    }
    tagComparisonEnum used = comparison;
    if (keepValue) {
        // Only the bookkeeping.
    } else if (state == CS_RELEASE) {
        RollBack(comparison, *values, options, constraint, defer);
    } else {
        const ListTreatment treatment = options.GetInterpretedTreatmentOfUnspecified();
        const bool unspecifiedValues = IsUnspecifiedSet(*values);
        const FeaturePriority natural = constraint->GetTriggerCondition().GetLowestNaturalPriority();
        const bool positive = comparison == EQUAL_TO || comparison == CONTAINS;
        const bool direct = ((state == CS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE) && positive &&
                             (unspecifiedValues || treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED)) ||
                            (state == CS_FALSE && (comparison == NOT_EQUAL_TO || comparison == DOES_NOT_CONTAIN));
        std::vector<ValueId> list;
        if (direct) {
            ValSet wanted = *values;
            if (comparison == CONTAINS || comparison == DOES_NOT_CONTAIN) {
                if (unspecifiedValues) {
                    wanted = UnspecifiedSet();
                } else {
                    wanted = GetCurrentValSet();
                    wanted.Remove(ValueId(VALUE_ENUM_UNSPECIFIED));
                    wanted.AddSet(*values);
                }
            }
            switch (GetCandidateState(wanted, *values, comparison, treatment)) {
            case CANDIDATE_RESTRICTED:
                if (asDefault) {
                    if (!GetPreviousValue()) {
                        auto kept = MakeTvkShared<ListOfValues>();
                        for (const ValueId& value : ValuesOfSet(wanted)) {
                            std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(value);
                            kept->AddAttributeValue(item);
                        }
                        RecordPreviousValue(kept);
                    }
                    RecordRestriction(state, comparison, values, options, constraint, m_defaultRestrictions);
                    return false;
                }
                if (!force) {
                    blockingPriority = unspecifiedValues ? GetHighestPriorityOfConstraints(GetUnspecifiedRestrictions())
                                                         : GetPriorityOfBlockingEntries(*values, m_restrictions);
                    return false;
                }
                break;
            case CANDIDATE_DEFAULT_RESTRICTED:
                if (asDefault && GetPriorityOfBlockingEntries(wanted, m_defaultRestrictions) < natural) {
                    RecordRestriction(state, comparison, values, options, constraint, m_defaultRestrictions);
                    return false;
                }
                break;
            default:
                break;
            }
            list = ValuesOfSet(wanted);
        } else {
            // Wanted false: search for what makes the complement hold.
            const ListTreatment searched = state == CS_FALSE ? OtherListTreatment(treatment) : treatment;
            used = state == CS_FALSE ? ComplementComparison(comparison) : comparison;
            Candidates best;
            const auto consider = [&](const ValSet& candidate) {
                if (!best.found) {
                    ConsiderCandidate(candidate, *values, best, used, searched);
                }
            };
            const auto considerValue = [&](const AttributeValue* value) {
                if (value != nullptr) {
                    consider(ValSetOf(value));
                }
            };
            const TvkSharedPtr<const AttributeValue> alternate = options.GetPreferredAlternateValue();
            considerValue(alternate.get());
            const ValSetMap preferences = m_preferences;
            for (const auto& [other, entry] : preferences) {
                consider(*entry.values);
            }
            considerValue(GetPreviousValue().get());
            if (used == DOES_NOT_CONTAIN) {
                ValSet remaining = GetCurrentValSet();
                remaining.RemoveSet(*values);
                consider(remaining);
            }
            considerValue(GetDefaultValue().get());
            considerValue(GetSupplementalDefaultValue().get());
            consider(UnspecifiedSet());
            if (best.found) {
                list = best.free;
            } else if (best.defaultRestrictedKept) {
                if (asDefault &&
                    GetPriorityOfBlockingEntries(ValSet(best.defaultRestricted), m_defaultRestrictions) < natural) {
                    RecordRestriction(state, used, values, options, constraint, m_defaultRestrictions);
                    return false;
                }
                list = best.defaultRestricted;
            } else if (!force) {
                blockingPriority = best.restrictedPriority;
                return false;
            } else if (best.restrictedKept) {
                list = best.restricted;
            }
            if (list.empty()) {
                list = ValuesOfSet(UnspecifiedSet());
            }
        }
        WriteList(list, constraint, defer);
    }
    if (inTarget && !(defer && keepValue) &&
        (type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION || asDefault)) {
        RecordRestriction(state, used, values, options, constraint, asDefault ? m_defaultRestrictions : m_restrictions);
    }
    return true;
}
