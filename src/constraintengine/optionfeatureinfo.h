// The state object of an option setting; option rectification comes later.
#pragma once

#include "constraintengine/optionbasefeatureinfo.h"

class OptionFeatureInfo : public OptionBaseFeatureInfo {
public:
    OptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine) : OptionBaseFeatureInfo(FIDC_OPTION, setting, engine) {}
};
