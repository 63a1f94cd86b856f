#include "constraintengine/multioptionfeatureinfo.h"

#include <vector>

#include "constraintengine/iconstraintenginemkiihost.h"

FeatureInfo::ValueConditionResultEnum MultiOptionFeatureInfo::TestCondition(
    DataModelIds::tagComparisonEnum /*comparison*/, const ValSet& /*values*/, const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool MultiOptionFeatureInfo::ContainsSupportedAndCurrent(const ValSet& /*values*/)
{
    return false;
}

ValSet MultiOptionFeatureInfo::GetSupportedValSet()
{
    std::vector<ValueId> supported;
    GetHost().GetSupportedValues(GetSettingIdentifier()).GetVectorOfValues(supported);
    ValSet values(supported);
    if (!IsRequired()) {
        values.Add(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
    }
    return values;
}

bool MultiOptionFeatureInfo::ResolveValue(DataModelIds::ConditionStateEnum /*state*/,
                                          DataModelIds::tagComparisonEnum /*comparison*/,
                                          const TvkSharedPtr<ValSet>& /*values*/, const ConditionOptions& /*options*/,
                                          const ConstraintMkII* /*constraint*/, bool /*keepValue*/, bool /*force*/,
                                          bool /*defer*/, FeaturePriority& /*blockingPriority*/)
{
    return false;
}
