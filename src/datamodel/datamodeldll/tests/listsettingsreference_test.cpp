/*
 * Checks two views over a ListOfValues, one that reads its items as values and one that reads them
 * as features. The tests build a list with ValueList or FeatureList, wrap it in a reference and
 * compare what the reference reports with the numbers put in. A value reference reads the list
 * directly, while a feature reference can also convert the list into indexed sets of features.
 * Converted sets are cached in the Settings under the setting's identifier, so references in one
 * test that need different features must use different identifiers or forget the cached entry.
 * Lists passed as raw pointers stay owned by the test and have to outlive the reads made through
 * them.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settings.h"
#include "settingstesting.h"
#include "tavik/expectthrow.h"

// Reaches the removal the tree's writes use.
struct ListOfFeaturesSettingsReferenceTestPeer {
    // Passes on the result of the removal: true when an item was deleted, false when no item held
    // the feature.
    static bool Remove(ListOfFeaturesSettingsReference& reference, int feature)
    {
        return reference.RemoveFeatureIdFromList(FeatureId(settingidtesting::F(feature)));
    }
};

namespace listsettingsreference_test {

using namespace settingstesting;

// Values of "finishings" with the names "3", "7" and "13".
constexpr int kThree = 6250;
constexpr int kSeven = 6251;
constexpr int kThirteen = 6252;

// Items keep the order of the arguments. The caller owns the list and must hold it while a
// reference made from the raw pointer still reads it.
std::unique_ptr<ListOfValues> ValueList(std::initializer_list<int> values)
{
    auto list = std::make_unique<ListOfValues>();
    for (int value : values) {
        Item(*list, Option(V(value)));
    }
    return list;
}

// Returns the same list type as ValueList, but its options hold a FeatureId instead of a ValueId.
// The types therefore let a feature list be given to a value reference, and the mismatch only
// shows when an item is read.
std::unique_ptr<ListOfValues> FeatureList(std::initializer_list<int> features)
{
    auto list = std::make_unique<ListOfValues>();
    for (int feature : features) {
        Item(*list, Option(FeatureId(F(feature))));
    }
    return list;
}

std::vector<int> Enums(const std::vector<ValueId>& values)
{
    std::vector<int> numbers;
    for (const ValueId& value : values) {
        numbers.push_back(value.GetValueEnum());
    }
    return numbers;
}

std::vector<int> Enums(const std::vector<FeatureId>& features)
{
    std::vector<int> numbers;
    for (const FeatureId& feature : features) {
        numbers.push_back(feature.GetFeatureEnum());
    }
    return numbers;
}

// The iterator knows nothing of its own end: the reference has to test it, read through it and
// advance it. With no list the first IsValid is false and the result is empty.
std::vector<int> Walk(const ListOfValuesSettingsReference& reference)
{
    std::vector<int> numbers;
    for (auto it = reference.GetIterator(); reference.IsValid(*it); reference.Increment(*it)) {
        numbers.push_back(reference.GetValue(*it).GetValueEnum());
    }
    return numbers;
}

TEST(ListOfValuesSettingsReference, WithoutListEverythingAnswersEmpty)
{
    // The cast gives the null a type, so that the raw-pointer constructor is chosen and not the
    // one taking a shared pointer.
    const ListOfValuesSettingsReference fromNull(static_cast<ListOfValues*>(nullptr), true);
    const ListOfValuesSettingsReference fromEmptyShared(TvkSharedPtr<ListOfValues>(), false);
    const ListOfValuesSettingsReference byDefault;
    for (const ListOfValuesSettingsReference* reference : {&fromNull, &fromEmptyShared, &byDefault}) {
        EXPECT_EQ(reference->GetSize(), 0u);
        EXPECT_TRUE(reference->GetListOfValuesRef().IsEmpty());
        EXPECT_FALSE(reference->IsValueIdInList(V(kThree)));
        EXPECT_FALSE(reference->IsValid(*reference->GetIterator()));
        EXPECT_TRUE(reference->GetCpssDisplayStringForValueList().IsEmpty());
        // Starts with one entry, so the check below proves that the output is cleared even when
        // there is no list to read.
        std::vector<ValueId> values{V(kThree)};
        reference->GetVectorOfValues(values);
        EXPECT_TRUE(values.empty());
    }
    // The flag is kept apart from the list: passing true holds even with a null list, and the
    // default is false.
    EXPECT_TRUE(fromNull.GetFlag());
    EXPECT_FALSE(byDefault.GetFlag());
}

TEST(ListOfValuesSettingsReference, ReadsTheViewedListInOrder)
{
    // The order is deliberately not ascending, so a reference that sorted its values would fail
    // the comparisons below.
    const std::unique_ptr<ListOfValues> list = ValueList({kSeven, kThree, kThirteen});
    const ListOfValuesSettingsReference reference(list.get(), false);
    EXPECT_EQ(reference.GetSize(), 3u);
    // Compares addresses: the reference hands back the caller's list itself, not a copy.
    EXPECT_EQ(&reference.GetListOfValuesRef(), list.get());
    EXPECT_TRUE(reference.IsValueIdInList(V(kThirteen)));
    EXPECT_FALSE(reference.IsValueIdInList(V(6253)));

    // Four stale entries against a list of three: appending would give seven entries and
    // overwriting in place would leave a fourth, so only a full replacement passes.
    std::vector<ValueId> values{V(6253), V(6253), V(6253), V(6253)};
    reference.GetVectorOfValues(values);
    EXPECT_EQ(Enums(values), (std::vector<int>{kSeven, kThree, kThirteen}));
    EXPECT_EQ(Enums(*reference.GetSharedVectorOfValues()), (std::vector<int>{kSeven, kThree, kThirteen}));
    EXPECT_EQ(Walk(reference), (std::vector<int>{kSeven, kThree, kThirteen}));
    EXPECT_EQ(reference.GetCpssDisplayStringForValueList().ToUtf8(), "7, 3, 13");

    // The view follows the list it does not own.
    Item(*list, Option(V(6253)));
    EXPECT_EQ(reference.GetSize(), 4u);
}

TEST(ListOfValuesSettingsReference, DisplayStringSkipsTheSeparatorWhileTheTextIsEmpty)
{
    // The unspecified value has no name, so nothing is put before "3".
    const std::unique_ptr<ListOfValues> list = ValueList({kThree});
    Item(*list, std::make_unique<OptionValue>());
    const std::unique_ptr<ListOfValues> leading = std::make_unique<ListOfValues>();
    Item(*leading, std::make_unique<OptionValue>());
    Item(*leading, Option(V(kThree)));
    // After "3" the text is no longer empty, so the separator is added and the empty name follows
    // it, giving "3, ". In the other list the text is still empty when the second item comes, so
    // no separator is put in and the result is "3".
    EXPECT_EQ(ListOfValuesSettingsReference(list.get(), false).GetCpssDisplayStringForValueList().ToUtf8(), "3, ");
    EXPECT_EQ(ListOfValuesSettingsReference(leading.get(), false).GetCpssDisplayStringForValueList().ToUtf8(), "3");
}

TEST(ListOfValuesSettingsReference, SharedListLivesAsLongAsTheReference)
{
    // release() hands the list over from the unique pointer, leaving the shared pointer as its
    // owner.
    TvkSharedPtr<ListOfValues> list(ValueList({kThree, kSeven}).release());
    ListOfValuesSettingsReference reference(list, false);
    list.reset();
    EXPECT_EQ(Walk(reference), (std::vector<int>{kThree, kSeven}));

    // Copies and assignments share the view; the source may go first.
    auto copy = std::make_unique<ListOfValuesSettingsReference>(reference);
    ListOfValuesSettingsReference assigned;
    assigned = *copy;
    assigned = assigned;
    // Emptying the source and then destroying the copy leaves the assigned reference as the last
    // one holding the list.
    reference = ListOfValuesSettingsReference();
    copy.reset();
    EXPECT_EQ(Walk(assigned), (std::vector<int>{kThree, kSeven}));
    EXPECT_EQ(reference.GetSize(), 0u);
}

TEST(ListOfValuesSettingsReference, ItemsOfAnotherKindAreRefusedNotMisread)
{
    const std::unique_ptr<ListOfValues> features = FeatureList({kCopies});
    const ListOfValuesSettingsReference reference(features.get(), false);
    std::vector<ValueId> values;
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>([&] { reference.GetVectorOfValues(values); },
                                                                       "datamodel/attributes/optionvalue", 0,
                                                                       "OptionValue::GetValueIdValue");

    // An IntegerValue is not an option at all, unlike the feature items above, and the lookup must
    // refuse it as well.
    const std::unique_ptr<ListOfValues> numbers = std::make_unique<ListOfValues>();
    Item(*numbers, std::make_unique<IntegerValue>(4));
    const ListOfValuesSettingsReference ofNumbers(numbers.get(), false);
    EXPECT_THROW(ofNumbers.IsValueIdInList(V(kThree)), ExceptionAttributeValueTypeMismatch);
}

// ---- List of features ----

class ListOfFeaturesSettingsReferenceTest : public ::testing::Test {
protected:
    // The setting is the key under which converted features are cached. The list is only borrowed,
    // so it has to outlive the reads made from it.
    ListOfFeaturesSettingsReference Reference(ListOfValues& list, int setting = 144)
    {
        return ListOfFeaturesSettingsReference(settings, Id({{setting, kNone}}), &list, false);
    }

    // Declared before the settings because their initializer calls the model; members are built in
    // this order and destroyed in reverse.
    TestModel model;
    Settings settings{model.Context(DataModelIds::SETTINGS_CAPABILITIES)};
};

TEST_F(ListOfFeaturesSettingsReferenceTest, WithoutListItIsEmpty)
{
    ListOfFeaturesSettingsReference reference(settings, Id({{144, kNone}}));
    EXPECT_TRUE(reference.IsEmpty());
    EXPECT_EQ(reference.GetSize(), 0u);
    EXPECT_FALSE(reference.IsFeatureIdInList(FeatureId(kCopies)));
    // A reference without a list still counts as converted after the lookup, and its size and
    // emptiness must stay the same.
    EXPECT_TRUE(reference.IsConverted());
    EXPECT_TRUE(reference.IsEmpty());
    EXPECT_EQ(reference.GetSize(), 0u);
}

TEST_F(ListOfFeaturesSettingsReferenceTest, ConversionTakesTheFeaturesFromTheSettingsCache)
{
    // Given out of order to tell the two states apart: before conversion the features come in list
    // order 121, 5, 6, afterwards in ascending order 5, 6, 121.
    const std::unique_ptr<ListOfValues> list = FeatureList({121, 5, 6});
    ListOfFeaturesSettingsReference reference = Reference(*list);
    std::vector<FeatureId> features;
    reference.GetVectorOfFeatures(features);
    EXPECT_EQ(Enums(features), (std::vector<int>{121, 5, 6}));
    EXPECT_FALSE(reference.IsConverted());

    // The lookup is what triggers the conversion; reading the vector above left the reference
    // unconverted.
    EXPECT_TRUE(reference.IsFeatureIdInList(FeatureId(kCollation)));
    EXPECT_TRUE(reference.IsConverted());
    EXPECT_FALSE(reference.IsFeatureIdInList(MakeTvkShared<const FeatureId>(kMediaCol)));
    reference.GetVectorOfFeatures(features);
    EXPECT_EQ(Enums(features), (std::vector<int>{5, 6, 121}));

    SharedFeatureIdSet cached;
    ASSERT_TRUE(settings.GetFeatureListCache().Lookup(Id({{144, kNone}}), cached));
    EXPECT_EQ(cached.GetSize(), 3u);
    // Once converted, the list is no longer read.
    Item(*list, Option(FeatureId(kMediaCol)));
    EXPECT_FALSE(reference.IsFeatureIdInList(FeatureId(kMediaCol)));
}

TEST_F(ListOfFeaturesSettingsReferenceTest, SizeCountsTheFeaturesBeforeAndAfterConversion)
{
    const std::unique_ptr<ListOfValues> list = FeatureList({5, 6});
    ListOfFeaturesSettingsReference reference = Reference(*list);
    EXPECT_EQ(reference.GetSize(), 2u);
    EXPECT_FALSE(reference.IsEmpty());
    reference.GetAsSharedFeatureIdIndexedSets();
    EXPECT_EQ(reference.GetSize(), 2u);
    EXPECT_FALSE(reference.IsEmpty());

    // The temporary list lives until the end of this full expression, long enough for the
    // conversion to read it. Afterwards the set is held by "more" and needs no list.
    SharedFeatureIdSet more = ListOfFeaturesSettingsReference(settings, Id({{200, kNone}}), FeatureList({121, 210, 5}).get(),
                                                              false)
                                  .GetAsSharedFeatureIdIndexedSets()
                                  .GetSharedFeatureIdSetRef(0);
    reference.AddFeaturesAtSpecificIndex(more, 1);
    // The sizes of the sets are added up, 2 + 3 = 5, although feature 5 is in both {5, 6} and {5,
    // 121, 210}.
    EXPECT_EQ(reference.GetSize(), 5u);

    const std::unique_ptr<ListOfValues> empty = std::make_unique<ListOfValues>();
    // Uses another identifier, so the features cached for 144 cannot answer for the empty list.
    ListOfFeaturesSettingsReference none = Reference(*empty, 199);
    none.GetAsSharedFeatureIdIndexedSets();
    EXPECT_EQ(none.GetSize(), 0u);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ListOfFeaturesSettingsReferenceTest, FeaturesInCommon)
{
    struct Case {
        std::initializer_list<int> first;
        std::initializer_list<int> second;
        bool common;
    };
    const Case cases[] = {
        {{5, 6}, {6, 121}, true},
        {{5}, {121}, false},
        {{}, {5}, false},
        {{210, 5, 6}, {6}, true},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ListOfValues> a = FeatureList(c.first);
        const std::unique_ptr<ListOfValues> b = FeatureList(c.second);
        const ListOfFeaturesSettingsReference first(settings, Id({{144, kNone}}), a.get(), false);
        const ListOfFeaturesSettingsReference second(settings, Id({{200, kNone}}), b.get(), false);
        EXPECT_EQ(first.HasAtLeastOneFeatureInCommon(second), c.common);
        // The answer must not depend on which side is asked.
        EXPECT_EQ(second.HasAtLeastOneFeatureInCommon(first), c.common);
        // Each round reuses both identifiers. Without this, the second case could still see the
        // cached {5, 6} and {6, 121}, which share 6, and report a match where {5} and {121} have
        // none.
        settings.GetFeatureListCache().Forget(Id({{144, kNone}}));
        settings.GetFeatureListCache().Forget(Id({{200, kNone}}));
    }
}

TEST_F(ListOfFeaturesSettingsReferenceTest, AddingPastTheLastSetPadsAndAddingToASetMerges)
{
    const std::unique_ptr<ListOfValues> list = FeatureList({5});
    ListOfFeaturesSettingsReference reference = Reference(*list);
    const std::unique_ptr<ListOfValues> other = FeatureList({121, 6});
    SharedFeatureIdSet given =
        ListOfFeaturesSettingsReference(settings, Id({{200, kNone}}), other.get(), false)
            .GetAsSharedFeatureIdIndexedSets()
            .GetSharedFeatureIdSetRef(0);

    // Only set 0 exists, so index 2 needs an empty set 1 as padding before the given set can take
    // its place.
    reference.AddFeaturesAtSpecificIndex(given, 2);
    // Stays bound across the second addition below, which must change these sets in place for the
    // last check to see them.
    const SharedFeatureIdIndexedSets& sets = reference.GetAsSharedFeatureIdIndexedSets();
    ASSERT_EQ(sets.GetNumSharedFeatureIdSets(), 3u);
    EXPECT_EQ(sets.GetSharedFeatureIdSetRef(0).GetSize(), 1u);
    EXPECT_TRUE(sets.GetSharedFeatureIdSetRef(1).IsEmpty());
    EXPECT_TRUE(sets.GetSharedFeatureIdSetRef(2) == given);
    std::vector<FeatureId> features;
    reference.GetVectorOfFeatures(features);
    EXPECT_EQ(Enums(features), (std::vector<int>{5, 6, 121}));

    // Set 0 becomes {5, 6, 121} while set 2 keeps {6, 121}. The vector joins the sets by index
    // without dropping repeats, hence 5, 6, 121, 6, 121.
    reference.AddFeaturesAtSpecificIndex(given, 0);
    reference.GetVectorOfFeatures(features);
    EXPECT_EQ(Enums(features), (std::vector<int>{5, 6, 121, 6, 121}));
    EXPECT_EQ(sets.GetNumSharedFeatureIdSets(), 3u);
}

TEST_F(ListOfFeaturesSettingsReferenceTest, CopiesShareTheConvertedSets)
{
    const std::unique_ptr<ListOfValues> list = FeatureList({5});
    ListOfFeaturesSettingsReference reference = Reference(*list);
    // Converts before the copies are made, so that there are sets for them to share.
    reference.GetAsSharedFeatureIdIndexedSets();
    ListOfFeaturesSettingsReference copy(reference);
    ListOfFeaturesSettingsReference assigned(settings, Id({{200, kNone}}));
    assigned = reference;
    assigned = assigned;
    // Assignment takes over the identifier too: 200 is replaced by 144, and the self-assignment
    // before this must not disturb it.
    EXPECT_TRUE(assigned.GetSettingIdentifier() == Id({{144, kNone}}));

    const std::unique_ptr<ListOfValues> other = FeatureList({6});
    SharedFeatureIdSet given = ListOfFeaturesSettingsReference(settings, Id({{199, kNone}}), other.get(), false)
                                   .GetAsSharedFeatureIdIndexedSets()
                                   .GetSharedFeatureIdSetRef(0);
    // Adding through one copy changes the sets that the others look at, so both of them find the
    // feature without any addition of their own.
    copy.AddFeaturesAtSpecificIndex(given, 1);
    EXPECT_TRUE(reference.IsFeatureIdInList(FeatureId(kCollation)));
    EXPECT_TRUE(assigned.IsFeatureIdInList(FeatureId(kCollation)));
}

TEST_F(ListOfFeaturesSettingsReferenceTest, RemovalDeletesTheFirstMatchingItemAndDropsTheSets)
{
    const std::unique_ptr<ListOfValues> list = FeatureList({5, 6, 5});
    // An item that holds a value and not a feature: the search for 121 has to pass over it without
    // throwing or matching.
    Item(*list, Option(V(kThree)));
    ListOfFeaturesSettingsReference reference = Reference(*list);
    reference.GetAsSharedFeatureIdIndexedSets();
    ASSERT_TRUE(reference.IsConverted());

    // No item holds the feature: nothing changes, the sets stay.
    const SharedFeatureIdIndexedSets* before = &reference.GetAsSharedFeatureIdIndexedSets();
    EXPECT_FALSE(ListOfFeaturesSettingsReferenceTestPeer::Remove(reference, 121));
    EXPECT_TRUE(reference.IsConverted());
    EXPECT_EQ(&reference.GetAsSharedFeatureIdIndexedSets(), before);
    EXPECT_EQ(list->GetSize(), 4u);

    // Removes from the caller's list itself. Of 5, 6, 5 and the value, only the first 5 goes,
    // leaving 6, 5 and the value, and the sets built from the old items are dropped.
    EXPECT_TRUE(ListOfFeaturesSettingsReferenceTestPeer::Remove(reference, 5));
    EXPECT_FALSE(reference.IsConverted());
    ASSERT_EQ(list->GetSize(), 3u);
    // The unchecked cast holds because the first two remaining items are options made by
    // FeatureList.
    EXPECT_EQ(static_cast<const OptionValue*>(list->GetAttributeValueByIndex(0))->GetFeatureIdValue().GetFeatureEnum(),
              kCollation);
    EXPECT_EQ(static_cast<const OptionValue*>(list->GetAttributeValueByIndex(1))->GetFeatureIdValue().GetFeatureEnum(),
              kCopies);
}

}  // namespace listsettingsreference_test
