// A data model populated as a device that supports everything would
// populate it: the job root supports every option feature that the
// capability table gives supported values and the value table gives values,
// each with all its values, its first value the default. tavik-host and the
// benchmarks build on it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/datasource.h"

class ApplicationFeatureServicesBase;
class DataModelManager;
class PopulationProbe;
class ProductStringLoader;
class SourceDataIntegratorInterfaces;

namespace devicelikemodel {

// One option feature of the job root with the values it takes.
struct OptionFeature {
    FeatureId feature;
    std::vector<ValueId> values;
};

// The product names the models are made with: none.
ProductStringLoader& NoProductStrings();

// Worked out once per process, from the tables.
const std::vector<OptionFeature>& DeviceOptions();

// Writes the device's capabilities and defaults while it integrates, then
// runs the hook (given the model being populated), before the constraint
// engine starts.
class DeviceLikeSource : public DataSource {
public:
    using Hook = std::function<void(SourceDataIntegratorInterfaces&)>;
    explicit DeviceLikeSource(Hook afterIntegration = Hook()) : m_afterIntegration(std::move(afterIntegration)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    Hook m_afterIntegration;
};

// A model made with the model's own sources and the given ones, populated;
// the probe, if any, hears of the population's phases. The application
// feature services (not owned, outliving the model) answer the model's page
// size questions; without them the model has none to ask.
std::unique_ptr<DataModelManager> PopulateModel(std::vector<DataSource*> sources, PopulationProbe* probe = nullptr,
                                                ApplicationFeatureServicesBase* services = nullptr);

}  // namespace devicelikemodel
