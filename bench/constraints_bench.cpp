// The constraint engine against libcups on one rule set written both ways
// (constraintruleset.h): N option features of ten values and P restriction
// pairs with resolvers, N = 100 and 1,000, P = 1,000, 5,000 and 20,000.
// Per size, side by side in one run:
//   Cups/OpenAndMarkDefaults   ppdOpenFile + ppdMarkDefaults of the PPD
//   Ours/ReadAndStart          a model whose pairs the streaming reader reads
//                              from the constraint file of the same rules,
//                              populated with its engine started
//   Ours/OneChange             one user change with the whole constraint
//                              cycle, on a model whose pairs are built in code
//   Cups/MarkOptionAndConflicts  ppdMarkOption + ppdConflicts, same change
//   Cups/ConflictPass          ppdConflicts alone after the change: one pass
//   Cups/ResolveConflicts      cupsResolveConflicts of the change, which
//                              breaks pairs
// Every repetition times one change (or one opening), so median and p99 are
// those of single changes. Both sides must end where the resolvers say.
//
// Then one oscillating pair on our side that runs into the limit of runs per
// cycle, micro benchmarks of the engine's building blocks, and the two
// constraint file readers over files of 1,000 and 10,000 relationships: the
// tree reader over the file's bytes and the streaming reader over the file,
// each timed for the import alone while a model is populated, beside
// `xmllint --noout --stream` over the same file as their floor (its process
// start included). These three count processor time, not wall time.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/contextset.h"
#include "constraintengine/featurepriority.h"
#include "constraintengine/valset.h"
#include "constraintruleset.h"
#include "constraintxmlwriter.h"
#include "cupsppd.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "ppdwriter.h"
#include "rulesetmodel.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/bytebuffer.h"

extern char** environ;

namespace {

using namespace constraintsbench;

constexpr int kChangeRepetitions = 100;
constexpr int kOpenRepetitions = 5;
constexpr int kReaderRepetitions = 5;
constexpr int kXmllintRepetitions = 20;

const std::vector<std::uint32_t> kFeatureCounts = {100, 1000};
const std::vector<std::uint32_t> kPairCounts = {1000, 5000, 20000};

double Percentile99(const std::vector<double>& values)
{
    if (values.empty()) {
        return 0;
    }
    std::vector<double> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// The files of the run, removed when the program ends.
const tavik::test::TemporaryFolder& ScratchFolder()
{
    static const tavik::test::TemporaryFolder folder("tavik-constraints-bench");
    return folder;
}

std::string ScratchPath(const std::string& name)
{
    return ScratchFolder().Path() + "/" + name;
}

// Everything one size needs, made when first asked for. One size is kept
// at a time: the benchmarks of a size run one after the other.
class SizeFixture {
public:
    static SizeFixture& For(std::uint32_t features, std::uint32_t pairs)
    {
        std::unique_ptr<SizeFixture>& current = Current();
        if (!current || current->m_rules.GetFeatureCount() != features || current->m_pairs != pairs) {
            current.reset();
            current.reset(new SizeFixture(features, pairs));
        }
        return *current;
    }
    // Before the thread's dictionaries go, at the end of the program.
    static void Release() { Current().reset(); }

    const ConstraintRuleSet& Rules() const { return m_rules; }
    const std::string& PpdPath() const { return m_ppdPath; }
    const std::string& XmlPath() const { return m_xmlPath; }
    const std::string& ChangedOption() const { return m_changedOption; }
    const std::string& ChangedChoice() const { return m_changedChoice; }
    const std::string& StartChoice() const { return m_startChoice; }

    // The model with the pairs built in code, and what the change makes its
    // engine do.
    RuleSetModel& Ours()
    {
        if (!m_pOurs) {
            m_pOurs = std::make_unique<RuleSetModel>(m_rules.GetFeatureCount(), PairsInCode(m_rules));
            const UserChange& change = m_rules.GetChange();
            m_ourCounts = m_pOurs->SetCounted(change.feature, change.value);
            m_pOurs->Restore(StartValues());
        }
        return *m_pOurs;
    }
    const CycleCounts& OurCounts()
    {
        Ours();
        return m_ourCounts;
    }
    // The PPD opened, its defaults marked.
    CupsPpd& Cups()
    {
        if (!m_pCups) {
            m_pCups = std::make_unique<CupsPpd>(m_ppdPath);
            m_pCups->MarkDefaults();
        }
        return *m_pCups;
    }
    std::vector<std::uint32_t> StartValues() const { return std::vector<std::uint32_t>(m_rules.GetFeatureCount(), 0); }
    // Whether the PPD's marks are the rule set's resolved values.
    bool CupsMarksResolved()
    {
        const std::vector<std::uint32_t>& resolved = m_rules.GetResolvedValues();
        for (std::uint32_t feature = 0; feature < resolved.size(); ++feature) {
            if (Cups().GetMarkedChoice(ConstraintRuleSet::PpdOptionKeyword(feature)) !=
                ConstraintRuleSet::PpdChoiceKeyword(resolved[feature])) {
                return false;
            }
        }
        return true;
    }

private:
    SizeFixture(std::uint32_t features, std::uint32_t pairs)
        : m_rules(features, pairs),
          m_pairs(pairs),
          m_ppdPath(ScratchPath("rules-" + std::to_string(features) + "-" + std::to_string(pairs) + ".ppd")),
          m_xmlPath(ScratchPath("rules-" + std::to_string(features) + "-" + std::to_string(pairs) + ".xml")),
          m_changedOption(ConstraintRuleSet::PpdOptionKeyword(m_rules.GetChange().feature)),
          m_changedChoice(ConstraintRuleSet::PpdChoiceKeyword(m_rules.GetChange().value)),
          m_startChoice(ConstraintRuleSet::PpdChoiceKeyword(0))
    {
        WritePpd(m_rules, m_ppdPath);
        WriteConstraintXml(m_rules, m_xmlPath);
    }
    static std::unique_ptr<SizeFixture>& Current()
    {
        static std::unique_ptr<SizeFixture> current;
        return current;
    }

    ConstraintRuleSet m_rules;
    std::uint32_t m_pairs;
    std::string m_ppdPath;
    std::string m_xmlPath;
    std::string m_changedOption;
    std::string m_changedChoice;
    std::string m_startChoice;
    std::unique_ptr<RuleSetModel> m_pOurs;
    CycleCounts m_ourCounts;
    std::unique_ptr<CupsPpd> m_pCups;
};

SizeFixture& FixtureOf(const benchmark::State& state)
{
    return SizeFixture::For(static_cast<std::uint32_t>(state.range(0)), static_cast<std::uint32_t>(state.range(1)));
}

void SetCycleCounters(benchmark::State& state, const CycleCounts& counts)
{
    state.counters["runs"] = counts.runs;
    state.counters["idle runs"] = counts.idle;
    state.counters["writes"] = counts.writes;
    state.counters["changed"] = counts.changed;
}

// ---- Per size ----

void CupsOpenAndMarkDefaults(benchmark::State& state)
{
    const std::string& path = FixtureOf(state).PpdPath();
    std::unique_ptr<CupsPpd> ppd;
    for (auto _ : state) {
        ppd = std::make_unique<CupsPpd>(path);
        ppd->MarkDefaults();
    }
    ppd.reset();
}

void OursReadAndStart(benchmark::State& state)
{
    SizeFixture& fixture = FixtureOf(state);
    const ConstraintRuleSet& rules = fixture.Rules();
    std::unique_ptr<RuleSetModel> model;
    for (auto _ : state) {
        model = std::make_unique<RuleSetModel>(rules.GetFeatureCount(), PairsFromConstraintFile(fixture.XmlPath()));
    }
    // The rules read are those of the PPD: every pair, and the change ends
    // where the resolvers say.
    const bool complete = model->Engine().GetConstraints().size() == rules.GetPairs().size();
    const UserChange& change = rules.GetChange();
    model->Set(change.feature, change.value);
    const bool resolved = model->GetValues() == rules.GetResolvedValues();
    model.reset();
    if (!complete || !resolved) {
        state.SkipWithError(!complete ? "the file did not give every pair" : "the change did not end where the resolvers say");
    }
}

void OursOneChange(benchmark::State& state)
{
    SizeFixture& fixture = FixtureOf(state);
    RuleSetModel& model = fixture.Ours();
    const UserChange& change = fixture.Rules().GetChange();
    for (auto _ : state) {
        model.Set(change.feature, change.value);
    }
    const bool resolved = model.GetValues() == fixture.Rules().GetResolvedValues();
    model.Restore(fixture.StartValues());
    if (!resolved) {
        state.SkipWithError("the change did not end where the resolvers say");
        return;
    }
    SetCycleCounters(state, fixture.OurCounts());
}

// ppdConflicts after the change; with markTimed the change's ppdMarkOption
// is timed with it.
void TimeCupsConflicts(benchmark::State& state, bool markTimed)
{
    SizeFixture& fixture = FixtureOf(state);
    CupsPpd& ppd = fixture.Cups();
    if (!markTimed) {
        ppd.MarkOption(fixture.ChangedOption(), fixture.ChangedChoice());
    }
    int conflicts = 0;
    for (auto _ : state) {
        if (markTimed) {
            ppd.MarkOption(fixture.ChangedOption(), fixture.ChangedChoice());
        }
        conflicts = ppd.Conflicts();
    }
    ppd.MarkOption(fixture.ChangedOption(), fixture.StartChoice());
    state.counters["conflicts"] = conflicts;
}

void CupsMarkOptionAndConflicts(benchmark::State& state)
{
    TimeCupsConflicts(state, true);
}

void CupsConflictPass(benchmark::State& state)
{
    TimeCupsConflicts(state, false);
}

void CupsResolveConflicts(benchmark::State& state)
{
    SizeFixture& fixture = FixtureOf(state);
    CupsPpd& ppd = fixture.Cups();
    ppd.MarkOption(fixture.ChangedOption(), fixture.ChangedChoice());
    CupsPpd::OptionChanges changes;
    bool resolved = false;
    for (auto _ : state) {
        resolved = ppd.ResolveConflicts(fixture.ChangedOption(), fixture.ChangedChoice(), changes);
    }
    resolved = resolved && ppd.MarkOptions(changes) == 0 && fixture.CupsMarksResolved();
    ppd.MarkDefaults();
    if (!resolved) {
        state.SkipWithError("libcups did not end where the resolvers say");
        return;
    }
    state.counters["changed"] = static_cast<double>(changes.size() - 1);
}

// ---- Our side alone ----

void OursOscillatingPair(benchmark::State& state)
{
    RuleSetModel model(2, OscillatingPair());
    const std::vector<std::uint32_t> start{0, 0};
    const CycleCounts counts = model.SetCounted(0, 1);
    model.Restore(start);
    for (auto _ : state) {
        model.Set(0, 1);
    }
    model.Restore(start);
    if (counts.runs <= 2 * ConstraintMkII::kMaxWorkingRunsPerCycle) {
        state.SkipWithError("the pair did not run into the limit");
        return;
    }
    SetCycleCounters(state, counts);
}

void FeaturePriorityCompare(benchmark::State& state)
{
    // Priorities of two settings two levels deep that differ in the last.
    FeaturePriority first{0, 11, 42, 7};
    FeaturePriority second{0, 11, 42, 9};
    for (auto _ : state) {
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        bool less = first < second;
        benchmark::DoNotOptimize(less);
    }
}

// The set's Contains of the member; range(0) tells whether it is one.
template <class Set, class Member>
void TimeContains(benchmark::State& state, const Set& set, Member& member)
{
    bool contains = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(member);
        contains = set.Contains(member);
        benchmark::DoNotOptimize(contains);
    }
    if (contains != (state.range(0) != 0)) {
        state.SkipWithError("the set answered wrongly");
    }
}

// range(0): 1 for the last member of the job and special pages set, 0 for
// a context it lacks.
void ContextSetContains(benchmark::State& state)
{
    const ContextSet& set = ContextSet::AnyJobOrSpecialPage();
    SettingIdentifier context(DataModelIds::FEATURE_ENUM_MEDIA_COL);
    if (state.range(0) != 0) {
        for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
            context = it.GetItemThenIncrement();
        }
    }
    TimeContains(state, set, context);
}

// range(0): 1 for one of the ten values of a feature, 0 for another
// feature's value.
void ValSetMembership(benchmark::State& state)
{
    EnterRuleSetVocabulary(2);
    const FeatureId feature(CXString(ConstraintRuleSet::FeatureKeyword(0).c_str()));
    ValSet values;
    for (std::uint32_t value = 0; value < ConstraintRuleSet::kValuesPerFeature; ++value) {
        values.Add(ValueId(feature, CXString(ConstraintRuleSet::ValueKeyword(value).c_str())));
    }
    const FeatureId asked(CXString(ConstraintRuleSet::FeatureKeyword(state.range(0) != 0 ? 0 : 1).c_str()));
    ValueId value(asked, CXString(ConstraintRuleSet::ValueKeyword(5).c_str()));
    TimeContains(state, values, value);
}

// ---- The readers and their floor ----

constexpr std::uint32_t kReaderFeatures = 1000;

// A constraint file of that many relationships among kReaderFeatures
// features, written once.
const std::string& RelationshipsFile(std::uint32_t relationships)
{
    static std::map<std::uint32_t, std::string> files;
    std::string& path = files[relationships];
    if (path.empty()) {
        path = ScratchPath("relationships-" + std::to_string(relationships) + ".xml");
        WriteConstraintXml(ConstraintRuleSet(kReaderFeatures, relationships), path);
    }
    return path;
}

// The exit status of `xmllint --noout --stream path`, and the processor time
// the program took (user and system); -1 when it cannot be started or
// waited for.
int RunXmllintStream(const std::string& path, double& seconds)
{
    std::string program = "xmllint";
    std::string noOutput = "--noout";
    std::string stream = "--stream";
    std::string file = path;
    char* argv[] = {program.data(), noOutput.data(), stream.data(), file.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        return -1;
    }
    const auto toSeconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    seconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The calling thread's processor time: the readers and xmllint are timed
// by what they compute, which a busy machine does not stretch.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The import alone, timed while a model of the file's features is
// populated; the model is made and dropped around it untimed.
void TimeReader(benchmark::State& state, const std::function<void(SourceDataIntegratorInterfaces&)>& import)
{
    std::size_t constraints = 0;
    for (auto _ : state) {
        double seconds = 0;
        RuleSetModel model(kReaderFeatures, [&](SourceDataIntegratorInterfaces& integrator) {
            const double started = ThreadSeconds();
            import(integrator);
            seconds = ThreadSeconds() - started;
        });
        constraints = model.Engine().GetConstraints().size();
        state.SetIterationTime(seconds);
    }
    if (constraints != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the reader did not give every relationship");
    }
}

void TreeReaderOverBuffer(benchmark::State& state)
{
    const std::string& path = RelationshipsFile(static_cast<std::uint32_t>(state.range(0)));
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const ByteBuffer buffer(bytes.data(), bytes.size());
    TimeReader(state, [&buffer](SourceDataIntegratorInterfaces& integrator) { integrator.ImportXmlConstraints(buffer); });
}

void StreamingReaderOverFile(benchmark::State& state)
{
    const CXString path(RelationshipsFile(static_cast<std::uint32_t>(state.range(0))).c_str());
    TimeReader(state, [&path](SourceDataIntegratorInterfaces& integrator) { integrator.ImportXmlConstraints(path); });
}

void XmllintStreamFloor(benchmark::State& state)
{
    const std::string& path = RelationshipsFile(static_cast<std::uint32_t>(state.range(0)));
    int status = 0;
    for (auto _ : state) {
        double seconds = 0;
        status = RunXmllintStream(path, seconds);
        state.SetIterationTime(seconds);
    }
    if (status != 0) {
        state.SkipWithError(status < 0 ? "xmllint cannot be run" : "xmllint rejects the constraint file");
    }
}

void RegisterBenchmarks()
{
    using Function = void (*)(benchmark::State&);
    const struct {
        const char* name;
        Function function;
        benchmark::TimeUnit unit;
        int repetitions;
    } perSize[] = {
        {"Cups/OpenAndMarkDefaults", CupsOpenAndMarkDefaults, benchmark::kMillisecond, kOpenRepetitions},
        {"Ours/ReadAndStart", OursReadAndStart, benchmark::kMillisecond, kOpenRepetitions},
        {"Ours/OneChange", OursOneChange, benchmark::kMicrosecond, kChangeRepetitions},
        {"Cups/MarkOptionAndConflicts", CupsMarkOptionAndConflicts, benchmark::kMicrosecond, kChangeRepetitions},
        {"Cups/ConflictPass", CupsConflictPass, benchmark::kMicrosecond, kChangeRepetitions},
        {"Cups/ResolveConflicts", CupsResolveConflicts, benchmark::kMicrosecond, kChangeRepetitions},
    };
    for (const std::uint32_t features : kFeatureCounts) {
        for (const std::uint32_t pairs : kPairCounts) {
            for (const auto& benchmark : perSize) {
                benchmark::RegisterBenchmark(benchmark.name, benchmark.function)
                    ->Args({features, pairs})
                    ->ArgNames({"N", "P"})
                    ->Unit(benchmark.unit)
                    ->Iterations(1)
                    ->Repetitions(benchmark.repetitions)
                    ->ComputeStatistics("p99", Percentile99)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
    benchmark::RegisterBenchmark("Ours/OscillatingPair", OursOscillatingPair)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1)
        ->Repetitions(kChangeRepetitions)
        ->ComputeStatistics("p99", Percentile99)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Micro/FeaturePriorityCompare", FeaturePriorityCompare);
    benchmark::RegisterBenchmark("Micro/ContextSetContains", ContextSetContains)->ArgName("member")->Arg(1)->Arg(0);
    benchmark::RegisterBenchmark("Micro/ValSetContains", ValSetMembership)->ArgName("member")->Arg(1)->Arg(0);
    const struct {
        const char* name;
        Function function;
        int repetitions;
    } readers[] = {
        {"Reader/TreeOverBuffer", TreeReaderOverBuffer, kReaderRepetitions},
        {"Reader/StreamingOverFile", StreamingReaderOverFile, kReaderRepetitions},
        {"Floor/XmllintStream", XmllintStreamFloor, kXmllintRepetitions},
    };
    for (const auto& reader : readers) {
        benchmark::RegisterBenchmark(reader.name, reader.function)
            ->ArgName("relationships")
            ->Arg(1000)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(reader.repetitions)
            ->ComputeStatistics("p99", Percentile99)
            ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    SizeFixture::Release();
    benchmark::Shutdown();
    return 0;
}
