#include "datamodel/featureref/capabilitiesnode.h"

#include "constraintengine/istateinfomanager.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "toolbelt/cxstring.h"

namespace {

// A missing answer keeps the state the node already has.
void CopyState(const TvkSharedPtr<InterpretedState>& answer, InterpretedState& state)
{
    if (answer) {
        state = *answer;
    }
}

}  // namespace

CapabilitiesNode::CapabilitiesNode(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                   const CapabilitiesManager& /*capabilities*/, const IStateInfoManager* stateInfo)
    : m_setting(setting.GetWithoutCpssContextSettings()),
      m_bRequired(policies.IsRequired(m_setting, true)),
      m_bReadOnly(policies.IsReadOnly(m_setting, false)),
      m_bStateOnly(policies.IsStateOnlyFeature(m_setting)),
      m_interpretedState(GetNeutralInterpretedState()),
      m_unspecifiedInterpretedState(GetNeutralInterpretedState())
{
    if (stateInfo != nullptr) {
        CopyState(stateInfo->GetInterpretedState(m_setting), m_interpretedState);
        CopyState(stateInfo->GetUnspecifiedInterpretedState(m_setting), m_unspecifiedInterpretedState);
    }
}

CapabilitiesNode::~CapabilitiesNode() = default;

InterpretedState CapabilitiesNode::GetNeutralInterpretedState()
{
    return InterpretedState(false, CXString(), CXString());
}
