#include "constraintengine/optionbasefeatureinfo.h"

OptionBaseFeatureInfo::OptionBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(kind, setting, engine)
{
}

OptionBaseFeatureInfo::~OptionBaseFeatureInfo() = default;

bool OptionBaseFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& /*value*/)
{
    return true;
}

FeatureInfo::ValueConditionResultEnum OptionBaseFeatureInfo::EvaluateValueCondition(
    DataModelIds::tagComparisonEnum /*comparison*/, const TvkSharedPtr<AttributeValue>& /*value*/,
    const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool OptionBaseFeatureInfo::AttemptToRectifyValue(DataModelIds::ConditionStateEnum /*wanted*/,
                                  DataModelIds::tagComparisonEnum /*comparison*/,
                                  const TvkSharedPtr<AttributeValue>& /*value*/, const ConditionOptions& /*options*/,
                                  const ConstraintMkII* /*constraint*/, bool /*keepValue*/, bool /*force*/,
                                  bool /*defer*/, FeaturePriority& /*blockingPriority*/)
{
    return false;
}

void OptionBaseFeatureInfo::RestrictValueCapability(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/)
{
}

bool OptionBaseFeatureInfo::CanConditionBeSatisfied(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/)
{
    return true;
}
