/*
 * Checks that a feature list filled through AddFeature drops repeats, keeps the order of first
 * insertion, copies independently and compares by order as well as by content. ListOf builds a
 * list from plain numbers and Enumerators reads it back by index, so expectations can be written
 * as vectors of int.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/datamodeldll/featureidlist.h"

namespace featureidlist_test {

using DataModelIds::tagFeatureEnum;

std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

FeatureIdList ListOf(std::vector<int> numbers)
{
    FeatureIdList list;
    for (int n : numbers) {
        list.AddFeature(static_cast<tagFeatureEnum>(n));
    }
    return list;
}

TEST(FeatureIdList, KeepsInsertionOrderWithoutDuplicates)
{
    // The second 5 and the second 6 change nothing, so the five additions read back as 5, 6, 9.
    FeatureIdList list = ListOf({5, 6, 5, 9, 6});
    EXPECT_EQ(Enumerators(list), (std::vector<int>{5, 6, 9}));
    // An addition through a FeatureId has to find the 9 that went in as a bare enumerator, so the
    // count stays at 3.
    list.AddFeature(FeatureId(static_cast<tagFeatureEnum>(9)));
    EXPECT_EQ(list.GetNumberOfFeatures(), 3u);
    EXPECT_TRUE(list.IsFeatureInList(FeatureId(static_cast<tagFeatureEnum>(6))));
    EXPECT_FALSE(list.IsFeatureInList(FeatureId(static_cast<tagFeatureEnum>(7))));

    EXPECT_EQ(Enumerators(FeatureIdList(static_cast<tagFeatureEnum>(4))), (std::vector<int>{4}));
    EXPECT_EQ(Enumerators(FeatureIdList(FeatureId(static_cast<tagFeatureEnum>(8)))), (std::vector<int>{8}));
    EXPECT_EQ(FeatureIdList().GetNumberOfFeatures(), 0u);

    // Copies are element-wise and independent.
    FeatureIdList copy = list;
    copy.AddFeature(static_cast<tagFeatureEnum>(1));
    EXPECT_EQ(list.GetNumberOfFeatures(), 3u);
    EXPECT_EQ(copy.GetNumberOfFeatures(), 4u);
}

TEST(FeatureIdList, EqualityIsSameEnumeratorsInSameOrder)
{
    const struct {
        std::vector<int> a;
        std::vector<int> b;
        bool equal;
    } cases[] = {
        {{5, 6}, {5, 6}, true},
        {{5, 6}, {6, 5}, false},
        {{5, 6}, {5}, false},
        {{}, {}, true},
        {{5}, {}, false},
    };
    for (const auto& c : cases) {
        // Both sides go through ListOf, which drops repeats, so a row with {5, 5} would be
        // compared as {5}.
        EXPECT_EQ(ListOf(c.a) == ListOf(c.b), c.equal);
    }
}

}  // namespace featureidlist_test
