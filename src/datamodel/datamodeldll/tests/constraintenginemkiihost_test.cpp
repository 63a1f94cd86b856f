// The data model's engine host on a populated model: a setting change runs
// the constraint cycle through the observer priorities to its end, the
// limit of working runs stops constraints that undo each other, the host's
// answers from capabilities and settings, and its collections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/constraintenginemkiihost.h"
#include "datamodel/datamodeldll/tests/constrainttesting.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "tavik/expectthrow.h"

namespace constraintenginemkiihost_test {

using namespace constrainttesting;
using settingidtesting::Id;
using settingidtesting::kNone;
using settingidtesting::Render;
using Log = std::vector<std::string>;
using Options = ConstraintMkIIOptions;

// Integer settings of the feature table. The priority table ranks X before
// A to D, so restrictions from X onto them are not dormant.
constexpr int kX = 140;  // adjust-cyan-red
constexpr int kA = 122;  // adjust-saturation
constexpr int kB = 121;  // adjust-contrast
constexpr int kC = 120;  // adjust-lightness
constexpr int kD = 152;  // adjust-bw-darkness-value
constexpr int kY = 142;  // adjust-yellow-blue

using tavik::test::TraceCapture;

// Nothing of a cycle is left over: the host waits for the next change.
void ExpectRestingState(ConstrainedModel& m, const char* when)
{
    EXPECT_TRUE(m.Host().IsIdle()) << when;
    for (const TvkSharedPtr<ConstraintMkII>& constraint : m.Engine().GetConstraints()) {
        EXPECT_EQ(constraint->GetRunCount(), 0u) << when;
    }
    for (const auto& [setting, info] : m.Host().GetFeatureInfoRegistry()) {
        EXPECT_FALSE(info->IsValueChanged()) << Render(setting) << " " << when;
    }
}

TEST(ConstraintEngineMkIIHost, OneChangeRunsTheWholeCycleInPriorityOrder)
{
    Log writes;
    // When X is 5, one setting each is brought to 1 by a
    // synchronisation, a preference, a restriction and a default
    // restriction.
    ConstrainedModel m({kX, kA, kB, kC, kD}, [&](IConstraintsIntegratorMkII& integrator) {
        const struct {
            int target;
            const char* name;
            Options::ConstraintType type;
        } kinds[] = {
            {kD, "default restriction", Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION},
            {kC, "restriction", Options::CT_INTERATTRIBUTE_RESTRICTION},
            {kB, "preference", Options::CT_INTERATTRIBUTE_PREFERENCE},
            {kA, "synchronization", Options::CT_INTERATTRIBUTE_SYNCHRONIZATION},
        };
        for (const auto& kind : kinds) {
            integrator.AddConstraint(
                Constraint(Holds(kX, 5, 0), Holds(kind.target, 1, 0, &writes, kind.name), Options(kind.type)));
        }
    });
    ASSERT_EQ(m.Engine().GetConstraints().size(), 4u);
    EXPECT_TRUE(writes.empty());
    ExpectRestingState(m, "after population");

    m.Set(kX, 5);
    EXPECT_EQ(writes, (Log{"synchronization", "preference", "restriction", "default restriction"}));
    for (int target : {kA, kB, kC, kD}) {
        EXPECT_EQ(m.Get(target), 1) << target;
    }
    ExpectRestingState(m, "after the first change");

    // The next changes start from a clean state: nothing to do while the
    // trigger is false, everything again once it holds.
    m.Set(kX, 6);
    m.model->BeginMassSet();
    for (int target : {kA, kB, kC, kD}) {
        m.Set(target, 0);
    }
    m.model->EndMassSet();
    EXPECT_EQ(writes.size(), 4u);
    ExpectRestingState(m, "after the reset");
    m.Set(kX, 5);
    EXPECT_EQ(writes, (Log{"synchronization", "preference", "restriction", "default restriction", "synchronization",
                           "preference", "restriction", "default restriction"}));
    ExpectRestingState(m, "after the second change");
}

TEST(ConstraintEngineMkIIHost, ConstraintsThatUndoEachOtherStopAtTheLimit)
{
    TraceCapture trace;
    // While Y is 0, one synchronisation wants X at 1 and another at 2.
    ConstrainedModel m({kX, kY}, [&](IConstraintsIntegratorMkII& integrator) {
        integrator.AddConstraint(Constraint(Holds(kY, 0, 9), Holds(kX, 1, 0),
                                            Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION)));
        integrator.AddConstraint(Constraint(Holds(kY, 0, 9), Holds(kX, 2, 0),
                                            Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION)));
    });
    trace.lines.clear();
    m.Set(kY, 0);
    // The second has the last word of the fifty runs each.
    EXPECT_EQ(m.Get(kX), 2);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("has run 50 times in this notification cycle"), std::string::npos)
        << trace.lines[0];
    ExpectRestingState(m, "after the limit");

    // The next cycle is not held back by the last one.
    m.Set(kX, 7);
    EXPECT_EQ(m.Get(kX), 2);
    EXPECT_EQ(trace.lines.size(), 2u);
}

TEST(ConstraintEngineMkIIHost, ADefinitionAfterTheStartIsNotApplied)
{
    ConstrainedModel m({kX, kA}, [](IConstraintsIntegratorMkII&) {});
    TraceCapture trace;
    m.model->GetConstraintsIntegrator().AddConstraint(Constraint(Holds(kX, 5, 0), Holds(kA, 1, 0)));
    EXPECT_TRUE(m.Engine().GetConstraintDefinitions().empty());
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("is not applied"), std::string::npos) << trace.lines[0];
    m.Set(kX, 5);
    EXPECT_EQ(m.Get(kA), 0);
}

TEST(ConstraintEngineMkIIHost, AnEngineAskedForAfterPopulationIsNotStarted)
{
    auto model = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr,
                                                    false, false);
    std::vector<DataSource*> sources;
    model->PopulateFromSourceData(sources, false);
    // Asking afterwards makes an engine that was never started.
    auto& engine = dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator());
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.GetHost().GetConstraintEngine(), nullptr);
}

TEST(ConstraintEngineMkIIHost, AnswersFromTheModel)
{
    ConstrainedModel m({kX}, [](IConstraintsIntegratorMkII&) {});
    IConstraintEngineMkIIHost& host = m.Host();
    const SettingIdentifier x(Feature(kX));

    EXPECT_TRUE(host.IsFeatureSupported(x));
    EXPECT_FALSE(host.IsFeatureSupported(SettingIdentifier(Feature(kA))));
    EXPECT_TRUE(host.IsFeatureApplicableToMode(x));
    EXPECT_TRUE(host.IsFeatureAvailable(x));
    EXPECT_FALSE(host.IsFeatureUserDefinable(SettingIdentifier()));

    // Ranges: the capability's, or everything when it is 0..0.
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    host.GetIntegerRanges(x, ranges);
    EXPECT_EQ(ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{-1000, 1000}}));
    m.model->GetCapabilitiesRef().AddIntegerRangeCapability(x, 0, 0);
    ranges.clear();
    host.GetIntegerRanges(x, ranges);
    EXPECT_EQ(ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{-2147483647 - 1, 2147483647}}));

    // Values: current ones through the settings, marked unspecified where
    // they are.
    m.Set(kX, 3);
    EXPECT_TRUE(host.IsSettingSpecified(x));
    m.model->GetCurrentSettingsRef().SetSettingState(x, false);
    const TvkSharedPtr<AttributeValue> unspecified = host.GetCurrentValue(x);
    ASSERT_TRUE(unspecified);
    EXPECT_FALSE(unspecified->IsSpecified());

    // The unspecified option on a setting that is not an option unspecifies it.
    host.SetValue(x, IntegerValue(4), 0);
    EXPECT_EQ(m.Get(kX), 4);
    host.SetValue(x, OptionValue(ValueId(VALUE_ENUM_UNSPECIFIED)), 0);
    EXPECT_FALSE(host.IsSettingSpecified(x));
}

TEST(ConstraintEngineMkIIHost, Collections)
{
    ConstrainedModel m({kX}, [](IConstraintsIntegratorMkII&) {});
    IConstraintEngineMkIIHost& host = m.Host();
    int inSpecialPage = -1;
    EXPECT_EQ(host.GetCollectionFeature(Id({{200, 1}, {175, kNone}}), inSpecialPage), 200);
    EXPECT_EQ(inSpecialPage, 1);
    EXPECT_EQ(host.GetCollectionFeature(Id({{175, kNone}}), inSpecialPage), 2);
    EXPECT_EQ(inSpecialPage, 0);
    EXPECT_EQ(host.GetCollectionFeature(Id({{597, kNone}, {210, kNone}, {175, kNone}}), inSpecialPage), 597);
    EXPECT_EQ(inSpecialPage, 0);

    const auto rebased = host.RebaseSettingOnCollection(Id({{197, kNone}}), Id({{200, 1}, {210, kNone}, {175, kNone}}));
    EXPECT_EQ(Render(*rebased), "197/210/175");

    // The job-level state object of a special-page setting, when supported.
    EXPECT_FALSE(host.GetBaseFeatureInfo(Id({{197, kNone}})));
    EXPECT_FALSE(host.GetBaseFeatureInfo(Id({{5, kNone}, {kX, kNone}})));
    const TvkSharedPtr<FeatureInfo> base = host.GetBaseFeatureInfo(Id({{197, kNone}, {kX, kNone}}));
    ASSERT_TRUE(base);
    EXPECT_EQ(Render(base->GetSettingIdentifier()), "140");
    const TvkSharedPtr<FeatureInfo> pad = host.GetBaseFeatureInfo(Id({{739, kNone}, {210, kNone}, {kX, kNone}}));
    ASSERT_TRUE(pad);
    EXPECT_EQ(Render(pad->GetSettingIdentifier()), "140");
    EXPECT_FALSE(host.GetBaseFeatureInfo(Id({{197, kNone}, {kA, kNone}})));  // not supported
}

TEST(ConstraintEngineMkIIHost, DeletedInsertsRenumberTheStateObjects)
{
    ConstrainedModel m({kX}, [](IConstraintsIntegratorMkII&) {});
    Settings& current = m.model->GetCurrentSettingsRef();
    const SettingIdentifier inserts = Id({{200, kNone}});
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    for (int item = 0; item < 4; ++item) {
        const SettingIdentifier setting = Id({{200, item}, {kX, kNone}});
        current.SetIntegerValue(setting, item);
        infos.push_back(m.Host().GetFeatureInfo(setting, true));
    }
    m.model->NotifyObservers();
    ASSERT_EQ(current.GetNumberOfListItems(inserts), 4u);

    current.DeleteListOfValuesItems(inserts, {ListOfValuesItemId(1)});
    m.model->NotifyObservers();
    Log paths;
    for (const auto& info : infos) {
        paths.push_back(Render(info->GetSettingIdentifier()));
    }
    EXPECT_EQ(paths, (Log{"200:0/140", "200:3/140", "200:1/140", "200:2/140"}));
    EXPECT_EQ(m.Host().GetFeatureInfo(Id({{200, 1}, {kX, kNone}}), false).get(), infos[2].get());
}

}  // namespace constraintenginemkiihost_test
