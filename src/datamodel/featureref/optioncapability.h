// The node of option settings: the supported values in the capabilities'
// order, each with the state the constraint engine gives it, whether the
// setting takes values of the user's own, and the combined button messages
// of all options.
#pragma once

#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/optionwithstate.h"
#include "toolbelt/cxstring.h"

class OptionCapability : public CapabilitiesNode {
public:
    // Every supported value is kept: a value the engine gives no state for
    // gets the neutral state.
    OptionCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~OptionCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_OPTION; }

    int GetNumberOfValues() const { return static_cast<int>(m_options.size()); }
    // ExceptionIndexOutOfBounds for an index at or above the count.
    const OptionWithState& GetOptionWithState(unsigned int index) const;
    bool ValueIsSupported(const ValueId& value) const;
    bool SupportsUserDefinedValues() const { return m_bUserDefinedValues; }
    const CXString& GetCombinedOptionInfoButtonMsg() const { return m_combinedInfoBtnMsg; }
    const CXString& GetCombinedOptionCbrButtonMsg() const { return m_combinedCbrBtnMsg; }

private:
    bool m_bUserDefinedValues;
    std::vector<OptionWithState> m_options;
    CXString m_combinedInfoBtnMsg;
    CXString m_combinedCbrBtnMsg;
};
