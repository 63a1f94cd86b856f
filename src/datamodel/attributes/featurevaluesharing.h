// Makes a feature created at run time offer the same option values as an
// existing feature it shares values with. The value dictionary does the work
// (ValueId::ShareValuesBetweenTheseFeatures); this keeps FeatureId free of it.
#pragma once

class FeatureId;

namespace FeatureValueSharing {

// Called by FeatureId::CreateNewFeature with the first feature of the new
// feature's sharing list and the new feature.
void ShareValuesBetweenTheseFeatures(const FeatureId& existingFeature, const FeatureId& newFeature);

}  // namespace FeatureValueSharing
