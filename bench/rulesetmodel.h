// A data model for the rule set of the constraint benchmarks: the job
// supports and requires the rule set's features as run-time option
// features, each with its ten values and value 0 as default, ranked in their number order after
// the engine's priority table, and the constraint engine starts with the
// pairs that a loader hands in while the model is populated. The
// model has no rule handlers of its own, so a change costs what the
// settings, the notifications and the constraint engine make of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constraintruleset.h"
#include "toolbelt/datasource.h"

class ConstraintEngineMkII;
class DataModelManager;
class SourceDataIntegratorInterfaces;

namespace constraintsbench {

// Enters the first features of the rule sets, with their values, into the
// calling thread's dictionaries; those already there stay. The data model's
// own run-time creation admits a few thousand entries per model, fewer than
// a thousand features of ten values.
void EnterRuleSetVocabulary(std::uint32_t features);

// Hands the pairs to the model being populated.
using PairLoader = std::function<void(SourceDataIntegratorInterfaces&)>;

// The pairs as restriction definitions built in code, as a constraint file
// gives them: "A is a" triggers "B is not b", which the engine's option
// rectification meets by moving B to the first value left free.
PairLoader PairsInCode(const ConstraintRuleSet& rules);
// Two constraints that undo each other while feature 0 holds value 1: a
// restriction moves feature 1 off value 0, a synchronization forces it back
// to 0. Changing feature 0 to 1 runs both up to the engine's limit of runs
// per cycle.
PairLoader OscillatingPair();
// The pairs read from the constraint file at the path through the model's
// import of constraint files (WriteConstraintXml writes such files): the
// counterpart of libcups opening the PPD.
PairLoader PairsFromConstraintFile(const std::string& path);

// What one change made the engine do.
struct CycleCounts {
    std::uint32_t runs = 0;      // constraint runs, those past the limit included
    std::uint32_t idle = 0;      // of the runs, those that found their restriction still idle
    std::uint32_t writes = 0;    // writes of the features' values, the user's own left out
    std::uint32_t changed = 0;   // features whose value differs afterwards, the user's left out
};

class RuleSetModel {
public:
    static constexpr std::uint32_t kNoValue = ConstraintRuleSet::kValuesPerFeature;

    // Enters the vocabulary of the features first.
    RuleSetModel(std::uint32_t features, PairLoader loader);
    ~RuleSetModel();
    RuleSetModel(const RuleSetModel&) = delete;
    RuleSetModel& operator=(const RuleSetModel&) = delete;

    // One change from outside the engine, delivered at once: the whole
    // constraint cycle runs before it returns.
    void Set(std::uint32_t feature, std::uint32_t value);
    // The same change, counted.
    CycleCounts SetCounted(std::uint32_t feature, std::uint32_t value);
    // Every feature's value (its number among the feature's values), or
    // kNoValue for one unspecified or outside the rule set.
    std::vector<std::uint32_t> GetValues() const;
    // Back to the values, the changed ones written in one mass set.
    void Restore(const std::vector<std::uint32_t>& values);

    ConstraintEngineMkII& Engine() const;
    DataModelManager& Model() const { return *m_pModel; }

private:
    class Source;

    std::uint32_t m_features;
    std::unique_ptr<Source> m_pSource;
    std::unique_ptr<DataModelManager> m_pModel;
};

}  // namespace constraintsbench
