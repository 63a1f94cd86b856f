// The state object of a date-time setting; its own comparisons come later.
#pragma once

#include "constraintengine/simplevaluebasefeatureinfo.h"

class DateTimeFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    DateTimeFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : SimpleValueBaseFeatureInfo(FIDC_DATE_TIME, setting, engine) {}
};
