#include "datamodel/datamodeldll/featureidlist.h"

#include <algorithm>

bool FeatureIdList::IsFeatureInList(const FeatureId& feature) const
{
    return std::any_of(m_features.begin(), m_features.end(), [&](const FeatureId& element) {
        return element.GetFeatureEnum() == feature.GetFeatureEnum();
    });
}

void FeatureIdList::AddFeature(const FeatureId& feature)
{
    if (!IsFeatureInList(feature)) {
        m_features.push_back(feature);
    }
}

void FeatureIdList::AddFeature(DataModelIds::tagFeatureEnum feature)
{
    AddFeature(FeatureId(feature));
}

bool FeatureIdList::operator==(const FeatureIdList& other) const
{
    return std::equal(m_features.begin(), m_features.end(), other.m_features.begin(), other.m_features.end(),
                      [](const FeatureId& a, const FeatureId& b) { return a.GetFeatureEnum() == b.GetFeatureEnum(); });
}
