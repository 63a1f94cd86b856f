/*
 * Passes its arguments straight to the common capabilities node and adds no state, so construction
 * and destruction need nothing more.
 */
#include "datamodel/featureref/booleancapability.h"

BooleanCapability::BooleanCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                     const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo)
{
}

BooleanCapability::~BooleanCapability() = default;
