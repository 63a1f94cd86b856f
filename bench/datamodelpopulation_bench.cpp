// Building a whole data model and populating it, then destroying it: with
// the model's own data sources alone, and with the device-like source that
// writes a device's worth of capabilities and defaults while it integrates;
// then that population beside libcups opening a PPD of the same options and
// choices (ppdOpenFile + ppdMarkDefaults), both timed in turn in every
// iteration, with the ratio of their medians.
//
// The LAN fax feature's population: the device-like model of a fax device
// with the fax feature while the job type's capabilities change several
// times during population, beside the same model without the feature, with
// the time and constraint-count ratios.
//
// `bench_datamodelpopulation --phases [POPULATIONS]` runs no benchmark: it
// populates the device-like model that many times (50 by default) and prints
// what each phase of population took, every nested phase charged to itself
// alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/populationprobe.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devicelikemodel.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "cupsppd.h"
#include "dictionaryapplicationfeatureservices.h"
#include "lanfaxdevice.h"
#include "phaseclock.h"
#include "ppdwriter.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"

namespace {

using namespace DataModelIds;

using devicelikemodel::OptionFeature;

using Clock = std::chrono::steady_clock;

std::unique_ptr<DataModelManager> Populate(std::vector<DataSource*> sources, PopulationProbe* probe = nullptr)
{
    return devicelikemodel::PopulateModel(std::move(sources), probe);
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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

// The PPD of the device-like model's options: as many PickOne options,
// each with as many choices as its feature has values, written once.
const std::string& DeviceLikePpd()
{
    static const tavik::test::TemporaryFolder folder("tavik-population-bench");
    static const std::string path = [] {
        std::vector<std::uint32_t> choices;
        for (const OptionFeature& option : devicelikemodel::DeviceOptions()) {
            choices.push_back(static_cast<std::uint32_t>(option.values.size()));
        }
        const std::string written = folder.Path() + "/devicelike.ppd";
        constraintsbench::WritePpd(choices, written);
        return written;
    }();
    return path;
}

// Each iteration opens the PPD and populates the model, one after the
// other, so that both meet the same load of a shared machine; the time is
// ours, the counters the medians of both sides and their ratio.
void DeviceSourceBesideLibcups(benchmark::State& state)
{
    const std::string& ppd = DeviceLikePpd();
    devicelikemodel::DeviceLikeSource device;
    std::vector<double> ours;
    std::vector<double> cups;
    for (auto _ : state) {
        const Clock::time_point opened = Clock::now();
        {
            constraintsbench::CupsPpd file(ppd);
            file.MarkDefaults();
        }
        const Clock::time_point populated = Clock::now();
        benchmark::DoNotOptimize(Populate({&device}).get());
        const Clock::time_point done = Clock::now();
        cups.push_back(Seconds(populated - opened));
        ours.push_back(Seconds(done - populated));
        state.SetIterationTime(ours.back());
    }
    state.counters["ours ms"] = Median(ours) * 1e3;
    state.counters["libcups ms"] = Median(cups) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(cups);
}
BENCHMARK(DeviceSourceBesideLibcups)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- The LAN fax feature ----

// One population of the fax device, with or without the fax feature, while
// the job type's capabilities change that many times; its time and the
// engine's number of constraint definitions.
struct FaxPopulation {
    double seconds = 0;
    std::size_t constraints = 0;
};

FaxPopulation PopulateFaxDevice(bool withFeature, int changes)
{
    ProductData product;
    product.SetControllerFamily(DataModelValues::VAL_TKDV_OBELISK);
    product.SetInfo(CXString("TKPT_SUPPORT"), CXString("1.0"));
    DictionaryApplicationFeatureServices services(&devicelikemodel::NoProductStrings());
    devicelikemodel::DeviceLikeSource device([](SourceDataIntegratorInterfaces& integrator) {
        lanfaxtesting::DeclareFaxDevice(integrator, lanfaxtesting::FaxDevice());
    });
    LanFaxVerticalFeature feature(&product);
    lanfaxtesting::JobTypeAnnouncer announcer(changes);
    std::vector<DataSource*> sources{&device};
    if (withFeature) {
        sources.push_back(&feature);
    }
    sources.push_back(&announcer);
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel(sources, nullptr, &services);
    FaxPopulation population;
    population.seconds = Seconds(Clock::now() - start);
    population.constraints =
        dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator()).GetConstraintDefinitions().size();
    return population;
}

// Both populations in every iteration, so that both meet the same load; the
// time is the fax model's, the counters the medians and their ratios. The
// feature adds its capabilities and constraints once per model, so the
// ratios stay what one addition costs however often the job type changes.
void FaxFeatureWhileTheJobTypeChanges(benchmark::State& state)
{
    const int changes = static_cast<int>(state.range(0));
    std::vector<double> fax;
    std::vector<double> plain;
    std::size_t faxConstraints = 0;
    std::size_t plainConstraints = 0;
    for (auto _ : state) {
        const FaxPopulation with = PopulateFaxDevice(true, changes);
        const FaxPopulation without = PopulateFaxDevice(false, changes);
        fax.push_back(with.seconds);
        plain.push_back(without.seconds);
        faxConstraints = with.constraints;
        plainConstraints = without.constraints;
        state.SetIterationTime(with.seconds);
    }
    state.counters["fax ms"] = Median(fax) * 1e3;
    state.counters["without ms"] = Median(plain) * 1e3;
    state.counters["time ratio"] = Median(fax) / Median(plain);
    state.counters["constraints"] = static_cast<double>(faxConstraints);
    state.counters["constraints without"] = static_cast<double>(plainConstraints);
    state.counters["constraint ratio"] =
        static_cast<double>(faxConstraints) / static_cast<double>(std::max<std::size_t>(1, plainConstraints));
}
BENCHMARK(FaxFeatureWhileTheJobTypeChanges)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- --phases ----

int RunPhases(int populations)
{
    devicelikemodel::DeviceLikeSource device;
    Populate({&device});  // the first model's one-off work stays out
    benchphases::PhaseClock clock;
    for (int i = 0; i < populations; ++i) {
        clock.Start();
        std::unique_ptr<DataModelManager> model = Populate({&device}, &clock);
        clock.Stop();
        const Clock::time_point populated = Clock::now();
        model.reset();
        clock.AddDestruction(Clock::now() - populated);
    }
    // Sources under half a percent of the whole are summed per phase.
    clock.Print(populations, 0.5);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--phases") == 0) {
        const int populations = argc >= 3 ? std::atoi(argv[2]) : 50;
        return RunPhases(populations > 0 ? populations : 50);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

