// The state object of every setting whose value is one typed value rather
// than an option: integers, lengths, booleans, texts, bytes and date-times.
// Value resolution comes later; the base's neutral answers stand meanwhile.
#pragma once

#include "constraintengine/featureinfo.h"

class ValueBaseFeatureInfo : public FeatureInfo {
protected:
    ValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : FeatureInfo(kind, setting, engine)
    {
    }
};
