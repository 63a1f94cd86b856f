// An ordered list of features without two of the same enumerator: the
// features whose option values a feature shares, or that an option value
// belongs to.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"

class FeatureIdList {
public:
    FeatureIdList() = default;
    explicit FeatureIdList(const FeatureId& feature) { m_features.push_back(feature); }
    explicit FeatureIdList(DataModelIds::tagFeatureEnum feature) { m_features.emplace_back(feature); }

    std::uint32_t GetNumberOfFeatures() const { return static_cast<std::uint32_t>(m_features.size()); }
    // A copy of the element; the index must be below the count.
    FeatureId GetFeature(std::uint32_t index) const { return m_features[index]; }
    bool IsFeatureInList(const FeatureId& feature) const;
    // Appends a copy unless the enumerator is present already.
    void AddFeature(const FeatureId& feature);
    void AddFeature(DataModelIds::tagFeatureEnum feature);
    // Room for count features, for a list about to be filled.
    void Reserve(std::uint32_t count) { m_features.reserve(count); }

    // Same count and the same enumerators in the same order.
    bool operator==(const FeatureIdList& other) const;
    void Dump() const {}

private:
    std::vector<FeatureId> m_features;
};
