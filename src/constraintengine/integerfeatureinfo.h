// The state object of an integer or range-of-integers setting; its own
// comparisons and conforming integers come later.
#pragma once

#include "constraintengine/valuebasefeatureinfo.h"

class IntegerFeatureInfo : public ValueBaseFeatureInfo {
public:
    IntegerFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : ValueBaseFeatureInfo(FIDC_INTEGER, setting, engine) {}
};
