// One line of the restrictions report: the restrictions whose first
// restricted feature shows the same display name.
#pragma once

#include "datamodel/attributes/featureid.h"
#include "datamodel/cbrs/cbrlist.h"

struct CbrFeatureGroup {
    FeatureId feature;
    CbrList restrictions;
};
