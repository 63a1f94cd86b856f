#include "constraintengine/featureinfo.h"

FeatureInfo::FeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII* engine)
    : m_eDerivedClass(kind), m_setting(setting), m_pEngine(engine)
{
}

FeatureInfo::~FeatureInfo() = default;
