// The base of the state objects of option settings. Option comparison,
// restriction and rectification come later; the base's neutral answers
// stand meanwhile.
#pragma once

#include "constraintengine/featureinfo.h"

class OptionBaseFeatureInfo : public FeatureInfo {
protected:
    OptionBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : FeatureInfo(kind, setting, engine)
    {
    }
};
