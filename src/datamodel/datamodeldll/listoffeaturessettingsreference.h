// A read view of a list-of-features setting: a list of values whose items are
// option values holding FeatureIds. On first need it turns into indexed
// feature sets, taken from the settings' feature list cache, on which
// membership, intersection and additions work; from then on it answers from
// the sets until a removal through it drops them again.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "toolbelt/tvksharedptr.h"

class Settings;

class ListOfFeaturesSettingsReference {
public:
    // Views the own empty list; both flags false; no sets.
    ListOfFeaturesSettingsReference(const Settings& settings, const SettingIdentifier& setting);
    // Views the list (not owned), or the own empty list when null.
    ListOfFeaturesSettingsReference(const Settings& settings, const SettingIdentifier& setting, ListOfValues* list,
                                    bool flag);
    // Copies share the own list and the indexed sets.
    ListOfFeaturesSettingsReference(const ListOfFeaturesSettingsReference& other);
    ListOfFeaturesSettingsReference& operator=(const ListOfFeaturesSettingsReference& other);
    ~ListOfFeaturesSettingsReference();

    const SharedFeatureIdIndexedSets& GetAsSharedFeatureIdIndexedSets() const;
    bool IsEmpty() const;
    // The number of items, or once converted the number of features over all sets.
    std::uint64_t GetSize() const;
    bool IsFeatureIdInList(const FeatureId& feature) const;
    bool IsFeatureIdInList(const TvkSharedPtr<const FeatureId>& feature) const;
    // Converted: every set's features in set order, each set by enumerator (a
    // feature in two sets comes twice). Otherwise the items in list order.
    void GetVectorOfFeatures(std::vector<FeatureId>& features) const;
    // Merges the features into the set at the index, or stores the set there
    // (padding with empty sets) when the index is past the last set.
    void AddFeaturesAtSpecificIndex(SharedFeatureIdSet& features, std::uint32_t index);
    bool HasAtLeastOneFeatureInCommon(const ListOfFeaturesSettingsReference& other) const;
    const ListOfValues& GetListOfValuesRef() const { return *m_pViewedList; }
    const SettingIdentifier& GetSettingIdentifier() const { return *m_pSettingIdentifier; }
    bool GetFlag() const { return m_bFlag; }
    bool IsConverted() const { return m_bConverted; }

    void Dump() const {}
    void AssertIsValid() const {}

private:
    friend class Settings;
    friend struct ListOfFeaturesSettingsReferenceTestPeer;

    SharedFeatureIdIndexedSets& GetAsNonConstSharedFeatureIdIndexedSets();
    void Convert() const;
    // Deletes the first item holding the feature; true when one was deleted.
    bool RemoveFeatureIdFromList(const FeatureId& feature);

    const Settings* m_pSettings;  // not owned
    TvkUniquePtr<SettingIdentifier> m_pSettingIdentifier;
    TvkSharedPtr<ListOfValues> m_pOwnEmptyList;
    ListOfValues* m_pViewedList;
    bool m_bFlag;
    mutable bool m_bConverted = false;
    mutable TvkSharedPtr<SharedFeatureIdIndexedSets> m_pIndexedSets;
};
