/*
 * Reads the allowed characters and the length limits of a string setting once, while the node is
 * built; its getters then return these stored values.
 */
#include "datamodel/featureref/stringcapability.h"

#include "datamodel/datamodeldll/capabilitiesmanager.h"

StringCapability::StringCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                   const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo)
{
    // The lookups below go through this non-const reference, although the constructor receives a
    // const one.
    CapabilitiesManager& queries = Queries(capabilities);
    m_supportedCharacters = queries.GetSupportedCharacters(GetFeatureIdWithContextRef(), nullptr);
    // Overwrites both bounds only when the setting has an integer range.
    queries.GetIntegerRange(GetFeatureIdWithContextRef(), m_minCharacters, m_maxCharacters);
}

StringCapability::~StringCapability() = default;
