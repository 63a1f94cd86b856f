#include <gtest/gtest.h>

#include <memory>

#include "datamodel/datamodeldll/parentlists.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "settingstesting.h"
#include "tavik/expectthrow.h"

namespace parentlists_test {

using namespace settingstesting;

void ExpectOutOfBounds(const ParentLists& parents, std::uint32_t index)
{
    TvkSharedPtr<SettingIdentifier> path = MakeTvkShared<SettingIdentifier>(Id({{kCopies, kNone}}));
    const SettingIdentifier* before = path.get();
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>(
        [&] { parents.GetParentInformationByIndex(index, path); }, "datamodel/datamodeldll/parentlists", 0,
        "ParentLists::GetParentInformationByIndex");
    EXPECT_EQ(path.get(), before);
}

TEST(ParentLists, IndexesFromOutermostToInnermost)
{
    ParentLists parents;
    ExpectOutOfBounds(parents, 0);

    ListOfAttributes outer;
    ListOfValues inner;
    const auto outerPath = MakeTvkShared<SettingIdentifier>(Id({{kMediaCol, kNone}}));
    const auto innerPath = MakeTvkShared<SettingIdentifier>(Id({{kPageOverrides, 0}}));
    parents.PushParent(outer, outerPath);
    parents.PushParent(inner, innerPath);
    ASSERT_EQ(parents.GetCount(), 2u);

    TvkSharedPtr<SettingIdentifier> path;
    EXPECT_EQ(parents.GetParentInformationByIndex(parents.GetCount() - 1, path), &inner);
    EXPECT_EQ(path, innerPath);
    EXPECT_EQ(parents.GetParentInformationByIndex(0, path), &outer);
    EXPECT_EQ(path, outerPath);
    ExpectOutOfBounds(parents, 2);
    ExpectOutOfBounds(parents, 0xFFFFFFFFu);

    // The entries hold their paths until they go.
    EXPECT_EQ(innerPath.use_count(), 2);
    parents.PopParent();
    EXPECT_EQ(innerPath.use_count(), 1);
    parents.Clear();
    EXPECT_TRUE(parents.IsEmpty());
    EXPECT_EQ(outerPath.use_count(), 2);  // the test's own copy in path
    ExpectOutOfBounds(parents, 0);
}

TEST(FeatureListCache, CollectsOnlyTheFeaturesAListHolds)
{
    ListOfValues list;
    Item(list, Option(FeatureId(kCopies)));
    Item(list, Option(V(6250)));
    Item(list, Option(FeatureId(kContrast)));
    Item(list, Option(FeatureId(kCopies)));
    SetOfSharedFeatureIds features;
    Settings::CollectFeatureIdsOfList(list, features);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ((*features.begin())->GetFeatureEnum(), kCopies);
    EXPECT_EQ((*features.rbegin())->GetFeatureEnum(), kContrast);

    ListOfValues values;
    Item(values, Option(V(6250)));
    Item(values, Option(V(6251)));
    features.clear();
    Settings::CollectFeatureIdsOfList(values, features);
    EXPECT_TRUE(features.empty());
}

TEST(FeatureListCache, MissReadsTheListOfTheSettingAndHitKeepsTheEntry)
{
    TestModel model;
    Settings settings(model.Context(DataModelIds::SETTINGS_CAPABILITIES));
    ListOfValues& finishings = List(settings.GetRootList(), kFinishings);
    Item(finishings, Option(FeatureId(kCopies)));
    Item(finishings, Option(FeatureId(kCollation)));
    const SettingIdentifier key = Id({{kFinishings, kNone}});
    SettingIdCache& cache = settings.GetFeatureListCache();

    const SharedFeatureIdSet first = cache.GetOrCollectFeaturesOfListOfFeatures(settings, key);
    EXPECT_EQ(first.GetSize(), 2u);
    Item(finishings, Option(FeatureId(kContrast)));
    EXPECT_TRUE(cache.GetOrCollectFeaturesOfListOfFeatures(settings, key) == first);
    EXPECT_EQ(cache.GetOrCollectFeaturesOfListOfFeatures(settings, key).GetSize(), 2u);

    // Forgetting makes the next question collect the list as it now is.
    cache.Forget(key);
    EXPECT_EQ(cache.GetOrCollectFeaturesOfListOfFeatures(settings, key).GetSize(), 3u);

    // A given list wins over the tree; a setting that is no list gives nothing.
    ListOfValues given;
    Item(given, Option(FeatureId(kMediaCol)));
    const SharedFeatureIdSet fromGiven =
        cache.GetOrCollectFeaturesOfListOfFeatures(settings, Id({{kPageOverrides, kNone}}), &given);
    EXPECT_TRUE(fromGiven.IsFeatureIdInSet(FeatureId(kMediaCol)));
    EXPECT_TRUE(cache.GetOrCollectFeaturesOfListOfFeatures(settings, Id({{kCopies, kNone}})).IsEmpty());
}

TEST(FeatureListCache, CopiesOfSettingsCarryTheCache)
{
    TestModel model;
    Settings settings(model.Context(DataModelIds::SETTINGS_CAPABILITIES));
    ListOfValues given;
    Item(given, Option(FeatureId(kCopies)));
    const SettingIdentifier key = Id({{kFinishings, kNone}});
    settings.GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(settings, key, &given);

    const Settings copy(settings);
    SharedFeatureIdSet cached;
    ASSERT_TRUE(copy.GetFeatureListCache().Lookup(key, cached));
    EXPECT_TRUE(cached.IsFeatureIdInSet(FeatureId(kCopies)));
    // The copy's tree has no list there, yet its cache still answers.
    EXPECT_EQ(copy.GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(copy, key).GetSize(), 1u);
}

}  // namespace parentlists_test
