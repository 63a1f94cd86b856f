// Finding, and creating, the list that holds a setting from its nested id.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "tavik/expectthrow.h"
#include "valuetesting.h"

namespace nestedlistlookups_test {

using valuetesting::Feature;

// Used both inside the nested id and for the direct lookups in the parent, so the two address the
// same list attribute.
constexpr int kListFeature = 723;

// The nested id of the items of a list-of-values feature.
NestedAttributeId ItemsOfListFeature()
{
    // The outer id is the item prototype, not a numbered item; which item is meant is passed to
    // each lookup separately.
    NestedAttributeId nested(ListOfValuesItemId::GetItemIdPrototype());
    nested.AddNestedAttribute(static_cast<DataModelIds::tagFeatureEnum>(kListFeature), "adjust-custom-color-col");
    return nested;
}

// Hands out a fresh id that the receiver owns, because the lookups take the item by owning
// pointer. A null pointer in its place means that no item is addressed.
TvkUniquePtr<ListOfValuesItemId> Item(std::uint32_t n)
{
    return TvkUniquePtr<ListOfValuesItemId>(new ListOfValuesItemId(n));
}

TEST(NestedListLookups, AnOrdinarySettingLivesInTheParent)
{
    // With no nested part there is nothing to descend into, so the walk ends at the parent whether
    // or not an item is passed.
    const NestedAttributeId plain(Feature(121));
    ListOfAttributes parent;
    bool parentUnspecified = false;
    EXPECT_EQ(plain.GetNestedListValue(parent, nullptr, true, parentUnspecified), &parent);
    EXPECT_EQ(plain.GetNestedListValue(parent, Item(3), false, parentUnspecified), &parent);
    EXPECT_FALSE(parentUnspecified);

    // The list attribute itself, addressed without an item, lives in the parent too.
    const NestedAttributeId nested = ItemsOfListFeature();
    // With a null item the third argument decides. False stops at the parent, as here; true makes
    // the same id look for the list attribute, which gives nullptr while that attribute is
    // missing.
    EXPECT_EQ(nested.GetNestedListValue(parent, nullptr, false, parentUnspecified), &parent);
    EXPECT_TRUE(parent.IsEmpty());
}

TEST(NestedListLookups, FindsTheListAttributeWithoutCreating)
{
    const NestedAttributeId nested = ItemsOfListFeature();
    ListOfAttributes parent;
    bool parentUnspecified = false;
    // The finding lookup reports a missing list attribute as nullptr and leaves the parent empty;
    // creation is left to GetOrCreateNestedListValue.
    EXPECT_EQ(nested.GetNestedListValue(parent, Item(0), false, parentUnspecified), nullptr);
    EXPECT_EQ(nested.GetNestedListValue(parent, nullptr, true, parentUnspecified), nullptr);
    EXPECT_TRUE(parent.IsEmpty());

    parent.AddListAttribute(*Feature(kListFeature).Clone(), AttributeValue::AVTE_LISTOFVALUES);
    ListValue* found = nested.GetNestedListValue(parent, Item(0), false, parentUnspecified);
    ASSERT_NE(found, nullptr);
    // Compares addresses: the caller gets the very list held by the parent's attribute, so changes
    // made through the pointer reach the parent.
    EXPECT_EQ(found, &parent.GetAttribute(Feature(kListFeature))->GetAttributeValue()->GetListValue());
    EXPECT_FALSE(parentUnspecified);

    // An unspecified parent does not stop the lookup; it is reported through the last argument. A
    // caller that reuses the variable for another walk has to reset it first.
    parent.SetIsSpecified(false);
    nested.GetNestedListValue(parent, Item(0), false, parentUnspecified);
    EXPECT_TRUE(parentUnspecified);
    parent.SetIsSpecified(true);
    nested.GetNestedListValue(parent, Item(0), false, parentUnspecified);
    EXPECT_TRUE(parentUnspecified);  // once set, it stays set
}

TEST(NestedListLookups, CreatesTheListAttributeAndSaysWhereItWasCreated)
{
    const NestedAttributeId nested = ItemsOfListFeature();
    // Both passes add the list to the parent; what differs is how the outcome is reported.
    for (bool parentSpecified : {true, false}) {
        SCOPED_TRACE(parentSpecified);
        ListOfAttributes parent;
        parent.SetIsSpecified(parentSpecified);
        // Starts true so that the second pass proves that the call writes it. There the list is
        // added to an unspecified parent, and created must come back false.
        bool created = true;
        bool parentUnspecified = false;
        TvkSharedPtr<NestedListRecord> record;
        ListValue* list =
            nested.GetOrCreateNestedListValue(parent, Item(0), false, true, created, record, parentUnspecified);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetAttributeValueType(), AttributeValue::AVTE_LISTOFVALUES);
        const Attribute* listAttribute = parent.GetAttribute(Feature(kListFeature));
        ASSERT_NE(listAttribute, nullptr);
        EXPECT_EQ(listAttribute->GetAttributeValue(), list);
        // The new list must be tied to the attribute that holds it, not just stored in it.
        EXPECT_EQ(list->GetTransactor(), listAttribute);
        EXPECT_EQ(created, parentSpecified);
        EXPECT_EQ(parentUnspecified, !parentSpecified);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->pListAttributeId->IsEqual(Feature(kListFeature)));
        EXPECT_EQ(record->bCreatedInSpecifiedParent, parentSpecified);

        // Found the second time: nothing created, the record names the member's own id.
        EXPECT_EQ(nested.GetOrCreateNestedListValue(parent, Item(0), false, true, created, record, parentUnspecified),
                  list);
        EXPECT_FALSE(created);
        EXPECT_EQ(record->pListAttributeId.get(), &listAttribute->GetAttributeId());
        EXPECT_FALSE(record->bCreatedInSpecifiedParent);
        // The second call must reuse the attribute: two calls, one member.
        EXPECT_EQ(parent.GetSize(), 1u);

        // A walk that stays in the parent leaves a fresh, empty record.
        TvkSharedPtr<NestedListRecord> kept = record;
        // While kept holds the earlier record its memory can't be reused, so differing addresses
        // prove that a new record was allocated.
        EXPECT_EQ(nested.GetOrCreateNestedListValue(parent, nullptr, false, true, created, record, parentUnspecified),
                  &parent);
        EXPECT_NE(record.get(), kept.get());
        EXPECT_FALSE(record->pListAttributeId);
    }
}

TEST(NestedListLookups, AListAttributeThatHoldsNoListIsAMismatch)
{
    const NestedAttributeId nested = ItemsOfListFeature();
    ListOfAttributes parent;
    parent.SetAttributeValue(Feature(kListFeature), std::make_unique<IntegerValue>(1));
    bool parentUnspecified = false;
    // The exception comes from the value's own GetListValue, so a wrong type under the list
    // feature is not mistaken for a missing list.
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { nested.GetNestedListValue(parent, Item(0), false, parentUnspecified); },
        "datamodel/attributes/attributevalue", 0, "AttributeValue::GetListValue");
    // A present attribute with a null value throws as well; nullptr is the answer for an absent
    // attribute.
    parent.GetAttribute(Feature(kListFeature))->SetValue(nullptr);
    EXPECT_THROW(nested.GetNestedListValue(parent, Item(0), false, parentUnspecified),
                 ExceptionAttributeValueTypeMismatch);
}

TEST(NestedListLookups, GetOrCreateAttributeInListValueCreatesTheItemAndItsList)
{
    const NestedAttributeId nested = ItemsOfListFeature();
    ListOfAttributes parent;
    bool created = false;
    bool isListOfValues = false;
    bool parentUnspecified = false;
    std::vector<std::pair<TvkSharedPtr<AttributeId>, bool>> createdIds;
    TvkUniquePtr<ListOfValuesItemId> item = Item(1);
    // Resolution takes two steps, first the list attribute in the parent, then the item in that
    // list. Both are missing here, so createdIds gains two pairs in that order, each with an id
    // and whether it counts as created.
    Attribute* attribute = nested.GetOrCreateAttributeInListValue(
        parent, item, AttributeValue::AVTE_LISTOFATTRIBUTES, created, createdIds, isListOfValues, parentUnspecified);
    ASSERT_NE(attribute, nullptr);
    EXPECT_FALSE(item);  // consumed by the resolution
    EXPECT_TRUE(created);
    EXPECT_TRUE(isListOfValues);
    EXPECT_FALSE(parentUnspecified);
    EXPECT_EQ(attribute->GetAttributeValue()->GetAttributeValueType(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    // The list numbers its items itself: the first item is item 0.
    EXPECT_TRUE(attribute->GetAttributeId().IsEqual(ListOfValuesItemId(0)));
    ASSERT_EQ(createdIds.size(), 2u);
    EXPECT_TRUE(createdIds[0].first->IsEqual(Feature(kListFeature)));
    EXPECT_TRUE(createdIds[0].second);
    // The pair shares the id object of the new attribute itself, not an equal copy, so the
    // addresses match.
    EXPECT_EQ(createdIds[1].first.get(), &attribute->GetAttributeId());
    EXPECT_TRUE(createdIds[1].second);

    // Found the second time.
    created = true;
    // created starts true to show that it gets written. isListOfValues starts false and stays so,
    // because finding an item does not raise it, while adding one above did.
    isListOfValues = false;
    // The first call emptied the pointer, so a new id is needed. It asks for 0, the number the
    // list gave the item, not for the 1 requested before.
    item = Item(0);
    EXPECT_EQ(nested.GetOrCreateAttributeInListValue(parent, item, AttributeValue::AVTE_LISTOFATTRIBUTES, created,
                                                     createdIds, isListOfValues, parentUnspecified),
              attribute);
    EXPECT_FALSE(created);
    EXPECT_FALSE(isListOfValues);
    // The vector is appended to, not cleared: two pairs from the first call plus one for the list
    // attribute make three. The item that was found adds none.
    EXPECT_EQ(createdIds.size(), 3u);  // the list attribute was found: its record is reported unchanged
    EXPECT_FALSE(createdIds[2].second);
}

TEST(NestedListLookups, GetOrCreateAttributeInAnUnspecifiedParent)
{
    const NestedAttributeId plain(Feature(121));
    ListOfAttributes parent;
    parent.SetIsSpecified(false);
    // Starts true because the attribute is really added below and created must still turn false:
    // an addition to an unspecified parent does not count as created.
    bool created = true;
    bool isListOfValues = true;
    bool parentUnspecified = false;
    std::vector<std::pair<TvkSharedPtr<AttributeId>, bool>> createdIds;
    TvkUniquePtr<ListOfValuesItemId> item;
    Attribute* attribute = plain.GetOrCreateAttributeInListValue(parent, item, AttributeValue::AVTE_INTEGER, created,
                                                                 createdIds, isListOfValues, parentUnspecified);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(parent.GetAttribute(Feature(121)), attribute);
    EXPECT_FALSE(created);
    EXPECT_TRUE(parentUnspecified);
    EXPECT_TRUE(isListOfValues);  // only ever set, never cleared
    ASSERT_EQ(createdIds.size(), 1u);
    // The pair carries the same verdict as created: the attribute exists, but its parent was
    // unspecified.
    EXPECT_FALSE(createdIds[0].second);
    const NestedAttributeId other(Feature(122));
    // No value can be made for AVTE_UNSPECIFIED, so the call throws. Feature 122 is used because
    // it is absent, which forces the call to create.
    EXPECT_THROW(other.GetOrCreateAttributeInListValue(parent, item, AttributeValue::AVTE_UNSPECIFIED, created,
                                                       createdIds, isListOfValues, parentUnspecified),
                 ExceptionUnhandledSyntax);
    // The failed call leaves no half-made attribute behind; the one member is feature 121 from the
    // first call.
    EXPECT_EQ(parent.GetSize(), 1u);
}

}  // namespace nestedlistlookups_test
