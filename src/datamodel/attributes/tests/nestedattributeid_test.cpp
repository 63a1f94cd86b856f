#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"

namespace nestedattributeid_test {

using DataModelIds::tagFeatureEnum;

constexpr auto k723 = static_cast<tagFeatureEnum>(723);

// An item id with the list feature 723 as its nested part, as the tables build it.
NestedAttributeId ListOfValuesId()
{
    NestedAttributeId id{ListOfValuesItemId(0u)};
    id.AddNestedAttribute(k723, "adjust-custom-color-col");
    return id;
}

TEST(NestedAttributeId, EqualityCoversEveryPart)
{
    const NestedAttributeId a = ListOfValuesId();
    const NestedAttributeId b = ListOfValuesId();
    EXPECT_TRUE(a.IsEqual(b));

    const NestedAttributeId noPart{ListOfValuesItemId(0u)};
    EXPECT_FALSE(a.IsEqual(noPart));
    EXPECT_FALSE(noPart.IsEqual(a));

    NestedAttributeId otherName{ListOfValuesItemId(0u)};
    otherName.AddNestedAttribute(k723, "other-name");
    EXPECT_FALSE(a.IsEqual(otherName));

    NestedAttributeId otherItem{ListOfValuesItemId(1u)};
    otherItem.AddNestedAttribute(k723, "adjust-custom-color-col");
    EXPECT_FALSE(a.IsEqual(otherItem));

    EXPECT_TRUE(NestedAttributeId(static_cast<tagFeatureEnum>(121)).IsEqual(NestedAttributeId(FeatureId(
        static_cast<tagFeatureEnum>(121)))));
}

TEST(NestedAttributeId, TheLeafIsTheOwningSetting)
{
    // A feature id is its own leaf.
    const NestedAttributeId feature(static_cast<tagFeatureEnum>(121));
    EXPECT_EQ(&feature.GetLeafId(), &feature.GetAttributeId());
    EXPECT_FALSE(feature.HasNestedPart());
    EXPECT_TRUE(feature.GetNestingName().IsEmpty());

    // Another kind of id has the thread's wildcard feature until a part is
    // added; a copy takes its own attribute id.
    const NestedAttributeId item{ListOfValuesItemId(4u)};
    EXPECT_EQ(&item.GetLeafId(), &FeatureId::GetConstantFeatureId(DataModelIds::FEATURE_ENUM_ANY));
    EXPECT_TRUE(item.GetLeafId().IsWildcard());
    const NestedAttributeId itemCopy(item);
    EXPECT_EQ(&itemCopy.GetLeafId(), &itemCopy.GetAttributeId());

    // With a part, the leaf is the part's child, in copies too.
    const NestedAttributeId list = ListOfValuesId();
    ASSERT_NE(list.GetNestedPart(), nullptr);
    EXPECT_EQ(&list.GetLeafId(), list.GetNestedPart()->child.get());
    EXPECT_EQ(list.GetNestingName().ToUtf8(), "adjust-custom-color-col");
    NestedAttributeId assigned(static_cast<tagFeatureEnum>(5));
    assigned = list;
    EXPECT_EQ(&assigned.GetLeafId(), assigned.GetNestedPart()->child.get());
    EXPECT_NE(&assigned.GetLeafId(), &list.GetLeafId());
    EXPECT_TRUE(assigned.IsEqual(list));
    assigned = assigned;
    EXPECT_TRUE(assigned.IsEqual(list));

    // A moved id ends as a copy would: the leaf is its own attribute id, or
    // its part's child.
    NestedAttributeId itemSource{ListOfValuesItemId(4u)};
    const NestedAttributeId itemMoved(std::move(itemSource));
    EXPECT_EQ(&itemMoved.GetLeafId(), &itemMoved.GetAttributeId());
    EXPECT_TRUE(itemMoved.IsEqual(itemCopy));
    NestedAttributeId listSource = ListOfValuesId();
    const AttributeId* child = listSource.GetNestedPart()->child.get();
    const NestedAttributeId listMoved(std::move(listSource));
    EXPECT_EQ(&listMoved.GetLeafId(), child);
    EXPECT_TRUE(listMoved.IsEqual(list));

    // Assigning one without a part drops the part.
    assigned = feature;
    EXPECT_FALSE(assigned.HasNestedPart());
    EXPECT_TRUE(assigned.GetNestingName().IsEmpty());
    EXPECT_EQ(&assigned.GetLeafId(), &assigned.GetAttributeId());
}

TEST(NestedAttributeId, ASecondNestedPartIsRefusedAndItsIdConsumed)
{
    NestedAttributeId id = ListOfValuesId();
    const AttributeId* leaf = &id.GetLeafId();
    std::unique_ptr<AttributeId> offered = FeatureId(static_cast<tagFeatureEnum>(121)).Clone();
    id.AddNestedAttribute(offered, "adjust-contrast");
    EXPECT_FALSE(offered);  // deleted, not leaked
    EXPECT_EQ(&id.GetLeafId(), leaf);
    EXPECT_EQ(id.GetNestingName().ToUtf8(), "adjust-custom-color-col");
    EXPECT_TRUE(id.IsEqual(ListOfValuesId()));
}

}  // namespace nestedattributeid_test
