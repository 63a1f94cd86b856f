#include "datamodel/featureref/listoffeaturescapability.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kListOfFeaturesCapabilitySource = "datamodel/featureref/listoffeaturescapability";

// Members of a context parent live below it; other members are named by
// putting the member in the collection's place.
bool MembersGoBelow(const SettingIdentifier& collection)
{
    switch (FeatureId(collection.GetLeafFeatureEnum()).GetParentTypeEnum()) {
    case DataModelIds::E_UNMANAGED_CONTEXT_PARENT:
    case DataModelIds::E_MANAGED_CONTEXT_PARENT:
    case DataModelIds::E_CPSS_XXX_CONTEXT_PARENT:
        return true;
    default:
        return false;
    }
}

}  // namespace

ListOfFeaturesCapability::ListOfFeaturesCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                                   const CapabilitiesManager& capabilities,
                                                   const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo)
{
    CapabilitiesManager& queries = Queries(capabilities);
    const SettingIdentifier& collection = GetFeatureIdWithContextRef();
    const TvkSharedPtr<SharedFeatureIdIndexedSets> supported = queries.GetSupportedFeatureSets(collection, true);
    if (supported) {
        m_supportedFeatures = SharedFeatureIdIndexedSets::CreateDeepCopy(*supported);
    }
    if (!queries.IsFeatureSupported(SettingIdentifier(DataModelIds::FEATURE_ENUM_TKDV_PRINT_TKIF), true, true)) {
        return;
    }
    const bool below = MembersGoBelow(collection);
    const std::uint32_t setCount = m_supportedFeatures.GetNumSharedFeatureIdSets();
    for (std::uint32_t index = 0; index < setCount; ++index) {
        for (const TvkSharedPtr<const FeatureId>& feature :
             m_supportedFeatures.GetSharedFeatureIdSetRef(index).GetSetRef()) {
            SettingIdentifier member(collection);
            if (below) {
                member.PushFeature(*feature);
            } else {
                member.SetFeatureId(*feature);
            }
            if (capabilities.IsImportTkifCapable(member)) {
                m_loadedFromTkif.GetSetRef().insert(feature);
            }
            if (capabilities.IsExportTkifCapable(member)) {
                m_savedInTkif.GetSetRef().insert(feature);
            }
            if (capabilities.IsPrintedTkifCapable(member)) {
                m_printedInTkif.GetSetRef().insert(feature);
            }
        }
    }
}

ListOfFeaturesCapability::~ListOfFeaturesCapability() = default;

unsigned int ListOfFeaturesCapability::GetNumberOfFeatures() const
{
    return static_cast<unsigned int>(m_supportedFeatures.GetTotalSize());
}

const FeatureId& ListOfFeaturesCapability::GetFeatureId(unsigned int index) const
{
    std::uint64_t remaining = index;
    const std::uint32_t setCount = m_supportedFeatures.GetNumSharedFeatureIdSets();
    for (std::uint32_t set = 0; set < setCount; ++set) {
        const SetOfSharedFeatureIds& features = m_supportedFeatures.GetSharedFeatureIdSetRef(set).GetSetRef();
        if (remaining < features.size()) {
            auto position = features.begin();
            std::advance(position, static_cast<std::ptrdiff_t>(remaining));
            return **position;
        }
        remaining -= features.size();
    }
    ThrowTavikException<ExceptionIndexOutOfBounds>(kListOfFeaturesCapabilitySource, __LINE__,
                                                   "ListOfFeaturesCapability::GetFeatureId");
}
