#include "datamodel/attributes/featurevaluesharing.h"

namespace FeatureValueSharing {

void ShareValuesBetweenTheseFeatures(const FeatureId&, const FeatureId&)
{
    // Nothing to share while there is no value dictionary.
}

}  // namespace FeatureValueSharing
