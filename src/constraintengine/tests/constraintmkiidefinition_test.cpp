// Constraint definitions: copies and their ids, equality, origin texts,
// normalisation at initialisation, and the expansion into run-time
// constraints, one per setting a repeated feature stands for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "tavik/expectthrow.h"

namespace constraintmkiidefinition_test {

using namespace enginetesting;
using settingidtesting::F;
using settingidtesting::Id;
using Options = ConstraintMkIIOptions;

using tavik::test::TraceCapture;

// The scripts stay with the caller, so one script can serve several definitions, as the disable
// target does further down.
TvkSharedPtr<ConstraintMkIIDefinition> Definition(const std::shared_ptr<ConditionScript>& trigger,
                                                  const std::shared_ptr<ConditionScript>& target,
                                                  const Options& options = Options())
{
    return MakeTvkShared<ConstraintMkIIDefinition>(Scripted(trigger), Scripted(target), options);
}

// The settings each constraint's trigger and target were bound to.
std::vector<std::string> Bindings(const ConstraintEngineMkII& engine)
{
    // Gives one text per constraint, in the engine's order. Each condition adds its bound settings
    // and then a bar, so a trigger bound to 105 and a target bound to 120 give "105 | 120 |", and
    // a condition bound to nothing still leaves its bar.
    std::vector<std::string> bindings;
    for (const TvkSharedPtr<ConstraintMkII>& constraint : engine.GetConstraints()) {
        std::string text;
        for (const IConditionMkII* condition : {&constraint->GetTriggerCondition(), &constraint->GetTargetCondition()}) {
            // The cast is to a reference, so a condition that is not a ScriptedCondition throws
            // std::bad_cast here instead of being passed over.
            for (const TvkSharedPtr<FeatureInfo>& info : dynamic_cast<const ScriptedCondition&>(*condition).GetBound()) {
                text += (text.empty() ? "" : " ") + Render(info->GetSettingIdentifier());
            }
            text += " |";
        }
        bindings.push_back(text);
    }
    return bindings;
}

TEST(ConstraintMkIIDefinition, CopiesShareAndTakeNewIds)
{
    const auto trigger = MakeScript("t");
    const auto target = MakeScript("g");
    ConstraintMkIIDefinition original(Scripted(trigger), Scripted(target), Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
    original.SetIsXmlConstraint(true);
    original.SetXmlGuidString(CXString("{guid}"));
    original.SetDebugOriginLocationString(CXString("file"));
    original.SetXmlDebugOutputString(CXString("<xml/>"));
    EXPECT_EQ(original.GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_INTERATTRIBUTE_PREFERENCES);
    EXPECT_EQ(original.GetConstraintMetaData()->GetConstraintStackString(), CXString());

    const ConstraintMkIIDefinition copy(original);
    // The ids follow one another, so no other definition may be created between the original and
    // this copy, or the difference would no longer be 1.
    EXPECT_EQ(copy.GetConstraintDefinitionId(), original.GetConstraintDefinitionId() + 1);
    EXPECT_EQ(copy.GetConstraintOptions().get(), original.GetConstraintOptions().get());
    EXPECT_EQ(&copy.GetTriggerCondition(), &original.GetTriggerCondition());
    EXPECT_TRUE(copy.GetIsXmlConstraint());
    // The copy keeps the XML flag and the origin location but starts with an empty GUID and an
    // empty XML text, although the original has both set.
    EXPECT_TRUE(copy.GetXmlGuidString().IsEmpty());
    EXPECT_TRUE(copy.GetXmlDebugOutputString().IsEmpty());
    EXPECT_EQ(copy.GetDebugOriginLocationString(), CXString("file"));

    ConstraintMkIIDefinition assigned;
    const std::uint32_t ownId = assigned.GetConstraintDefinitionId();
    assigned = original;
    // Assignment differs from copying: the left side keeps the id it was created with and does not
    // take over the XML flag. The options object is shared in both cases.
    EXPECT_EQ(assigned.GetConstraintDefinitionId(), ownId);
    EXPECT_FALSE(assigned.GetIsXmlConstraint());
    EXPECT_EQ(assigned.GetConstraintOptions().get(), original.GetConstraintOptions().get());

    // Equal parts make equal definitions; identity alone makes ==; ids order.
    EXPECT_TRUE(copy.Equals(original));
    EXPECT_FALSE(copy == original);
    EXPECT_TRUE(original < copy);
    const ConstraintMkIIDefinition other(Scripted(trigger), Scripted(MakeScript("h")), Options());
    EXPECT_FALSE(other.Equals(original));
    // Same trigger and target scripts as the original, so the options alone make Equals false
    // here.
    const ConstraintMkIIDefinition otherOptions(Scripted(trigger), Scripted(target), Options());
    EXPECT_FALSE(otherOptions.Equals(original));
}

TEST(ConstraintMkIIDefinition, OriginTexts)
{
    const CXString file("devicefamily.cpp");
    ConstraintMkIIDefinition plain;
    // Without a GUID the location is built from file and line, the macro text from the two
    // condition texts, and the XML text passed in is dropped.
    plain.SetDebugOriginStrings(file, 42, CXString("a"), CXString("b"), CXString("<x/>"));
    EXPECT_EQ(plain.GetDebugOriginLocationString(), CXString("Added in devicefamily.cpp - Line: 42"));
    EXPECT_EQ(plain.GetDebugOriginMacroString(), CXString("ADD_CONSTRAINT( a, b );"));
    EXPECT_TRUE(plain.GetXmlDebugOutputString().IsEmpty());

    ConstraintMkIIDefinition withGuid;
    // The GUID has to be set first, because SetDebugOriginStrings uses it while composing the
    // macro text; here it becomes a third, quoted argument.
    withGuid.SetXmlGuidString(CXString("G1"));
    withGuid.SetDebugOriginStrings(file, 7, CXString("a"), CXString("b"), CXString("<x/>"));
    EXPECT_EQ(withGuid.GetDebugOriginLocationString(), CXString("Added in devicefamily.cpp - Line: 7"));
    EXPECT_EQ(withGuid.GetDebugOriginMacroString(), CXString("ADD_CONSTRAINT( a, b, L\"G1\" );"));

    ConstraintMkIIDefinition fromFile;
    fromFile.SetXmlGuidString(CXString("G2"));
    // With this condition text the location names the constraint file and the GUID instead of the
    // file and line passed in, the macro text stays empty, and the XML text is kept this time.
    fromFile.SetDebugOriginStrings(file, 7, CXString("a"), CXString("*shpTriggerCondition"), CXString("<x/>"));
    EXPECT_EQ(fromFile.GetDebugOriginLocationString(), CXString("Added in Master.tkf file - GUID: G2"));
    EXPECT_TRUE(fromFile.GetDebugOriginMacroString().IsEmpty());
    EXPECT_EQ(fromFile.GetXmlDebugOutputString(), CXString("<x/>"));
}

TEST(ConstraintMkIIDefinition, InitializationGivesADisableTargetItsDefaultBehaviour)
{
    EngineWithTestHost env;
    const auto disable = MakeScript("disable");
    // The script now reports itself as a disable condition. Both definitions use it as their
    // target, so they differ only in whether a disable behaviour was given.
    disable->kind = IConditionMkII::DCE_DISABLE;
    const auto unset = Definition(MakeScript("t"), disable);
    const auto set = Definition(MakeScript("t"), disable, Options(Options::DBE_DISABLE_NOTHING));
    unset->Initialize(&env.engine);
    set->Initialize(&env.engine);
    EXPECT_EQ(unset->GetConstraintEngineMkII(), &env.engine);
    // Left open, the behaviour becomes DBE_DISABLE_CONTROLS at initialisation; a value set
    // beforehand, even DBE_DISABLE_NOTHING, is kept.
    EXPECT_EQ(unset->GetConstraintOptions()->GetDisableBehaviorEnum(), Options::DBE_DISABLE_CONTROLS);
    EXPECT_EQ(set->GetConstraintOptions()->GetDisableBehaviorEnum(), Options::DBE_DISABLE_NOTHING);
}

TEST(ConstraintMkIIDefinition, ExpandsIntoOneConstraintPerPass)
{
    // This host only supplies the state objects. Every case below expands in an engine of its own,
    // so constraints do not add up from case to case.
    EngineWithTestHost env;
    IConstraintEngineMkIIHost& host = *env.host;
    const auto info = [&](int feature) { return host.GetFeatureInfo(Id({{feature, -1}}), true); };
    const auto a = info(105);
    const auto b = info(106);
    const auto c = info(107);
    const auto x = info(120);
    const auto y = info(121);

    // The outer list has one entry per represented feature, the inner one the settings it stands
    // for. In these cases the trigger's count sets the number of passes: {a, b, c} against {x, y}
    // gives 105 with 120, 106 with 121, then 107 with 121 again. A target longer than the trigger,
    // or one without a usable setting, gives nothing.
    const struct {
        const char* what;
        std::vector<std::vector<TvkSharedPtr<FeatureInfo>>> trigger;
        std::vector<std::vector<TvkSharedPtr<FeatureInfo>>> target;
        std::vector<std::string> bindings;
        bool traced;
    } cases[] = {
        {"three items and one setting: the setting is shared",
         {{a, b, c}},
         {{x}},
         {"105 | 120 |", "106 | 120 |", "107 | 120 |"},
         false},
        {"three then two: the shorter entry repeats its last", {{a, b, c}}, {{x, y}},
         {"105 | 120 |", "106 | 121 |", "107 | 121 |"}, false},
        {"two then three: no constraint at all", {{a, b}}, {{x, y, c}}, {}, true},
        {"a feature that stands for no setting: no constraint", {{a}}, {{}}, {}, true},
        {"a setting without a state object counts as none", {{a}}, {{TvkSharedPtr<FeatureInfo>()}}, {}, true},
    };
    for (const auto& k : cases) {
        EngineWithTestHost engine;
        TraceCapture trace;
        const auto trigger = MakeScript("t");
        const auto target = MakeScript("g");
        trigger->represented = k.trigger;
        target->represented = k.target;
        const auto definition = Definition(trigger, target);
        // Initialize ties the definition to its engine, so it comes before AddConstraints, which
        // puts the constraints there.
        definition->Initialize(&engine.engine);
        definition->AddConstraints();
        EXPECT_EQ(Bindings(engine.engine), k.bindings) << k.what;
        // The count is exact: a successful expansion stays silent, and a refused one leaves a
        // single line.
        EXPECT_EQ(trace.lines.size(), k.traced ? 1u : 0u) << k.what;
        if (k.traced && !trace.lines.empty()) {
            EXPECT_NE(trace.lines[0].find("adds no constraint"), std::string::npos) << trace.lines[0];
        }
    }
}

TEST(ConstraintMkIIDefinition, BoundStateObjectsKnowTheirConstraintsAndPriorities)
{
    EngineWithTestHost env;
    const auto x = env.host->GetFeatureInfo(Id({{120, -1}}), true);
    const auto trigger = MakeScript("t");
    const auto target = MakeScript("g");
    // The same state object stands on both sides, which is why it lists the constraint twice
    // below.
    trigger->represented = {{x}};
    target->represented = {{x}};
    const auto definition = Definition(trigger, target, Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION));
    definition->Initialize(&env.engine);
    definition->AddConstraints();
    ASSERT_EQ(env.engine.GetConstraints().size(), 1u);
    const ConstraintMkII* constraint = env.engine.GetConstraints().begin()->get();
    // Once per represented feature, duplicates kept.
    EXPECT_EQ(x->GetDependentConstraints(), (std::vector<ConstraintMkII*>{const_cast<ConstraintMkII*>(constraint),
                                                                           const_cast<ConstraintMkII*>(constraint)}));
    // The set holds the priority once although the object was bound twice; the class follows from
    // the synchronization type in the options.
    EXPECT_EQ(x->GetPriorityClasses(), (std::set<ObserverPriorityEnum>{OBSERVER_PRIORITY_FEATURE_SYNC}));
    // The feature is in the trigger and the target alike, and the trigger is what gets reported.
    EXPECT_EQ(definition->DoesFeatureParticipate(Id({{120, -1}})), FPIC_IN_TRIGGER);
    EXPECT_EQ(definition->DoesFeatureParticipate(Id({{121, -1}})), FPIC_NOT_PARTICIPATING);
}

}  // namespace constraintmkiidefinition_test
