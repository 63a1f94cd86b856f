// The state object of a byte-string setting; its own comparisons come
// later.
#pragma once

#include "constraintengine/simplevaluebasefeatureinfo.h"

class BytesFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    BytesFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : SimpleValueBaseFeatureInfo(FIDC_BYTES, setting, engine) {}
};
