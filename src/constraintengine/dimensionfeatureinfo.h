// The state object of a length or range-of-lengths setting; its own
// comparisons and conforming lengths come later.
#pragma once

#include "constraintengine/valuebasefeatureinfo.h"

class DimensionFeatureInfo : public ValueBaseFeatureInfo {
public:
    DimensionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : ValueBaseFeatureInfo(FIDC_DIMENSION, setting, engine) {}
};
