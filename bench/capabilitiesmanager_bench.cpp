// The capabilities manager's support test, answered from its cache and
// worked out afresh, and the capability look-up when the capability is known
// only for the bare feature, for settings nested one to five levels deep.
#include <benchmark/benchmark.h>

#include <vector>

#include "devicelikemodel.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"

namespace {

using namespace DataModelIds;

// Collections that are context parents, outermost first, and a dimension
// member: "job-sheets-col", "cover-front", "media-col", "media-size",
// "x-dimension".
const std::vector<int> kPath = {707, 197, 210, 164, 172};

tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// The innermost depth elements of the path.
SettingIdentifier Nested(int depth)
{
    SettingIdentifier setting;
    for (std::size_t i = kPath.size() - static_cast<std::size_t>(depth); i < kPath.size(); ++i) {
        setting.PushFeature(F(kPath[i]));
    }
    return setting;
}

struct Model {
    Model()
    {
        // Every element of every nested setting is supported inside the
        // elements before it.
        for (int depth = 1; depth <= static_cast<int>(kPath.size()); ++depth) {
            std::vector<SettingIdentifier> components;
            Nested(depth).GetComponents(components);
            SettingIdentifier parent;
            for (const SettingIdentifier& component : components) {
                caps.AddListOfFeaturesSupportedCapability(parent, {FeatureId(F(component.GetLeafFeatureEnum()))},
                                                          true);
                parent.PushFeature(F(component.GetLeafFeatureEnum()));
            }
        }
        caps.AddDimensionRangeCapability(Nested(1), Dimension(1000, DU_MICROMETRES), Dimension(2000, DU_MICROMETRES));
    }

    DataModelManager model{DM_MODE_DOCUMENT, CXString(), devicelikemodel::NoProductStrings(), nullptr, false, false};
    CapabilitiesManager caps{model, DM_MODE_DOCUMENT, false, &model.GetFeatureChangeObserverManagerRef(),
                             &model.GetEventObserverManagerRef()};
};

void IsFeatureSupportedHit(benchmark::State& state)
{
    Model m;
    const SettingIdentifier setting = Nested(static_cast<int>(kPath.size()));
    if (!m.caps.IsFeatureSupported(setting, true, true)) {
        state.SkipWithError("the setting is not supported");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.caps.IsFeatureSupported(setting, true, true));
    }
}
BENCHMARK(IsFeatureSupportedHit);

// Every ancestor's answer is worked out again from the supported lists.
void IsFeatureSupportedMiss(benchmark::State& state)
{
    Model m;
    const SettingIdentifier setting = Nested(static_cast<int>(kPath.size()));
    for (auto _ : state) {
        m.caps.ClearSupportCache();
        benchmark::DoNotOptimize(m.caps.IsFeatureSupported(setting, true, true));
    }
}
BENCHMARK(IsFeatureSupportedMiss);

// The dimension range is stored for the bare feature only, so the look-up
// walks the contexts down to it.
void LookUpCapabilityByDepth(benchmark::State& state)
{
    Model m;
    const SettingIdentifier setting = Nested(static_cast<int>(state.range(0)));
    const SettingIdentifier capability(setting, CAPTYPE_DIMENSION_RANGE);
    Dimension lower;
    Dimension upper;
    RangeOfDimensionValuesCapabilitiesHelper helper(&lower, &upper);
    bool foundByFallBack = false;
    bool copied = false;
    if (m.caps.LookUpCapability(setting, helper, capability, foundByFallBack, copied, false) == SETTING_ABSENT) {
        state.SkipWithError("the capability is not found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.caps.LookUpCapability(setting, helper, capability, foundByFallBack, copied, false));
    }
}
BENCHMARK(LookUpCapabilityByDepth)->DenseRange(1, 5);

}  // namespace

BENCHMARK_MAIN();
