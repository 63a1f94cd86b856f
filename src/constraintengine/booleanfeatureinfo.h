// The state object of a boolean setting; its own comparisons come later.
#pragma once

#include "constraintengine/simplevaluebasefeatureinfo.h"

class BooleanFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    BooleanFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : SimpleValueBaseFeatureInfo(FIDC_BOOLEAN, setting, engine) {}
};
