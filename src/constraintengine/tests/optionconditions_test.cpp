// The single-value, multi-value and disable conditions bound to option
// settings over the test host: evaluation value by value, the treatment of
// unspecified they take when bound, the options about unsupported features
// and values, capability restrictions, and what a disable condition answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/disablecondition.h"
#include "constraintengine/multivaluecondition.h"
#include "constraintengine/singlevaluecondition.h"
#include "constraintengine/tests/optionsettingtesting.h"

namespace optionconditions_test {

using namespace optionsettingtesting;
using Log = std::vector<std::string>;

// Binds the condition to the setting's state object.
template <class ConditionClass>
void Bind(ConditionClass& condition, const TvkSharedPtr<FeatureInfo>& info, bool isTrigger = true,
          ConstraintMkII* constraint = nullptr)
{
    // Only one state object is handed over, so index zero names the one entry there is. The
    // defaults bind the condition as a trigger without a constraint; a test that needs a target
    // passes false for isTrigger.
    unsigned int index = 0;
    condition.Specialize(constraint, std::vector<TvkSharedPtr<FeatureInfo>>{info}, index, isTrigger);
}

// The condition comes back unbound and has to go through Bind before it is evaluated or asked for
// its executable state. Its feature should match the state object bound later, which is why the
// tests on settings 140 and 144 pass their own feature instead of taking kSides.
MultiValueCondition Multi(tagComparisonEnum comparison, const ValSet& values,
                          const ConditionOptions& options = ConditionOptions(), tagFeatureEnum feature = kSides)
{
    return MultiValueCondition(ConstrainableFeature(feature), comparison, values, options,
                               IConditionMkII::DCE_MULTI_VALUE);
}

SingleValueCondition Single(tagComparisonEnum comparison, tagValueEnum value,
                            const ConditionOptions& options = ConditionOptions())
{
    // Each call makes a new OptionValue and passes its ownership on, so two conditions on the same
    // value do not share a value object.
    return SingleValueCondition(ConstrainableFeature(kSides), comparison, std::make_unique<OptionValue>(ValueId(value)),
                                options);
}

TEST(MultiValueCondition, EvaluatesValueByValue)
{
    // The setting holds a throughout. EQUAL_TO is true when any listed value matches, so {b, a}
    // gives CS_TRUE and {b, c} gives CS_FALSE; NOT_EQUAL_TO is the exact reverse. With an empty
    // set no value of the setting could change the answer, hence the ALWAYS states in place of
    // plain true and false.
    const struct {
        tagComparisonEnum comparison;
        ValSet values;
        ConditionStateEnum expected;
    } cases[] = {
        {EQUAL_TO, ValSet(), CS_ALWAYS_FALSE},
        {NOT_EQUAL_TO, ValSet(), CS_ALWAYS_TRUE},
        {EQUAL_TO, ValSet(kB, kA), CS_TRUE},
        {EQUAL_TO, ValSet(kB, kC), CS_FALSE},
        {NOT_EQUAL_TO, ValSet(kA, kB), CS_FALSE},
        {NOT_EQUAL_TO, ValSet(kB, kC), CS_TRUE},
    };
    // One setting can serve all the cases because they only bind and evaluate. Each case still
    // builds its own condition, as comparison and values are fixed at construction.
    OptionSetting setting;
    for (const auto& c : cases) {
        MultiValueCondition condition = Multi(c.comparison, c.values);
        Bind(condition, setting.shared);
        EXPECT_EQ(condition.EvaluateCondition(), c.expected) << c.values.GetDumpDisplayString(false).ToUtf8();
    }
}

TEST(SimpleCondition, BindingGivesTheTreatmentOfUnspecifiedTheComparisonSuggests)
{
    OptionSetting setting;
    // The default depends on comparison and value together. EQUAL_TO unspecified and NOT_EQUAL_TO
    // a both hold for an unspecified setting, so they get OR_VALUE_IS_UNSPECIFIED; the two
    // opposite pairs get AND_VALUE_IS_NOT_UNSPECIFIED. In the last row the caller's own OR is
    // kept, although EQUAL_TO a would otherwise get AND.
    const struct {
        tagComparisonEnum comparison;
        tagValueEnum value;
        ConditionOptions options;
        ConditionOptions::TreatmentOfUnspecifiedEnum expected;
    } cases[] = {
        {EQUAL_TO, kUnspecified, ConditionOptions(), ConditionOptions::OR_VALUE_IS_UNSPECIFIED},
        {NOT_EQUAL_TO, kUnspecified, ConditionOptions(), ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED},
        {EQUAL_TO, kA, ConditionOptions(), ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED},
        {NOT_EQUAL_TO, kA, ConditionOptions(), ConditionOptions::OR_VALUE_IS_UNSPECIFIED},
        {EQUAL_TO, kA, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         ConditionOptions::OR_VALUE_IS_UNSPECIFIED},
    };
    for (const auto& c : cases) {
        SingleValueCondition single = Single(c.comparison, c.value, c.options);
        Bind(single, setting.shared);
        // The treatment may be absent, and the next line dereferences it, so a missing one has to
        // end the test here.
        ASSERT_TRUE(single.GetConditionOptions().GetTreatmentOfUnspecified());
        EXPECT_EQ(*single.GetConditionOptions().GetTreatmentOfUnspecified(), c.expected);
    }
    // A set holding just the unspecified value is treated like the single value in the second row
    // above: NOT_EQUAL_TO gives the AND treatment.
    MultiValueCondition multi = Multi(NOT_EQUAL_TO, ValSet(kUnspecified));
    Bind(multi, setting.shared);
    EXPECT_EQ(*multi.GetConditionOptions().GetTreatmentOfUnspecified(), ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
}

TEST(SimpleCondition, UnsupportedFeaturesAndValuesFollowTheOptions)
{
    {
        // The feature unsupported: the condition is true whatever the value.
        OptionSetting setting;
        // The feature is marked before either condition is bound, so both meet it as unsupported
        // from the start.
        setting.fixture.host->unsupported.insert(kPath);
        // The setting holds a, so comparing it with b would normally give false. The expected
        // CS_ALWAYS_TRUE can therefore come only from the option.
        SingleValueCondition condition =
            Single(EQUAL_TO, kB, ConditionOptions(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED));
        Bind(condition, setting.shared);
        EXPECT_EQ(condition.GetConditionExecutableState(), IConditionMkII::CES_OVERRIDDEN_FEATURE_UNSUPPORTED);
        EXPECT_EQ(condition.EvaluateCondition(), CS_ALWAYS_TRUE);
        // The same comparison without an option has nothing to fall back on: its state is invalid,
        // not overridden, and the condition names the unsupported feature as the cause.
        SingleValueCondition invalid = Single(EQUAL_TO, kB);
        Bind(invalid, setting.shared);
        EXPECT_EQ(invalid.GetConditionExecutableState(), IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED);
        EXPECT_TRUE(invalid.IsConditionInvalidDueToUnsupportedFeatures());
    }
    {
        // Only unsupported values: the single-value condition applies the
        // option itself and stays executable, the multi-value condition is
        // overridden by its executable state.
        OptionSetting setting;
        // This value is not among those the test setting offers, which is all the cases below rely
        // on.
        const auto unsupported = static_cast<tagValueEnum>(6800);
        const ConditionOptions alwaysFalse(ConditionOptions::CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED);
        SingleValueCondition single = Single(EQUAL_TO, unsupported, alwaysFalse);
        Bind(single, setting.shared);
        EXPECT_EQ(single.GetConditionExecutableState(), IConditionMkII::CES_EXECUTABLE);
        EXPECT_EQ(single.EvaluateCondition(), CS_ALWAYS_FALSE);
        MultiValueCondition multi = Multi(EQUAL_TO, ValSet(unsupported), alwaysFalse);
        Bind(multi, setting.shared);
        EXPECT_EQ(multi.GetConditionExecutableState(), IConditionMkII::CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES);
        EXPECT_EQ(multi.EvaluateCondition(), CS_ALWAYS_FALSE);
        // Without the option the same set leaves the condition invalid. An override therefore
        // needs both things: no supported value in the set, and an option that says what to
        // answer.
        MultiValueCondition invalid = Multi(EQUAL_TO, ValSet(unsupported));
        Bind(invalid, setting.shared);
        EXPECT_EQ(invalid.GetConditionExecutableState(), IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES);
    }
    {
        // Option values compared with an integer setting are all
        // unsupported.
        EngineWithTestHost fixture;
        const SettingIdentifier integer(static_cast<tagFeatureEnum>(140));
        // The condition is built for the same feature as the state object it is bound to. What
        // makes it invalid is the kind of value: a is an option value, and an integer setting can
        // offer none.
        MultiValueCondition condition = Multi(EQUAL_TO, ValSet(kA), ConditionOptions(), static_cast<tagFeatureEnum>(140));
        Bind(condition, fixture.host->GetFeatureInfo(integer, true));
        EXPECT_EQ(condition.GetConditionExecutableState(), IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES);
    }
}

// The condition keeps that its value was offered only while the setting's
// map of offered values lives: once capabilities are reset without the
// value, every later asking finds it unsupported, and offered again when it
// comes back.
TEST(SingleValueCondition, AnOfferedValueIsAskedAgainAfterACapabilityReset)
{
    OptionSetting setting;
    SingleValueCondition condition = Single(EQUAL_TO, kB);
    Bind(condition, setting.shared);
    // Asking twice covers both the first look-up and the answer the condition has kept from it.
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_EQ(condition.GetConditionExecutableState(), IConditionMkII::CES_EXECUTABLE);
    }

    // Changing the host is not enough, since the state object works from its own map of offered
    // values. The reset drops that map, and with it the ground for the condition's kept answer.
    setting.fixture.host->supportedValues[kPath] = {ValueId(kA), ValueId(kC)};
    setting.info->ResetCapabilityStates();
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_EQ(condition.GetConditionExecutableState(), IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES);
    }

    // This list brings b back and still leaves c out; the check on c at the end depends on that.
    setting.fixture.host->supportedValues[kPath] = {ValueId(kA), ValueId(kB)};
    setting.info->ResetCapabilityStates();
    EXPECT_EQ(condition.GetConditionExecutableState(), IConditionMkII::CES_EXECUTABLE);

    // A second condition on the same value finds it on its own.
    SingleValueCondition other = Single(EQUAL_TO, kC);
    Bind(other, setting.shared);
    EXPECT_EQ(other.GetConditionExecutableState(), IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES);
}

TEST(SimpleCondition, ACapabilityRestrictionRemovesCapabilitiesAndThenSetsTheValue)
{
    const std::string path = Render(kPath);
    {
        OptionSetting setting;
        // The restriction must be a constraint of this setting because it is used twice: bound to
        // the condition as its target's constraint, and passed again to the attempt below.
        ConstraintMkII& restriction = setting.Constraint({1}, Options(Options::CT_INTERATTRIBUTE_RESTRICTION));
        SingleValueCondition condition = Single(EQUAL_TO, kB);
        Bind(condition, setting.shared, false, &restriction);
        FeaturePriority blocking;
        TvkSharedPtr<IConditionMkII> blocker;
        // Asking for CS_ALWAYS_TRUE is what turns the attempt into a capability restriction; with
        // CS_TRUE the same constraint would not count as one, as the next block shows.
        EXPECT_EQ(condition.AttemptToRectifyCondition(CS_ALWAYS_TRUE, &restriction, false, RC_ATTEMPT_RECTIFY,
                                                      blocking, blocker),
                  IConditionMkII::RCR_RECTIFIED);
        // The other values are then blocked, and with them the control.
        EXPECT_EQ(setting.fixture.host->log,
                  (Log{"remove " + path + " 5420 5422", "require " + path,
                       "set " + path + " " + Option(kB)->GetDumpDisplayString(false).ToUtf8(),
                       "change " + path + " 22002", "change " + path + " 22004"}));
    }
    {
        // A preference never restricts capabilities.
        OptionSetting setting;
        ConstraintMkII& preference = setting.Constraint({1}, Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
        EXPECT_FALSE(SimpleCondition::IsCapabilityConstraint(CS_ALWAYS_TRUE, &preference));
        // Three things must hold together: an ALWAYS state, a constraint type that restricts, and
        // no option preventing removal. Here the type would do and the state is CS_ALWAYS_FALSE,
        // so the option alone decides. The plain Options() below pass with CS_ALWAYS_FALSE and
        // fail with CS_TRUE.
        ConstraintMkII& prevented = setting.Constraint({1}, Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL));
        EXPECT_FALSE(SimpleCondition::IsCapabilityConstraint(CS_ALWAYS_FALSE, &prevented));
        ConstraintMkII& restriction = setting.Constraint({1}, Options());
        EXPECT_FALSE(SimpleCondition::IsCapabilityConstraint(CS_TRUE, &restriction));
        EXPECT_TRUE(SimpleCondition::IsCapabilityConstraint(CS_ALWAYS_FALSE, &restriction));
    }
    {
        // A list of options that must be unspecified loses its capability;
        // one that must not be unspecified becomes required. The list is
        // then put right, forced: unspecified, as no list of the test host
        // meets either condition better.
        EngineWithTestHost fixture;
        const auto finishings = static_cast<tagFeatureEnum>(144);
        const TvkSharedPtr<FeatureInfo> list = fixture.host->GetFeatureInfo(SettingIdentifier(finishings), true);
        auto trigger = MakeScript("trigger");
        // The constraint keeps a pointer to the engine, so it is declared after the fixture and
        // destroyed before it. One script serves as both its conditions, because this test passes
        // the constraint to the attempts and never runs it through the engine.
        const ConstraintMkII restriction(&fixture.engine, ScriptedCondition(trigger), ScriptedCondition(trigger),
                                         Options(), CXString(), CXString(), CXString(), {});
        // Both comparisons work on the same state object and log, so their order fixes the
        // expected entries: EQUAL_TO gives the first pair, removal and then unspecified, and
        // NOT_EQUAL_TO the second, requirement and then unspecified.
        for (const tagComparisonEnum comparison : {EQUAL_TO, NOT_EQUAL_TO}) {
            MultiValueCondition condition = Multi(comparison, ValSet(kUnspecified), ConditionOptions(), finishings);
            Bind(condition, list);
            FeaturePriority blocking;
            TvkSharedPtr<IConditionMkII> blocker;
            condition.AttemptToRectifyCondition(CS_ALWAYS_TRUE, &restriction, false, RC_FORCE_RECTIFY, blocking,
                                                blocker);
        }
        const std::string path = Render(SettingIdentifier(finishings));
        EXPECT_EQ(fixture.host->log, (Log{"remove capability " + path, "state " + path + " unspecified",
                                          "require " + path, "state " + path + " unspecified"}));
    }
}

TEST(DisableCondition, DisablesValuesAndAnswersFromTheStateObject)
{
    OptionSetting setting;
    Options valuesOnly;
    valuesOnly.SetDisableBehaviorEnum(Options::DBE_DISABLE_VALUES_ONLY);
    ConstraintMkII& constraint = setting.Constraint({1}, valuesOnly);
    // SET_INCLUDE disables the listed values, here b and c. Nothing is blocked yet, so the
    // condition answers CS_FALSE until the attempt below has recorded the constraint.
    DisableCondition condition(ConstrainableFeature(kSides), SET_INCLUDE, ValSet(kB, kC));
    Bind(condition, setting.shared, false, &constraint);
    EXPECT_EQ(condition.EvaluateCondition(), CS_FALSE);
    // The starting value 7 is a marker: neither the attempt nor the release meets a blocker, so it
    // must still be there at the end.
    FeaturePriority blocking{7};
    TvkSharedPtr<IConditionMkII> blocker;
    EXPECT_EQ(condition.AttemptToRectifyCondition(CS_TRUE, &constraint, false, RC_ATTEMPT_RECTIFY, blocking, blocker),
              IConditionMkII::RCR_RECTIFIED);
    EXPECT_EQ(condition.EvaluateCondition(), CS_TRUE);
    // Disabling is recorded in the map of offered values. The entry of b now names a constraint,
    // while that of a stays empty, so a can still be chosen.
    EXPECT_FALSE(setting.info->GetOptionValueMap()[ValueId(kB)].empty());
    EXPECT_TRUE(setting.info->GetOptionValueMap()[ValueId(kA)].empty());
    // Everything but a is disabled.
    DisableCondition allButA(ConstrainableFeature(kSides), SET_EXCLUDE, ValSet(kA));
    // This condition never disables anything itself. It answers CS_TRUE because b and c, all the
    // values except a, are already blocked in the shared state object by the first condition's
    // constraint.
    Bind(allButA, setting.shared, false);
    EXPECT_EQ(allButA.EvaluateCondition(), CS_TRUE);
    EXPECT_FALSE(allButA.IsEqual(DisableCondition(ConstrainableFeature(kSides), SET_INCLUDE, ValSet(kA))));

    // The release names the same constraint as the attempt, so its entries for b and c are taken
    // out and the condition turns false again.
    EXPECT_EQ(condition.AttemptToRectifyCondition(CS_RELEASE, &constraint, false, RC_ATTEMPT_RECTIFY, blocking,
                                                  blocker),
              IConditionMkII::RCR_RECTIFIED);
    EXPECT_EQ(condition.EvaluateCondition(), CS_FALSE);
    EXPECT_EQ(blocking, FeaturePriority{7});
    EXPECT_FALSE(condition.CanCapabilityConstraintIncludeThisCondition(setting.fixture.engine));

    // Without values: true while another constraint disables the setting.
    DisableCondition whole(ConstrainableFeature(kSides), SET_INCLUDE, ValSet());
    Bind(whole, setting.shared);
    EXPECT_EQ(whole.EvaluateCondition(), CS_FALSE);
    setting.info->AddDisablingConstraint(&setting.Constraint({1}, Options()));
    EXPECT_EQ(whole.EvaluateCondition(), CS_TRUE);

    // The job collection holds no value: a trigger does not apply, a target
    // does.
    EXPECT_FALSE(whole.AreFeaturesApplicable());
    EXPECT_TRUE(condition.AreFeaturesApplicable());
}

}  // namespace optionconditions_test
