#include "constraintengine/contextfeatureinfo.h"

#include "constraintengine/iconstraintenginemkiihost.h"

ContextFeatureInfo::ContextFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(FIDC_CONTEXT, setting, engine)
{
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
