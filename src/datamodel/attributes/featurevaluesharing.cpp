/*
 * Hands both features to ValueId unchanged, the existing one first, so callers need not include
 * valueid.h.
 */
#include "datamodel/attributes/featurevaluesharing.h"

#include "datamodel/attributes/valueid.h"

namespace FeatureValueSharing {

void ShareValuesBetweenTheseFeatures(const FeatureId& existingFeature, const FeatureId& newFeature)
{
    ValueId::ShareValuesBetweenTheseFeatures(existingFeature, newFeature);
}

}  // namespace FeatureValueSharing
