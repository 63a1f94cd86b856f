// The intermediate base of the value kinds without capability ranges:
// booleans, texts, bytes and date-times.
#pragma once

#include "constraintengine/valuebasefeatureinfo.h"

class SimpleValueBaseFeatureInfo : public ValueBaseFeatureInfo {
protected:
    SimpleValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : ValueBaseFeatureInfo(kind, setting, engine)
    {
    }
};
