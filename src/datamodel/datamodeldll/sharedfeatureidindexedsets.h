// One SharedFeatureIdSet per item of a list of values, in item order, in a
// reference-counted vector: copies share the vector. The vector is made on
// first need; until then the object answers as if it held no set.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "toolbelt/tvksharedptr.h"

class SharedFeatureIdIndexedSets {
public:
    // No vector yet.
    SharedFeatureIdIndexedSets() = default;
    // One set, shared with the argument, at index 0.
    explicit SharedFeatureIdIndexedSets(const SharedFeatureIdSet& set);
    SharedFeatureIdIndexedSets(const SharedFeatureIdIndexedSets& other) = default;
    SharedFeatureIdIndexedSets& operator=(const SharedFeatureIdIndexedSets& other) = default;
    ~SharedFeatureIdIndexedSets();

    bool AreAllEmpty() const;
    std::uint32_t GetNumSharedFeatureIdSets() const;
    std::uint64_t GetTotalSize() const;
    bool IsFeatureIdInAnySet(const FeatureId& feature) const;
    bool IsFeatureIdInAnySet(const TvkSharedPtr<const FeatureId>& feature) const;
    // The features in both unions, holding this object's shared ids; empty
    // when either side has no vector.
    SharedFeatureIdSet GetIntersection(const SharedFeatureIdIndexedSets& other) const;
    // Independent sets over the same shared ids.
    static SharedFeatureIdIndexedSets CreateDeepCopy(const SharedFeatureIdIndexedSets& sets);

    // The set at index, or set 0 when index is not below the count. Throws
    // ExceptionIndexOutOfBounds when there is no set at all.
    SharedFeatureIdSet& GetSharedFeatureIdSetRef(std::uint32_t index);
    const SharedFeatureIdSet& GetSharedFeatureIdSetRef(std::uint32_t index) const;
    // Shares set at index, padding with new empty sets up to it.
    void SetSharedFeatureIdSet(const SharedFeatureIdSet& set, std::uint32_t index);

    void Dump() const {}

private:
    using VectorOfSharedFeatureIdSet = std::vector<SharedFeatureIdSet>;

    explicit SharedFeatureIdIndexedSets(const TvkSharedPtr<SetOfSharedFeatureIds>& set);
    explicit SharedFeatureIdIndexedSets(SetOfSharedFeatureIds set);

    bool IsVectorMemberInitialized() const { return static_cast<bool>(m_pSets); }
    VectorOfSharedFeatureIdSet& GetOrCreateVectorOfSharedFeatureIdSet();
    const VectorOfSharedFeatureIdSet& GetOrCreateVectorOfSharedFeatureIdSet() const;
    // Every set's features in one set, this object's shared ids.
    SetOfSharedFeatureIds GetUnion() const;

    mutable TvkSharedPtr<VectorOfSharedFeatureIdSet> m_pSets;
};
