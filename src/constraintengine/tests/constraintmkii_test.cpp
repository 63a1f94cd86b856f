// One run-time constraint's run: by type, which side it asks to put itself
// right and how; the executability checks; the limit of working runs in one
// notification cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "tavik/expectthrow.h"

namespace constraintmkii_test {

using namespace enginetesting;
using Log = std::vector<std::string>;

using Options = ConstraintMkIIOptions;

// The two first differ in the second number, 2 against 3, and the smaller number is the stronger:
// a trigger with kHigh makes a target with kLow yield.
const FeaturePriority kHigh{1, 2, 5, 11};
const FeaturePriority kLow{1, 3, 5, 12};

using tavik::test::TraceCapture;

// A trigger and a target steered by scripts, and the constraint over them.
struct Scripts {
    Scripts()
    {
        trigger->name = "trigger";
        target->name = "target";
        // Both scripts write to one log, so the order of requests across the two sides can be
        // checked. They hold the address of this object's member, so a Scripts has to stay where
        // it was constructed and must not be copied or moved.
        trigger->log = &log;
        target->log = &log;
        trigger->priority = kHigh;
        target->priority = kLow;
    }
    // Kept by the engine, as the definitions' constraints are.
    TvkSharedPtr<ConstraintMkII> Make(const Options& options = Options())
    {
        // The conditions share the scripts, so a test can change a state after Make and the next
        // Run sees it. The text "here" is the origin that trace lines show in parentheses.
        const TvkSharedPtr<ConstraintMkII> constraint(
            new ConstraintMkII(&env.engine, ScriptedCondition(trigger), ScriptedCondition(target), options,
                               CXString("here"), CXString(), CXString(), std::vector<TvkSharedPtr<FeatureInfo>>()));
        env.engine.AddRunTimeConstraint(constraint);
        return constraint;
    }

    EngineWithTestHost env;
    Log log;
    std::shared_ptr<ConditionScript> trigger = std::make_shared<ConditionScript>();
    std::shared_ptr<ConditionScript> target = std::make_shared<ConditionScript>();
};

TEST(ConstraintMkII, RestrictionByTriggerAndTargetState)
{
    // A scripted refusal. With {R} on the target, its first request fails and the constraint asks
    // again with force: "target TRUE", then "target TRUE force". A default restriction gives up
    // after the first request instead.
    const auto R = IConditionMkII::RCR_NOT_RECTIFIED;
    const struct {
        const char* what;
        Options options;
        ConditionStateEnum trigger;
        ConditionStateEnum target;
        // When the trigger is true and the target false, the priorities decide who gives way:
        // kHigh against kLow asks the target, kLow against kHigh asks the trigger. An empty
        // priority on the trigger leaves it to the target to yield, even when the target has
        // kHigh.
        FeaturePriority triggerPriority;
        FeaturePriority targetPriority;
        std::vector<IConditionMkII::RectifyConditionResultEnum> targetResults;
        std::vector<IConditionMkII::RectifyConditionResultEnum> triggerResults;
        // An entry names the side, the state it is asked to take and then any extra: keep holds on
        // to the present value, force presses the request through. An empty log means that neither
        // side was asked.
        Log expected;
        // Tells whether the restriction holds after the run. It is false when the trigger gave
        // way, since a false trigger imposes nothing, but true when a target that can never hold
        // made the trigger impossible.
        bool inForce;
    } cases[] = {
        {"a false trigger that never ran releases nothing", Options(), CS_FALSE, CS_FALSE, kHigh, kLow, {}, {}, {},
         false},
        {"a target that holds is kept", Options(), CS_TRUE, CS_TRUE, kHigh, kLow, {}, {}, {"target TRUE keep"},
         true},
        {"a target that can never hold makes the trigger impossible", Options(), CS_TRUE, CS_ALWAYS_FALSE, kHigh,
         kLow, {}, {}, {"trigger ALWAYS_FALSE force"}, true},
        {"... keeping a false trigger's value", Options(), CS_FALSE, CS_ALWAYS_FALSE, kHigh, kLow, {}, {},
         {"trigger ALWAYS_FALSE keep force"}, true},
        {"the weaker target yields", Options(), CS_TRUE, CS_FALSE, kHigh, kLow, {}, {}, {"target TRUE"}, true},
        {"the weaker trigger yields", Options(), CS_TRUE, CS_FALSE, kLow, kHigh, {}, {}, {"trigger FALSE"}, false},
        {"an empty priority makes the target yield", Options(), CS_TRUE, CS_FALSE, FeaturePriority(), kHigh, {}, {},
         {"target TRUE"}, true},
        {"a target blocked without a stronger blocker is forced", Options(), CS_TRUE, CS_FALSE, kHigh, kLow, {R}, {},
         {"target TRUE", "target TRUE force"}, true},
        {"a trigger that cannot yield forces what blocks it", Options(), CS_TRUE, CS_FALSE, kLow, kHigh, {}, {R},
         {"trigger FALSE", "trigger FALSE force"}, false},
        {"an always-true trigger restricts the target's capability", Options(), CS_ALWAYS_TRUE, CS_FALSE, kHigh, kLow,
         {}, {}, {"target ALWAYS_TRUE force"}, true},
        {"... or only its value where capabilities stay",
         Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL), CS_ALWAYS_TRUE, CS_FALSE, kHigh, kLow, {}, {},
         {"target TRUE force"}, true},
        {"... and leaves an always-true target alone", Options(), CS_ALWAYS_TRUE, CS_ALWAYS_TRUE, kHigh, kLow, {}, {},
         {}, true},
        {"a default restriction gives up when the target cannot change",
         Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION), CS_TRUE, CS_FALSE, kHigh, kLow, {R}, {},
         {"target TRUE"}, true},
        {"a default restriction never changes its trigger", Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION),
         CS_TRUE, CS_FALSE, kLow, kHigh, {}, {}, {}, true},
        {"an always-true trigger of a default restriction resolves as true",
         Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION), CS_ALWAYS_TRUE, CS_FALSE, kHigh, kLow, {}, {},
         {"target TRUE"}, true},
    };
    // Fresh scripts for each row keep the log, the run count and the in-force state from carrying
    // over.
    for (const auto& c : cases) {
        Scripts scripts;
        scripts.trigger->state = c.trigger;
        scripts.target->state = c.target;
        scripts.trigger->priority = c.triggerPriority;
        scripts.target->priority = c.targetPriority;
        scripts.target->results = c.targetResults;
        scripts.trigger->results = c.triggerResults;
        const auto constraint = scripts.Make(c.options);
        constraint->Run();
        EXPECT_EQ(scripts.log, c.expected) << c.what;
        EXPECT_EQ(constraint->IsInForce(), c.inForce) << c.what;
        // A run counts even when it asked nothing of either side, as in the first row.
        EXPECT_TRUE(constraint->HasRun()) << c.what;
        // Whatever mass set a run opens on the host has to be closed again by its end, also on the
        // paths with a refusal.
        EXPECT_EQ(scripts.env.host->massSetDepth, 0) << c.what;
    }
}

TEST(ConstraintMkII, ARestrictionReleasesItsTargetOnceWhenItsTriggerTurnsFalse)
{
    Scripts scripts;
    scripts.trigger->state = CS_TRUE;
    scripts.target->state = CS_TRUE;
    const auto constraint = scripts.Make();
    constraint->Run();
    scripts.trigger->state = CS_FALSE;
    // The first of these two runs sees the false trigger and releases the target. The second finds
    // the constraint no longer in force and asks nothing, so RELEASE appears once.
    constraint->Run();
    constraint->Run();
    EXPECT_EQ(scripts.log, (Log{"target TRUE keep", "target RELEASE"}));
    EXPECT_FALSE(constraint->IsInForce());

    // Settings that no longer apply release what an active constraint did.
    Scripts inapplicable;
    inapplicable.trigger->state = CS_TRUE;
    inapplicable.target->state = CS_FALSE;
    const auto active = inapplicable.Make();
    active->Run();
    EXPECT_TRUE(active->IsActive());
    // The trigger is still true here; losing applicability alone ends the constraint's activity.
    // The first run after it releases, the second stays silent.
    inapplicable.target->applicable = false;
    active->Run();
    active->Run();
    EXPECT_EQ(inapplicable.log, (Log{"target TRUE", "target RELEASE"}));
    EXPECT_FALSE(active->IsActive());
}

TEST(ConstraintMkII, ADormantRestrictionOnlyMakesAnImpossibleTriggerImpossible)
{
    Scripts scripts;
    // The target naturally outranks the trigger.
    scripts.target->naturalPriority = kHigh;
    // The natural priorities are the reverse of the current ones that Scripts sets. By the current
    // ones the target would be asked to yield, so the silent run shows that dormancy follows the
    // natural ones.
    scripts.trigger->naturalPriority = kLow;
    scripts.trigger->state = CS_TRUE;
    scripts.target->state = CS_FALSE;
    const auto constraint = scripts.Make();
    EXPECT_TRUE(constraint->IsDormant());
    constraint->Run();
    EXPECT_TRUE(scripts.log.empty());
    scripts.target->state = CS_ALWAYS_FALSE;
    constraint->Run();
    EXPECT_EQ(scripts.log, (Log{"trigger ALWAYS_FALSE force"}));

    // A target that changed, or a disable target, keeps the constraint awake.
    Scripts changed;
    changed.target->naturalPriority = kHigh;
    changed.trigger->naturalPriority = kLow;
    // The natural priorities alone would make this constraint dormant, as above. The single
    // difference is the changed target here and the disable kind in the case after it.
    changed.target->changed = IConditionMkII::VC_ALL_CHANGED;
    EXPECT_FALSE(changed.Make()->IsDormant());
    Scripts disable;
    disable.target->naturalPriority = kHigh;
    disable.trigger->naturalPriority = kLow;
    disable.target->kind = IConditionMkII::DCE_DISABLE;
    EXPECT_FALSE(disable.Make()->IsDormant());
}

TEST(ConstraintMkII, PreferencesGiveWayToWhatTheUserJustChanged)
{
    const auto ALL = IConditionMkII::VC_ALL_CHANGED;
    const auto NONE = IConditionMkII::VC_NONE_CHANGED;
    // The change on each side decides: the target takes the preferred value when the trigger
    // changed and it did not, and keeps its own value when it changed itself. With a false trigger
    // the run gets as far as defer and asks nothing of the target.
    const struct {
        const char* what;
        IConditionMkII::ValueChangeEnum triggerChange;
        IConditionMkII::ValueChangeEnum targetChange;
        ConditionStateEnum trigger;
        Log expected;
    } cases[] = {
        {"a changed trigger brings its preference in", ALL, NONE, CS_TRUE, {"defer", "target TRUE"}},
        {"a target the user just changed keeps its value", ALL, ALL, CS_TRUE, {"defer", "target TRUE keep"}},
        {"a change of the target alone changes nothing", NONE, ALL, CS_TRUE, {"defer", "target TRUE keep"}},
        {"a false trigger imposes nothing", ALL, NONE, CS_FALSE, {"defer"}},
    };
    for (const auto& c : cases) {
        Scripts scripts;
        // The host has a log of its own. Clearing it drops whatever was written while the fixture
        // was built.
        scripts.env.host->log.clear();
        scripts.trigger->changed = c.triggerChange;
        scripts.target->changed = c.targetChange;
        scripts.trigger->state = c.trigger;
        const auto constraint = scripts.Make(Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
        constraint->Run();
        // Host entries are put in front of the conditions' entries, so the joined log shows what
        // each wrote but not how the two were interleaved in time.
        Log seen = scripts.env.host->log;
        seen.insert(seen.end(), scripts.log.begin(), scripts.log.end());
        EXPECT_EQ(seen, c.expected) << c.what;
        // Active does not mean that something was imposed: the row with the false trigger is
        // active as well.
        EXPECT_TRUE(constraint->IsActive()) << c.what;
    }
}

TEST(ConstraintMkII, SynchronizationsForceTheTargetOnlyAfterAChange)
{
    Scripts unchanged;
    unchanged.trigger->state = CS_TRUE;
    // No side has changed, so a true trigger alone moves nothing, yet the constraint counts as
    // active after the run.
    const auto still = unchanged.Make(Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION));
    still->Run();
    EXPECT_TRUE(unchanged.log.empty());
    EXPECT_TRUE(still->IsActive());

    Scripts changed;
    changed.trigger->state = CS_TRUE;
    // The changed trigger is the one difference from the case above. The target is then asked with
    // force at once, where a restriction with a weaker target first asks without it.
    changed.trigger->changed = IConditionMkII::VC_ALL_CHANGED;
    const auto moving = changed.Make(Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION));
    moving->Run();
    EXPECT_EQ(changed.log, (Log{"target TRUE force"}));
}

TEST(ConstraintMkII, UnsupportedFeaturesStopTheRun)
{
    Scripts scripts;
    scripts.trigger->state = CS_TRUE;
    scripts.target->state = CS_TRUE;
    const auto constraint = scripts.Make();
    // This run puts the constraint in force, which the later release depends on. Clearing the log
    // afterwards leaves just what the unsupported trigger causes.
    constraint->Run();
    scripts.log.clear();
    scripts.trigger->executable = IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED;
    constraint->Run();
    constraint->Run();
    EXPECT_EQ(scripts.log, (Log{"target RELEASE"}));  // once: it is no longer in force

    Scripts target;
    target.trigger->state = CS_TRUE;
    // This constraint was not in force before, so stopping leaves nothing to release and the log
    // stays empty.
    target.target->executable = IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED;
    target.Make()->Run();
    EXPECT_TRUE(target.log.empty());

    // Only unsupported values in the target: only a fixed trigger goes on.
    Scripts values;
    values.trigger->state = CS_TRUE;
    values.target->executable = IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES;
    values.Make()->Run();
    EXPECT_TRUE(values.log.empty());
    // With this priority in place of kHigh the trigger counts as fixed, and the run goes on to ask
    // the target in spite of its unsupported values. The log was empty until now, so the single
    // entry comes from the second constraint.
    values.trigger->priority = FeaturePriority{0, 3, 5, 11};
    values.Make()->Run();
    EXPECT_EQ(values.log, (Log{"target TRUE"}));
}

TEST(ConstraintMkII, FiftyWorkingRunsPerCycleAndOneTraceLinePerCycleAtTheLimit)
{
    TraceCapture trace;
    Scripts scripts;
    scripts.trigger->state = CS_TRUE;
    scripts.target->state = CS_TRUE;
    const auto constraint = scripts.Make();
    // Runs 51 to 60 are still counted but do no work: the result is 50 log entries, a run count of
    // 60 and one trace line for the ten runs past the limit.
    for (int run = 0; run < 60; ++run) {
        constraint->Run();
    }
    EXPECT_EQ(scripts.log.size(), 50u);
    EXPECT_EQ(constraint->GetRunCount(), 60u);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("has run 50 times in this notification cycle"), std::string::npos)
        << trace.lines[0];
    EXPECT_NE(trace.lines[0].find("(here)"), std::string::npos) << trace.lines[0];

    // Another constraint past the limit in the same cycle adds no line.
    const auto other = scripts.Make();
    // The allowance belongs to the constraint, the trace line to the cycle. This constraint gets
    // its own 50 working runs, which bring the shared log to 100 entries, and its two idle runs
    // add no line.
    for (int run = 0; run < 52; ++run) {
        other->Run();
    }
    EXPECT_EQ(trace.lines.size(), 1u);

    // The host's end of the cycle sets the counts back.
    scripts.env.host->EndCycle();
    EXPECT_EQ(constraint->GetRunCount(), 0u);
    EXPECT_EQ(other->GetRunCount(), 0u);
    // With the count back at 0 this run works again and adds entry 101.
    constraint->Run();
    EXPECT_EQ(scripts.log.size(), 101u);
    // Together with the run above this makes 52 in the new cycle, two past the limit.
    for (int run = 0; run < 51; ++run) {
        constraint->Run();
    }
    EXPECT_EQ(trace.lines.size(), 2u);  // a new cycle, a new line
}

TEST(ConstraintMkII, TheCapHoldsPerCycleForWhicheverConstraintsRanInIt)
{
    Scripts scripts;
    scripts.trigger->state = CS_TRUE;
    scripts.target->state = CS_TRUE;
    const auto first = scripts.Make();
    const auto second = scripts.Make();
    // A working run adds one entry, "target TRUE keep", to the shared log and an idle one adds
    // none, so the growth of the log is the number of runs that did work.
    const auto working = [&](const TvkSharedPtr<ConstraintMkII>& constraint, int runs) {
        const std::size_t before = scripts.log.size();
        for (int run = 0; run < runs; ++run) {
            constraint->Run();
        }
        return scripts.log.size() - before;
    };

    // Of 55 runs 50 do work. The next line shows that the second constraint's allowance is
    // untouched by that.
    EXPECT_EQ(working(first, 55), 50u);
    EXPECT_EQ(working(second, 1), 1u);
    // One constraint is past its limit and the other has run once; the end of the cycle has to set
    // both counts back.
    scripts.env.host->EndCycle();
    EXPECT_EQ(first->GetRunCount(), 0u);
    EXPECT_EQ(second->GetRunCount(), 0u);

    // Only the second runs in the next cycle; it gets its whole allowance
    // and no more, and the first keeps its count of 0.
    EXPECT_EQ(working(second, 55), 50u);
    EXPECT_EQ(first->GetRunCount(), 0u);
    scripts.env.host->EndCycle();
    EXPECT_EQ(second->GetRunCount(), 0u);

    // A cycle in which nothing runs ends with nothing to set back, and the
    // first has its allowance again after it.
    scripts.env.host->EndCycle();
    // The first constraint sat out two cycles. Of its 51 runs 50 do work, so unused allowance does
    // not add up from cycle to cycle.
    EXPECT_EQ(working(first, 51), 50u);
    EXPECT_EQ(working(second, 50), 50u);
}

}  // namespace constraintmkii_test
