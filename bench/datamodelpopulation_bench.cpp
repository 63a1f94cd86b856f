// Building a whole data model and populating it, then destroying it: with
// the model's own data sources alone, and with the device-like source that
// writes a device's worth of capabilities and defaults while it integrates.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devicelikemodel.h"

namespace {

using namespace DataModelIds;

using devicelikemodel::OptionFeature;

std::unique_ptr<DataModelManager> Populate(std::vector<DataSource*> sources)
{
    return devicelikemodel::PopulateModel(std::move(sources));
}

// The thread's dictionaries are built by the first model and kept; each
// iteration builds, populates and destroys one model.
void PopulateWithOwnSources(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Populate({}).get());
    }
}
BENCHMARK(PopulateWithOwnSources)->Unit(benchmark::kMillisecond);

// The same in a fresh thread each time, so that the thread's feature,
// value and capability dictionaries are built from the tables as well;
// the time is the wall clock, as the work is not the timing thread's.
void PopulateWithOwnSourcesInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(Populate({}).get()); }).join();
    }
}
BENCHMARK(PopulateWithOwnSourcesInAFreshThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void PopulateWithADeviceSource(benchmark::State& state)
{
    const std::vector<OptionFeature>& options = devicelikemodel::DeviceOptions();
    std::size_t values = 0;
    for (const OptionFeature& option : options) {
        values += option.values.size();
    }
    state.counters["features"] = static_cast<double>(options.size());
    state.counters["values"] = static_cast<double>(values);
    devicelikemodel::DeviceLikeSource device;
    {
        // What the source wrote is there: the last option is supported and
        // its default is its first value.
        const std::unique_ptr<DataModelManager> model = Populate({&device});
        const OptionFeature& last = options.back();
        const SettingIdentifier setting(last.feature);
        if (!model->IsFeatureSupported(setting, false) ||
            model->GetOptionFeature(setting).GetDefaultValue() != last.values.front()) {
            state.SkipWithError("the device data did not reach the model");
            return;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Populate({&device}).get());
    }
}
BENCHMARK(PopulateWithADeviceSource)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
