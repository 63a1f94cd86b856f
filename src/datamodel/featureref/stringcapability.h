// The node of string and byte-buffer settings: the characters a value may
// hold and how many, 0 to 1024 unless an integer range capability says
// otherwise.
#pragma once

#include <cstdint>

#include "datamodel/featureref/capabilitiesnode.h"
#include "toolbelt/cxstring.h"

class StringCapability : public CapabilitiesNode {
public:
    static constexpr std::int32_t kDefaultMinCharacters = 0;
    static constexpr std::int32_t kDefaultMaxCharacters = 1024;

    StringCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~StringCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_STRING; }

    // Empty when the setting has no supported-characters capability.
    CXString GetSupportedCharacters() const { return m_supportedCharacters; }
    std::int32_t GetMinCharacters() const { return m_minCharacters; }
    std::int32_t GetMaxCharacters() const { return m_maxCharacters; }

private:
    CXString m_supportedCharacters;
    std::int32_t m_minCharacters = kDefaultMinCharacters;
    std::int32_t m_maxCharacters = kDefaultMaxCharacters;
};
