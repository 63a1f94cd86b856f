// The state object of a text setting; its own comparisons come later.
#pragma once

#include "constraintengine/simplevaluebasefeatureinfo.h"

class StringFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    StringFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : SimpleValueBaseFeatureInfo(FIDC_STRING, setting, engine) {}
};
