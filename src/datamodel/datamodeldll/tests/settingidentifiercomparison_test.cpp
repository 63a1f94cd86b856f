#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingidentifieriterator.h"
#include "datamodel/datamodeldll/settingidwithcontextindexchanger.h"
#include "settingidtesting.h"
#include "tavik/expectthrow.h"

namespace settingidentifiercomparison_test {

using namespace settingidtesting;

TEST(SettingIdentifierComparison, WildcardMatching)
{
    struct Row {
        SettingIdentifier a;
        SettingIdentifier b;
        bool aWithB;       // a.IsEqualWithWildcards(b)
        bool bWithA;       // b.IsEqualWithWildcards(a)
        bool aOnlyRightB;  // a.IsEqualWithWildcardsOnlyOnRight(b)
        bool bOnlyRightA;  // b.IsEqualWithWildcardsOnlyOnRight(a)
    };
    const SettingIdentifier any = Id({{1, kNone}});
    const Row rows[] = {
        // The lone wildcard matches everything; on the left of the one-sided
        // form it is an ordinary enumerator.
        {any, Id({{5, 3}, {7, kNone}}), true, true, false, true},
        {any, Id({}), true, true, false, true},
        {any, Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, true, false, true},
        {any, any, true, true, true, true},
        // A trailing wildcard absorbs the rest, item positions included.
        {Id({{5, kNone}, {1, kNone}}), Id({{5, 3}, {7, kNone}}), true, true, false, true},
        {Id({{5, kNone}, {1, kNone}}), Id({{5, kNone}}), true, true, false, true},
        {Id({{5, kNone}, {1, kNone}}), Id({{6, kNone}}), false, false, false, false},
        // A wildcard in the middle stands for any number of positions.
        {Id({{30, kNone}, {1, kNone}, {31, kNone}}), Id({{30, 7}, {31, kNone}}), true, true, false, true},
        {Id({{30, kNone}, {1, kNone}, {31, kNone}}), Id({{30, 7}, {32, kNone}}), false, false, false, false},
        {Id({{199, kNone}, {1, kNone}, {121, kNone}}), Id({{199, 2}, {200, 1}, {121, kNone}}), true, true, false,
         true},
        {Id({{199, kNone}, {1, kNone}, {121, kNone}}), Id({{199, 2}, {200, 1}, {5, kNone}}), false, false, false,
         false},
        {Id({{1, kNone}, {121, kNone}}), Id({{121, kNone}}), true, true, false, true},
        // The search for a pending wildcard may stop at a wildcard of the
        // other side, which then is pending in turn.
        {Id({{1, kNone}, {5, kNone}}), Id({{6, kNone}, {1, kNone}, {5, kNone}}), true, true, false, true},
        {Id({{1, kNone}, {5, kNone}}), Id({{6, kNone}, {1, kNone}, {7, kNone}}), false, false, false, false},
        // An item written after a wildcard constrains the position after it.
        {Id({{199, kNone}, {1, 3}}), Id({{199, 3}}), true, true, false, true},
        {Id({{199, kNone}, {1, 3}}), Id({{199, 4}}), false, false, false, false},
        // Item ids count.
        {Id({{5, 3}}), Id({{5, 4}}), false, false, false, false},
        {Id({{5, 3}}), Id({{5, 3}}), true, true, true, true},
        {Id({{5, 3}}), Id({{5, kNone}}), false, false, false, false},
        // The capability type counts at the leaf; CAPTYPE_ANY alone is no wildcard.
        {Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{5, kNone}}), false, false, false, false},
        {Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{5, kNone}}, CAPTYPE_ANY), false, false, false, false},
        {Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, true, true,
         true},
        {Id({{1, kNone}}, CAPTYPE_ANY), Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, true, false, true},
        {Id({{1, kNone}}, CAPTYPE_ANY), Id({{5, kNone}}), true, true, false, true},
        // Above the leaf the types do not matter.
        {Id({{199, 0}, {1, kNone}}, CAPTYPE_ANY), Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, true,
         false, true},
        // Feature 1 at the leaf of a concrete capability is compared as a number.
        {Id({{1, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES), false, false, false,
         false},
        {Id({{1, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{1, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, true, true,
         true},
        // Without wildcards the paths must agree in length.
        {Id({{5, kNone}}), Id({{5, kNone}, {6, kNone}}), false, false, false, false},
        {Id({}), Id({}), true, true, true, true},
    };
    for (const Row& row : rows) {
        const std::string names = "[" + Render(row.a) + "] and [" + Render(row.b) + "]";
        EXPECT_EQ(row.a.IsEqualWithWildcards(row.b), row.aWithB) << names;
        EXPECT_EQ(row.b.IsEqualWithWildcards(row.a), row.bWithA) << names;
        EXPECT_EQ(row.a.IsEqualWithWildcardsOnlyOnRight(row.b), row.aOnlyRightB) << names;
        EXPECT_EQ(row.b.IsEqualWithWildcardsOnlyOnRight(row.a), row.bOnlyRightA) << names;
    }
}

TEST(SettingIdentifierComparison, EqualityAndOrders)
{
    EXPECT_TRUE(Id({{5, 3}}).IsEqualIgnoringListOfValuesItemIds(Id({{5, 4}})));
    EXPECT_TRUE(Id({{5, 3}}).IsEqualIgnoringListOfValuesItemIds(Id({{5, kNone}})));
    EXPECT_FALSE(Id({{5, 3}}).IsEqualIgnoringListOfValuesItemIds(Id({{5, 3}}, CAPTYPE_INT_RANGE)));
    EXPECT_FALSE(Id({{5, 3}}).IsEqualIgnoringListOfValuesItemIds(Id({{5, 3}, {6, kNone}})));
    EXPECT_FALSE(Id({{5, 3}}) == Id({{5, 3}}, CAPTYPE_INT_RANGE));
    EXPECT_TRUE(Id({{5, 3}, {6, kNone}}) == SettingIdentifier(kCopies, 3u, kCollation));

    // Every capability identifier before every feature identifier, whatever
    // the paths; then by path, a prefix first, no item before item 0.
    const std::vector<SettingIdentifier> ordered = {
        Id({{900, kNone}}, CAPTYPE_ANY),
        Id({{5, kNone}}, CAPTYPE_INT_RANGE),
        Id({{900, kNone}}, CAPTYPE_INT_RANGE),
        Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES),
        Id({{5, kNone}}, CAPTYPE_UNSPECIFIED_STATE),
        Id({}),
        Id({{5, kNone}}),
        Id({{5, 0}}),
        Id({{5, 0}, {1, kNone}}),
        Id({{5, 1}}),
        Id({{5, 32767}}),
        Id({{6, kNone}}),
        Id({{900, kNone}}),
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << Render(ordered[i]) << " < " << Render(ordered[j]);
        }
    }
    // The conceptual order ignores the type.
    EXPECT_TRUE(Id({{5, kNone}}).ConceptuallyLessThan(Id({{5, 0}})));
    EXPECT_TRUE(Id({{5, 0}}).ConceptuallyLessThan(Id({{6, kNone}})));
    EXPECT_TRUE(Id({{5, kNone}}).ConceptuallyLessThan(Id({{6, kNone}}, CAPTYPE_ANY)));
    EXPECT_FALSE(Id({{5, kNone}}, CAPTYPE_ANY).ConceptuallyLessThan(Id({{5, kNone}})));
    EXPECT_FALSE(Id({{5, kNone}}).ConceptuallyLessThan(Id({{5, kNone}}, CAPTYPE_ANY)));
    std::vector<SettingIdentifier> byConcept = {Id({{6, kNone}}), Id({{5, kNone}}, CAPTYPE_INT_RANGE), Id({})};
    std::sort(byConcept.begin(), byConcept.end(), SettingIdWithContextConceptualLessThanComparator());
    EXPECT_EQ(Render(byConcept[0]), "");
    EXPECT_EQ(Render(byConcept[1]), "5 @24002");
    EXPECT_EQ(Render(byConcept[2]), "6");
}

TEST(SettingIdentifierIterator, WalksFeaturesAndItems)
{
    const SettingIdentifier id = Id({{5, 2}, {6, kNone}});
    SettingIdentifierIterator it = id.GetIterator();
    EXPECT_TRUE(it.IsSettingId());
    EXPECT_FALSE(it.IsListOfValuesItemId());
    EXPECT_EQ(&it.GetSettingIdRef(), &FeatureId::GetFeatureIdRef(kCopies));
    EXPECT_TRUE(it.IncrementToNextAttributeId());
    EXPECT_TRUE(it.IsListOfValuesItemId());
    EXPECT_FALSE(it.IsSettingId());
    EXPECT_FALSE(it.IncrementToNextAttributeId());
    EXPECT_EQ(&it.GetSettingIdRef(), &FeatureId::GetFeatureIdRef(kCollation));
    EXPECT_FALSE(it.IncrementToNextAttributeId());

    using tavik::test::ExpectTavikThrow;
    const char* source = "datamodel/datamodeldll/settingidentifieriterator";
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { it.IncrementToNextAttributeId(); }, source, 216,
                                                "SettingIdentifierIterator::IncrementToNextAttributeId");
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { it.IsSettingId(); }, source, 100,
                                                "SettingIdentifierIterator::IsSettingId");
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { it.IsListOfValuesItemId(); }, source, 84,
                                                "SettingIdentifierIterator::IsListOfValuesItemId");
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { it.GetSettingIdRef(); }, source, 137,
                                                "SettingIdentifierIterator::GetSettingIdRef");
    SettingIdentifierIterator onItem = id.GetIterator();
    onItem.IncrementToNextAttributeId();
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { onItem.GetSettingIdRef(); }, source, 143,
                                                "SettingIdentifierIterator::GetSettingIdRef");

    // The empty path starts at the end.
    const SettingIdentifier root;
    const SettingIdentifierIterator atEnd = root.GetIterator();
    ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { atEnd.IsSettingId(); }, source, 100,
                                                "SettingIdentifierIterator::IsSettingId");

    // The leaf of a capability identifier is the capability; the elements above stay features.
    const SettingIdentifier capability = Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES);
    SettingIdentifierIterator walk = capability.GetIterator();
    EXPECT_EQ(&walk.GetSettingIdRef(), &FeatureId::GetFeatureIdRef(kPageOverrides));
    walk.IncrementToNextAttributeId();
    walk.IncrementToNextAttributeId();
    EXPECT_EQ(&walk.GetSettingIdRef(), &CapabilityId::GetCapabilityIdRef(kFinishings, CAPTYPE_SUPPORTED_VALUES));
}

TEST(SettingIdWithContextIndexChanger, RenumbersTheItemAfterTheListOrTheLastItem)
{
    struct Row {
        const char* listSetting;  // nullptr: none
        SettingIdentifier id;
        const char* replacement;  // nullptr: none given
    };
    const SettingIdentifier pageOverrides = Id({{199, kNone}});
    const Row rows[] = {
        {nullptr, Id({{30, 4}, {31, kNone}}), "30:9/31"},
        {nullptr, Id({{199, 4}, {200, 2}, {31, kNone}}), "199:4/200:9/31"},
        {nullptr, Id({{30, kNone}}), nullptr},
        {"199", Id({{199, 3}, {121, kNone}}), "199:9/121"},
        {"199", Id({{199, 3}, {200, 2}}, CAPTYPE_SUPPORTED_FEATURES), "199:9/200:2 @24004"},
        {"199", Id({{200, 3}, {121, kNone}}), nullptr},
        {"199", Id({{199, kNone}, {121, kNone}}), nullptr},
        {"199", Id({{199, 3}}), "199:9"},
    };
    for (const Row& row : rows) {
        const TvkSharedPtr<SettingIdentifier> list =
            row.listSetting != nullptr ? MakeTvkShared<SettingIdentifier>(pageOverrides) : TvkSharedPtr<SettingIdentifier>();
        const SettingIdWithContextIndexChanger changer(list, 9);
        TvkUniquePtr<SettingIdentifier> replacement;
        const bool replaced = changer(row.id, replacement);
        EXPECT_EQ(replaced, row.replacement != nullptr) << Render(row.id);
        if (row.replacement != nullptr) {
            ASSERT_TRUE(replacement);
            EXPECT_EQ(Render(*replacement), row.replacement);
            EXPECT_EQ(replacement->GetSettingIdWithContextChecksum(), FreshChecksum(*replacement));
        }
        // The other forms keep their defaults.
        bool remove = true;
        changer(row.id, remove);
        EXPECT_FALSE(remove);
    }
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>(
        [] { SettingIdWithContextIndexChanger(TvkSharedPtr<SettingIdentifier>(), 40000); },
        "datamodel/datamodeldll/settingidwithcontextindexchanger", 0,
        "SettingIdWithContextIndexChanger::SettingIdWithContextIndexChanger");
}

}  // namespace settingidentifiercomparison_test
