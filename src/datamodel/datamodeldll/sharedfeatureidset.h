// A reference-counted set of features, handed around by sharing: the content
// of a list-of-features setting, or the features supported in a place.
// Copies share one set, so a feature added through one holder is seen by all;
// CreateDeepCopy makes an independent set. The elements are shared FeatureId
// objects, ordered and unique by enumerator.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/attributes/featureid.h"
#include "toolbelt/tvksharedptr.h"

class ListOfFeaturesSettingsReference;
class SettingIdCache;
class Settings;
class SharedFeatureIdIndexedSets;

// The set a SharedFeatureIdSet shares: shared ids ordered by enumerator.
using SetOfSharedFeatureIds = std::set<TvkSharedPtr<const FeatureId>, SharedPtrCompare>;

class SharedFeatureIdSet {
public:
    // A new empty set, held alone.
    SharedFeatureIdSet();
    SharedFeatureIdSet(const SharedFeatureIdSet& other) = default;
    SharedFeatureIdSet& operator=(const SharedFeatureIdSet& other) = default;
    ~SharedFeatureIdSet();

    bool IsEmpty() const { return m_pSet->empty(); }
    std::uint64_t GetSize() const { return m_pSet->size(); }
    bool IsFeatureIdInSet(const FeatureId& feature) const;
    bool IsFeatureIdInSet(const TvkSharedPtr<const FeatureId>& feature) const;
    // The features, to be read; changes go through the set's holders.
    const SetOfSharedFeatureIds& GetFeatures() const { return *m_pSet; }

    // A new set of the features in both, holding this set's shared ids.
    SharedFeatureIdSet GetIntersection(const SharedFeatureIdSet& other) const;
    // A new set over the same shared ids.
    static SharedFeatureIdSet CreateDeepCopy(const SharedFeatureIdSet& set);

    // The enumerators in order.
    bool operator==(const SharedFeatureIdSet& other) const;
    bool operator<(const SharedFeatureIdSet& other) const;

    void Dump() const {}

private:
    friend class ListOfFeaturesCapability;
    friend class ListOfFeaturesSettingsReference;
    friend class SettingIdCache;
    friend class Settings;
    friend class SharedFeatureIdIndexedSets;
    friend class StatusFeatureManager;
    friend class SupportedFeatureNotificationManager;

    // Takes over the given set's elements.
    explicit SharedFeatureIdSet(SetOfSharedFeatureIds set);
    explicit SharedFeatureIdSet(const TvkSharedPtr<SetOfSharedFeatureIds>& set);

    SetOfSharedFeatureIds& GetSetRef() const { return *m_pSet; }

    TvkSharedPtr<SetOfSharedFeatureIds> m_pSet;
};
