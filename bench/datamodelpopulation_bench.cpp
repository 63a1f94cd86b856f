// Building a whole data model and populating it, then destroying it: with
// the model's own data sources alone, and with one more source that writes
// a device's worth of capabilities and defaults while it integrates.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/valuetablerow.h"

namespace {

using namespace DataModelIds;

constexpr std::int32_t kSupportedValues = CAPTYPE_SUPPORTED_VALUES;
constexpr int kCapabilityParts = 16;
constexpr int kValueParts = 35;

// One option feature of the job root with the values it takes.
struct OptionFeature {
    FeatureId feature;
    std::vector<ValueId> values;
};

// Every option feature at the job root that the capability table gives a
// supported-values capability and the value table gives values: what a
// device that supports every such feature with every value would report.
// Worked out once, before timing: a real source has its device data at hand.
const std::vector<OptionFeature>& DeviceOptions()
{
    static const std::vector<OptionFeature> options = [] {
        std::map<std::int32_t, std::vector<ValueId>> values;
        for (int part = 1; part <= kValueParts; ++part) {
            const ValueTablePart rows = GetValueTablePart(part);
            for (std::size_t i = 0; i < rows.count; ++i) {
                const ValueTableRow& row = rows.rows[i];
                for (std::size_t f = 0; f < row.featureCount; ++f) {
                    values[row.features[f]].emplace_back(static_cast<tagValueEnum>(row.value));
                }
            }
        }
        std::vector<OptionFeature> result;
        std::set<std::int32_t> seen;
        for (int part = 1; part <= kCapabilityParts; ++part) {
            const CapabilityTablePart rows = GetCapabilityTablePart(part);
            for (std::size_t i = 0; i < rows.count; ++i) {
                const CapabilityTableRow& row = rows.rows[i];
                const auto feature = static_cast<tagFeatureEnum>(row.feature);
                if (row.capabilityType != kSupportedValues || FeatureId::IsDeprecatedFeature(feature) ||
                    !FeatureId::DoesFeatureIdExist(feature)) {
                    continue;
                }
                const FeatureId id(feature);
                const bool rootOption =
                    id.GetUniqueSyntax() == AttributeValue::AVTE_OPTION && !id.GetNestedAttributeId().HasNestedPart();
                const auto found = values.find(row.feature);
                if (!rootOption || found == values.end() || !seen.insert(row.feature).second) {
                    continue;
                }
                result.push_back({id, found->second});
            }
        }
        return result;
    }();
    return options;
}

// While it integrates: the job root supports every device option, each
// option supports all its values, and the default of each option is its
// first value, set through the default-settings reference.
class DeviceSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        const std::vector<OptionFeature>& options = DeviceOptions();
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> features;
        features.reserve(options.size());
        for (const OptionFeature& option : options) {
            features.push_back(option.feature);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        for (const OptionFeature& option : options) {
            caps.AddOptionsCapability(SettingIdentifier(option.feature), option.values, false);
        }
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        for (const OptionFeature& option : options) {
            defaults.GetOptionFeature(option.feature).SetValue(option.values.front());
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// The model reads no data files of its own yet: the root path stays empty.
std::unique_ptr<DataModelManager> Populate(std::vector<DataSource*> sources)
{
    auto model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                    false, false);
    model->PopulateFromSourceData(sources, true);
    return model;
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
    const std::vector<OptionFeature>& options = DeviceOptions();
    std::size_t values = 0;
    for (const OptionFeature& option : options) {
        values += option.values.size();
    }
    state.counters["features"] = static_cast<double>(options.size());
    state.counters["values"] = static_cast<double>(values);
    DeviceSource device;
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
