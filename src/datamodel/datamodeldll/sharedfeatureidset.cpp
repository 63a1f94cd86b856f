#include "datamodel/datamodeldll/sharedfeatureidset.h"

#include <algorithm>
#include <utility>

SharedFeatureIdSet::SharedFeatureIdSet() : m_pSet(MakeTvkShared<SetOfSharedFeatureIds>()) {}

SharedFeatureIdSet::SharedFeatureIdSet(SetOfSharedFeatureIds set)
    : m_pSet(MakeTvkShared<SetOfSharedFeatureIds>(std::move(set)))
{
}

SharedFeatureIdSet::SharedFeatureIdSet(const TvkSharedPtr<SetOfSharedFeatureIds>& set) : m_pSet(set) {}

SharedFeatureIdSet::~SharedFeatureIdSet() = default;

bool SharedFeatureIdSet::IsFeatureIdInSet(const FeatureId& feature) const
{
    // Looked up through a view of the id rather than a copy of it.
    return IsFeatureIdInSet(TvkSharedPtr<const FeatureId>(&feature, SHARED_PTR_VIEW));
}

bool SharedFeatureIdSet::IsFeatureIdInSet(const TvkSharedPtr<const FeatureId>& feature) const
{
    return m_pSet->count(feature) != 0;
}

SharedFeatureIdSet SharedFeatureIdSet::GetIntersection(const SharedFeatureIdSet& other) const
{
    SetOfSharedFeatureIds result;
    auto mine = m_pSet->begin();
    auto theirs = other.m_pSet->begin();
    while (mine != m_pSet->end() && theirs != other.m_pSet->end()) {
        const auto a = (*mine)->GetFeatureEnum();
        const auto b = (*theirs)->GetFeatureEnum();
        if (a == b) {
            result.insert(result.end(), *mine);
            ++mine;
            ++theirs;
        } else if (a < b) {
            ++mine;
        } else {
            ++theirs;
        }
    }
    return SharedFeatureIdSet(std::move(result));
}

SharedFeatureIdSet SharedFeatureIdSet::CreateDeepCopy(const SharedFeatureIdSet& set)
{
    return SharedFeatureIdSet(SetOfSharedFeatureIds(*set.m_pSet));
}

bool SharedFeatureIdSet::operator==(const SharedFeatureIdSet& other) const
{
    return std::equal(m_pSet->begin(), m_pSet->end(), other.m_pSet->begin(), other.m_pSet->end(),
                      [](const auto& a, const auto& b) { return a->GetFeatureEnum() == b->GetFeatureEnum(); });
}

bool SharedFeatureIdSet::operator<(const SharedFeatureIdSet& other) const
{
    return std::lexicographical_compare(
        m_pSet->begin(), m_pSet->end(), other.m_pSet->begin(), other.m_pSet->end(),
        [](const auto& a, const auto& b) { return a->GetFeatureEnum() < b->GetFeatureEnum(); });
}
