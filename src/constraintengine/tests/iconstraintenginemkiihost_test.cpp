// The core every engine host shares: the registry of state objects, the
// queues of pending work by observer priority and the pass that runs them,
// the pool of constrainable features, and the renumbering of list items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"

namespace iconstraintenginemkiihost_test {

using namespace enginetesting;
using settingidtesting::Id;
using settingidtesting::kInsertSheet;
using settingidtesting::kNone;
using Log = std::vector<std::string>;
using Options = ConstraintMkIIOptions;

constexpr int kMediaType = 175;

// Constraints whose scripted triggers and targets bind to state objects;
// the triggers hold and the targets do not, so every run asks the target.
struct Constraints {
    TvkSharedPtr<ConstraintMkII> Add(const std::string& name, const TvkSharedPtr<FeatureInfo>& info,
                                     const Options& options = Options())
    {
        auto trigger = std::make_shared<ConditionScript>();
        trigger->name = name;
        trigger->state = CS_TRUE;
        trigger->changed = IConditionMkII::VC_ALL_CHANGED;
        trigger->represented = {{info}};
        trigger->priority = FeaturePriority{1, 1, 1};
        auto target = std::make_shared<ConditionScript>();
        target->name = name;
        target->log = &log;
        targets.push_back(target);
        const TvkSharedPtr<ConstraintMkII> constraint(new ConstraintMkII(
            &env.engine, ScriptedCondition(trigger), ScriptedCondition(target), options, CXString(), CXString(),
            CXString(), {info}));
        env.engine.AddRunTimeConstraint(constraint);
        return constraint;
    }
    TvkSharedPtr<FeatureInfo> Info(const SettingIdentifier& path) { return env.host->GetFeatureInfo(path, true); }
    // The target's script of the constraint added last.
    ConditionScript& LastTarget() { return *targets.back(); }

    EngineWithTestHost env;
    Log log;
    std::vector<std::shared_ptr<ConditionScript>> targets;
};

TEST(IConstraintEngineMkIIHost, TheRegistryMakesStateObjectsOnRequestOnly)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    EXPECT_FALSE(host.GetFeatureInfo(Id({{5, kNone}}), false));
    EXPECT_TRUE(host.GetFeatureInfoRegistry().empty());
    EXPECT_TRUE(host.registered.empty());

    // A setting of a kind without state object gets no entry at all.
    EXPECT_FALSE(host.GetFeatureInfo(Id({{94, kNone}}), true));
    EXPECT_TRUE(host.GetFeatureInfoRegistry().empty());

    // A setting inside a later item relies on its list's registration and
    // on item 0; the enclosing levels are made with it.
    const auto item = host.GetFeatureInfo(Id({{kInsertSheet, 2}, {kMediaType, kNone}}), true);
    ASSERT_TRUE(item);
    EXPECT_EQ(host.GetFeatureInfo(Id({{kInsertSheet, 2}, {kMediaType, kNone}}), true).get(), item.get());
    EXPECT_EQ(host.registered, (Log{"200:0/175", "200:0", "200", "", "200:2"}));
    EXPECT_TRUE(host.GetFeatureInfo(Id({{kInsertSheet, 0}, {kMediaType, kNone}}), false));

    // A special-page setting is listed by its job-level state object.
    host.bases[Id({{197, kNone}, {kMediaType, kNone}})] = Id({{kMediaType, kNone}});
    host.GetFeatureInfo(Id({{197, kNone}, {kMediaType, kNone}}), true);
    host.GetFeatureInfo(Id({{198, kNone}, {kMediaType, kNone}}), true);
    const auto job = host.GetFeatureInfo(Id({{kMediaType, kNone}}), false);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->GetInheritingSettings().size(), 1u);
    EXPECT_EQ(Render(*job->GetInheritingSettings().front()), "197/175");
}

TEST(IConstraintEngineMkIIHost, QueuedWorkRunsByPriorityVectorThenByPath)
{
    Constraints c;
    // The priority table ranks 121 before 5 before 6.
    c.env.engine.AddSettingIndex(Id({{121, kNone}}));
    const auto copies = c.Info(Id({{5, kNone}}));
    const auto contrast = c.Info(Id({{121, kNone}}));
    const auto collation = c.Info(Id({{6, kNone}}));
    c.Add("copies", copies);
    c.Add("contrast", contrast);
    c.Add("collation", collation);
    TestEngineHost& host = *c.env.host;
    for (const auto& info : {collation, copies, contrast}) {
        host.AddFeatureInfo(info);
    }
    EXPECT_EQ(host.callbacks, (Log{"26012 register", "26012", "26012"}));
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(c.log, (Log{"contrast TRUE", "copies TRUE", "collation TRUE"}));

    // Equal vectors: path order.
    c.log.clear();
    for (const auto& info : {collation, copies, contrast}) {
        info->GetCachedPriority() = FeaturePriority{1, 3, 5, 99};
        host.AddFeatureInfo(info);
    }
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(c.log, (Log{"copies TRUE", "collation TRUE", "contrast TRUE"}));
}

TEST(IConstraintEngineMkIIHost, APassSeesPrioritiesMovedAndWorkQueuedByItsOwnRuns)
{
    Constraints c;
    TestEngineHost& host = *c.env.host;
    const auto a = c.Info(Id({{5, kNone}}));
    const auto b = c.Info(Id({{6, kNone}}));
    const auto cc = c.Info(Id({{121, kNone}}));
    const auto d = c.Info(Id({{kMediaType, kNone}}));
    c.Add("a", a);
    c.Add("b", b);
    // The first run of b sends d to the end.
    bool moved = false;
    c.LastTarget().onRectify = [&] {
        if (!moved) {
            d->GetCachedPriority() = FeaturePriority{1, 3, 5, 9};
            moved = true;
        }
    };
    c.Add("c", cc);
    // The run of c queues b again, ahead of everything.
    c.LastTarget().onRectify = [&] {
        b->GetCachedPriority() = FeaturePriority{1, 3, 5, 0};
        host.AddFeatureInfo(b);
    };
    c.Add("d", d);
    a->GetCachedPriority() = FeaturePriority{1, 3, 5, 4};
    b->GetCachedPriority() = FeaturePriority{1, 3, 5, 1};
    cc->GetCachedPriority() = FeaturePriority{1, 3, 5, 3};
    d->GetCachedPriority() = FeaturePriority{1, 3, 5, 2};
    for (const auto& info : {a, b, cc, d}) {
        host.AddFeatureInfo(info);
    }
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(c.log, (Log{"b TRUE", "c TRUE", "b TRUE", "a TRUE", "d TRUE"}));

    // A quiet pass over many: by priority, equal ones by path.
    c.log.clear();
    const std::vector<TvkSharedPtr<FeatureInfo>> infos{a, b, cc, d};
    const std::vector<std::uint32_t> ranks{2, 1, 2, 0};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        c.targets[i]->onRectify = nullptr;
        infos[i]->GetCachedPriority() = FeaturePriority{1, 3, 5, ranks[i]};
        host.AddFeatureInfo(infos[i]);
    }
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(c.log, (Log{"d TRUE", "b TRUE", "a TRUE", "c TRUE"}));
}

TEST(IConstraintEngineMkIIHost, SynchronisationsRunBeforeTheConstraintPasses)
{
    Constraints c;
    TestEngineHost& host = *c.env.host;
    const auto copies = c.Info(Id({{5, kNone}}));
    c.Add("sync", copies, Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION));
    c.Add("restriction", copies);
    host.AddFeatureInfo(copies);
    EXPECT_EQ(host.callbacks, (Log{"26007 register", "26012 register"}));
    EXPECT_EQ(copies->GetCachedPriority().at(2), 4u);

    host.ProcessPendingWork(OBSERVER_PRIORITY_FEATURE_SYNC);
    EXPECT_EQ(c.log, (Log{"sync TRUE force"}));
    EXPECT_TRUE(host.IsSynchronizing());
    // The first constraint pass ends the synchronisation.
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE);
    EXPECT_FALSE(host.IsIdle());
    EXPECT_FALSE(host.IsSynchronizing());
    EXPECT_EQ(copies->GetCachedPriority().at(2), 5u);
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(c.log, (Log{"sync TRUE force", "restriction TRUE"}));
    // A priority that never had work changes nothing but the flags.
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS_LOW);
    EXPECT_EQ(c.log.size(), 2u);
}

TEST(IConstraintEngineMkIIHost, ChangesFromOutsideRankFirstUntilTheCycleEnds)
{
    Constraints c;
    TestEngineHost& host = *c.env.host;
    const auto copies = c.Info(Id({{5, kNone}}));
    const auto constraint = c.Add("copies", copies);
    const SettingIdentifier path = Id({{5, kNone}});
    host.HandleFeatureListChanged({&path});
    EXPECT_TRUE(copies->IsValueChanged());
    EXPECT_EQ(copies->GetCachedPriority().at(1), 2u);
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(constraint->GetRunCount(), 1u);

    host.EndCycle();
    EXPECT_TRUE(host.IsIdle());
    EXPECT_FALSE(copies->IsValueChanged());
    EXPECT_EQ(copies->GetCachedPriority().at(1), 3u);
    EXPECT_EQ(constraint->GetRunCount(), 0u);

    // The next cycle changes another setting: its end sets back what that
    // cycle changed and ran, and what the first one did stays set back.
    const auto contrast = c.Info(Id({{121, kNone}}));
    const auto other = c.Add("contrast", contrast);
    const SettingIdentifier otherPath = Id({{121, kNone}});
    host.HandleFeatureListChanged({&otherPath});
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(other->GetRunCount(), 1u);
    EXPECT_EQ(constraint->GetRunCount(), 0u);
    EXPECT_FALSE(copies->IsValueChanged());
    EXPECT_EQ(contrast->GetCachedPriority().at(1), 2u);
    host.EndCycle();
    EXPECT_FALSE(contrast->IsValueChanged());
    EXPECT_EQ(contrast->GetCachedPriority().at(1), 3u);
    EXPECT_EQ(other->GetRunCount(), 0u);
    EXPECT_EQ(copies->GetCachedPriority().at(1), 3u);
}

TEST(IConstraintEngineMkIIHost, EqualConstrainableFeaturesArePooled)
{
    EngineWithTestHost env;
    TvkSharedPtr<ConstrainableFeature> first = MakeTvkShared<ConstrainableFeature>(static_cast<tagFeatureEnum>(5));
    TvkSharedPtr<ConstrainableFeature> second = MakeTvkShared<ConstrainableFeature>(static_cast<tagFeatureEnum>(5));
    const ConstrainableFeature* kept = first.get();
    env.host->InternConstrainableFeature(first, OBSERVER_PRIORITY_CONSTRAINTS);
    env.host->InternConstrainableFeature(second, OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(first.get(), kept);
    EXPECT_EQ(second.get(), kept);
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    second->GetAllRepresentedFeatures(infos);  // the pooled feature has the engine
    EXPECT_EQ(infos.size(), 1u);
}

// The paths of the state objects made for the items of the inserts, by the
// object that stood at each item before.
struct Inserts {
    explicit Inserts(int count)
    {
        TestEngineHost& host = *c.env.host;
        host.listCounts[list] = static_cast<std::uint32_t>(count);
        for (int item = 0; item < count; ++item) {
            infos.push_back(c.Info(Id({{kInsertSheet, item}, {kMediaType, kNone}})));
        }
        auto* context = dynamic_cast<ContextFeatureInfo*>(host.GetFeatureInfo(list, false).get());
        context->GetListCount();  // remembered
    }
    Log Paths() const
    {
        Log paths;
        for (const auto& info : infos) {
            paths.push_back(Render(info->GetSettingIdentifier()));
        }
        return paths;
    }

    Constraints c;
    const SettingIdentifier list = Id({{kInsertSheet, kNone}});
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
};

TEST(IConstraintEngineMkIIHost, DeletedListItemsMoveToTheEndOfTheOldRange)
{
    Inserts inserts(4);
    TestEngineHost& host = *inserts.c.env.host;
    inserts.c.Add("item 1", inserts.infos[1]);
    inserts.c.Add("item 2", inserts.infos[2]);
    host.AddFeatureInfo(inserts.infos[2]);  // pending while the list changes
    host.callbacks.clear();

    host.HandleListItemsDeleted(inserts.list, {ListOfValuesItemId(1)});
    EXPECT_EQ(inserts.Paths(), (Log{"200:0/175", "200:3/175", "200:1/175", "200:2/175"}));
    for (const auto& info : inserts.infos) {
        EXPECT_EQ(host.GetFeatureInfo(info->GetSettingIdentifier(), false).get(), info.get());
    }
    EXPECT_TRUE(inserts.infos[1]->IsValueChanged());
    EXPECT_FALSE(inserts.infos[2]->IsValueChanged());
    EXPECT_FALSE(inserts.infos[0]->IsValueChanged());
    EXPECT_EQ(host.callbacks, (Log{"26012"}));  // the moved item queued again

    // Both queued objects run, under their new paths.
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(inserts.c.log, (Log{"item 2 TRUE", "item 1 TRUE"}));
}

TEST(IConstraintEngineMkIIHost, DeletingSeveralItemsGivesTheFirstTheLastId)
{
    Inserts inserts(4);
    inserts.c.env.host->HandleListItemsDeleted(inserts.list, {ListOfValuesItemId(1), ListOfValuesItemId(2)});
    EXPECT_EQ(inserts.Paths(), (Log{"200:0/175", "200:3/175", "200:2/175", "200:1/175"}));
}

TEST(IConstraintEngineMkIIHost, ReorderedListItemsTakeTheirNewIds)
{
    Inserts inserts(3);
    const IConstraintEngineMkIIHost::ListItemMoves swap{{ListOfValuesItemId(0), ListOfValuesItemId(2)},
                                                        {ListOfValuesItemId(2), ListOfValuesItemId(0)}};
    inserts.c.env.host->HandleListItemsReordered(inserts.list, swap);
    EXPECT_EQ(inserts.Paths(), (Log{"200:2/175", "200:1/175", "200:0/175"}));
    for (const auto& info : inserts.infos) {
        EXPECT_EQ(inserts.c.env.host->GetFeatureInfo(info->GetSettingIdentifier(), false).get(), info.get());
    }
}

}  // namespace iconstraintenginemkiihost_test
