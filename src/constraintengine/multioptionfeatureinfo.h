// The state object of a list of option values. Its comparison and
// rectification come later; the base's neutral answers stand meanwhile.
#pragma once

#include "constraintengine/featureinfo.h"

class MultiOptionFeatureInfo : public FeatureInfo {
public:
    MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : FeatureInfo(FIDC_MULTI_OPTION, setting, engine) {}
};
