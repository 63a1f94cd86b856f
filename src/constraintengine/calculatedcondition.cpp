#include "constraintengine/calculatedcondition.h"

#include "constraintengine/featureinfo.h"
#include "constraintengine/optionbasefeatureinfo.h"

using namespace DataModelIds;

CalculatedCondition::CalculatedCondition() = default;

CalculatedCondition::CalculatedCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                         const Expression& expression, const ConditionOptions& options,
                                         DerivedClassEnum kind)
    : SimpleCondition(feature, comparison, options, kind), m_expression(expression)
{
}

CalculatedCondition::CalculatedCondition(const CalculatedCondition& other)
    : SimpleCondition(other), m_expression(other.m_expression)
{
}

CalculatedCondition::~CalculatedCondition() = default;

bool CalculatedCondition::AreOperandsSupported() const
{
    return m_expression.AreFeaturesSupported();
}

bool CalculatedCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    if (m_expression.DoesFeatureParticipate(setting)) {
        return true;
    }
    if (GetFeatureInfo()) {
        return setting == GetFeatureInfo()->GetSettingIdentifier();
    }
    return SimpleCondition::DoesFeatureParticipate(setting);
}

bool CalculatedCondition::DoesContextParticipate(const SettingIdentifier& context) const
{
    return SimpleCondition::DoesContextParticipate(context) || m_expression.DoesContextParticipate(context);
}

IConditionMkII::ConditionExecutableStateEnum CalculatedCondition::GetConditionExecutableState()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (AreOperandsSupported()) {
        return SimpleCondition::GetConditionExecutableState();
    }
    return ApplyUnsupportedFeatureTreatment() ? CES_OVERRIDDEN_FEATURE_UNSUPPORTED : CES_INVALID_FEATURE_UNSUPPORTED;
}

bool CalculatedCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (AreOperandsSupported()) {
        return SimpleCondition::IsConditionInvalidDueToUnsupportedFeatures();
    }
    return !ApplyUnsupportedFeatureTreatment();
}

bool CalculatedCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return !AreOperandsSupported() || SimpleCondition::DoesConditionReferenceUnsupportedFeatures();
}

bool CalculatedCondition::AreFeaturesApplicable() const
{
    return SimpleCondition::AreFeaturesApplicable() && m_expression.AreFeaturesApplicable();
}

IConditionMkII::ValueChangeEnum CalculatedCondition::IsValueChanged()
{
    const bool left = GetFeatureInfo() && GetFeatureInfo()->IsValueChanged();
    const bool operands = m_expression.IsValueChanged(false);
    if (left && operands) {
        return VC_ALL_CHANGED;
    }
    return left || operands ? VC_SOME_CHANGED : VC_NONE_CHANGED;
}

void CalculatedCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    SimpleCondition::GetParticipatingFeatureIds(features);
    m_expression.GetParticipatingFeatureIds(features);
}

void CalculatedCondition::Initialize(ConstraintEngineMkII* engine, ObserverPriorityEnum priority)
{
    SimpleCondition::Initialize(engine, priority);
    m_expression.Initialize(engine, priority);
}

TvkSharedPtr<AttributeValue> CalculatedCondition::ExpressionValueOrUnspecified() const
{
    const TvkSharedPtr<AttributeValue> value = m_expression.EvaluateExpression();
    return value ? value : OptionBaseFeatureInfo::MakeOptionValue(ValueId(VALUE_ENUM_UNSPECIFIED));
}

ConditionStateEnum CalculatedCondition::EvaluateCondition()
{
    bool overridden = false;
    const ConditionStateEnum forced = EvaluateOverride(overridden);
    if (overridden || !GetFeatureInfo()) {
        return forced;
    }
    // A quotient by zero has no value that anything could equal.
    if (m_expression.HasZeroDivisor()) {
        return CS_FALSE;
    }
    switch (GetFeatureInfo()->EvaluateValueCondition(GetComparisonEnum(), ExpressionValueOrUnspecified(),
                                                     GetConditionOptions())) {
    case FeatureInfo::VCR_TRUE:
    case FeatureInfo::VCR_TRUE_FIXED:
        return CS_TRUE;
    case FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE:
        return CS_TRUE_BY_JOB_LEVEL_VALUE;
    default:
        return CS_FALSE;
    }
}

FeaturePriority CalculatedCondition::GetLowestNaturalPriority()
{
    if (!GetFeatureInfo()) {
        return FeaturePriority();
    }
    const FeaturePriority& left = GetFeatureInfo()->GetFeaturePriority();
    if (GetConditionOptions().GetInterpretedFeatureRelationBehavior() ==
        ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE) {
        return left;
    }
    return FeaturePriority::Lower(left, m_expression.GetLowestNaturalPriority());
}

FeaturePriority CalculatedCondition::GetLowestPriority()
{
    if (!GetFeatureInfo()) {
        return FeaturePriority();
    }
    const FeaturePriority& left = GetFeatureInfo()->EnsureCachedPriority();
    switch (GetConditionOptions().GetInterpretedFeatureRelationBehavior()) {
    case ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE:
        return left;
    case ConditionOptions::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE:
        // Exactly one side changed.
        if (GetFeatureInfo()->IsValueChanged() != m_expression.IsValueChanged(false)) {
            return FeaturePriority::Lower(left, m_expression.GetLowestPriority());
        }
        return left;
    default:
        return FeaturePriority::Lower(left, m_expression.GetLowestPriority());
    }
}

IConditionMkII::RectifyConditionResultEnum CalculatedCondition::AttemptToRectifyCondition(
    ConditionStateEnum wanted, const ConstraintMkII* constraint, bool keepValue, RectifyConditionEnum mode,
    FeaturePriority& blockingPriority, TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    const TvkSharedPtr<FeatureInfo>& left = GetFeatureInfo();
    if (!left) {
        return RCR_NOT_RECTIFIED;
    }
    ConstraintEngineMkII* engine = GetConstraintEngineMkII();
    const bool force = mode == RC_FORCE_RECTIFY;
    const tagComparisonEnum comparison = GetComparisonEnum();
    const ConditionOptions& options = GetConditionOptions();
    if (wanted == CS_RELEASE) {
        left->AttemptToRectifyValue(CS_RELEASE, comparison, left->GetCurrentValue(), options, constraint, false, force,
                                    true, blockingPriority);
        m_expression.AttemptToSatisfyExpression(engine, CS_RELEASE, comparison, left->GetCurrentValue(), options,
                                                constraint, false, force, blockingPriority);
        return RCR_RECTIFIED;
    }
    if (wanted == CS_ALWAYS_TRUE) {
        wanted = CS_TRUE;
    } else if (wanted == CS_ALWAYS_FALSE) {
        wanted = CS_FALSE;
    }

    const bool leftChanged = left->IsValueChanged();
    const Expression::ValueChangeEnum operandsChanged = m_expression.HasValueChanged();
    const auto& behavior = options.GetFeatureRelationBehavior();
    bool changeOperands = false;
    if (behavior && *behavior != ConditionOptions::FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE) {
        changeOperands = leftChanged;
    } else if (leftChanged && operandsChanged != Expression::VC_BOTH_CHANGED) {
        changeOperands = true;
    } else if (!leftChanged && operandsChanged != Expression::VC_NEITHER_CHANGED) {
        changeOperands = false;
    } else {
        changeOperands = left->EnsureCachedPriority() < m_expression.GetLowestPriority();
    }

    if (changeOperands) {
        const TvkSharedPtr<AttributeValue> current = CurrentValueOrUnspecified(*left);
        if (!m_expression.AttemptToSatisfyExpression(engine, wanted, comparison, current, options, constraint,
                                                     keepValue, force, blockingPriority)) {
            return RCR_NOT_RECTIFIED;
        }
        left->AttemptToRectifyValue(wanted, comparison, m_expression.EvaluateExpression(), options, constraint,
                                    keepValue, force, true, blockingPriority);
        return RCR_RECTIFIED;
    }
    // Nothing can be brought to equal a quotient by zero.
    if (m_expression.HasZeroDivisor()) {
        return RCR_NOT_RECTIFIED;
    }
    const TvkSharedPtr<AttributeValue> result = ExpressionValueOrUnspecified();
    if (!left->AttemptToRectifyValue(wanted, comparison, result, options, constraint, keepValue, force, true,
                                     blockingPriority)) {
        return RCR_NOT_RECTIFIED;
    }
    m_expression.AttemptToSatisfyExpression(engine, wanted, comparison, result, options, constraint, true, force,
                                            blockingPriority);
    return RCR_RECTIFIED;
}

void CalculatedCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    SimpleCondition::GetRepresentedFeatures(features);
    m_expression.GetRepresentedFeatures(features);
}

void CalculatedCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                     unsigned int& index, bool isTrigger)
{
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    m_expression.Specialize(constraint, infos, index);
}

TvkSharedPtr<IConditionMkII> CalculatedCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new CalculatedCondition(*this));
}

TvkSharedPtr<IConditionMkII> CalculatedCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new CalculatedCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                *m_expression.CloneToPreSpecializeState(),
                                                                GetConditionOptions(), DCE_CALCULATED));
}

bool CalculatedCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* calculated = dynamic_cast<const CalculatedCondition*>(&other);
    return calculated != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && m_expression.IsEqual(calculated->m_expression);
}

void CalculatedCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds)
{
    SimpleCondition::ClearCachedFeatureAndValueStates(constraint, triggerNoLongerHolds);
    m_expression.ClearCachedFeatureAndValueStates(constraint, triggerNoLongerHolds);
}
