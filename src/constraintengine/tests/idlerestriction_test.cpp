// Restrictions resting idle over real option settings and the host's pass:
// a change of the trigger's setting that leaves the trigger false is
// counted but not worked through, a later change that makes the trigger
// true still brings the restriction in, a change of anything else the
// restriction reads ends the rest, and the limit of runs per cycle still
// stops constraints that undo each other.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/singlevaluecondition.h"
#include "constraintengine/tests/testenginehost.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/optionvalue.h"
#include "tavik/expectthrow.h"

namespace idlerestriction_test {

using namespace enginetesting;
using Options = ConstraintMkIIOptions;
using tavik::test::TraceCapture;

constexpr auto kSides = static_cast<tagFeatureEnum>(46);       // option
constexpr auto kMediaType = static_cast<tagFeatureEnum>(175);  // option
constexpr auto kA = static_cast<tagValueEnum>(5420);
constexpr auto kB = static_cast<tagValueEnum>(5421);
constexpr auto kC = static_cast<tagValueEnum>(5422);
const SettingIdentifier kTrigger(kSides);
const SettingIdentifier kTarget(kMediaType);

SingleValueCondition Is(tagFeatureEnum feature, tagComparisonEnum comparison, tagValueEnum value)
{
    return SingleValueCondition(ConstrainableFeature(feature), comparison, std::make_unique<OptionValue>(ValueId(value)),
                                ConditionOptions());
}

// Two required option settings offering a, b and c: sides ranks before media
// type, so that restrictions from sides onto media type are not dormant.
// Changes are fed back to the host as its notifications would, until a
// pass writes nothing.
struct TwoSettings {
    TwoSettings()
    {
        // The job level holds a value, so that settings below it apply.
        env.host->values[SettingIdentifier()] = std::shared_ptr<AttributeValue>(new ListOfAttributes());
        env.engine.AddSettingIndex(kTrigger);
        env.engine.AddSettingIndex(kTarget);
        for (const SettingIdentifier& path : {kTrigger, kTarget}) {
            env.host->supportedValues[path] = {ValueId(kA), ValueId(kB), ValueId(kC)};
            env.host->required.insert(path);
        }
        env.host->values[kTrigger] = std::make_shared<OptionValue>(ValueId(kB));
        env.host->values[kTarget] = std::make_shared<OptionValue>(ValueId(kA));
        trigger = env.host->GetFeatureInfo(kTrigger, true);
        target = env.host->GetFeatureInfo(kTarget, true);
    }

    TvkSharedPtr<ConstraintMkII> Add(const IConditionMkII& when, const IConditionMkII& then,
                                     const Options& options = Options())
    {
        const TvkSharedPtr<ConstraintMkII> constraint(new ConstraintMkII(
            &env.engine, when, then, options, CXString("here"), CXString(), CXString(), {trigger, target}));
        env.engine.AddRunTimeConstraint(constraint);
        priorities.insert(static_cast<std::uint32_t>(constraint->GetPriority()));
        return constraint;
    }
    // "if sides is a then media type is not a"
    TvkSharedPtr<ConstraintMkII> AddRestriction()
    {
        return Add(Is(kSides, EQUAL_TO, kA), Is(kMediaType, NOT_EQUAL_TO, kA));
    }

    // One change from outside the engine and its whole cycle; the number of
    // passes is bounded, as constraints past the limit write nothing.
    void Set(const SettingIdentifier& path, tagValueEnum value)
    {
        env.host->values[path] = std::make_shared<OptionValue>(ValueId(value));
        env.host->HandleFeatureListChanged({&path});
        for (int round = 0; round < 500; ++round) {
            const std::size_t logged = env.host->log.size();
            for (const std::uint32_t priority : priorities) {
                env.host->ProcessPendingWork(priority);
            }
            std::vector<SettingIdentifier> written;
            for (std::size_t line = logged; line < env.host->log.size(); ++line) {
                for (const SettingIdentifier& setting : {kTrigger, kTarget}) {
                    if (env.host->log[line].rfind("set " + Render(setting) + " ", 0) == 0) {
                        written.push_back(setting);
                    }
                }
            }
            if (written.empty()) {
                break;
            }
            std::vector<const SettingIdentifier*> changed;
            for (const SettingIdentifier& setting : written) {
                changed.push_back(&setting);
            }
            env.host->HandleFeatureListChanged(changed);
        }
        ++cycles;
    }
    // The counts of the cycle just run, then the end of the cycle.
    void EndCycle() { env.host->EndCycle(); }
    tagValueEnum Get(const SettingIdentifier& path) const
    {
        ValueId id;
        OptionBaseFeatureInfo::GetOptionValueId(env.host->values.at(path).get(), id);
        return id.GetValueEnum();
    }
    std::size_t Writes() const
    {
        std::size_t writes = 0;
        for (const std::string& line : env.host->log) {
            writes += line.rfind("set ", 0) == 0 ? 1 : 0;
        }
        return writes;
    }

    EngineWithTestHost env;
    TvkSharedPtr<FeatureInfo> trigger;
    TvkSharedPtr<FeatureInfo> target;
    std::set<std::uint32_t> priorities;
    int cycles = 0;
};

TEST(IdleRestriction, AChangeThatLeavesTheTriggerFalseIsCountedButNotWorkedThrough)
{
    TwoSettings s;
    const auto restriction = s.AddRestriction();
    ASSERT_FALSE(restriction->IsDormant());

    // The first run finds the trigger false and rests.
    s.Set(kTrigger, kC);
    EXPECT_EQ(restriction->GetRunCount(), 1u);
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    EXPECT_TRUE(restriction->IsIdle());
    s.EndCycle();

    // c to b: false before and after; the run is counted as idle.
    s.Set(kTrigger, kB);
    EXPECT_EQ(restriction->GetRunCount(), 1u);
    EXPECT_EQ(restriction->GetIdleRunCount(), 1u);
    EXPECT_TRUE(restriction->IsIdle());
    EXPECT_FALSE(restriction->IsInForce());
    EXPECT_EQ(s.Writes(), 0u);
    EXPECT_EQ(s.env.host->massSetDepth, 0);
    s.EndCycle();
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);

    // b to a makes the trigger true: the restriction comes into force and
    // moves media type off a.
    s.Set(kTrigger, kA);
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    EXPECT_TRUE(restriction->IsInForce());
    EXPECT_FALSE(restriction->IsIdle());
    EXPECT_NE(s.Get(kTarget), kA);
    EXPECT_EQ(s.Writes(), 1u);
    s.EndCycle();

    // Back to b: the restriction lets go, a working run; the next change
    // that leaves the trigger false is idle again.
    s.Set(kTrigger, kB);
    EXPECT_FALSE(restriction->IsInForce());
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    s.EndCycle();
    s.Set(kTrigger, kC);
    EXPECT_EQ(restriction->GetIdleRunCount(), 1u);
    EXPECT_TRUE(restriction->IsIdle());
    s.EndCycle();
}

TEST(IdleRestriction, AChangeOfAnythingElseItReadsEndsTheRest)
{
    TwoSettings s;
    const auto restriction = s.AddRestriction();
    s.Set(kTrigger, kC);
    s.EndCycle();
    ASSERT_TRUE(restriction->IsIdle());

    // Its target's value.
    s.env.host->values[kTarget] = std::make_shared<OptionValue>(ValueId(kB));
    s.env.host->HandleFeatureListChanged({&kTarget});
    EXPECT_FALSE(restriction->IsIdle());
    s.env.host->ProcessPendingWork(static_cast<std::uint32_t>(restriction->GetPriority()));
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    EXPECT_TRUE(restriction->IsIdle());
    s.EndCycle();

    // Any capability answers read afresh.
    s.target->ResetCapabilityStates();
    s.Set(kTrigger, kB);
    EXPECT_EQ(restriction->GetRunCount(), 1u);
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    EXPECT_TRUE(restriction->IsIdle());
    s.EndCycle();

    // A trigger's setting that the target reads too never rests.
    TwoSettings same;
    const auto both = same.Add(Is(kSides, EQUAL_TO, kA), Is(kSides, NOT_EQUAL_TO, kB));
    same.Set(kTrigger, kC);
    EXPECT_FALSE(both->IsIdle());
}

TEST(IdleRestriction, IdleRunsCountTowardsTheLimitAndUndoingConstraintsStillStopAtIt)
{
    TraceCapture trace;
    {
        TwoSettings s;
        const auto restriction = s.AddRestriction();
        s.Set(kTrigger, kC);
        s.EndCycle();
        trace.lines.clear();
        for (int run = 0; run < 60; ++run) {
            restriction->Run();
        }
        EXPECT_EQ(restriction->GetRunCount(), 60u);
        EXPECT_EQ(restriction->GetIdleRunCount(), 50u);
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_NE(trace.lines[0].find("has run 50 times in this notification cycle"), std::string::npos)
            << trace.lines[0];
        s.EndCycle();
    }

    // While sides is a, the restriction moves media type off a and a
    // synchronization brings it back, until both are past the limit.
    TwoSettings s;
    const auto restriction = s.AddRestriction();
    const auto synchronization = s.Add(Is(kSides, EQUAL_TO, kA), Is(kMediaType, EQUAL_TO, kA),
                                       Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION));
    s.Set(kTrigger, kC);
    s.EndCycle();
    EXPECT_TRUE(restriction->IsIdle());
    trace.lines.clear();
    s.Set(kTrigger, kA);
    EXPECT_GT(restriction->GetRunCount(), ConstraintMkII::kMaxWorkingRunsPerCycle);
    EXPECT_GT(synchronization->GetRunCount(), ConstraintMkII::kMaxWorkingRunsPerCycle);
    EXPECT_EQ(restriction->GetIdleRunCount(), 0u);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("has run 50 times in this notification cycle"), std::string::npos)
        << trace.lines[0];
    s.EndCycle();
}

}  // namespace idlerestriction_test
