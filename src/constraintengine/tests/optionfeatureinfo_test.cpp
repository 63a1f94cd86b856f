// The option state object over a test host: the values it offers, its
// comparisons and capability removals, the value it chooses for a
// constraint among free and blocked candidates, the value a withdrawn
// constraint gives back, and how its values are shown to the user.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/stateinfomanagermkii.h"
#include "constraintengine/tests/optionsettingtesting.h"
#include "constraintengine/tests/testmessages.h"
#include "datamodel/attributes/optionvalue.h"

namespace optionfeatureinfo_test {

using namespace enginetesting;
using namespace optionsettingtesting;
using Log = std::vector<std::string>;
using Options = ConstraintMkIIOptions;

// An information message id without a text.
constexpr unsigned int kNoSuchText = 999;

// Builds the log entry the host is expected to make when this value is written, for comparison
// with what Writes() returns.
std::string Written(tagValueEnum value)
{
    return "set " + Render(kPath) + " " + Option(value)->GetDumpDisplayString(false).ToUtf8();
}

TEST(OptionFeatureInfo, TheOfferedValuesAndTheUnspecifiedValue)
{
    // Whether the setting is required decides everything about unspecified: an optional setting
    // lists it in its map as a value of its own, a required one does not. A null value is treated
    // as unspecified, so both give the same answer, while b is supported either way.
    for (const bool required : {false, true}) {
        OptionSetting setting(required);
        ASSERT_NE(setting.info, nullptr);
        EXPECT_EQ(setting.info->GetOptionValueMap().count(ValueId(kUnspecified)), required ? 0u : 1u);
        EXPECT_EQ(setting.info->IsValueSupported(TvkSharedPtr<AttributeValue>()), !required);
        EXPECT_EQ(setting.info->IsValueSupported(Option(kUnspecified)), !required);
        EXPECT_EQ(setting.info->CanConditionBeSatisfied(EQUAL_TO, Option(kUnspecified), ConditionOptions()), !required);
        EXPECT_TRUE(setting.info->IsValueSupported(Option(kB)));
    }
    // Values made at run time count only where the user may define values.
    const auto made = static_cast<tagValueEnum>(11293);
    // The two numbers lie on either side of the boundary: 11293 counts as made at run time and
    // 11292 does not. The second stays unsupported even where the user may define values.
    const auto last = static_cast<tagValueEnum>(11292);
    OptionSetting fixed;
    EXPECT_FALSE(fixed.info->IsValueSupported(Option(made)));
    OptionSetting definable;
    definable.fixture.host->userDefinable.insert(kPath);
    EXPECT_TRUE(definable.info->IsValueSupported(Option(made)));
    EXPECT_FALSE(definable.info->IsValueSupported(Option(last)));
}

TEST(OptionFeatureInfo, Comparisons)
{
    OptionSetting setting;
    const ConditionOptions none;
    // The setting holds a, so each result can be read off directly: equal to a, not equal to b,
    // and less than b, as a comes before b in the order of the values.
    EXPECT_EQ(setting.info->EvaluateValueCondition(EQUAL_TO, Option(kA), none), FeatureInfo::VCR_TRUE);
    EXPECT_EQ(setting.info->EvaluateValueCondition(EQUAL_TO, Option(kB), none), FeatureInfo::VCR_FALSE);
    EXPECT_EQ(setting.info->EvaluateValueCondition(NOT_EQUAL_TO, Option(kB), none), FeatureInfo::VCR_TRUE);
    EXPECT_EQ(setting.info->EvaluateValueCondition(LESS_THAN, Option(kB), none), FeatureInfo::VCR_TRUE);

    // A required setting with one value cannot take another.
    OptionSetting single(true, {ValueId(kA)});
    // VCR_TRUE_FIXED says more than VCR_TRUE: the comparison holds and cannot stop holding,
    // because a is the only value and the setting may not become unspecified.
    EXPECT_EQ(single.info->EvaluateValueCondition(EQUAL_TO, Option(kA), none), FeatureInfo::VCR_TRUE_FIXED);
    // Some offered value has to pass the comparison. With a alone, "not a" cannot be met, whereas
    // "not b" is met by a itself.
    EXPECT_FALSE(single.info->CanConditionBeSatisfied(NOT_EQUAL_TO, Option(kA), none));
    EXPECT_TRUE(single.info->CanConditionBeSatisfied(NOT_EQUAL_TO, Option(kB), none));
    // With no values at all there is nothing that could differ from b, so even this weak condition
    // cannot be met.
    OptionSetting empty(true, {});
    EXPECT_FALSE(empty.info->CanConditionBeSatisfied(NOT_EQUAL_TO, Option(kB), none));
    empty.fixture.host->userDefinable.insert(kPath);
    // The question was already asked once, so the cached states have to go before the new
    // permission can show. After that a value defined by the user could meet the condition.
    empty.info->ResetCachedStates();
    EXPECT_TRUE(empty.info->CanConditionBeSatisfied(NOT_EQUAL_TO, Option(kB), none));
}

TEST(OptionFeatureInfo, CapabilitiesAreRemovedValueByValue)
{
    const std::string path = Render(kPath);
    // In the log 5001 is unspecified and 5420 to 5422 are a, b and c. EQUAL_TO {a} removes the
    // rest and makes the setting required, as unspecified goes too. Adding unspecified to the set
    // keeps 5001, so nothing is required. NOT_EQUAL_TO {a, unspecified} removes 5420 and expresses
    // the loss of unspecified by the requirement alone. CONTAINS removes nothing.
    const struct {
        tagComparisonEnum comparison;
        ValSet values;
        Log expected;
    } cases[] = {
        {EQUAL_TO, ValSet(kA), {"remove " + path + " 5001 5421 5422", "require " + path}},
        {EQUAL_TO, ValSet(kA, kUnspecified), {"remove " + path + " 5421 5422"}},
        {NOT_EQUAL_TO, ValSet(kA, kUnspecified), {"remove " + path + " 5420", "require " + path}},
        {CONTAINS, ValSet(kA), {}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh setting, since removals change what is offered and the log would
        // carry over. It is built as not required, so that unspecified is there to be removed.
        OptionSetting setting(false);
        // The method takes a shared, changeable set while the table is constant, so it gets a
        // copy.
        TvkSharedPtr<ValSet> values = MakeTvkShared<ValSet>(c.values);
        setting.info->RemoveCapabilitiesForValSet(c.comparison, values);
        EXPECT_EQ(setting.fixture.host->log, c.expected) << c.values.GetDumpDisplayString(false).ToUtf8();
    }

    OptionSetting prevented(false);
    ConstraintMkII& keep = prevented.Constraint({1}, Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL));
    // EQUAL_TO a would otherwise remove the other values, as in the first case above; the option
    // on the constraint stops that before anything reaches the host.
    prevented.info->RestrictValueCapability(EQUAL_TO, Option(kA), ConditionOptions(), &keep);
    EXPECT_TRUE(prevented.fixture.host->log.empty());
}

TEST(OptionFeatureInfo, TheChoiceAmongFreeAndBlockedCandidates)
{
    const ValSet all(kA, kB, kC);
    // This variable is shared by all the blocks below, so it still holds the last reported
    // priority unless a block clears it.
    FeaturePriority blocking;
    {
        // Every value blocked: the weakest blocker names the priority, and
        // a forced attempt takes the first value it blocks.
        OptionSetting setting;
        // In a priority the larger last number is the weaker one. The reported {1, 3, 5, 30} is
        // therefore the easiest block to overcome. It applies to b and c, and the forced attempt
        // takes b, the first of them, passing over a although a comes first in the set.
        setting.Block(kA, {1, 3, 5, 20});
        setting.Block(kB, {1, 3, 5, 30});
        setting.Block(kC, {1, 3, 5, 30});
        EXPECT_FALSE(setting.Rectify(CS_TRUE, EQUAL_TO, all, false, blocking));
        EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 30}));
        // An attempt that fails must leave the setting alone. The single write seen after the
        // forced attempt is then known to be its own.
        EXPECT_TRUE(setting.Writes().empty());
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, all, true, blocking));
        EXPECT_EQ(setting.Writes(), Log{Written(kB)});
    }
    {
        // The first free value, unless the condition prefers a free one.
        OptionSetting setting;
        // With a blocked, b is the first free value. The second attempt names c as preferred and
        // writes it, although b is already set and would also meet the condition.
        setting.Block(kA, {1, 3, 5, 20});
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, all, false, blocking));
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, all, false, blocking, ConditionOptions(kC)));
        EXPECT_EQ(setting.Writes(), (Log{Written(kB), Written(kC)}));
    }
    {
        // One wanted value that a restriction blocks.
        OptionSetting setting;
        // Two constraints block the same value, and the stronger one, ending in 10, is reported
        // although it was added last. So a value counts by its strongest blocker, while the choice
        // between several values looks for the weakest of these.
        setting.Block(kB, {1, 3, 5, 20});
        setting.Block(kB, {1, 3, 5, 10});
        blocking.clear();
        EXPECT_FALSE(setting.Rectify(CS_TRUE, EQUAL_TO, ValSet(kB), false, blocking));
        EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 10}));
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, ValSet(kB), true, blocking));
        EXPECT_EQ(setting.Writes(), Log{Written(kB)});
    }
    {
        // No candidate at all: nothing unless forced, then unspecified.
        OptionSetting setting;
        // The block before left a priority here, and the check for an empty one below would fail
        // on it.
        blocking.clear();
        EXPECT_FALSE(setting.Rectify(CS_TRUE, EQUAL_TO, ValSet(), false, blocking));
        EXPECT_TRUE(blocking.empty());
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, ValSet(), true, blocking));
        EXPECT_EQ(setting.Writes(), Log{Written(kUnspecified)});
    }
}

TEST(OptionFeatureInfo, AWithdrawnConstraintGivesBackTheValueItReplaced)
{
    // All three cases move the setting from a to b and then withdraw the restriction. The value
    // returns to a only if rollback is allowed and no other constraint wants b; the block on a is
    // lifted in every case.
    const struct {
        const char* name;
        Options options;
        bool preferred;
        tagValueEnum restored;
    } cases[] = {
        {"rollback allowed", Options(), false, kA},
        {"rollback prevented", Options(Options::RB_PREVENT_ROLLBACK), false, kB},
        // Another constraint wants the value as it is.
        {"the value is preferred", Options(), true, kB},
    };
    for (const auto& c : cases) {
        OptionSetting setting;
        // The enclosing job collection has a value.
        setting.fixture.host->SetInteger(SettingIdentifier(), 1);
        // Inside the constraint passes of a cycle.
        setting.fixture.host->ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
        ConstraintMkII& restriction = setting.Constraint({1, 3, 5, 20}, c.options);
        FeaturePriority blocking;
        TvkSharedPtr<ValSet> notA = MakeTvkShared<ValSet>(kA);
        // The setting holds a, which NOT_EQUAL_TO a forbids, so the attempt writes b, the first
        // value left. The set holds the forbidden value itself; the comparison supplies the "not".
        ASSERT_TRUE(setting.info->RectifyValue(CS_TRUE, NOT_EQUAL_TO, notA, ConditionOptions(), &restriction, false,
                                               false, false, blocking));
        ASSERT_EQ(setting.info->GetCurrentValueId().GetValueEnum(), kB) << c.name;
        // Its restriction is recorded: a is blocked.
        EXPECT_FALSE(setting.info->GetOptionValueMap()[ValueId(kA)].empty()) << c.name;
        if (c.preferred) {
            // The preference wants the value that is already set. It still has to be entered in
            // the map of preferred values, because that entry is what keeps b when the restriction
            // is released.
            ConstraintMkII& preference =
                setting.Constraint({1, 3, 5, 30}, Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
            TvkSharedPtr<ValSet> b = MakeTvkShared<ValSet>(kB);
            setting.info->RectifyValue(CS_TRUE, EQUAL_TO, b, ConditionOptions(), &preference, true, false, false,
                                       blocking);
            EXPECT_EQ(setting.info->GetPreferredValueMap().count(ValueId(kB)), 1u);
        }

        // As the host does once the trigger no longer holds.
        setting.info->ClearCachedStatesForConstraint(&restriction, false);
        // The release repeats the comparison, set and constraint of the first attempt, and only
        // the state differs.
        setting.info->RectifyValue(CS_RELEASE, NOT_EQUAL_TO, notA, ConditionOptions(), &restriction, false, false,
                                   false, blocking);
        EXPECT_EQ(setting.info->GetCurrentValueId().GetValueEnum(), c.restored) << c.name;
        EXPECT_TRUE(setting.info->GetOptionValueMap()[ValueId(kA)].empty()) << c.name;
    }
}

TEST(OptionFeatureInfo, ADefaultRestrictionBlockedByARestrictionRemembersItsValue)
{
    OptionSetting setting;
    setting.fixture.host->ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    // The block ends in 20 and the default restriction in 40, so the default restriction is the
    // weaker one and cannot write b.
    setting.Block(kB, {1, 3, 5, 20});
    ConstraintMkII& byDefault =
        setting.Constraint({1, 3, 5, 40}, Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION));
    FeaturePriority blocking;
    TvkSharedPtr<ValSet> b = MakeTvkShared<ValSet>(kB);
    // The attempt fails without a write, yet it leaves two traces that the checks below look for:
    // b as the value to return to, and entries under the other values.
    EXPECT_FALSE(setting.info->RectifyValue(CS_TRUE, EQUAL_TO, b, ConditionOptions(), &byDefault, false, false, false,
                                            blocking));
    EXPECT_TRUE(setting.Writes().empty());
    // A release of the restriction can bring b later.
    ValueId previous;
    ASSERT_TRUE(OptionBaseFeatureInfo::GetOptionValueId(setting.info->GetPreviousValue().get(), previous));
    EXPECT_EQ(previous.GetValueEnum(), kB);
    // The default restriction keeps the other values for itself.
    EXPECT_EQ(setting.info->GetDefaultRestrictionMap().at(ValueId(kA)).count(&byDefault), 1u);
    EXPECT_EQ(setting.info->GetDefaultRestrictionMap().at(ValueId(kC)).count(&byDefault), 1u);
}

TEST(OptionFeatureInfo, HowTheValuesAreShown)
{
    OptionSetting setting;
    // Generators exist for request types 0 and 1 only. The request of type 2 given to c below
    // finds none, on purpose.
    setting.fixture.engine.AddConstraintMsgGenerator(TvkSharedPtr<IConstraintMsgGenerator>(new TestGenerator(0)));
    setting.fixture.engine.AddConstraintMsgGenerator(TvkSharedPtr<IConstraintMsgGenerator>(new TestGenerator(1)));
    // a is blocked by a constraint that disables nothing, with a message.
    Options nothing;
    // A constraint that disables nothing can still block a value in the map, but the value is then
    // shown as enabled.
    nothing.SetDisableBehaviorEnum(Options::DBE_DISABLE_NOTHING);
    nothing.SetInfoBtnMsgId(713);
    setting.Block(kA, {1}, nothing);
    // b by two with the same message and one with another, and by two
    // context-based restrictions and a request of another type.
    Options same;
    // Three constraints block b: message 713 with a request of type 0, message 1859 with another
    // of type 0, and a request of type 1 without a message. This gives two information texts, and
    // one generated text for each type.
    same.SetInfoBtnMsgId(713);
    same.SetConstraintMsgRequest(TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(0)));
    setting.Block(kB, {1}, same);
    Options other;
    other.SetInfoBtnMsgId(1859);
    other.SetConstraintMsgRequest(TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(0)));
    setting.Block(kB, {1}, other);
    Options typeOne;
    typeOne.SetConstraintMsgRequest(TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(1)));
    setting.Block(kB, {1}, typeOne);
    // c by one whose message has no text and whose request no generator:
    // its buttons are still shown.
    Options untold;
    untold.SetInfoBtnMsgId(kNoSuchText);
    untold.SetConstraintMsgRequest(TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(2)));
    setting.Block(kC, {1}, untold);

    const StateInfoManagerMkII manager(*setting.fixture.host);
    std::vector<InterpretedState> states;
    CXString message;
    CXString cbrMessage;
    const auto unknown = static_cast<tagValueEnum>(6800);
    // The states come back in the order of the values asked for, and the value that the setting
    // does not offer gets an entry too, shown as enabled. The checks by index depend on this.
    manager.GetOptionInterpretedStates(kPath, {ValueId(kA), ValueId(kB), ValueId(kC), ValueId(unknown)}, states,
                                       true, message, cbrMessage);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_FALSE(states[0].IsDisabled());
    EXPECT_TRUE(states[1].IsDisabled());
    EXPECT_FALSE(states[1].IsCleared());
    EXPECT_TRUE(states[1].HasInfoBtnMsg());
    EXPECT_TRUE(states[1].HasCbrBtnMsg());
    // The value's own texts: its information texts, and every generated
    // text.
    EXPECT_EQ(states[1].GetInfoBtnMsg().ToUtf8(), "Custom Size\n\n%s x %s mm");
    // Requests are grouped by type before a text is made: the generator for type 0 receives two
    // and the one for type 1 a single request, which gives "2 requests" and "1 requests".
    EXPECT_EQ(states[1].GetCbrBtnMsg().ToUtf8(), "2 requests\n\n1 requests");
    EXPECT_EQ(states[1].GetMaxConstrainingFeatPriority(), InterpretedState::kNeutralPriority);
    EXPECT_TRUE(states[2].IsDisabled());
    // The flags say that a message was requested, not that a text was found. For c both flags are
    // set although both texts are empty, so a caller should not take the flag as proof of a text.
    EXPECT_TRUE(states[2].HasInfoBtnMsg());
    EXPECT_TRUE(states[2].HasCbrBtnMsg());
    EXPECT_TRUE(states[2].GetInfoBtnMsg().IsEmpty());
    EXPECT_TRUE(states[2].GetCbrBtnMsg().IsEmpty());
    EXPECT_FALSE(states[3].IsDisabled());
    for (const InterpretedState& state : states) {
        EXPECT_EQ(state.GetInfoBtnMsg().ToUtf8().find("TESTING"), std::string::npos);
        EXPECT_EQ(state.GetCbrBtnMsg().ToUtf8().find("TESTING"), std::string::npos);
    }
    // Each text once; the generated text of the other type follows the
    // information texts directly.
    const std::string texts = message.ToUtf8();
    const std::string custom = "Custom Size";
    // Both a and b carry message 713, yet the first and last places where its text is found must
    // be the same, so the joint message holds it once.
    EXPECT_EQ(texts.find(custom), texts.rfind(custom));
    EXPECT_NE(texts.find(custom + "\n\n%s x %s mm"), std::string::npos) << texts;
    // The joint messages are split differently from those of a single value: the text of type 1 is
    // appended to the information message without a separator, and the context-based message holds
    // just the text of type 0.
    EXPECT_EQ(texts.substr(texts.size() - std::string("mm1 requests").size()), "mm1 requests") << texts;
    EXPECT_EQ(cbrMessage.ToUtf8(), "2 requests");

    // Without details a blocked value gets no entry.
    states.clear();
    manager.GetOptionInterpretedStates(kPath, {ValueId(kA), ValueId(kB)}, states, false, message, cbrMessage);
    EXPECT_TRUE(states.empty());
}

TEST(StateInfoManagerMkII, SettingsWithoutAStateObjectOrOfAnotherKind)
{
    EngineWithTestHost fixture;
    const StateInfoManagerMkII manager(*fixture.host);
    std::vector<InterpretedState> states;
    CXString message("kept");
    CXString cbrMessage;
    // No state object has been made for this setting. The manager still answers with one neutral
    // state for each value and leaves the caller's message as it was, so callers should set it
    // beforehand.
    manager.GetOptionInterpretedStates(kPath, {ValueId(kA), ValueId(kB), ValueId(kC)}, states, true, message,
                                       cbrMessage);
    ASSERT_EQ(states.size(), 3u);
    for (const InterpretedState& state : states) {
        EXPECT_FALSE(state.IsDisabled());
        EXPECT_FALSE(state.HasInfoBtnMsg());
        EXPECT_EQ(state.GetMaxConstrainingFeatPriority(), InterpretedState::kNeutralPriority);
    }
    EXPECT_EQ(message.ToUtf8(), "kept");
    EXPECT_FALSE(manager.GetInterpretedState(kPath)->IsDisabled());

    // A list of options answers with no states.
    const SettingIdentifier list(static_cast<tagFeatureEnum>(144));  // finishings
    // The next line dereferences the state object, so a missing one has to end the test here.
    ASSERT_TRUE(fixture.host->GetFeatureInfo(list, true));
    ASSERT_EQ(fixture.host->GetFeatureInfo(list, true)->GetDerivedClassEnum(), FeatureInfo::FIDC_MULTI_OPTION);
    states.clear();
    // Unlike a setting without a state object, which gets a neutral state for each value, a list
    // gets none. A caller cannot rely on there being as many states as values.
    manager.GetOptionInterpretedStates(list, {ValueId(kA)}, states, true, message, cbrMessage);
    EXPECT_TRUE(states.empty());

    // Built directly from empty texts, a state reports no messages, whereas one read from
    // constraints may report a message with an empty text.
    const InterpretedState disabled(true, CXString(""), CXString(""));
    EXPECT_TRUE(disabled.IsDisabled());
    EXPECT_FALSE(disabled.IsCleared() || disabled.IsHidden() || disabled.HasInfoBtnMsg() || disabled.HasCbrBtnMsg());
    EXPECT_EQ(disabled.GetMaxConstrainingFeatPriority(), 10000000);
}

TEST(FeatureInfo, TheDisabledAndUnspecifiedStatesOfASetting)
{
    OptionSetting setting(false);
    Options hide;
    hide.SetDisableBehaviorEnum(Options::DBE_DISABLE_CONTROLS_AND_HIDE);
    hide.SetInfoBtnMsgId(713);
    ConstraintMkII& hiding = setting.Constraint({1}, hide);
    setting.info->AddDisablingConstraint(&hiding);
    // Hiding implies disabling but not clearing, and the constraint's message 713 is delivered as
    // the text of the information button.
    const TvkSharedPtr<InterpretedState> shown = setting.info->GetDisabledStateInfo();
    EXPECT_TRUE(shown->IsDisabled());
    EXPECT_TRUE(shown->IsHidden());
    EXPECT_FALSE(shown->IsCleared());
    EXPECT_EQ(shown->GetInfoBtnMsg().ToUtf8(), "Custom Size");
    EXPECT_EQ(shown->GetMaxConstrainingFeatPriority(), 0);

    // The list item 0 of a setting answers for the setting.
    const StateInfoManagerMkII manager(*setting.fixture.host);
    SettingIdentifier item(kPath);
    // The identifier now names an item in the list of values, not the setting itself. The hidden
    // state set up above must be found through it all the same.
    item.PushListOfValuesItemId(0);
    EXPECT_TRUE(manager.GetInterpretedState(item)->IsHidden());

    // An unspecified restriction that disables nothing does not count.
    Options nothing;
    nothing.SetDisableBehaviorEnum(Options::DBE_DISABLE_NOTHING);
    nothing.SetInfoBtnMsgId(713);
    // The restriction is recorded but has no visible effect: it neither disables the unspecified
    // value nor contributes its message.
    setting.info->AddUnspecifiedRestriction(&setting.Constraint({1}, nothing));
    EXPECT_FALSE(setting.info->GetUnspecifiedStateInfo()->IsDisabled());
    EXPECT_FALSE(setting.info->GetUnspecifiedStateInfo()->HasInfoBtnMsg());
    setting.info->AddUnspecifiedRestriction(&setting.Constraint({1}, Options()));
    EXPECT_TRUE(setting.info->GetUnspecifiedStateInfo()->IsDisabled());
    // The restrictions' texts come before the default restrictions'.
    Options byDefault(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION);
    byDefault.SetInfoBtnMsgId(713);
    // The default restriction is added before the restriction with message 1859, yet its text
    // comes second. The order follows the kind of constraint, not the order of adding: "%s x %s
    // mm" from 1859 and then "Custom Size" from 713.
    setting.info->AddUnspecifiedDefaultRestriction(&setting.Constraint({1}, byDefault));
    Options restriction;
    restriction.SetInfoBtnMsgId(1859);
    setting.info->AddUnspecifiedRestriction(&setting.Constraint({1}, restriction));
    EXPECT_EQ(setting.info->GetUnspecifiedStateInfo()->GetInfoBtnMsg().ToUtf8(), "%s x %s mm\n\nCustom Size");

    // An unsupported setting is shown as unconstrained.
    setting.fixture.host->unsupported.insert(kPath);
    // The disabled state has been asked for before, so the cached states are dropped to let the
    // host's new answer about support take effect.
    setting.info->ResetCachedStates();
    EXPECT_FALSE(setting.info->GetDisabledStateInfo()->IsDisabled());
}

TEST(FeatureInfo, TheDisableBehaviourSaysHowTheControlIsShown)
{
    // Hidden and cleared each belong to a single behaviour, and both come with disabled. The last
    // two rows set only a constraint type, so they show the behaviour that follows from it: a
    // restriction disables the control, a preference does not.
    const struct {
        const char* name;
        Options options;
        bool disabled;
        bool cleared;
        bool hidden;
    } cases[] = {
        {"values only", Options(Options::DBE_DISABLE_VALUES_ONLY), true, false, false},
        {"controls", Options(Options::DBE_DISABLE_CONTROLS), true, false, false},
        {"hide", Options(Options::DBE_DISABLE_CONTROLS_AND_HIDE), true, false, true},
        {"clear", Options(Options::DBE_DISABLE_CONTROLS_AND_CLEAR), true, true, false},
        {"nothing", Options(Options::DBE_DISABLE_NOTHING), false, false, false},
        {"a restriction", Options(Options::CT_INTERATTRIBUTE_RESTRICTION), true, false, false},
        {"a preference", Options(Options::CT_INTERATTRIBUTE_PREFERENCE), false, false, false},
    };
    for (const auto& c : cases) {
        // A new setting for each case keeps an earlier constraint, such as the hiding one, from
        // affecting the later rows.
        OptionSetting setting;
        setting.info->AddDisablingConstraint(&setting.Constraint({1}, c.options));
        const TvkSharedPtr<InterpretedState> shown = setting.info->GetDisabledStateInfo();
        EXPECT_EQ(shown->IsDisabled(), c.disabled) << c.name;
        EXPECT_EQ(shown->IsCleared(), c.cleared) << c.name;
        EXPECT_EQ(shown->IsHidden(), c.hidden) << c.name;
    }
}

}  // namespace optionfeatureinfo_test
