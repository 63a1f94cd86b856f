#include "constraintengine/multioptionfeatureinfo.h"

MultiOptionFeatureInfo::MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(FIDC_MULTI_OPTION, setting, engine)
{
}

MultiOptionFeatureInfo::~MultiOptionFeatureInfo() = default;

bool MultiOptionFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& /*value*/)
{
    return true;
}

FeatureInfo::ValueConditionResultEnum MultiOptionFeatureInfo::EvaluateValueCondition(
    DataModelIds::tagComparisonEnum /*comparison*/, const TvkSharedPtr<AttributeValue>& /*value*/,
    const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool MultiOptionFeatureInfo::AttemptToRectifyValue(DataModelIds::ConditionStateEnum /*wanted*/,
                                  DataModelIds::tagComparisonEnum /*comparison*/,
                                  const TvkSharedPtr<AttributeValue>& /*value*/, const ConditionOptions& /*options*/,
                                  const ConstraintMkII* /*constraint*/, bool /*keepValue*/, bool /*force*/,
                                  bool /*defer*/, FeaturePriority& /*blockingPriority*/)
{
    return false;
}

void MultiOptionFeatureInfo::RestrictValueCapability(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/)
{
}

bool MultiOptionFeatureInfo::CanConditionBeSatisfied(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/)
{
    return true;
}
