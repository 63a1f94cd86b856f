#include "constraintengine/valuebasefeatureinfo.h"

ValueBaseFeatureInfo::ValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(kind, setting, engine)
{
}

ValueBaseFeatureInfo::~ValueBaseFeatureInfo() = default;

bool ValueBaseFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& /*value*/)
{
    return true;
}

FeatureInfo::ValueConditionResultEnum ValueBaseFeatureInfo::EvaluateValueCondition(
    DataModelIds::tagComparisonEnum /*comparison*/, const TvkSharedPtr<AttributeValue>& /*value*/,
    const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool ValueBaseFeatureInfo::AttemptToRectifyValue(DataModelIds::ConditionStateEnum /*wanted*/,
                                  DataModelIds::tagComparisonEnum /*comparison*/,
                                  const TvkSharedPtr<AttributeValue>& /*value*/, const ConditionOptions& /*options*/,
                                  const ConstraintMkII* /*constraint*/, bool /*keepValue*/, bool /*force*/,
                                  bool /*defer*/, FeaturePriority& /*blockingPriority*/)
{
    return false;
}

void ValueBaseFeatureInfo::RestrictValueCapability(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/)
{
}

bool ValueBaseFeatureInfo::CanConditionBeSatisfied(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/)
{
    return true;
}
