/*
 * Copies the supported resolutions into the node while it is built; index access then works on
 * that copy and checks its bounds.
 */
#include "datamodel/featureref/resolutioncapability.h"

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kResolutionCapabilitySource = "datamodel/featureref/resolutioncapability";

}  // namespace

ResolutionCapability::ResolutionCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                           const CapabilitiesManager& capabilities,
                                           const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo)
{
    Queries(capabilities).GetResolutions(GetFeatureIdWithContextRef(), m_resolutions);
}

ResolutionCapability::~ResolutionCapability() = default;

Resolution ResolutionCapability::GetResolutionByIndex(unsigned int index) const
{
    // The check is needed because the vector's operator[] makes none. With two resolutions, 0 and
    // 1 pass and 2 throws; with an empty list even 0 throws. A negative argument converts to a
    // large unsigned number and is refused too.
    if (index >= m_resolutions.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kResolutionCapabilitySource, __LINE__,
                                                       "ResolutionCapability::GetResolutionByIndex");
    }
    return m_resolutions[index];
}
