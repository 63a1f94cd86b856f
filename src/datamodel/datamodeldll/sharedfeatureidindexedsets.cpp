#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"

#include <utility>

#include "toolbelt/throwexception.h"

namespace {

const char* const kSharedFeatureIdIndexedSetsSource = "datamodel/datamodeldll/sharedfeatureidindexedsets";

}  // namespace

SharedFeatureIdIndexedSets::SharedFeatureIdIndexedSets(const SharedFeatureIdSet& set)
    : m_pSets(MakeTvkShared<VectorOfSharedFeatureIdSet>(1, set))
{
}

SharedFeatureIdIndexedSets::SharedFeatureIdIndexedSets(const TvkSharedPtr<SetOfSharedFeatureIds>& set)
    : SharedFeatureIdIndexedSets(SharedFeatureIdSet(set))
{
}

SharedFeatureIdIndexedSets::SharedFeatureIdIndexedSets(SetOfSharedFeatureIds set)
    : SharedFeatureIdIndexedSets(SharedFeatureIdSet(std::move(set)))
{
}

SharedFeatureIdIndexedSets::~SharedFeatureIdIndexedSets() = default;

SharedFeatureIdIndexedSets::VectorOfSharedFeatureIdSet& SharedFeatureIdIndexedSets::GetOrCreateVectorOfSharedFeatureIdSet()
{
    if (!m_pSets) {
        m_pSets = MakeTvkShared<VectorOfSharedFeatureIdSet>();
    }
    return *m_pSets;
}

const SharedFeatureIdIndexedSets::VectorOfSharedFeatureIdSet&
SharedFeatureIdIndexedSets::GetOrCreateVectorOfSharedFeatureIdSet() const
{
    if (!m_pSets) {
        m_pSets = MakeTvkShared<VectorOfSharedFeatureIdSet>();
    }
    return *m_pSets;
}

bool SharedFeatureIdIndexedSets::AreAllEmpty() const
{
    if (!IsVectorMemberInitialized()) {
        return true;
    }
    for (const SharedFeatureIdSet& set : *m_pSets) {
        if (!set.IsEmpty()) {
            return false;
        }
    }
    return true;
}

std::uint32_t SharedFeatureIdIndexedSets::GetNumSharedFeatureIdSets() const
{
    return IsVectorMemberInitialized() ? static_cast<std::uint32_t>(m_pSets->size()) : 0;
}

std::uint64_t SharedFeatureIdIndexedSets::GetTotalSize() const
{
    std::uint64_t total = 0;
    if (IsVectorMemberInitialized()) {
        for (const SharedFeatureIdSet& set : *m_pSets) {
            total += set.GetSize();
        }
    }
    return total;
}

bool SharedFeatureIdIndexedSets::IsFeatureIdInAnySet(const FeatureId& feature) const
{
    return IsFeatureIdInAnySet(TvkSharedPtr<const FeatureId>(&feature, SHARED_PTR_VIEW));
}

bool SharedFeatureIdIndexedSets::IsFeatureIdInAnySet(const TvkSharedPtr<const FeatureId>& feature) const
{
    if (!IsVectorMemberInitialized()) {
        return false;
    }
    for (const SharedFeatureIdSet& set : *m_pSets) {
        if (set.IsFeatureIdInSet(feature)) {
            return true;
        }
    }
    return false;
}

SetOfSharedFeatureIds SharedFeatureIdIndexedSets::GetUnion() const
{
    SetOfSharedFeatureIds all;
    for (const SharedFeatureIdSet& set : *m_pSets) {
        all.insert(set.GetSetRef().begin(), set.GetSetRef().end());
    }
    return all;
}

SharedFeatureIdSet SharedFeatureIdIndexedSets::GetIntersection(const SharedFeatureIdIndexedSets& other) const
{
    if (!IsVectorMemberInitialized() || !other.IsVectorMemberInitialized()) {
        return SharedFeatureIdSet();
    }
    return SharedFeatureIdSet(GetUnion()).GetIntersection(SharedFeatureIdSet(other.GetUnion()));
}

SharedFeatureIdIndexedSets SharedFeatureIdIndexedSets::CreateDeepCopy(const SharedFeatureIdIndexedSets& sets)
{
    SharedFeatureIdIndexedSets copy;
    if (!sets.IsVectorMemberInitialized()) {
        return copy;
    }
    // A vector without sets is copied as such rather than read at index 0.
    if (sets.m_pSets->empty()) {
        copy.GetOrCreateVectorOfSharedFeatureIdSet();
        return copy;
    }
    const VectorOfSharedFeatureIdSet& source = *sets.m_pSets;
    copy = SharedFeatureIdIndexedSets(SharedFeatureIdSet::CreateDeepCopy(source[0]));
    for (std::size_t i = 1; i < source.size(); ++i) {
        copy.SetSharedFeatureIdSet(SharedFeatureIdSet::CreateDeepCopy(source[i]), static_cast<std::uint32_t>(i));
    }
    return copy;
}

SharedFeatureIdSet& SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef(std::uint32_t index)
{
    VectorOfSharedFeatureIdSet& sets = GetOrCreateVectorOfSharedFeatureIdSet();
    if (sets.empty()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSharedFeatureIdIndexedSetsSource, __LINE__,
                                                       "SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef");
    }
    return index < sets.size() ? sets[index] : sets[0];
}

const SharedFeatureIdSet& SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef(std::uint32_t index) const
{
    const VectorOfSharedFeatureIdSet& sets = GetOrCreateVectorOfSharedFeatureIdSet();
    if (sets.empty()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSharedFeatureIdIndexedSetsSource, __LINE__,
                                                       "SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef");
    }
    return index < sets.size() ? sets[index] : sets[0];
}

void SharedFeatureIdIndexedSets::SetSharedFeatureIdSet(const SharedFeatureIdSet& set, std::uint32_t index)
{
    VectorOfSharedFeatureIdSet& sets = GetOrCreateVectorOfSharedFeatureIdSet();
    if (index < sets.size()) {
        sets[index] = set;
        return;
    }
    while (sets.size() < index) {
        sets.emplace_back();
    }
    sets.push_back(set);
}
