/*
 * Evaluates conditions on an option setting that holds one value, and narrows what the setting can
 * take when a constraint demands it. Values are reduced to ids and compared by enumerator. The
 * current id is cached until ResetCurrentValue, and an unspecified setting may be judged by the
 * cached id of its base setting instead. Narrowing is passed to the host, which removes supported
 * values or makes the setting required; it comes in one form for a single value and one for a
 * value set.
 */
#include "constraintengine/optionfeatureinfo.h"

#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/valset.h"

using namespace DataModelIds;

OptionFeatureInfo::OptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : OptionBaseFeatureInfo(FIDC_OPTION, setting, engine)
{
}

OptionFeatureInfo::~OptionFeatureInfo() = default;

ValueId OptionFeatureInfo::GetCurrentValueId()
{
    return GetCachedCurrentValueId();
}

// The reference points into the cache and is good until ResetCurrentValue; GetCurrentValueId
// returns a copy for callers that need the id longer.
const ValueId& OptionFeatureInfo::GetCachedCurrentValueId()
{
    if (!m_pCurrentValueId) {
        ValueId id;
        const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
        GetOptionValueId(current.get(), id);
        // A missing value or one of another kind also ends up here, as GetOptionValueId leaves the
        // unspecified id for both. The mark is set only when the cache is filled, not on later
        // reads.
        if (id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            MarkCurrentValueUnspecified();
        }
        m_pCurrentValueId = MakeTvkShared<ValueId>(id);
    }
    return *m_pCurrentValueId;
}

void OptionFeatureInfo::ResetCurrentValue()
{
    // The cached id and the base state must both be reset before the id is read again, or a fixed
    // setting would get a map built around its previous value. With 7 as the fixed value, the map
    // afterwards offers just 7 and has no restrictions.
    m_pCurrentValueId.reset();
    FeatureInfo::ResetCurrentValue();
    if (IsFixed()) {
        ReplaceOptionValueMap(GetCurrentValueId());
    }
}

FeatureInfo::ValueConditionResultEnum OptionFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    ValueId compared;
    GetOptionValueId(value.get(), compared);
    return EvaluateValueIdCondition(comparison, compared, options);
}

FeatureInfo::ValueConditionResultEnum OptionFeatureInfo::EvaluateValueIdCondition(tagComparisonEnum comparison,
                                                                                  const ValueId& compared,
                                                                                  const ConditionOptions& options)
{
    const TvkSharedPtr<FeatureInfo>& base = GetBaseFeatureInfo();
    const auto& inSpecialPages = options.GetTreatmentOfUnspecifiedInSpecialPages();
    // The base setting's value stands in only if this one is unspecified and the options either
    // say nothing about it or ask for the job-level value. The kind check is also what makes the
    // cast below valid.
    const bool byJobLevel = base && base->GetDerivedClassEnum() == FIDC_OPTION && !IsCurrentValueSpecified() &&
                            (!inSpecialPages || *inSpecialPages == ConditionOptions::USE_JOB_LEVEL_VALUE);
    const ValueId& current =
        byJobLevel ? static_cast<OptionFeatureInfo&>(*base).GetCachedCurrentValueId() : GetCachedCurrentValueId();

    bool holds = false;
    switch (comparison) {
    case EQUAL_TO:
        holds = current.GetValueEnum() == compared.GetValueEnum();
        break;
    case NOT_EQUAL_TO:
        holds = current.GetValueEnum() != compared.GetValueEnum();
        break;
    default:
        // A comparison other than these two counts as met, without looking at job level or
        // fixedness.
        return VCR_TRUE;
    }
    if (!holds) {
        return VCR_FALSE;
    }
    if (byJobLevel) {
        // With this setting unspecified and 4 in the base setting, EQUAL_TO 4 ends here. This
        // comes before the fixed test, so a value taken from the base is not reported as fixed.
        return VCR_TRUE_BY_JOB_LEVEL_VALUE;
    }
    return IsValueFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
}

bool OptionFeatureInfo::AttemptToRectifyValue(ConditionStateEnum wanted, tagComparisonEnum comparison,
                                              const TvkSharedPtr<AttributeValue>& value,
                                              const ConditionOptions& options, const ConstraintMkII* constraint,
                                              bool keepValue, bool force, bool defer,
                                              FeaturePriority& blockingPriority)
{
    TvkSharedPtr<ValSet> values = MakeTvkShared<ValSet>();
    // No value gives an empty set, whereas an unspecified option value gives a set that holds the
    // unspecified id.
    if (value) {
        ValueId id;
        GetOptionValueId(value.get(), id);
        values->Add(id);
    }
    return RectifyValue(wanted, comparison, values, options, constraint, keepValue, force, defer, blockingPriority);
}

void OptionFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                                const ConditionOptions& /*options*/, const ConstraintMkII* constraint)
{
    // The constraint can forbid lasting removals; the supported values then stay as they are.
    if (constraint->GetConstraintOptions().GetAllowOrPreventCapabilityRemovalEnum() ==
        ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL) {
        return;
    }
    RemoveCapabilitiesForValue(comparison, value);
}

void OptionFeatureInfo::RemoveCapabilitiesForValue(tagComparisonEnum comparison,
                                                   const TvkSharedPtr<AttributeValue>& value)
{
    ValueId id;
    GetOptionValueId(value.get(), id);
    const bool unspecified = id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED;
    IConstraintEngineMkIIHost& host = GetHost();
    const SettingIdentifier& setting = GetSettingIdentifier();
    if (comparison == EQUAL_TO) {
        if (unspecified) {
            // Being equal to unspecified means the feature cannot be used at all, so it is removed
            // whole. The query keeps a second call from removing it and resetting the caches
            // again.
            if (QueryCapabilityState()) {
                host.RemoveFeatureCapability(setting);
                ResetCachedStates();
            }
            return;
        }
        // With 1, 2 and 3 offered and 2 demanded, 1 and 3 are removed. The host is called after
        // the walk, so that nothing it brings about can touch the map while it is being walked.
        std::vector<ValueId> others;
        for (const auto& [offered, constraints] : GetOptionValueMap()) {
            if (offered.GetValueEnum() != id.GetValueEnum()) {
                others.push_back(offered);
            }
        }
        host.RemoveSupportedValues(setting, others);
        // Removing the other values still leaves the unspecified state open; making the setting
        // required closes it.
        host.MakeFeatureRequired(setting);
    } else if (comparison == NOT_EQUAL_TO) {
        if (unspecified) {
            host.MakeFeatureRequired(setting);
        } else {
            host.RemoveSupportedValues(setting, std::vector<ValueId>{id});
        }
    }
}

void OptionFeatureInfo::RemoveCapabilitiesForValSet(tagComparisonEnum comparison, TvkSharedPtr<ValSet>& values)
{
    IConstraintEngineMkIIHost& host = GetHost();
    const SettingIdentifier& setting = GetSettingIdentifier();
    const bool namesUnspecified = values->Contains(VALUE_ENUM_UNSPECIFIED);
    std::vector<ValueId> removed;
    if (comparison == NOT_EQUAL_TO) {
        const TvkSharedPtr<std::vector<ValueId>> listed = values->GetValuesAsVectorOfValueId();
        for (const ValueId& value : *listed) {
            // The unspecified state is ruled out by making the setting required, so it is kept out
            // of the list of values to remove.
            if (value.GetValueEnum() != VALUE_ENUM_UNSPECIFIED) {
                removed.push_back(value);
            }
        }
        if (!removed.empty()) {
            host.RemoveSupportedValues(setting, removed);
        }
        if (namesUnspecified) {
            host.MakeFeatureRequired(setting);
        }
    } else if (comparison == EQUAL_TO) {
        // What stays is the overlap of the offered values and the set: with 1, 2 and 3 offered and
        // a set of 2, 3 and 9, only 1 is removed, and 9 does not become available.
        for (const auto& [offered, constraints] : GetOptionValueMap()) {
            if (!values->Contains(offered)) {
                removed.push_back(offered);
            }
        }
        if (!removed.empty()) {
            host.RemoveSupportedValues(setting, removed);
        }
        if (!namesUnspecified && !IsRequired()) {
            host.MakeFeatureRequired(setting);
        }
    }
}

bool OptionFeatureInfo::IsConstraintTargetSatisfied(const ConstraintMkII* constraint)
{
    const ConditionStateEnum state = constraint->GetTargetCondition().EvaluateCondition();
    // A target that holds only by the job-level value does not count, so the default restriction
    // then blocks nothing in CollectBlockingConstraints.
    return state == CS_TRUE || state == CS_ALWAYS_TRUE;
}

// Looks only at what the setting offers; restrictions recorded on the values play no part.
bool OptionFeatureInfo::IsValSetComparisonPossible(tagComparisonEnum comparison, const ValSet& values)
{
    const bool namesUnspecified = values.Contains(VALUE_ENUM_UNSPECIFIED);
    if (comparison == NOT_EQUAL_TO) {
        if (IsUserDefinable()) {
            return true;
        }
        // The unspecified state is itself outside a set that does not name it, so leaving the
        // setting unspecified already meets the comparison.
        if (!IsRequired() && (values.GetSize() == 0 || !namesUnspecified)) {
            return true;
        }
        // One offered value outside the set is enough: a required setting with 1 and 2 offered can
        // differ from the set 1, but not from the set 1, 2.
        for (const auto& [offered, constraints] : GetOptionValueMap()) {
            if (!values.Contains(offered)) {
                return true;
            }
        }
        return false;
    }
    if (comparison == EQUAL_TO) {
        if (namesUnspecified && !IsRequired()) {
            return true;
        }
        const OptionValueMap& offered = GetOptionValueMap();
        const TvkSharedPtr<std::vector<ValueId>> listed = values.GetValuesAsVectorOfValueId();
        for (const ValueId& value : *listed) {
            if (offered.count(value) != 0) {
                return true;
            }
        }
    }
    // Reached when no listed value is offered, and for any other comparison, which
    // EvaluateValueIdCondition by contrast counts as met.
    return false;
}
