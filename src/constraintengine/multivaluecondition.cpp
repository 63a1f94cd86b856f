/*
 * Tests and enforces a comparison between one feature and a set of option values. The work is
 * dispatched on the kind of the bound state object: option settings are asked value by value,
 * option lists get the whole set in one call, and texts are compared through the keywords of the
 * values. Specialize has to bind that object first; until then the validity test reports nothing
 * and rectification fails. The value set is held by shared pointer, so a clone and its source see
 * the same set, while construction from a plain set makes a separate one.
 */
#include "constraintengine/multivaluecondition.h"

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/multioptionfeatureinfo.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/stringfeatureinfo.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/stringvalue.h"

MultiValueCondition::MultiValueCondition(const ConstrainableFeature& feature,
                                         DataModelIds::tagComparisonEnum comparison, const ValSet& values,
                                         const ConditionOptions& options, DerivedClassEnum kind)
    : SimpleCondition(feature, comparison, options, kind), m_pValSet(MakeTvkShared<ValSet>(values))
{
    // Without a treatment in the options the set stays exactly as given. With one, EQUAL_TO {11}
    // and OR_VALUE_IS_UNSPECIFIED on an option feature becomes {11, 5001}, so an unspecified
    // setting matches like any listed value.
    const auto& treatment = GetConditionOptions().GetTreatmentOfUnspecified();
    if (!treatment) {
        return;
    }
    const bool unspecifiedSatisfies =
        (comparison == DataModelIds::EQUAL_TO && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED) ||
        (comparison == DataModelIds::NOT_EQUAL_TO && *treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
    // The feature's syntax comes from the dictionary: asked last.
    if (unspecifiedSatisfies && feature.GetUniqueSyntax() == AttributeValue::AVTE_OPTION) {
        // Changes only the copy made in the initializer list; the caller's set keeps its values.
        m_pValSet->Add(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
    }
}

// Only the pointer is copied. A value added to the set through one condition shows up in the
// other, whereas SetValSet repoints just the condition it is called on.
MultiValueCondition::MultiValueCondition(const MultiValueCondition& other)
    : SimpleCondition(other), m_pValSet(other.m_pValSet)
{
}

MultiValueCondition::~MultiValueCondition() = default;

// Reports that the comparison is pointless for what the setting can hold. A positive comparison is
// reported when its values are not available, any other one when its values already cover the
// possible or current ones. An unbound condition is never reported.
bool MultiValueCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    // Cleared before any return, so an override set earlier does not outlive a new test.
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    const TvkSharedPtr<FeatureInfo>& info = GetFeatureInfo();
    if (!info) {
        return false;
    }
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    const FeatureInfo::DerivedClassEnum kind = info->GetDerivedClassEnum();
    const bool positive = comparison == DataModelIds::EQUAL_TO || comparison == DataModelIds::CONTAINS;
    // Here the set is tested for covering the setting. With 11 and 12 supported and 11 selected, a
    // list compared by NOT_EQUAL_TO {11, 12, 13} is reported, while NOT_EQUAL_TO {11} is not,
    // because 12 remains.
    if (!positive) {
        switch (kind) {
        case FeatureInfo::FIDC_OPTION:
            return static_cast<OptionBaseFeatureInfo&>(*info).IsValSetSatisfied(*m_pValSet);
        case FeatureInfo::FIDC_MULTI_OPTION:
            return static_cast<MultiOptionFeatureInfo&>(*info).ContainsSupportedAndCurrent(*m_pValSet);
        case FeatureInfo::FIDC_STRING: {
            const TvkSharedPtr<AttributeValue> current = info->GetCurrentValue();
            // The cast below is valid only for a string value; a missing value or one of another
            // type ends the test as not reported.
            if (!current || current->GetAttributeValueType() != AttributeValue::AVTE_STRING) {
                return false;
            }
            const CXString& text = static_cast<const StringValue&>(*current).GetValue();
            const TvkSharedPtr<std::vector<ValueId>> listed = m_pValSet->GetValuesAsVectorOfValueId();
            for (const ValueId& value : *listed) {
                if (StringFeatureInfo::KeywordOfValue(value) == text) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }
    switch (kind) {
    case FeatureInfo::FIDC_OPTION:
        return OnlyUnsupportedOptions(*info);
    case FeatureInfo::FIDC_MULTI_OPTION: {
        const ValSet supported = static_cast<MultiOptionFeatureInfo&>(*info).GetSupportedValSet();
        const bool userDefinable = info->IsUserDefinable();
        const TvkSharedPtr<std::vector<ValueId>> listed = m_pValSet->GetValuesAsVectorOfValueId();
        // CONTAINS needs just one usable value, EQUAL_TO needs them all. With {11, 12} supported,
        // CONTAINS {12, 19} passes but EQUAL_TO {12, 19} is reported because of 19. On a
        // user-definable setting a dynamically generated id counts as usable although the
        // supported set lacks it.
        if (comparison == DataModelIds::CONTAINS) {
            if (supported.AreAnyValuesCommon(*m_pValSet)) {
                return false;
            }
            for (const ValueId& value : *listed) {
                if (userDefinable && value.IsDynamicallyGeneratedAttributeId()) {
                    return false;
                }
            }
            return true;
        }
        for (const ValueId& value : *listed) {
            if (!supported.Contains(value) && !(userDefinable && value.IsDynamicallyGeneratedAttributeId())) {
                return true;
            }
        }
        return false;
    }
    case FeatureInfo::FIDC_STRING:
        return false;
    default:
        return true;
    }
}

// One offered value, or one generated id on a user-definable setting, is enough for false. An
// empty set has neither and gives true.
bool MultiValueCondition::OnlyUnsupportedOptions(FeatureInfo& info) const
{
    const OptionBaseFeatureInfo::OptionValueMap& offered = static_cast<OptionBaseFeatureInfo&>(info).GetOptionValueMap();
    const TvkSharedPtr<std::vector<ValueId>> listed = m_pValSet->GetValuesAsVectorOfValueId();
    for (const ValueId& value : *listed) {
        if (offered.count(value) != 0 || (value.IsDynamicallyGeneratedAttributeId() && info.IsUserDefinable())) {
            return false;
        }
    }
    return true;
}

// An override takes precedence over the setting's value, and its state is also the answer when no
// state object is bound. Kinds other than option, option list and text count as true.
DataModelIds::ConditionStateEnum MultiValueCondition::EvaluateCondition()
{
    bool overridden = false;
    const DataModelIds::ConditionStateEnum forced = EvaluateOverride(overridden);
    const TvkSharedPtr<FeatureInfo>& info = GetFeatureInfo();
    if (overridden || !info) {
        return forced;
    }
    switch (info->GetDerivedClassEnum()) {
    case FeatureInfo::FIDC_OPTION:
        return EvaluateOptions(*info);
    case FeatureInfo::FIDC_MULTI_OPTION:
        return TranslateValueConditionResult(static_cast<MultiOptionFeatureInfo&>(*info).TestCondition(
            GetComparisonEnum(), *m_pValSet, GetConditionOptions()));
    case FeatureInfo::FIDC_STRING:
        return EvaluateText(*info);
    default:
        return DataModelIds::CS_TRUE;
    }
}

DataModelIds::ConditionStateEnum MultiValueCondition::EvaluateOptions(FeatureInfo& info) const
{
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    const TvkSharedPtr<std::vector<ValueId>> listed = m_pValSet->GetValuesAsVectorOfValueId();
    // No value can equal a member of an empty set, so the outcome is fixed whatever the setting
    // holds. Past this point the loop runs at least once and replaces the initial result.
    if (listed->empty()) {
        return comparison == DataModelIds::NOT_EQUAL_TO || comparison == DataModelIds::DOES_NOT_CONTAIN
                   ? DataModelIds::CS_ALWAYS_TRUE
                   : DataModelIds::CS_ALWAYS_FALSE;
    }
    DataModelIds::ConditionStateEnum result = DataModelIds::CS_FALSE;
    // For EQUAL_TO {11, 12, 13} where 11 gives CS_FALSE and 12 gives CS_TRUE, the loop returns at
    // 12 and 13 is not asked. NOT_EQUAL_TO has to get through all values, and the state of the
    // last one is then returned.
    for (const ValueId& value : *listed) {
        result = TranslateValueConditionResult(info.EvaluateValueCondition(
            comparison, OptionBaseFeatureInfo::MakeOptionValue(value), GetConditionOptions()));
        // EQUAL_TO holds with the first value that holds, NOT_EQUAL_TO fails
        // with the first that fails.
        if ((comparison == DataModelIds::EQUAL_TO && result != DataModelIds::CS_FALSE) ||
            (comparison == DataModelIds::NOT_EQUAL_TO && result == DataModelIds::CS_FALSE)) {
            return result;
        }
    }
    return result;
}

DataModelIds::ConditionStateEnum MultiValueCondition::EvaluateText(FeatureInfo& info) const
{
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    DataModelIds::ConditionStateEnum result = DataModelIds::CS_ALWAYS_FALSE;
    const TvkSharedPtr<std::vector<ValueId>> listed = m_pValSet->GetValuesAsVectorOfValueId();
    for (const ValueId& value : *listed) {
        // The setting holds text, so each id is turned into its keyword and wrapped as a string
        // value before the comparison. EQUAL_TO stops at the first match, NOT_EQUAL_TO at the
        // first failure.
        const TvkSharedPtr<AttributeValue> text(new StringValue(StringFeatureInfo::KeywordOfValue(value)));
        switch (info.EvaluateValueCondition(comparison, text, GetConditionOptions())) {
        case FeatureInfo::VCR_TRUE_FIXED:
            result = DataModelIds::CS_ALWAYS_TRUE;
            if (comparison == DataModelIds::EQUAL_TO) {
                return result;
            }
            break;
        case FeatureInfo::VCR_TRUE:
            result = DataModelIds::CS_TRUE;
            if (comparison == DataModelIds::EQUAL_TO) {
                return result;
            }
            break;
        default:
            result = DataModelIds::CS_FALSE;
            if (comparison == DataModelIds::NOT_EQUAL_TO) {
                return result;
            }
            break;
        }
    }
    return result;
}

// Capability constraints first restrict what the setting offers and then force the value; other
// constraints only try to change the value. The last parameter is not filled here, so a caller
// learns about a conflict only through the blocking priority.
IConditionMkII::RectifyConditionResultEnum MultiValueCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum wanted, const ConstraintMkII* constraint, bool keepValue,
    DataModelIds::RectifyConditionEnum mode, FeaturePriority& blockingPriority,
    TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    const TvkSharedPtr<FeatureInfo>& info = GetFeatureInfo();
    if (!info) {
        return RCR_NOT_RECTIFIED;
    }
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    const bool capability = IsCapabilityConstraint(wanted, constraint);
    const bool force = capability || mode == DataModelIds::RC_FORCE_RECTIFY;
    // The value calls work with plain states, so the capability states are mapped: CS_ALWAYS_TRUE
    // becomes CS_TRUE and any other wanted state becomes CS_FALSE. A state wanted by an ordinary
    // constraint passes through unchanged.
    const DataModelIds::ConditionStateEnum state =
        !capability ? wanted
                    : (wanted == DataModelIds::CS_ALWAYS_TRUE ? DataModelIds::CS_TRUE : DataModelIds::CS_FALSE);
    bool rectified = false;
    switch (info->GetDerivedClassEnum()) {
    case FeatureInfo::FIDC_OPTION: {
        auto& option = static_cast<OptionFeatureInfo&>(*info);
        if (capability) {
            // A local handle: if the callee repoints it, m_pValSet still refers to this
            // condition's set. The same holds for the second handle below.
            TvkSharedPtr<ValSet> values = m_pValSet;
            option.RemoveCapabilitiesForValSet(
                wanted == DataModelIds::CS_ALWAYS_TRUE ? comparison : GetInverseComparisonEnum(comparison), values);
            // Once the removal has left the setting without capability there is no value to
            // choose, and the constraint counts as met.
            if (!option.QueryCapabilityState()) {
                return RCR_RECTIFIED;
            }
        }
        TvkSharedPtr<ValSet> values = m_pValSet;
        rectified = option.RectifyValue(state, comparison, values, GetConditionOptions(), constraint, keepValue, force,
                                        false, blockingPriority);
        break;
    }
    case FeatureInfo::FIDC_MULTI_OPTION: {
        auto& list = static_cast<MultiOptionFeatureInfo&>(*info);
        if (capability) {
            // A list has no single values disabled, so only a set of exactly {5001} affects
            // capabilities; {5001, 11} goes straight to the value change. Ruling out unspecified
            // makes the feature required, whereas allowing nothing but unspecified takes the whole
            // feature away.
            if (m_pValSet->GetSize() == 1 && m_pValSet->Contains(DataModelIds::VALUE_ENUM_UNSPECIFIED)) {
                IConstraintEngineMkIIHost& host = list.GetHost();
                if (comparison == DataModelIds::NOT_EQUAL_TO || comparison == DataModelIds::DOES_NOT_CONTAIN) {
                    host.MakeFeatureRequired(list.GetSettingIdentifier());
                } else if ((comparison == DataModelIds::EQUAL_TO || comparison == DataModelIds::CONTAINS) &&
                           list.QueryCapabilityState()) {
                    host.RemoveFeatureCapability(list.GetSettingIdentifier());
                    // Has to come before the capability query below, which should see the state
                    // after the removal rather than a cached one.
                    list.ResetCachedStates();
                }
            }
            if (!list.QueryCapabilityState()) {
                return RCR_RECTIFIED;
            }
        }
        rectified = list.ResolveValue(state, comparison, m_pValSet, GetConditionOptions(), constraint, keepValue,
                                      force, false, blockingPriority);
        break;
    }
    // Other kinds, text included, are left untouched and reported as rectified, with the blocking
    // priority as the caller passed it.
    default:
        return RCR_RECTIFIED;
    }
    // A capability constraint reports success even if no acceptable value was written; for the
    // others the result of the value change decides.
    return rectified || capability ? RCR_RECTIFIED : RCR_NOT_RECTIFIED;
}

void MultiValueCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                     unsigned int& index, bool isTrigger)
{
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    // Runs after the base class has bound the condition. The flag tells whether the set names 5001
    // itself. The constructor has already run, so a treatment chosen here adds nothing to the
    // existing set.
    SetDefaultTreatmentOfUnspecified(m_pValSet->Contains(DataModelIds::VALUE_ENUM_UNSPECIFIED));
}

// Keeps the binding and shares the set. A derived class needs its own override, or its clone would
// be a plain MultiValueCondition.
TvkSharedPtr<IConditionMkII> MultiValueCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new MultiValueCondition(*this));
}

// Goes through the main constructor, so the result is unbound, has its own copy of the set and
// must be specialized before use. The kind is fixed to DCE_MULTI_VALUE, which means a derived
// class must override this to keep its type.
TvkSharedPtr<IConditionMkII> MultiValueCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new MultiValueCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                *m_pValSet, GetConditionOptions(), DCE_MULTI_VALUE));
}

bool MultiValueCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* multi = dynamic_cast<const MultiValueCondition*>(&other);
    // The null check must stay first, as the last operand dereferences the cast result. Kinds are
    // compared because objects of derived classes pass the cast too. Sets are compared by content,
    // so conditions built separately from equal values can be equal.
    return multi != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && *m_pValSet == *multi->m_pValSet;
}

void MultiValueCondition::Dump(bool, std::uint64_t) const {}

CXString MultiValueCondition::GetValueToCompareDumpDisplayString(bool) const
{
    return m_pValSet->GetDumpDisplayString(false);
}
