#include "constraintengine/booleanfeatureinfo.h"

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/booleanvalue.h"

using namespace DataModelIds;

BooleanFeatureInfo::BooleanFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : SimpleValueBaseFeatureInfo(FIDC_BOOLEAN, setting, engine)
{
}

BooleanFeatureInfo::~BooleanFeatureInfo() = default;

bool BooleanFeatureInfo::BoolOf(const TvkSharedPtr<AttributeValue>& value)
{
    return IsBoolean(value) && static_cast<const BooleanValue&>(*value).GetValue();
}

bool BooleanFeatureInfo::GetCurrentBool()
{
    if (!m_pCurrentBool) {
        m_pCurrentBool = MakeTvkShared<bool>(BoolOf(GetCurrentValue()));
    }
    return *m_pCurrentBool;
}

void BooleanFeatureInfo::ResetCurrentValue()
{
    m_pCurrentBool.reset();
    SimpleValueBaseFeatureInfo::ResetCurrentValue();
}

bool BooleanFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    if (!value || IsUnspecifiedOption(*value) || (IsBoolean(value) && !value->IsSpecified())) {
        return !IsRequired();
    }
    if (!IsBoolean(value)) {
        return false;
    }
    return BoolOf(value) ? m_trueRemoved.empty() : m_falseRemoved.empty();
}

void BooleanFeatureInfo::ResetCapabilityStates()
{
    m_trueRemoved.clear();
    m_falseRemoved.clear();
    SimpleValueBaseFeatureInfo::ResetCapabilityStates();
}

FeatureInfo::ValueConditionResultEnum BooleanFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    const ValueConditionResultEnum unspecified = EvaluateUnspecifiedCases(comparison, value, options);
    if (unspecified != VCR_UNDECIDED) {
        return unspecified;
    }
    bool inherited = false;
    const bool current = GetEvaluatedInfo<BooleanFeatureInfo>(options, inherited).GetCurrentBool();
    const bool wanted = BoolOf(value);
    if (comparison == EQUAL_TO) {
        if (current != wanted) {
            return VCR_FALSE;
        }
    } else if (comparison == NOT_EQUAL_TO) {
        if (current == wanted) {
            return VCR_FALSE;
        }
    } else {
        return VCR_TRUE;
    }
    if (inherited) {
        return VCR_TRUE_BY_JOB_LEVEL_VALUE;
    }
    return IsFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
}

void BooleanFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 const ConditionOptions& options, const ConstraintMkII* constraint)
{
    if (!AllowsCapabilityRemoval(constraint) || !value) {
        return;
    }
    if (IsUnspecifiedOption(*value)) {
        RestrictUnspecifiedCapability(comparison);
        return;
    }
    if (!IsBoolean(value)) {
        return;
    }
    const bool wanted = BoolOf(value);
    // The value the condition rules out.
    const bool removesTrue = (comparison == EQUAL_TO && !wanted) || (comparison == NOT_EQUAL_TO && wanted);
    (removesTrue ? m_trueRemoved : m_falseRemoved).insert(constraint);
    const auto& treatment = options.GetTreatmentOfUnspecified();
    // The value must be the wanted one, so it cannot be unspecified either.
    if (comparison == EQUAL_TO && (!treatment || *treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED) &&
        !IsRequired()) {
        GetHost().MakeFeatureRequired(GetSettingIdentifier());
    }
}

bool BooleanFeatureInfo::CanConditionBeSatisfied(tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 const ConditionOptions& options)
{
    const auto& treatment = options.GetTreatmentOfUnspecified();
    const bool specified = IsSpecifiedValue(value) && IsBoolean(value);
    const bool wanted = BoolOf(value);
    switch (comparison) {
    case EQUAL_TO:
        if (!specified) {
            return !IsRequired();
        }
        if (treatment && *treatment != ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED) {
            return true;
        }
        return wanted ? m_trueRemoved.empty() : m_falseRemoved.empty();
    case NOT_EQUAL_TO:
        if (!specified) {
            return m_trueRemoved.empty() || m_falseRemoved.empty();
        }
        if (!IsRequired() && treatment && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED) {
            return true;
        }
        return wanted ? m_falseRemoved.empty() : m_trueRemoved.empty();
    default:
        return false;
    }
}

bool BooleanFeatureInfo::Excludes(const ValueEntry& entry, bool candidate)
{
    if (!IsBoolean(entry.value)) {
        // The entry asks for the unspecified state.
        return entry.comparison == EQUAL_TO;
    }
    const bool wanted = BoolOf(entry.value);
    return (entry.comparison == EQUAL_TO && wanted != candidate) ||
           (entry.comparison == NOT_EQUAL_TO && wanted == candidate);
}

ValueBaseFeatureInfo::CandidateStateEnum BooleanFeatureInfo::GradeByExclusion(bool candidate) const
{
    return GetBlockingKindOf([&](const ValueEntry& entry) { return Excludes(entry, candidate); });
}

ValueBaseFeatureInfo::CandidateStateEnum BooleanFeatureInfo::GetCandidateState(
    const TvkSharedPtr<AttributeValue>& offered, const TvkSharedPtr<AttributeValue>& value,
    tagComparisonEnum comparison, ConditionOptions::TreatmentOfUnspecifiedEnum treatment)
{
    TvkSharedPtr<AttributeValue> candidate = offered;
    const bool valueSpecified = IsSpecifiedValue(value);
    CandidateStateEnum unspecified = CANDIDATE_UNUSABLE;
    if (GradeIfUnspecified(candidate, !valueSpecified, comparison, treatment, unspecified)) {
        return unspecified;
    }
    if (!IsBoolean(candidate)) {
        return CANDIDATE_UNUSABLE;
    }
    const bool offeredBool = BoolOf(candidate);
    if (!valueSpecified) {
        return comparison == EQUAL_TO ? CANDIDATE_UNUSABLE : GradeByExclusion(offeredBool);
    }
    const bool wanted = BoolOf(value);
    if ((comparison == EQUAL_TO && offeredBool != wanted) || (comparison == NOT_EQUAL_TO && offeredBool == wanted)) {
        return CANDIDATE_UNUSABLE;
    }
    return GradeByExclusion(offeredBool);
}

FeaturePriority BooleanFeatureInfo::GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                                 const ValueMap& map)
{
    const bool candidate = BoolOf(value);
    return StrongestTriggerPriority(map, [&](const ValueEntry& entry) { return Excludes(entry, candidate); });
}

ValueBaseFeatureInfo::CandidateStateEnum BooleanFeatureInfo::ChooseAlternativeValue(
    const TvkSharedPtr<AttributeValue>& value, tagComparisonEnum comparison, const ConditionOptions& options,
    TvkSharedPtr<AttributeValue>& out, bool /*useDefaultRestrictions*/)
{
    const std::vector<TvkSharedPtr<AttributeValue>> candidates{TvkSharedPtr<AttributeValue>(new BooleanValue(true)),
                                                               TvkSharedPtr<AttributeValue>(new BooleanValue(false)),
                                                               MakeUnspecifiedOption()};
    return ChooseFirstFree(candidates, value, comparison, options, out);
}

bool BooleanFeatureInfo::IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint)
{
    const bool current = GetCurrentBool();
    return AnyEntry(GetPreferenceMap(), constraint, [&](const ValueEntry& entry) {
        if (!IsBoolean(entry.value)) {
            return false;
        }
        const bool preferred = BoolOf(entry.value);
        return (entry.comparison == EQUAL_TO && preferred == current) ||
               (entry.comparison == NOT_EQUAL_TO && preferred != current);
    });
}

bool BooleanFeatureInfo::IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value)
{
    return GradeByExclusion(BoolOf(value)) == CANDIDATE_DEFAULT_RESTRICTED;
}

void BooleanFeatureInfo::RememberUnspecifiedAsPrevious()
{
    TvkSharedPtr<AttributeValue> unspecified(new BooleanValue(false));
    unspecified->SetIsSpecified(false);
    RecordPreviousValue(unspecified);
}
