/*
 * Checks setting identifiers, which are paths of features from the outermost context to a leaf,
 * each with an optional item index, and with a capability type if the leaf is a capability.
 * Expected paths are mostly written as rendered text: "199:3/200:1/5 @24002" is item 3 of 199,
 * item 1 of 200, then feature 5 as a capability. The empty path is the root, which feature 2 also
 * names. Each identifier has a checksum over its path, and tests that change one compare it with a
 * checksum worked out afresh. Many tests read it before the change, so that an outdated value
 * would be noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "settingidtesting.h"
#include "tavik/expectthrow.h"

namespace settingidentifier_test {

using namespace settingidtesting;

// Given to each ExpectTavikThrow below together with the name of the method that must have thrown.
constexpr const char* kSourceFile = "datamodel/datamodeldll/settingidentifier";

// Pins the checksums to fixed numbers, so a change in the arithmetic shows even if all identifiers
// still agree with each other.
TEST(SettingIdentifier, ChecksumsOfPathsAndCapabilities)
{
    struct Row {
        SettingIdentifier id;
        std::uint32_t checksum;
    };
    // The sum over the path is multiplied by 16807 and reduced: feature 5 gives 5 x 16807 = 84035,
    // and the empty path gives 0. An item changes the sum, so 5:3 comes from 12448 x 16807 =
    // 209213536. The same capability type on features 5 and 2 differs by 3 x 16807 = 50421.
    const Row rows[] = {
        {Id({}), 0u},
        {Id({{5, kNone}}), 84035u},
        {Id({{5, 3}}), 209213536u},
        {Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES), 1860008026u},
        // The capability is the leaf (feature + type << 16) with its item.
        {Id({{199, 2}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES), 57106956u},
        {Id({{2, kNone}}, CAPTYPE_SUPPORTED_FEATURES), 1859957605u},
        {Id({{1, kNone}}), 16807u},
        // The sum wraps past 31 bits and reads as negative before the
        // generator step.
        {Id({{5, 1000}, {6, kNone}, {7, kNone}}), 978617790u},
        {Id({{210, 300}, {164, kNone}, {6, 1}, {5, 1}}), 582499357u},
        // A positive sum whose generator step goes negative first.
        {Id({{188, 0}, {6, 1}, {210, 0}}), 2104532334u},
        {Id({{827, 5}, {210, kNone}, {164, kNone}, {199, 32767}}), 1241635575u},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.id.GetSettingIdWithContextChecksum(), row.checksum) << Render(row.id);
        // The second check ties the helper to the same numbers, since later tests use it as their
        // yardstick.
        EXPECT_EQ(FreshChecksum(row.id), row.checksum) << Render(row.id);
    }
}

// Runs each way of changing an identifier on the same starting path and compares the checksum
// afterwards with a fresh one. A new method that changes the path belongs in this table.
TEST(SettingIdentifier, EveryChangeRecomputesTheChecksum)
{
    using Change = void (*)(SettingIdentifier&);
    // The lambdas capture nothing and so convert to plain function pointers. A failure names the
    // position in this table.
    const Change changes[] = {
        [](SettingIdentifier& id) { id.PushFeature(kCopies); },
        [](SettingIdentifier& id) { id.PushFeature(kCopies, 4u); },
        [](SettingIdentifier& id) { id.PushFeatures(kCopies, kCollation); },
        [](SettingIdentifier& id) { id.PushListOfValuesItemId(9u); },
        [](SettingIdentifier& id) { id.SetFeatureId(kCollation); },
        [](SettingIdentifier& id) { id.PushFullContext(Id({{6, kNone}}, CAPTYPE_SUPPORTED_VALUES)); },
        [](SettingIdentifier& id) { id.ChangeLastListOfValuesItemId(ListOfValuesItemId(7)); },
        [](SettingIdentifier& id) { id.EnsureParentListOfValuesHaveItemIds(); },
        [](SettingIdentifier& id) { id.ClearFullContext(); },
        [](SettingIdentifier& id) { id = Id({{200, 1}, {5, kNone}}); },
        [](SettingIdentifier& id) { id.swap(Id({{6, 2}})); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // The start path is chosen so that each change has something to act on: list 199 lacks an
        // item, which the ensure call fills in, and leaf 5 has one, which the change of the last
        // item replaces.
        SettingIdentifier id = Id({{199, kNone}, {5, 3}});
        // Reading the checksum before the change matters: a value kept from this call and not
        // renewed would be caught below.
        const std::uint32_t before = id.GetSettingIdWithContextChecksum();
        changes[i](id);
        EXPECT_EQ(id.GetSettingIdWithContextChecksum(), FreshChecksum(id)) << "change " << i << ": " << Render(id);
        // Guards the check above. A change that left the path alone would pass it without proving
        // anything.
        EXPECT_NE(id.GetSettingIdWithContextChecksum(), before) << "change " << i;
    }
    // A copy carries the checksum; equal identifiers hash alike.
    const SettingIdentifier a = Id({{199, 0}, {5, kNone}});
    // The temporary copy is made before the original's checksum is read on the other side or
    // after, and the result must be the same either way.
    EXPECT_EQ(SettingIdentifier(a).GetSettingIdWithContextChecksum(), a.GetSettingIdWithContextChecksum());
}

// Sets each constructor form beside the same path built element by element. A leading feature 2 is
// dropped, as it names the root, and so is a 2 pushed right after a given context. A capability
// made from a context gets item 0 on its list parents and no item on its leaf.
TEST(SettingIdentifier, ConstructorsBuildTheirPaths)
{
    const SettingIdentifier root;
    // The left column is the constructor under test, the right the expected path. For the
    // capability rows, 199:4/5:2 becomes 199:0/5, but in 199:4/210:2/5 the 210 keeps its 2,
    // because it is a collection and not a list. The form named for non-zero item ids keeps 199:3
    // as it is.
    const SettingIdentifier rows[][2] = {
        // The root rule: a leading 2 is not stored.
        {SettingIdentifier(F(2)), root},
        {SettingIdentifier(FeatureId(F(2))), root},
        {SettingIdentifier(F(2), kCopies), Id({{5, kNone}})},
        {SettingIdentifier(F(2), 3u, kCopies), Id({{5, kNone}})},
        {SettingIdentifier(F(2), kPages, kCopies), Id({{188, kNone}, {5, kNone}})},
        {SettingIdentifier(F(2), kPages, kCopies, kCollation, kResolution), Id({{188, kNone}, {5, kNone}, {6, kNone}, {7, kNone}})},
        // ... but later positions store what they get, and so does the
        // (feature, item) form.
        {SettingIdentifier(kPages, F(2)), Id({{188, kNone}, {2, kNone}})},
        {SettingIdentifier(F(2), 5u), Id({{2, 5}})},
        {SettingIdentifier(FeatureId(kPages), ListOfValuesItemId(4)), Id({{188, 4}})},
        {SettingIdentifier(kPageOverrides, 2u, kCopies), Id({{199, 2}, {5, kNone}})},
        {SettingIdentifier(kPageOverrides, kInsertSheet, 1u), Id({{199, kNone}, {200, 1}})},
        {SettingIdentifier(kPageOverrides, 2u, kInsertSheet, kCopies), Id({{199, 2}, {200, kNone}, {5, kNone}})},
        {SettingIdentifier(kPageOverrides, kInsertSheet, 1u, kCopies), Id({{199, kNone}, {200, 1}, {5, kNone}})},
        {SettingIdentifier(kPageOverrides, 2u, kInsertSheet, kMediaCol, kCopies),
         Id({{199, 2}, {200, kNone}, {210, kNone}, {5, kNone}})},
        {SettingIdentifier(FeatureId(kMediaCol), FeatureId(kMediaSize), FeatureId(kCopies)),
         Id({{210, kNone}, {164, kNone}, {5, kNone}})},
        // Capabilities.
        {SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), Id({{5, kNone}}, CAPTYPE_INT_RANGE)},
        {SettingIdentifier(F(2), CAPTYPE_SUPPORTED_FEATURES), Id({{2, kNone}}, CAPTYPE_SUPPORTED_FEATURES)},
        {SettingIdentifier(CapabilityId(kFinishings, CAPTYPE_SUPPORTED_VALUES)),
         Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES)},
        // A context followed by more: a feature identifier whatever the context was.
        {SettingIdentifier(Id({{199, 1}}, CAPTYPE_SUPPORTED_FEATURES), kCopies), Id({{199, 1}, {5, kNone}})},
        {SettingIdentifier(Id({{199, 1}}), F(2)), Id({{199, 1}})},
        {SettingIdentifier(Id({{199, 1}}), kInsertSheet, 3u), Id({{199, 1}, {200, 3}})},
        {SettingIdentifier(Id({{199, 1}}), FeatureId(kCopies)), Id({{199, 1}, {5, kNone}})},
        {SettingIdentifier(Id({{199, 1}}), F(2), kCopies), Id({{199, 1}, {5, kNone}})},
        {SettingIdentifier(Id({{199, 1}}), kInsertSheet, kMediaCol, kCopies),
         Id({{199, 1}, {200, kNone}, {210, kNone}, {5, kNone}})},
        {SettingIdentifier(Id({{199, 1}}), kInsertSheet, kPages, 6u), Id({{199, 1}, {200, kNone}, {188, 6}})},
        // The capability of a context's own leaf: list parents at item 0, the leaf without item.
        {SettingIdentifier(root, CAPTYPE_SUPPORTED_FEATURES), Id({{2, kNone}}, CAPTYPE_SUPPORTED_FEATURES)},
        {SettingIdentifier(Id({{199, 4}, {5, 2}}), CAPTYPE_INT_RANGE), Id({{199, 0}, {5, kNone}}, CAPTYPE_INT_RANGE)},
        {SettingIdentifier(Id({{199, 4}, {210, 2}, {5, kNone}}), CAPTYPE_INT_RANGE),
         Id({{199, 0}, {210, 2}, {5, kNone}}, CAPTYPE_INT_RANGE)},
        {SettingIdentifier(Id({{199, kNone}}), kFinishings, CAPTYPE_SUPPORTED_VALUES),
         Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES)},
        {SettingIdentifier(Id({{199, 3}}), CapabilityId(kFinishings, CAPTYPE_SUPPORTED_VALUES)),
         Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES)},
        {SettingIdentifier::CreateCapabilityIdWithContextWithNonZeroItemIds(
             Id({{199, 3}}), CapabilityId(kFinishings, CAPTYPE_SUPPORTED_VALUES)),
         Id({{199, 3}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES)},
        // Two identifiers joined: the type of the second.
        {SettingIdentifier(Id({{199, 3}}, CAPTYPE_SUPPORTED_FEATURES), Id({{200, 1}, {5, kNone}}, CAPTYPE_INT_RANGE)),
         Id({{199, 3}, {200, 1}, {5, kNone}}, CAPTYPE_INT_RANGE)},
    };
    for (const auto& row : rows) {
        // Comparing the text as well gives a readable message on failure, while the next check
        // exercises the equality operator itself.
        EXPECT_EQ(Render(row[0]), Render(row[1]));
        EXPECT_TRUE(row[0] == row[1]) << Render(row[0]);
    }
    // Ties the rendering to a literal, since in the loop both sides go through it and would share
    // an error.
    EXPECT_EQ(Render(Id({{199, 4}, {5, 2}})), "199:4/5:2");
}

// Covers the forms that take an identifier over by move. The source must end up as an identifier
// that can still be queried, with a checksum that matches what is left in it.
TEST(SettingIdentifier, ContextsCanBeTakenOver)
{
    SettingIdentifier context = Id({{199, 1}, {200, 2}});
    // The result is dropped on purpose. The call makes the source work out its checksum, so the
    // move has one to reset.
    context.GetSettingIdWithContextChecksum();
    const SettingIdentifier taken(std::move(context), kCopies);
    EXPECT_EQ(Render(taken), "199:1/200:2/5");
    // The source is left a usable empty identifier whose checksum is that of its empty path.
    EXPECT_TRUE(context.IsFeatJob());
    // Zero is the checksum of the empty path; the one belonging to 199:1/200:2 must not linger.
    EXPECT_EQ(context.GetSettingIdWithContextChecksum(), 0u);

    SettingIdentifier capability = Id({{199, 1}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES);
    capability.GetSettingIdWithContextChecksum();
    const SettingIdentifier moved(std::move(capability));
    EXPECT_EQ(Render(moved), "199:1/144 @24005");
    EXPECT_EQ(moved.GetSettingIdWithContextChecksum(), FreshChecksum(moved));
    EXPECT_EQ(capability.GetSettingIdWithContextChecksum(), FreshChecksum(capability));

    SettingIdentifier target = Id({{5, 1}});
    SettingIdentifier source = Id({{6, 2}, {7, kNone}});
    source.GetSettingIdWithContextChecksum();
    // The target's checksum is read too, so that the assignment has an outdated one to replace on
    // each side.
    target.GetSettingIdWithContextChecksum();
    target = std::move(source);
    EXPECT_EQ(Render(target), "6:2/7");
    EXPECT_TRUE(source.IsFeatJob());
    EXPECT_EQ(source.GetSettingIdWithContextChecksum(), FreshChecksum(source));

    SettingIdentifier left = Id({{5, 1}});
    SettingIdentifier right = Id({{6, kNone}}, CAPTYPE_SUPPORTED_VALUES);
    left.swap(right);
    // The capability type travels with the path in a swap: the left side becomes a capability and
    // the right a plain feature.
    EXPECT_EQ(Render(left), "6 @24005");
    EXPECT_EQ(Render(right), "5:1");

    // The joining and capability forms that take a context over.
    SettingIdentifier ctx = Id({{199, 3}, {5, 2}});
    // The move form follows the same rule as the copying one: the list parent goes to item 0 and
    // the leaf loses its item, so 199:3/5:2 gives 199:0/5.
    EXPECT_EQ(Render(SettingIdentifier(std::move(ctx), CAPTYPE_INT_RANGE)), "199:0/5 @24002");
    SettingIdentifier self = Id({{199, 3}});
    // Both arguments are the same object, and std::move by itself moves nothing. The constructor
    // has to take the second path into account before it empties the first, or half of the result
    // would be missing.
    EXPECT_EQ(Render(SettingIdentifier(std::move(self), self)), "199:3/199:3");
}

// Tries each entry point that accepts an item index with values above the limit. All must throw,
// and the ones that change an existing identifier must leave it untouched.
TEST(SettingIdentifier, ItemIndicesBeyondSixteenBitsAreRefused)
{
    // 32767 is the largest index a path holds.
    EXPECT_EQ(Render(SettingIdentifier(kPages, 32767u)), "188:32767");
    using tavik::test::ExpectTavikThrow;
    // 32768 is the first index refused. Cut down to sixteen bits, 65536 would become 0 and so pass
    // for the first item, which is why a range check is needed and a plain cast will not do.
    for (std::uint32_t index : {32768u, 65535u, 65536u, 0xFFFFFFFFu}) {
        ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { SettingIdentifier(kPages, index); }, kSourceFile, 0,
                                                    "SettingIdentifier::SettingIdentifier");
        ExpectTavikThrow<ExceptionIndexOutOfBounds>(
            [&] { SettingIdentifier(FeatureId(kPages), ListOfValuesItemId(index)); }, kSourceFile, 0,
            "SettingIdentifier::SettingIdentifier");
        ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { SettingIdentifier(Id({{199, 0}}), kPages, index); },
                                                    kSourceFile, 0, "SettingIdentifier::SettingIdentifier");
        // Built anew for each index, with an item on 199, so that there is something for the later
        // calls to replace.
        SettingIdentifier id = Id({{199, 2}, {5, kNone}});
        ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { id.PushFeature(kPages, index); }, kSourceFile, 0,
                                                    "SettingIdentifier::PushFeature");
        ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { id.PushListOfValuesItemId(index); }, kSourceFile, 0,
                                                    "SettingIdentifier::PushListOfValuesItemId");
        ExpectTavikThrow<ExceptionIndexOutOfBounds>(
            [&] { id.ChangeLastListOfValuesItemId(ListOfValuesItemId(index)); }, kSourceFile, 0,
            "SettingIdentifier::ChangeLastListOfValuesItemId");
        bool changed = true;
        // The prefix 199 does match and item 2 follows it, so without the check on the index this
        // call would produce a renumbered copy.
        ExpectTavikThrow<ExceptionIndexOutOfBounds>(
            [&] { id.CreateCopyWithNewIndexIfOneExistsAfterThis(Id({{199, kNone}}), index, changed); }, kSourceFile,
            0, "SettingIdentifier::CreateCopyWithNewIndexIfOneExistsAfterThis");
        // A refused change leaves the identifier as it was.
        EXPECT_EQ(Render(id), "199:2/5");
    }
}

// The root has no elements, yet the queries answer for it as if it were feature 2. Callers can
// therefore ask for leaf, context or top context without testing for an empty path first.
TEST(SettingIdentifier, TheRootIdentifier)
{
    const SettingIdentifier root(F(2));
    EXPECT_TRUE(root == SettingIdentifier());
    EXPECT_TRUE(root.IsFeatJob());
    EXPECT_TRUE(root.IsFeatureIdentifier());
    EXPECT_EQ(root.GetLeafFeatureEnum(), 2);
    EXPECT_EQ(root.GetContextFeatureEnum(), 2);
    EXPECT_EQ(root.GetTopContextFeatureEnum(), 2);
    EXPECT_EQ(root.GetLeafSettingUniqueSyntax(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_FALSE(root.IsLeafListOfValuesParentSetting());
    EXPECT_FALSE(root.IsListOfValuesOfListOfAttributes());
    EXPECT_FALSE(root.ContainsListOfValuesOfListOfAttributes());
    // Compares addresses: the root hands out the shared constant for feature 2 and not an object
    // of its own.
    EXPECT_EQ(&root.GetSetting(), &FeatureId::GetConstantFeatureId(F(2)));
    // No item also reads as index 0, so this call cannot tell a missing item from item 0.
    // IsLeafAListOfValuesItemId or TryToGetLeafListOfValuesItemId can.
    EXPECT_EQ(root.GetLeafListOfValuesItemIdIndex(), 0u);
    // PushFeature keeps the root rule; SetFeatureId does not.
    SettingIdentifier id;
    // The item 5 is dropped along with the feature, so the path stays empty.
    id.PushFeature(F(2), 5u);
    EXPECT_TRUE(id.IsFeatJob());
    // Stores the 2 as a real element. The result renders as "2" and is a different path from the
    // root, which renders as nothing.
    id.SetFeatureId(F(2));
    EXPECT_EQ(Render(id), "2");
    // A capability type alone: an empty capability identifier with checksum 0.
    const SettingIdentifier typeOnly(CAPTYPE_SUPPORTED_FEATURES);
    // Both this and the next check hold at once: being a capability depends on the type, being the
    // root on the empty path. With no leaf for the type to be combined with, the checksum stays 0.
    EXPECT_TRUE(typeOnly.IsCapabilityIdentifier());
    EXPECT_TRUE(typeOnly.IsFeatJob());
    EXPECT_EQ(typeOnly.GetSettingIdWithContextChecksum(), 0u);
}

TEST(SettingIdentifier, LeafQueries)
{
    // Three elements, so that leaf 5, direct context 200 and top context 199 are all different.
    // With a single element both context queries fall back to the root's 2.
    const SettingIdentifier nested = Id({{199, 3}, {200, 1}, {5, kNone}});
    EXPECT_EQ(nested.GetLeafFeatureEnum(), 5);
    EXPECT_EQ(nested.GetContextFeatureEnum(), 200);
    EXPECT_EQ(nested.GetTopContextFeatureEnum(), 199);
    EXPECT_EQ(Id({{5, kNone}}).GetContextFeatureEnum(), 2);
    EXPECT_EQ(Id({{5, kNone}}).GetTopContextFeatureEnum(), 2);
    EXPECT_FALSE(nested.IsLeafAListOfValuesItemId());

    const SettingIdentifier item = Id({{199, 3}, {200, 0}});
    EXPECT_TRUE(item.IsLeafAListOfValuesItemId());
    // Takes an item that is there and is zero. Neither 199:3 nor the bare 199 qualifies.
    EXPECT_TRUE(item.IsLeafAListOfValuesItemIdWithValueOfZero());
    EXPECT_FALSE(Id({{199, 3}}).IsLeafAListOfValuesItemIdWithValueOfZero());
    EXPECT_FALSE(Id({{199, kNone}}).IsLeafAListOfValuesItemIdWithValueOfZero());
    EXPECT_EQ(Id({{199, 3}}).GetLeafListOfValuesItemIdIndex(), 3u);

    // The id in the leaf's dictionary entry, with the leaf's item handed out.
    TvkUniquePtr<ListOfValuesItemId> leafItem(new ListOfValuesItemId(99));
    // The returned reference is the dictionary's own entry, and the leaf's item comes back through
    // the argument, replacing the 99 put there beforehand.
    EXPECT_EQ(&Id({{199, 3}}).GetSetting(leafItem), &FeatureId::GetFeatureIdRef(kPageOverrides));
    ASSERT_TRUE(leafItem);
    EXPECT_EQ(leafItem->GetItemIndex(), 3u);
    EXPECT_EQ(&nested.GetFeatureIdByRef(leafItem), &FeatureId::GetFeatureIdRef(kCopies));
    // The leaf of the nested path has no item, so the holder was cleared and does not keep the 3
    // from the call before.
    EXPECT_FALSE(leafItem);
    const SettingIdentifier capability = Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(&capability.GetCapabilityIdByRef(),
              &CapabilityId::GetCapabilityIdRef(kFinishings, CAPTYPE_SUPPORTED_VALUES));
    // Null stands for no item, which keeps it apart from item 0.
    EXPECT_FALSE(Id({{5, kNone}}).TryToGetLeafListOfValuesItemId());
    EXPECT_EQ(Id({{5, 8}}).TryToGetLeafListOfValuesItemId()->GetItemIndex(), 8u);

    // List facts come from the feature or the capability entry.
    EXPECT_TRUE(Id({{199, kNone}}).IsLeafListOfValuesParentSetting());
    EXPECT_FALSE(Id({{5, kNone}}).IsLeafListOfValuesParentSetting());
    // A capability is judged by its own entry: the supported values of 144 form a list, while the
    // integer range of 121 below does not.
    EXPECT_TRUE(capability.IsLeafListOfValuesParentSetting());
    EXPECT_FALSE(Id({{121, kNone}}, CAPTYPE_INT_RANGE).IsLeafListOfValuesParentSetting());
    EXPECT_EQ(Id({{199, kNone}}).GetLeafSettingUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(Id({{5, kNone}}).GetLeafSettingUniqueSyntax(), AttributeValue::AVTE_INTEGER);
    EXPECT_EQ(capability.GetLeafSettingUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(Id({{199, kNone}}).IsListOfValuesOfListOfAttributes());
    // With an item the leaf names one collection out of the list and no longer the list itself.
    EXPECT_FALSE(Id({{199, 2}}).IsListOfValuesOfListOfAttributes());
    EXPECT_FALSE(Id({{188, kNone}}).IsListOfValuesOfListOfAttributes());
    // A collection that is not a list does not count either; both properties are needed.
    EXPECT_FALSE(Id({{210, kNone}}).IsListOfValuesOfListOfAttributes());

    // An enumerator the dictionaries do not know passes their error on.
    EXPECT_THROW(Id({{1, kNone}}).GetSetting(), ExceptionUnknownKeyRequest);
    // The pair is what must be known: feature 5 exists, but not with this capability type.
    EXPECT_THROW(Id({{5, kNone}}, CAPTYPE_SUPPORTED_CHARS).GetSetting(), ExceptionUnknownKeyRequest);
}

TEST(SettingIdentifier, PathQueries)
{
    EXPECT_FALSE(Id({{199, kNone}, {5, kNone}}).ContainsListOfValuesItemId());
    EXPECT_TRUE(Id({{199, 0}, {5, kNone}}).ContainsListOfValuesItemId());
    // Item 0 counts as an item but not as a non-zero one, so these two queries differ for 199:0/5.
    EXPECT_FALSE(Id({{199, 0}, {5, kNone}}).ContainsNonZeroListOfValuesItemId());
    EXPECT_TRUE(Id({{199, 0}, {5, 1}}).ContainsNonZeroListOfValuesItemId());
    EXPECT_FALSE(Id({{199, 0}, {5, kNone}}).ContainsWildcards());
    // Feature 1 is the wildcard and is found in the middle of a path too. An any-type capability
    // counts without it.
    EXPECT_TRUE(Id({{199, 0}, {1, kNone}, {5, kNone}}).ContainsWildcards());
    EXPECT_TRUE(Id({{5, kNone}}, CAPTYPE_ANY).ContainsWildcards());

    // Lists of collections: every element before the leaf counts; the leaf
    // counts without its item.
    EXPECT_TRUE(Id({{199, 0}, {5, kNone}}).ContainsListOfValuesOfListOfAttributes());
    EXPECT_TRUE(Id({{199, 0}}).ContainsListOfValuesOfListOfAttributes());
    EXPECT_FALSE(Id({{210, kNone}, {188, 0}, {5, kNone}}).ContainsListOfValuesOfListOfAttributes());
    // 199 and 200 are counted and the collection 210 between them is not. In the next line the
    // leaf 199 counts because it has no item.
    EXPECT_EQ(Id({{199, 0}, {210, kNone}, {200, 1}, {5, kNone}}).GetNumberOfListOfValuesOfListOfAttributes(), 2u);
    EXPECT_EQ(Id({{200, 0}, {199, kNone}}).GetNumberOfListOfValuesOfListOfAttributes(), 2u);
    EXPECT_EQ(Id({}).GetNumberOfListOfValuesOfListOfAttributes(), 0u);

    EXPECT_TRUE(Id({{769, kNone}, {772, kNone}}).ContainsCpssContextSettings());
    EXPECT_FALSE(Id({{769, kNone}, {5, kNone}}).ContainsCpssContextSettings());
    // 772 is replaced by 769, while the rest of the path, its item and the capability type stay. A
    // path without 772 comes back unchanged.
    EXPECT_EQ(Render(Id({{772, kNone}, {5, 2}}, CAPTYPE_INT_RANGE).GetWithoutCpssContextSettings()), "769/5:2 @24002");
    EXPECT_EQ(Render(Id({{199, 1}, {5, kNone}}).GetWithoutCpssContextSettings()), "199:1/5");
}

// Asks two nearly equal paths, one ending in the feature 5:3 and one in a capability of 5, for ids
// of each kind.
TEST(SettingIdentifier, ContainsById)
{
    const SettingIdentifier feature = Id({{199, 0}, {5, 3}});
    const SettingIdentifier capability = Id({{199, 0}, {5, kNone}}, CAPTYPE_INT_RANGE);
    const auto check = [&](const AttributeId& id, bool inFeature, bool inCapability) {
        EXPECT_EQ(feature.Contains(id), inFeature) << id.GetTypeDebugDisplayString().ToUtf8();
        EXPECT_EQ(capability.Contains(id), inCapability) << id.GetTypeDebugDisplayString().ToUtf8();
    };
    // The root's feature counts as contained in both, although neither path stores it.
    check(FeatureId(F(2)), true, true);
    check(FeatureId(kPageOverrides), true, true);
    // The leaf of a capability identifier is the capability, not the feature.
    check(FeatureId(kCopies), true, false);
    check(FeatureId(kCollation), false, false);
    check(CapabilityId(kCopies, CAPTYPE_INT_RANGE), false, true);
    // Feature and type must both match; the right feature with another type is not enough.
    check(CapabilityId(kCopies, CAPTYPE_SUPPORTED_VALUES), false, false);
    check(ListOfValuesItemId(3), true, false);
    // Both paths have item 0 on 199, while the 3 above sits on the feature path's leaf alone.
    check(ListOfValuesItemId(0), true, true);
    check(ListOfValuesItemId(7), false, false);
    check(ValueId(VALUE_ENUM_UNSPECIFIED), false, false);

    // This overload asks about the kind of id and not about a particular one, so just the presence
    // of such an element matters.
    EXPECT_TRUE(feature.Contains(AttributeId::ATTRID_FEATURE));
    EXPECT_FALSE(feature.Contains(AttributeId::ATTRID_CAPABILITY));
    EXPECT_TRUE(capability.Contains(AttributeId::ATTRID_CAPABILITY));
    EXPECT_TRUE(feature.Contains(AttributeId::ATTRID_ITEMID));
    EXPECT_FALSE(Id({{5, kNone}}).Contains(AttributeId::ATTRID_ITEMID));
    EXPECT_FALSE(feature.Contains(AttributeId::ATTRID_VALUEID));
}

// Runs three related calls over each row: the prefix test, the item that follows the prefix, and
// the copy with that item replaced. An item is reported if the prefix matches, its last element
// has no item, and the path has one at that place.
TEST(SettingIdentifier, StartsWithAndTheIndexAfterAPrefix)
{
    struct Row {
        SettingIdentifier id;
        SettingIdentifier prefix;
        bool startsWith;
        int indexAfter;  // kNone: GetIndexIfOneExistsAfterThis answers false
    };
    // For 199:7/5 the prefix 199 matches and yields 7. The prefix 199:7 matches too but leaves
    // nothing to report, since it names the item itself. The empty prefix matches with no index,
    // as it has no last element.
    const Row rows[] = {
        {Id({{199, 7}, {5, kNone}}), Id({}), true, kNone},
        {Id({}), Id({{199, kNone}}), false, kNone},
        {Id({{199, 7}}), Id({{199, 7}, {5, kNone}}), false, kNone},
        // The prefix's last element may leave the item open ...
        {Id({{199, 7}, {5, kNone}}), Id({{199, kNone}}), true, 7},
        {Id({{199, 7}, {5, kNone}}), Id({{199, 7}}), true, kNone},
        {Id({{199, 7}, {5, kNone}}), Id({{199, 6}}), false, kNone},
        {Id({{199, kNone}, {5, kNone}}), Id({{199, kNone}}), true, kNone},
        // ... but not the elements before it.
        {Id({{199, 7}, {200, 1}, {5, kNone}}), Id({{199, kNone}, {200, kNone}}), false, kNone},
        {Id({{199, 7}, {200, 1}, {5, kNone}}), Id({{199, 7}, {200, kNone}}), true, 1},
        {Id({{199, 7}, {5, kNone}}), Id({{200, kNone}}), false, kNone},
        // Types: equal at equal length; a longer path needs a feature prefix.
        {Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{144, kNone}}), false, kNone},
        {Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES), true, kNone},
        {Id({{199, 2}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES), Id({{199, kNone}}), true, 2},
        {Id({{199, 2}, {144, kNone}}), Id({{199, kNone}}, CAPTYPE_SUPPORTED_FEATURES), false, kNone},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.id.StartsWith(row.prefix), row.startsWith) << Render(row.id) << " / " << Render(row.prefix);
        // A marker that must survive: if there is no index, the output argument is left as it was.
        std::uint32_t index = 12345;
        const bool found = row.id.GetIndexIfOneExistsAfterThis(row.prefix, index);
        EXPECT_EQ(found, row.indexAfter != kNone) << Render(row.id) << " / " << Render(row.prefix);
        EXPECT_EQ(index, found ? static_cast<std::uint32_t>(row.indexAfter) : 12345u);

        // Starts as the opposite of the expected answer, so the call has to write the flag in both
        // cases to pass.
        bool changed = !found;
        const SettingIdentifier copy = row.id.CreateCopyWithNewIndexIfOneExistsAfterThis(row.prefix, 42, changed);
        EXPECT_EQ(changed, found);
        // Without an index the result is the empty identifier and not a copy of the original. A
        // caller that ignored the flag would go on with the root.
        if (!found) {
            EXPECT_TRUE(copy == SettingIdentifier());
        }
    }
    bool changed = false;
    // The prefix fixes 199:7 and leaves 200 open, so it is the 1 on 200 that becomes 42; the 7
    // before it and the 5 after it are kept.
    const SettingIdentifier renumbered =
        Id({{199, 7}, {200, 1}, {5, kNone}}).CreateCopyWithNewIndexIfOneExistsAfterThis(Id({{199, 7}, {200, kNone}}),
                                                                                       42, changed);
    EXPECT_EQ(Render(renumbered), "199:7/200:42/5");
    EXPECT_EQ(renumbered.GetSettingIdWithContextChecksum(), FreshChecksum(renumbered));
}

// A list in the middle of a path needs an item before the path can name a single setting. Each row
// gives the answers of the two queries and the results of the two ways to fill in the items.
TEST(SettingIdentifier, ParentListsWithoutItems)
{
    // firstWithout is 1, the wildcard feature, if no list is reported. That is not proof that all
    // lists have items: 199/1/5 also gives 1, although its 199 has none.
    struct Row {
        SettingIdentifier id;
        bool allHaveItems;
        int firstWithout;
        const char* ensured;  // after EnsureParentListOfValuesHaveItemIds
        const char* zeroed;   // GetCopyWhereParentListOfValuesHaveItemIdsOfZero
    };
    // The two text columns differ where a parent already has an item: 199:4/5 keeps its 4 when
    // ensured, but becomes 199:0/5 in the zeroed copy.
    const Row rows[] = {
        {Id({}), true, 1, "", ""},
        // The leaf is never a parent.
        {Id({{199, kNone}}), true, 1, "199", "199"},
        {Id({{199, kNone}, {5, kNone}}), false, 199, "199:0/5", "199:0/5"},
        {Id({{199, 4}, {5, kNone}}), true, 1, "199:4/5", "199:0/5"},
        // Only lists count; a collection is no list.
        {Id({{210, kNone}, {164, kNone}}), true, 1, "210/164", "210/164"},
        {Id({{199, 3}, {210, kNone}, {200, kNone}, {5, kNone}}), false, 200, "199:3/210/200:0/5", "199:0/210/200:0/5"},
        // A list followed by a wildcard is not reported; wildcards are not looked up.
        {Id({{199, kNone}, {1, kNone}, {5, kNone}}), false, 1, "199:0/1/5", "199:0/1/5"},
        {Id({{1, kNone}, {199, kNone}, {5, kNone}}), false, 199, "1/199:0/5", "1/199:0/5"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.id.DoAllParentListOfValuesHaveItemIds(), row.allHaveItems) << Render(row.id);
        EXPECT_EQ(row.id.FindParentListOfValuesWithNoItemIdOrWildcard(), row.firstWithout) << Render(row.id);
        EXPECT_EQ(Render(row.id.GetCopyWhereParentListOfValuesHaveItemIdsOfZero()), row.zeroed);
        // The call changes its object, so it works on a copy and leaves the row intact for the
        // messages.
        SettingIdentifier ensured = row.id;
        ensured.GetSettingIdWithContextChecksum();
        // The answer describes the path as it was before the call: true if nothing had to be
        // added. It therefore agrees with the query above.
        EXPECT_EQ(ensured.EnsureParentListOfValuesHaveItemIds(), row.allHaveItems) << Render(row.id);
        EXPECT_EQ(Render(ensured), row.ensured);
        EXPECT_EQ(ensured.GetSettingIdWithContextChecksum(), FreshChecksum(ensured));
    }
}

// Takes one path with items on all three elements and a capability type, to show for each derived
// copy which of these parts it keeps.
TEST(SettingIdentifier, DerivedCopies)
{
    const SettingIdentifier id = Id({{199, 3}, {200, 1}, {5, 2}}, CAPTYPE_INT_RANGE);
    // Dropping the leaf drops the capability type with it, since the type belongs to the leaf. The
    // context is thus a feature identifier.
    EXPECT_EQ(Render(id.GetContextCopy()), "199:3/200:1");
    EXPECT_EQ(Render(Id({}).GetContextCopy()), "");
    EXPECT_EQ(Render(*id.GetSettingParent()), "199:3/200:1");
    // The root has no parent, so the pointer is null, whereas GetContextCopy answers the same
    // question with another root.
    EXPECT_FALSE(Id({}).GetSettingParent());
    EXPECT_EQ(Render(*id.GetCopyWithoutFirstParentSettingId()), "200:1/5:2 @24002");
    // Nothing would be left of a single element, and that is reported as null and not as the root.
    EXPECT_FALSE(Id({{5, kNone}}).GetCopyWithoutFirstParentSettingId());
    EXPECT_EQ(Render(id.GetCopyWithZeroedListOfValueItemIds()), "199:0/200:0/5:0 @24002");
    // Existing items are set to zero but missing ones are not added: 199 stays bare.
    EXPECT_EQ(Render(Id({{199, kNone}, {5, 0}}).GetCopyWithZeroedListOfValueItemIds()), "199/5:0");
    EXPECT_EQ(Render(id.GetCopyWithoutListOfValueItemIds()), "199/200/5 @24002");
    // Each item turns into an element of its own, the wildcard 1, placed after its feature. The
    // path grows from two elements to three.
    EXPECT_EQ(Render(Id({{30, 4}, {31, kNone}}).GetCopyWithWildcardedListOfValueItemIds()), "30/1/31");
    EXPECT_EQ(Render(id.GetCopyWithWildcardedListOfValueItemIds()), "199/1/200/1/5/1 @24002");

    TvkUniquePtr<ListOfValuesItemId> item(new ListOfValuesItemId(99));
    // The leaf's item 2 leaves the path and comes back through the argument, in place of the 99.
    // If the leaf has no item, as in the second call, the argument ends up null.
    EXPECT_EQ(Render(id.GetWithoutLeafListOfValuesItemId(item)), "199:3/200:1/5 @24002");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemIndex(), 2u);
    EXPECT_EQ(Render(Id({{199, 3}, {5, kNone}}).GetWithoutLeafListOfValuesItemId(item)), "199:3/5");
    EXPECT_FALSE(item);

    // Each copy hashes as a freshly built identifier.
    for (const SettingIdentifier& copy :
         {id.GetContextCopy(), id.GetCopyWithZeroedListOfValueItemIds(), id.GetCopyWithoutListOfValueItemIds(),
          id.GetCopyWithWildcardedListOfValueItemIds(), id.GetWithoutLeafListOfValuesItemId(item)}) {
        EXPECT_EQ(copy.GetSettingIdWithContextChecksum(), FreshChecksum(copy)) << Render(copy);
    }

    // Starts with a stray element to show that the call replaces the vector's content and does not
    // append: three components remain, not four.
    std::vector<SettingIdentifier> components{Id({{7, kNone}})};
    id.GetComponents(components);
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(Render(components[0]), "199:3");
    // The last component alone carries the capability type; those before it are feature
    // identifiers with their items.
    EXPECT_EQ(Render(components[2]), "5:2 @24002");
}

// Turns a capability into the path of the setting it is about. The type is dropped, a leaf of 2
// disappears because it stands for the context itself, and some features are moved under 210.
TEST(SettingIdentifier, TheSettingACapabilityDescribes)
{
    // 210 is put in front of the leaf, after any context: 199:1/163 becomes 199:1/210/163. It is
    // not doubled if it is already there. The neighbours 185 and 186 mark an edge, with the first
    // moved under 210 and the second not.
    const std::pair<SettingIdentifier, const char*> rows[] = {
        {Id({}), ""},
        {Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES), "144"},
        {Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES), "199:0/144"},
        // The root's capabilities describe the root.
        {Id({{199, 0}, {2, kNone}}, CAPTYPE_SUPPORTED_FEATURES), "199:0"},
        {Id({{2, kNone}}, CAPTYPE_SUPPORTED_FEATURES), ""},
        // Media members live in "media-col".
        {Id({{164, kNone}}, CAPTYPE_SUPPORTED_FEATURES), "210/164"},
        {Id({{199, 1}, {163, kNone}}, CAPTYPE_SUPPORTED_VALUES), "199:1/210/163"},
        {Id({{210, kNone}, {164, kNone}}, CAPTYPE_SUPPORTED_FEATURES), "210/164"},
        {Id({{174, kNone}}, CAPTYPE_SUPPORTED_VALUES), "210/174"},
        {Id({{185, kNone}}, CAPTYPE_SUPPORTED_VALUES), "210/185"},
        {Id({{186, kNone}}, CAPTYPE_SUPPORTED_VALUES), "186"},
        {Id({{711, kNone}}, CAPTYPE_SUPPORTED_VALUES), "210/711"},
    };
    for (const auto& [capability, setting] : rows) {
        const SettingIdentifier result = capability.GetFeatureIdWithContextFromCapability();
        EXPECT_EQ(Render(result), setting) << Render(capability);
    }
}

TEST(SettingIdentifier, SplitAtListsOfCollections)
{
    // Holds two lists of collections: 199 is number 0 and 200 is number 1. The collection 210
    // between them is not counted.
    const SettingIdentifier id = Id({{199, 3}, {210, kNone}, {200, 1}, {5, kNone}});
    struct Row {
        std::uint32_t n;
        const char* head;
        const char* tail;
        int item;
    };
    // Splitting at number 1 gives the head 199:3/210/200 and the tail 5, with the 1 of 200 handed
    // out separately. Number 2 does not exist, so both parts become empty and the item is left at
    // its 99.
    const Row rows[] = {
        {0, "199", "210/200:1/5", 3},
        {1, "199:3/210/200", "5", 1},
        {2, "", "", 99},
    };
    for (const Row& row : rows) {
        // Both outputs start with unrelated content, the head even as a capability, so that the
        // checks show it being replaced in each row.
        SettingIdentifier head = Id({{7, kNone}}, CAPTYPE_SUPPORTED_VALUES);
        SettingIdentifier tail = Id({{6, 1}});
        TvkUniquePtr<ListOfValuesItemId> item(new ListOfValuesItemId(99));
        id.SplitAtListOfValuesOfListOfAttributes(row.n, head, tail, item);
        EXPECT_EQ(Render(head), row.head) << row.n;
        EXPECT_EQ(Render(tail), row.tail) << row.n;
        EXPECT_EQ(item->GetItemIndex(), static_cast<std::uint32_t>(row.item)) << row.n;
        EXPECT_EQ(head.GetSettingIdWithContextChecksum(), FreshChecksum(head));
    }
    // A list without item leaves item as it is; a capability splits into feature identifiers.
    SettingIdentifier head;
    SettingIdentifier tail;
    TvkUniquePtr<ListOfValuesItemId> item;
    Id({{199, kNone}, {144, kNone}}, CAPTYPE_SUPPORTED_VALUES).SplitAtListOfValuesOfListOfAttributes(0, head, tail, item);
    EXPECT_EQ(Render(head), "199");
    EXPECT_EQ(Render(tail), "144");
    EXPECT_FALSE(item);
}

// Applies a chain of changes to one identifier and checks the whole path after each, so that a
// step that disturbs earlier elements is noticed.
TEST(SettingIdentifier, Changes)
{
    SettingIdentifier id = Id({{30, kNone}}, CAPTYPE_SUPPORTED_VALUES);
    // Replaces everything, the old path as well as its capability type.
    id.SetFeatureId(FeatureId(kCopies));
    EXPECT_EQ(Render(id), "5");
    // The push returns the identifier, so calls can be chained. The second one pushes 2 and adds
    // nothing, although the path is not empty.
    id.PushFeature(FeatureId(kPageOverrides), ListOfValuesItemId(2)).PushFeature(FeatureId(F(2)));
    EXPECT_EQ(Render(id), "5/199:2");
    // In the form with several features just the first is subject to the root rule: one 2 is
    // dropped and the other is stored.
    id.PushFeatures(F(2), F(2), kCollation);
    EXPECT_EQ(Render(id), "5/199:2/2/6");
    // The item goes to the last element, here 6, and adds no element.
    id.PushListOfValuesItemId(ListOfValuesItemId(4));
    EXPECT_EQ(Render(id), "5/199:2/2/6:4");
    id.PushFeatures(kMediaCol, kMediaSize, kCopies, kCollation);
    EXPECT_EQ(Render(id), "5/199:2/2/6:4/210/164/5/6");
    // The appended path's type becomes the type of the whole, so the identifier is a capability
    // from here on.
    id.PushFullContext(Id({{144, kNone}}, CAPTYPE_SUPPORTED_VALUES));
    EXPECT_EQ(Render(id), "5/199:2/2/6:4/210/164/5/6/144 @24005");
    // Appending a path to itself doubles it.
    SettingIdentifier twice = Id({{199, 1}, {5, kNone}});
    // The argument is the object being extended, so the call has to cope with its source growing
    // while it is read.
    twice.PushFullContext(twice);
    EXPECT_EQ(Render(twice), "199:1/5/199:1/5");
    id.ClearFullContext();
    EXPECT_TRUE(id == SettingIdentifier());
    // Nothing to attach an item to.
    id.PushListOfValuesItemId(3);
    // With no leaf the item is ignored without an error and the identifier stays the root.
    EXPECT_TRUE(id.IsFeatJob());

    SettingIdentifier items = Id({{30, 4}, {31, kNone}});
    // Last means the last element that has an item, not the leaf: 31 has none, so the 4 on 30
    // becomes 8. Without any item the call returns false and changes nothing.
    EXPECT_TRUE(items.ChangeLastListOfValuesItemId(ListOfValuesItemId(8)));
    EXPECT_EQ(Render(items), "30:8/31");
    SettingIdentifier none = Id({{30, kNone}, {31, kNone}});
    EXPECT_FALSE(none.ChangeLastListOfValuesItemId(ListOfValuesItemId(8)));
    EXPECT_EQ(Render(none), "30/31");
}

// A few features have a constant identifier of their own, and the others asked for here get the
// root's. Callers must not take the result for the feature they passed without looking at it.
TEST(SettingIdentifier, ConstantIdentifiersAreCachedPerThread)
{
    // 188 is kept with item 0, while the other listed features are bare. An empty path marks a
    // feature that has no constant of its own.
    const struct {
        int feature;
        const char* path;
    } rows[] = {
        {188, "188:0"}, {189, "189"}, {197, "197"}, {198, "198"}, {199, "199"}, {200, "200"}, {286, "286"},
        {2, ""}, {1, ""}, {5, ""}, {210, ""},
    };
    const SettingIdentifier& root = SettingIdentifier::GetConstantFeatureIdWithContext(F(2));
    for (const auto& row : rows) {
        const SettingIdentifier& cached = SettingIdentifier::GetConstantFeatureIdWithContext(F(row.feature));
        EXPECT_EQ(Render(cached), row.path) << row.feature;
        // Asking twice must give the same object, not just an equal one.
        EXPECT_EQ(&SettingIdentifier::GetConstantFeatureIdWithContext(F(row.feature)), &cached);
        // The features with an empty path must share the one root object, and the others must not.
        EXPECT_EQ(&cached == &root, *row.path == '\0') << row.feature;
    }
    // Another thread's is told apart while both are alive.
    const SettingIdentifier* mine = &SettingIdentifier::GetConstantFeatureIdWithContext(kPages);
    // Starts as true, so the test fails if the thread does not get to write its answer.
    bool sameAsMine = true;
    // The comparison is made inside the thread, while its own object still exists. After the
    // thread has ended the address could not be relied on.
    std::thread([&] { sameAsMine = &SettingIdentifier::GetConstantFeatureIdWithContext(kPages) == mine; }).join();
    EXPECT_FALSE(sameAsMine);
}

TEST(SettingIdentifier, HeapIdentifiersComeFromTheThreadsPool)
{
    FixedBlockSizeMemoryPool& pool =
        CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetPool(COREDLL_POOL_SETTINGIDWITHCONTEXT);
    EXPECT_STREQ(pool.GetName(), "SettingIdWithContext");
    EXPECT_EQ(pool.GetBlockSize(), sizeof(SettingIdentifier));
    // The count may already be above zero on this thread, so the test looks at the increase.
    const std::size_t before = pool.GetBlocksHandedOut();
    const TvkUniquePtr<SettingIdentifier> parent = Id({{199, 1}, {5, kNone}}).GetSettingParent();
    // Just the returned parent is on the heap. The identifier it was taken from is a temporary and
    // uses no block.
    EXPECT_EQ(pool.GetBlocksHandedOut(), before + 1);
    // Freed on another thread, the block goes to that thread's pool.
    auto* id = new SettingIdentifier(kCopies);
    // Joined at once, so the deletion is finished before the test ends.
    std::thread([id] { delete id; }).join();
}

}  // namespace settingidentifier_test
