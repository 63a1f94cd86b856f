// A data source that integrates features a fixture product's devices
// offer, as the product's capabilities document (offeredfeatures.h) gives
// them to the plug-ins' models: for the models tavik-host builds beside
// the plug-ins, which read no product files.
#pragma once

#include <vector>

#include "offeredfeatures.h"
#include "toolbelt/datasource.h"

namespace fixtureproducts {

class OfferedFeaturesSource : public DataSource {
public:
    explicit OfferedFeaturesSource(std::vector<OfferedFeature> offers) : m_offers(std::move(offers)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<OfferedFeature> m_offers;
};

}  // namespace fixtureproducts
