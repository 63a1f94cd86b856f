// The constraint engine on a populated data model with a few hundred
// constraints among integer settings: starting the engine (numbering the
// priority table, initialising and expanding the definitions), and one
// setting change carried through the whole constraint cycle.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "datamodel/datamodeldll/tests/constrainttesting.h"

namespace {

using namespace constrainttesting;

// Integer settings of the feature table; the first ones rank first in the
// priority table.
const std::vector<int> kFeatures = {140, 141, 142, 122, 121, 120, 152, 105, 106, 107, 108, 109,
                                    110, 111, 112, 113, 114, 118, 119, 74};
constexpr int kValues = 5;
constexpr int kReach = 3;

// "feature a holds k" restricts each of the next features to k as well.
std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> Definitions()
{
    std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> definitions;
    for (int value = 0; value < kValues; ++value) {
        for (std::size_t a = 0; a < kFeatures.size(); ++a) {
            for (std::size_t b = a + 1; b < kFeatures.size() && b <= a + kReach; ++b) {
                definitions.push_back(Constraint(Holds(kFeatures[a], value, -1), Holds(kFeatures[b], value, -1)));
            }
        }
    }
    return definitions;
}

void BM_EngineStart(benchmark::State& state)
{
    std::size_t constraints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<ConstrainedModel>(kFeatures, ConstraintSource::Adder());
        const auto definitions = Definitions();
        state.ResumeTiming();

        IConstraintsIntegratorMkII& integrator = m->model->GetConstraintsIntegrator();
        for (const auto& definition : definitions) {
            integrator.AddConstraint(definition);
        }
        ConstraintEngineMkII& engine = m->Engine();
        engine.GetHost().RegisterContextSettings(engine);
        engine.InitializeConstraints();
        constraints = engine.GetConstraints().size();

        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["constraints"] = static_cast<double>(constraints);
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMillisecond);

void BM_OneChangeThroughTheCycle(benchmark::State& state)
{
    ConstrainedModel m(kFeatures, [](IConstraintsIntegratorMkII& integrator) {
        for (const auto& definition : Definitions()) {
            integrator.AddConstraint(definition);
        }
    });
    std::int32_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % kValues;
        m.Set(kFeatures.front(), value);
    }
    state.counters["constraints"] = static_cast<double>(m.Engine().GetConstraints().size());
}
BENCHMARK(BM_OneChangeThroughTheCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
