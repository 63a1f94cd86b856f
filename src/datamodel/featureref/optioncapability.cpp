#include "datamodel/featureref/optioncapability.h"

#include <algorithm>

#include "constraintengine/istateinfomanager.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kOptionCapabilitySource = "datamodel/featureref/optioncapability";

}  // namespace

OptionCapability::OptionCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                   const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo),
      m_bUserDefinedValues(Queries(capabilities).SupportsUserDefinedValues(GetFeatureIdWithContextRef(), true))
{
    std::vector<ValueId> values;
    Queries(capabilities).GetSupportedValues(GetFeatureIdWithContextRef(), values);

    std::vector<InterpretedState> states;
    if (stateInfo != nullptr &&
        GetFeatureIdWithContextRef().GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_OPTION) {
        stateInfo->GetOptionInterpretedStates(GetFeatureIdWithContextRef(), values, states, true,
                                              m_combinedInfoBtnMsg, m_combinedCbrBtnMsg);
    }
    // The engine may answer with fewer states than values (none at all for
    // a setting it treats as another kind); a supported value stays
    // supported all the same and is shown as nothing constrains it.
    m_options.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_options.emplace_back(values[i], i < states.size() ? states[i] : GetNeutralInterpretedState());
    }
}

OptionCapability::~OptionCapability() = default;

const OptionWithState& OptionCapability::GetOptionWithState(unsigned int index) const
{
    if (index >= m_options.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kOptionCapabilitySource, __LINE__,
                                                       "OptionCapability::GetOptionWithState");
    }
    return m_options[index];
}

bool OptionCapability::ValueIsSupported(const ValueId& value) const
{
    return std::any_of(m_options.begin(), m_options.end(), [&value](const OptionWithState& option) {
        return option.GetValueId().GetValueEnum() == value.GetValueEnum();
    });
}
