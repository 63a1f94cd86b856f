#include "constraintengine/singlevaluecondition.h"

#include "constraintengine/multioptionfeatureinfo.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSingleValueConditionSource = "constraintengine/singlevaluecondition";

}  // namespace

SingleValueCondition::SingleValueCondition(const ConstrainableFeature& feature,
                                           DataModelIds::tagComparisonEnum comparison,
                                           std::unique_ptr<AttributeValue> value, const ConditionOptions& options)
    : SimpleCondition(feature, comparison, options, DCE_SINGLE_VALUE)
{
    if (!value) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kSingleValueConditionSource, __LINE__,
                                                                 "SingleValueCondition::SingleValueCondition");
    }
    m_pValue = TvkSharedPtr<AttributeValue>(value.release());
}

SingleValueCondition::SingleValueCondition(const SingleValueCondition& other)
    : SimpleCondition(other), m_pValue(other.m_pValue), m_pOptionId(other.m_pOptionId)
{
}

SingleValueCondition::~SingleValueCondition() = default;

bool SingleValueCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    const TvkSharedPtr<FeatureInfo>& info = GetFeatureInfo();
    if (!info) {
        return false;
    }
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    bool onlyUnsupported = false;
    if ((comparison != DataModelIds::EQUAL_TO && comparison != DataModelIds::CONTAINS) ||
        info->GetDerivedClassEnum() == FeatureInfo::FIDC_STRING) {
        const ValSet& values = GetOptionIdOfValue().asSet;
        if (info->GetDerivedClassEnum() == FeatureInfo::FIDC_OPTION) {
            onlyUnsupported = static_cast<OptionBaseFeatureInfo&>(*info).IsValSetSatisfied(values);
        } else if (info->GetDerivedClassEnum() == FeatureInfo::FIDC_MULTI_OPTION) {
            onlyUnsupported = static_cast<MultiOptionFeatureInfo&>(*info).ContainsSupportedAndCurrent(values);
        }
    } else if (!IsValueSupportedBy(*info)) {
        // The unspecified alternative counts unless the setting is required.
        const auto& treatment = GetConditionOptions().GetTreatmentOfUnspecified();
        onlyUnsupported = treatment && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED ? info->IsRequired()
                                                                                               : true;
    }
    return onlyUnsupported && !ApplyAllValuesUnsupportedTreatment();
}

const SingleValueCondition::OptionIdOfValue& SingleValueCondition::TakeOptionIdOfValue()
{
    auto taken = MakeTvkShared<OptionIdOfValue>();
    taken->isOptionId = OptionBaseFeatureInfo::GetOptionValueId(m_pValue.get(), taken->id);
    taken->asSet.Add(taken->id);
    m_pOptionId = std::move(taken);
    return *m_pOptionId;
}

bool SingleValueCondition::IsValueSupportedBy(FeatureInfo& info)
{
    // An option setting answers from the id, without opening the value.
    if (info.GetDerivedClassEnum() == FeatureInfo::FIDC_OPTION) {
        const OptionIdOfValue& option = GetOptionIdOfValue();
        if (!option.isOptionId) {
            return false;
        }
        auto& options = static_cast<OptionBaseFeatureInfo&>(info);
        if (m_uiOfferedInMapStamp != 0 && m_uiOfferedInMapStamp == options.GetOptionValueMapStamp()) {
            return true;
        }
        if (options.IsValueIdOffered(option.id)) {
            m_uiOfferedInMapStamp = options.GetOptionValueMapStamp();
            return true;
        }
        return options.IsValueIdSupported(option.id);
    }
    return info.IsValueSupported(m_pValue);
}

DataModelIds::ConditionStateEnum SingleValueCondition::EvaluateCondition()
{
    bool overridden = false;
    const DataModelIds::ConditionStateEnum forced = EvaluateOverride(overridden);
    if (overridden || !GetFeatureInfo()) {
        return forced;
    }
    FeatureInfo& info = *GetFeatureInfo();
    if (info.GetDerivedClassEnum() == FeatureInfo::FIDC_OPTION) {
        return TranslateValueConditionResult(static_cast<OptionFeatureInfo&>(info).EvaluateValueIdCondition(
            GetComparisonEnum(), GetOptionIdOfValue().id, GetConditionOptions()));
    }
    return TranslateValueConditionResult(
        info.EvaluateValueCondition(GetComparisonEnum(), m_pValue, GetConditionOptions()));
}

IConditionMkII::RectifyConditionResultEnum SingleValueCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum wanted, const ConstraintMkII* constraint, bool keepValue,
    DataModelIds::RectifyConditionEnum mode, FeaturePriority& blockingPriority,
    TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    const TvkSharedPtr<FeatureInfo>& info = GetFeatureInfo();
    if (!info) {
        return RCR_NOT_RECTIFIED;
    }
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    if (IsCapabilityConstraint(wanted, constraint)) {
        const bool alwaysTrue = wanted == DataModelIds::CS_ALWAYS_TRUE;
        ConditionOptions restriction;
        const auto& treatment = GetConditionOptions().GetTreatmentOfUnspecified();
        restriction.SetTreatmentOfUnspecifiedEnum(treatment ? *treatment
                                                            : ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
        info->RestrictValueCapability(alwaysTrue ? comparison : GetInverseComparisonEnum(comparison), m_pValue,
                                      restriction, constraint);
        if (info->QueryCapabilityState()) {
            info->AttemptToRectifyValue(alwaysTrue ? DataModelIds::CS_TRUE : DataModelIds::CS_FALSE, comparison,
                                        m_pValue, GetConditionOptions(), constraint, keepValue, true, false,
                                        blockingPriority);
        }
        return RCR_RECTIFIED;
    }
    return info->AttemptToRectifyValue(wanted, comparison, m_pValue, GetConditionOptions(), constraint, keepValue,
                                       mode == DataModelIds::RC_FORCE_RECTIFY, false, blockingPriority)
               ? RCR_RECTIFIED
               : RCR_NOT_RECTIFIED;
}

void SingleValueCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                      unsigned int& index, bool isTrigger)
{
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    ValueId id;
    const bool option = OptionBaseFeatureInfo::GetOptionValueId(m_pValue.get(), id);
    SetDefaultTreatmentOfUnspecified(option && id.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED);
}

TvkSharedPtr<IConditionMkII> SingleValueCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new SingleValueCondition(*this));
}

TvkSharedPtr<IConditionMkII> SingleValueCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new SingleValueCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                 m_pValue->Clone(), GetConditionOptions()));
}

bool SingleValueCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* single = dynamic_cast<const SingleValueCondition*>(&other);
    return single != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && m_pValue->IsEqual(*single->m_pValue);
}

void SingleValueCondition::Dump(bool, std::uint64_t) const {}

CXString SingleValueCondition::GetValueToCompareDumpDisplayString(bool detailed) const
{
    return m_pValue->GetDumpDisplayString(detailed);
}
