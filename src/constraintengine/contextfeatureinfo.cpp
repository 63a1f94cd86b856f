#include "constraintengine/contextfeatureinfo.h"

#include "constraintengine/iconstraintenginemkiihost.h"

ContextFeatureInfo::ContextFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(FIDC_CONTEXT, setting, engine)
{
}

ContextFeatureInfo::~ContextFeatureInfo() = default;

bool ContextFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& /*value*/)
{
    return true;
}

FeatureInfo::ValueConditionResultEnum ContextFeatureInfo::EvaluateValueCondition(
    DataModelIds::tagComparisonEnum /*comparison*/, const TvkSharedPtr<AttributeValue>& /*value*/,
    const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool ContextFeatureInfo::AttemptToRectifyValue(DataModelIds::ConditionStateEnum /*wanted*/,
                                  DataModelIds::tagComparisonEnum /*comparison*/,
                                  const TvkSharedPtr<AttributeValue>& /*value*/, const ConditionOptions& /*options*/,
                                  const ConstraintMkII* /*constraint*/, bool /*keepValue*/, bool /*force*/,
                                  bool /*defer*/, FeaturePriority& /*blockingPriority*/)
{
    return false;
}

void ContextFeatureInfo::RestrictValueCapability(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/)
{
}

bool ContextFeatureInfo::CanConditionBeSatisfied(DataModelIds::tagComparisonEnum /*comparison*/,
                                    const TvkSharedPtr<AttributeValue>& /*value*/,
                                    const ConditionOptions& /*options*/)
{
    return true;
}

void ContextFeatureInfo::ResetCurrentValue()
{
    if (GetSettingIdentifier().IsLeafListOfValuesParentSetting()) {
        m_pListCount.reset();
    }
    FeatureInfo::ResetCurrentValue();
}

std::uint32_t ContextFeatureInfo::GetListCount()
{
    if (!m_pListCount) {
        if (!GetSettingIdentifier().IsLeafListOfValuesParentSetting()) {
            return 0;
        }
        m_pListCount = MakeTvkShared<std::uint32_t>(GetHost().GetNumberOfListItems(GetSettingIdentifier()));
        m_uiRememberedListCount = *m_pListCount;
    }
    return *m_pListCount;
}
