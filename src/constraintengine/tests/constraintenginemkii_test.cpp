// The engine as integrator: definitions before and after the start,
// removal definitions, message generators, setting indexes, the capability
// removal of run-time constraints and the constraints of new list items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/contextset.h"
#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "datamodel/attributes/integervalue.h"
#include "tavik/expectthrow.h"

namespace constraintenginemkii_test {

using namespace enginetesting;
using settingidtesting::Id;
using settingidtesting::kInsertSheet;
using settingidtesting::kNone;
using Options = ConstraintMkIIOptions;

constexpr tagFeatureEnum kMediaType = static_cast<tagFeatureEnum>(175);
constexpr tagFeatureEnum kCopies = static_cast<tagFeatureEnum>(5);

using tavik::test::TraceCapture;

// Two generators count as equal only when they are the same object, so a test can tell which of
// several with one type the engine kept.
class Generator : public IConstraintMsgGenerator {
public:
    explicit Generator(int type) : IConstraintMsgGenerator(static_cast<ConstraintMsgTypeEnum>(type)) {}
    CXString GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>&) override { return {}; }
    bool IsEqual(const IConstraintMsgGenerator& other) const override { return this == &other; }
    bool LessThan(const IConstraintMsgGenerator& other) const override { return this < &other; }
};

TEST(ConstraintEngineMkII, NeedsAHost)
{
    // The refusal comes from the constructor itself, so an engine without a host cannot come into
    // being.
    tavik::test::ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>(
        [] { ConstraintEngineMkII(TvkSharedPtr<IConstraintEngineMkIIHost>()); },
        "constraintengine/constraintenginemkii", 0, "ConstraintEngineMkII::ConstraintEngineMkII");
}

TEST(ConstraintEngineMkII, TakesDefinitionsUntilItStartsAndSaysSoAfterwards)
{
    // Passing false leaves the engine unstarted, so it still takes definitions. Until
    // InitializeConstraints runs, the host does not know its engine, as the null pointer below
    // shows.
    EngineWithTestHost env(false);
    EXPECT_EQ(env.host->GetConstraintEngine(), nullptr);
    const auto x = MakeScript("x");
    const auto first = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(x), Scripted(MakeScript("y")), Options());
    env.engine.AddConstraint(first);
    // A null definition is dropped and does not count among the definitions.
    env.engine.AddConstraint(TvkSharedPtr<ConstraintMkIIDefinition>());
    {
        // The inner scope ends this capture before the later one begins, so each of them sees just
        // its own single line.
        TraceCapture trace;
        env.engine.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>());
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_NE(trace.lines[0].find("has no trigger or no target and is not applied"), std::string::npos)
            << trace.lines[0];
    }
    // Three were offered, and the one with both a trigger and a target was taken in.
    ASSERT_EQ(env.engine.GetConstraintDefinitions().size(), 1u);

    env.engine.InitializeConstraints();
    // Starting ties things together in both directions: the host and the accepted definition now
    // lead to the engine.
    EXPECT_EQ(env.host->GetConstraintEngine(), &env.engine);
    EXPECT_EQ(first->GetConstraintEngineMkII(), &env.engine);

    TraceCapture trace;
    // Trigger and target are both present, so this definition is refused for its timing alone. It
    // is neither counted nor bound, and its engine pointer stays null.
    const auto late = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(x), Scripted(MakeScript("z")), Options());
    // The trace line repeats this string in parentheses, which lets a reader find the refused
    // definition.
    late->SetDebugOriginLocationString(CXString("late.cpp"));
    env.engine.AddConstraint(late);
    EXPECT_EQ(env.engine.GetConstraintDefinitions().size(), 1u);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("came after the engine was started and is not applied (late.cpp)"),
              std::string::npos)
        << trace.lines[0];
    EXPECT_EQ(late->GetConstraintEngineMkII(), nullptr);
}

TEST(ConstraintEngineMkII, ARemovalTakesOutTheFirstEqualConstraintFileDefinition)
{
    EngineWithTestHost env(false);
    const auto trigger = MakeScript("t");
    const auto target = MakeScript("g");
    // Definitions made from the same two scripts compare equal, so plain, firstXml and secondXml
    // differ in the flag and in identity alone. The removal has to choose by the flag.
    const auto make = [&](bool xml) {
        auto definition = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(trigger), Scripted(target), Options());
        definition->SetIsXmlConstraint(xml);
        env.engine.AddConstraint(definition);
        return definition;
    };
    const auto plain = make(false);
    const auto firstXml = make(true);
    const auto secondXml = make(true);
    // The removal definition needs no flag of its own. It passes over plain, although that was
    // added first, and takes out firstXml; one removal takes one definition, so secondXml stays.
    env.engine.RemoveConstraint(MakeTvkShared<ConstraintMkIIDefinition>(Scripted(trigger), Scripted(target), Options()));
    // Equal only to a definition of code: removes nothing.
    const auto codeOnly = MakeScript("code");
    auto code = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(codeOnly), Scripted(target), Options());
    env.engine.AddConstraint(code);
    env.engine.RemoveConstraint(MakeTvkShared<ConstraintMkIIDefinition>(Scripted(codeOnly), Scripted(target), Options()));

    env.engine.InitializeConstraints();
    // Four definitions went in and one came out. Looking them up by pointer tells apart
    // definitions that compare equal.
    const auto& left = env.engine.GetConstraintDefinitions();
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(left.count(plain), 1u);
    EXPECT_EQ(left.count(firstXml), 0u);
    EXPECT_EQ(left.count(secondXml), 1u);
    EXPECT_EQ(left.count(code), 1u);
}

TEST(ConstraintEngineMkII, ARemovalComparesWithTheDefinitionAsItWasGiven)
{
    // Starting normalises a disable target's options; a removal written
    // with the same arguments still finds its definition.
    EngineWithTestHost env(false);
    const auto trigger = MakeScript("t");
    const auto disable = MakeScript("d");
    disable->kind = IConditionMkII::DCE_DISABLE;
    auto definition = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(trigger), Scripted(disable), Options());
    // Without this flag the removal would pass the definition over whatever its options were, and
    // the test would say nothing about the comparison.
    definition->SetIsXmlConstraint(true);
    env.engine.AddConstraint(definition);
    env.engine.RemoveConstraint(MakeTvkShared<ConstraintMkIIDefinition>(Scripted(trigger), Scripted(disable), Options()));
    env.engine.InitializeConstraints();
    // The removal was written with default options. An empty set shows that it matched although
    // the start alters the options of the definition it was meant for.
    EXPECT_TRUE(env.engine.GetConstraintDefinitions().empty());
}

TEST(ConstraintEngineMkII, SettingIndexesAndMessageGenerators)
{
    EngineWithTestHost env;
    // 0 means that no index is recorded for the path. The numbering starts at 11, so 0 cannot be
    // mistaken for a recorded index.
    EXPECT_EQ(env.engine.FindSettingIndex(Id({{5, kNone}})), 0u);
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{5, kNone}})), 11u);
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{6, kNone}})), 12u);
    // A path already recorded keeps its index, and the numbering goes on.
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{5, kNone}})), 11u);
    // The repeated path used up no number: after 11, 12 and the reused 11 comes 13.
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{7, kNone}})), 13u);
    EXPECT_EQ(env.engine.FindSettingIndex(Id({{6, kNone}})), 12u);

    // Both have type 0. The first to arrive keeps the type, the later one changes nothing, and a
    // null generator is ignored.
    const TvkSharedPtr<IConstraintMsgGenerator> first(new Generator(0));
    const TvkSharedPtr<IConstraintMsgGenerator> second(new Generator(0));
    env.engine.AddConstraintMsgGenerator(first);
    env.engine.AddConstraintMsgGenerator(second);
    env.engine.AddConstraintMsgGenerator(TvkSharedPtr<IConstraintMsgGenerator>());
    EXPECT_EQ(env.engine.GetConstraintMsgGenerator(0).get(), first.get());
    // A type without a generator gives an empty pointer, so a caller has to test the result before
    // using it.
    EXPECT_FALSE(env.engine.GetConstraintMsgGenerator(1));
}

TEST(ConstraintEngineMkII, ARunTimeConstraintLosesCapabilityRemovalWhenAConditionCannotTakePart)
{
    EngineWithTestHost env(false);
    const auto status = MakeScript("status");
    // One such condition is enough, here the trigger; the target keeps the default of its script.
    status->canBeInCapabilityConstraint = false;
    const auto definition = MakeTvkShared<ConstraintMkIIDefinition>(Scripted(status), Scripted(MakeScript("g")), Options());
    env.engine.AddConstraint(definition);
    env.engine.InitializeConstraints();
    ASSERT_EQ(env.engine.GetConstraints().size(), 1u);
    // The change lands on the run-time constraint's own options. The definition keeps the options
    // it was given, so the two have to be read separately after the start.
    EXPECT_EQ((*env.engine.GetConstraints().begin())->GetConstraintOptions().GetAllowOrPreventCapabilityRemovalEnum(),
              Options::CRE_PREVENT_CAPABILITY_REMOVAL);
    EXPECT_EQ(definition->GetConstraintOptions()->GetAllowOrPreventCapabilityRemovalEnum(),
              Options::CRE_ALLOW_CAPABILITY_REMOVAL);
}

TEST(ConstraintEngineMkII, TheVocabularysConditionsExpandAndBind)
{
    EngineWithTestHost env(false);
    // Real conditions take the place of scripts here: feature 5 equal to 3 is the trigger and
    // feature 121 equal to 1 the target. Both sit at the job level, so the definition expands into
    // one run-time constraint.
    const Condition trigger(ConstrainableFeature(kCopies), EQUAL_TO, 3, ConditionOptions());
    const Condition target(ConstrainableFeature(static_cast<tagFeatureEnum>(121)), EQUAL_TO, 1, ConditionOptions());
    env.engine.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, Options()));
    env.engine.InitializeConstraints();
    ASSERT_EQ(env.engine.GetConstraints().size(), 1u);
    ConstraintMkII* constraint = env.engine.GetConstraints().begin()->get();
    // The constraint is a dependent of both features, trigger and target, so a change on either
    // side can find it.
    for (int feature : {5, 121}) {
        const auto info = env.host->GetFeatureInfo(Id({{feature, kNone}}), false);
        ASSERT_TRUE(info) << feature;
        EXPECT_EQ(info->GetDependentConstraints(), std::vector<ConstraintMkII*>{constraint}) << feature;
        EXPECT_EQ(info->GetPriorityClasses(), std::set<ObserverPriorityEnum>{OBSERVER_PRIORITY_CONSTRAINTS});
    }
    constraint->Run();  // neutral answers: nothing to put right
    EXPECT_TRUE(env.host->log.empty());
}

TEST(ConstraintEngineMkII, NewListItemsGetTheirConstraintsOnce)
{
    EngineWithTestHost env(false);
    TestEngineHost& host = *env.host;
    const SettingIdentifier inserts = Id({{kInsertSheet, kNone}});
    // The host's two answers have to agree. Item 0 is not listed as an existing context, so one
    // listed item goes with a count of 2.
    host.existingContexts = {Id({{kInsertSheet, 1}})};
    host.listCounts[inserts] = 2;
    // An insert's media type decides the job's copies.
    const IntegerValue one(1);
    const IntegerValue two(2);
    // The trigger lies in the insert contexts and the target at the job level, so the definition
    // expands once per insert context while the resulting constraints share the target setting 5.
    const ConstrainableFeature insertMedia(FeatureId(kMediaType), ContextSet::AnyInsert(), SET_INCLUDE);
    env.engine.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(
        Condition(ValueIsCondition(insertMedia, one)), Condition(ValueIsCondition(ConstrainableFeature(kCopies), two)),
        Options()));
    env.engine.InitializeConstraints();
    // Items 0 and 1 and the insert being edited.
    EXPECT_EQ(env.engine.GetConstraints().size(), 3u);

    const TvkSharedPtr<FeatureInfo> list = host.GetFeatureInfo(inserts, false);
    ASSERT_TRUE(list);
    // Describes a list of count items to the host: grow(4) leaves 200:1, 200:2 and 200:3 and a
    // count of 4. The host has to be up to date before the list's current value is reset and the
    // engine looks at the list again.
    const auto grow = [&](int count) {
        host.existingContexts.clear();
        for (int item = 1; item < count; ++item) {
            host.existingContexts.push_back(Id({{kInsertSheet, item}}));
        }
        host.listCounts[inserts] = static_cast<std::uint32_t>(count);
        list->ResetCurrentValue();
        env.engine.CheckListOfCollections(list);
    };
    grow(2);  // nothing new
    EXPECT_EQ(env.engine.GetConstraints().size(), 3u);
    // Item 2 is new and brings one constraint. The repeat below finds it already served and adds
    // none.
    grow(3);
    EXPECT_EQ(env.engine.GetConstraints().size(), 4u);
    grow(3);
    EXPECT_EQ(env.engine.GetConstraints().size(), 4u);
    grow(4);  // only item 3: item 2 has its constraint already
    EXPECT_EQ(env.engine.GetConstraints().size(), 5u);
    // The constraint for item 3 also registered the info of its own trigger setting, 200:3/175,
    // with the host.
    EXPECT_TRUE(host.GetFeatureInfo(Id({{kInsertSheet, 3}, {kMediaType, kNone}}), false));

    // Other state objects, and a list of one item, add nothing.
    env.engine.CheckListOfCollections(host.GetFeatureInfo(Id({{kCopies, kNone}}), false));
    // Shrinking takes nothing back: the three constraints from the start and those of items 2 and
    // 3 stay, which keeps the total at 5.
    grow(1);
    EXPECT_EQ(env.engine.GetConstraints().size(), 5u);
}

}  // namespace constraintenginemkii_test
