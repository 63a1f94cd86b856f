// The node of collection settings (the job root among them): the member
// features supported in the collection, set by set, and which of them the
// TKIF job ticket loads, saves and prints.
#pragma once

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/featureref/capabilitiesnode.h"

class ListOfFeaturesCapability : public CapabilitiesNode {
public:
    // Keeps its own copy of the supported sets. The TKIF sets stay empty
    // unless "tkdv-print-tkif" is supported.
    ListOfFeaturesCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                             const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~ListOfFeaturesCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_LIST_OF_FEATURES; }

    // A feature in several sets counts once per set.
    unsigned int GetNumberOfFeatures() const;
    // Numbered set by set, each set in ascending enumerator order;
    // ExceptionIndexOutOfBounds for an index at or above the count.
    const FeatureId& GetFeatureId(unsigned int index) const;
    bool IsSupported(const FeatureId& feature) const { return m_supportedFeatures.IsFeatureIdInAnySet(feature); }
    bool IsLoadedFromTkif(const FeatureId& feature) const { return m_loadedFromTkif.IsFeatureIdInSet(feature); }
    bool IsSavedInTkif(const FeatureId& feature) const { return m_savedInTkif.IsFeatureIdInSet(feature); }
    bool IsPrintedInTkif(const FeatureId& feature) const { return m_printedInTkif.IsFeatureIdInSet(feature); }

private:
    SharedFeatureIdIndexedSets m_supportedFeatures;
    SharedFeatureIdSet m_loadedFromTkif;
    SharedFeatureIdSet m_savedInTkif;
    SharedFeatureIdSet m_printedInTkif;
};
