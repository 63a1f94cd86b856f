// Lists of attributes and the tree nodes they hold.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/stringvalue.h"
#include "tavik/expectthrow.h"
#include "valuetesting.h"

namespace listofattributes_test {

using valuetesting::Feature;
using valuetesting::RecordingNode;
using valuetesting::RecordingTransactor;

// Source name expected in the exceptions that ListOfAttributes throws itself.
constexpr const char* kSource = "datamodel/attributes/listofattributes";

// An unspecified value still carries its number, which lets tests give two unspecified members
// different numbers and expect them to be equal.
std::unique_ptr<AttributeValue> Integer(int n, bool specified = true)
{
    auto value = std::make_unique<IntegerValue>(n);
    value->SetIsSpecified(specified);
    return value;
}

// A specified list with the members (feature, integer, specified).
std::unique_ptr<ListOfAttributes> Members(std::initializer_list<std::tuple<int, int, bool>> members)
{
    auto list = std::make_unique<ListOfAttributes>();
    for (auto [feature, n, specified] : members) {
        // Repeating a feature would not give two members: the later value would replace the
        // earlier one.
        list->SetAttributeValue(Feature(feature), Integer(n, specified));
    }
    return list;
}

// Returns a set because the visiting order is not the order of insertion. The cast to FeatureId
// holds as long as the lists passed in have only feature ids as keys.
std::set<int> FeaturesOf(const ListOfAttributes& list)
{
    std::set<int> features;
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        features.insert(static_cast<const FeatureId&>(list.GetAttribute(*it)->GetAttributeId()).GetFeatureEnum());
    }
    return features;
}

TEST(ListOfAttributes, OneMemberPerId)
{
    ListOfAttributes list;
    // Bound to the list so that the change depth can be read after the failures below.
    RecordingTransactor node(list);
    list.AddAttribute(Attribute(Feature(121), IntegerValue(1)));
    // The id alone decides: the second attribute is refused although its value differs, and the
    // first value stays.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateAttributeId>(
        [&] { list.AddAttribute(Attribute(Feature(121), IntegerValue(2))); }, kSource, 0,
        "ListOfAttributes::AddAttribute");
    ASSERT_EQ(list.GetSize(), 1u);
    EXPECT_TRUE(list.GetAttribute(Feature(121))->GetAttributeValue()->IsEqual(IntegerValue(1)));

    // An item id belongs in a list of values, so a list of attributes refuses it whatever the
    // value is.
    std::unique_ptr<Attribute> item(new Attribute(ListOfValuesItemId(0), IntegerValue(1)));
    tavik::test::ExpectTavikThrow<ExceptionInappropriateAttributeId>(
        [&] { list.AddAttribute(item); }, kSource, 0, "ListOfAttributes::AddAttribute");
    EXPECT_FALSE(item);  // an owned member handed in is destroyed
    std::unique_ptr<Attribute> empty;
    tavik::test::ExpectTavikThrow<ExceptionInvalidAttributeOperationParamter>(
        [&] { list.AddAttribute(empty); }, kSource, 0, "ListOfAttributes::AddAttribute");
    EXPECT_EQ(list.GetSize(), 1u);
    // Three calls have thrown by now. A change left open by one of them would show as a depth
    // above zero.
    EXPECT_EQ(node.GetChangeDepth(), 0);
}

TEST(ListOfAttributes, SetAttributeValueAddsOrReplaces)
{
    ListOfAttributes list;
    // The result tells whether an existing member was given a new value: false when the member is
    // added, true when its value is replaced.
    EXPECT_FALSE(list.SetAttributeValue(Feature(121), Integer(1)));
    Attribute* member = list.GetAttribute(Feature(121));
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(list.SetAttributeValue(Feature(121), Integer(2)));
    // Replacing exchanges the value inside the same Attribute object, so a pointer to the member
    // stays good, while a pointer to its old value does not.
    EXPECT_EQ(list.GetAttribute(Feature(121)), member);
    EXPECT_TRUE(member->GetAttributeValue()->IsEqual(IntegerValue(2)));
    EXPECT_EQ(member->GetAttributeValue()->GetTransactor(), member);
    // A null value is ignored: it neither removes the member nor clears its value, and the result
    // is false.
    EXPECT_FALSE(list.SetAttributeValue(Feature(121), nullptr));
    EXPECT_TRUE(member->GetAttributeValue()->IsEqual(IntegerValue(2)));
    EXPECT_EQ(list.GetSize(), 1u);
}

TEST(ListOfAttributes, DeleteRemovesOnlyTheVeryMember)
{
    std::unique_ptr<ListOfAttributes> list = Members({{121, 1, true}, {122, 2, true}});
    // Equal in id and value to the first member but a different object. Deletion goes by address,
    // so neither this nor null removes anything.
    const Attribute lookalike(Feature(121), IntegerValue(1));
    list->DeleteAttribute(&lookalike);
    list->DeleteAttribute(nullptr);
    EXPECT_EQ(list->GetSize(), 2u);
    list->DeleteAttribute(list->GetAttribute(Feature(121)));
    EXPECT_EQ(FeaturesOf(*list), (std::set<int>{122}));
    list->DeleteAllAttributes();
    EXPECT_TRUE(list->IsEmpty());
    // Emptying a list does not make it unspecified; the two states are independent.
    EXPECT_TRUE(list->IsSpecified());
}

TEST(ListOfAttributes, PositionsFollowTheVisitingOrder)
{
    ListOfAttributes empty;
    // Past the end the Try form returns null, while the plain form throws.
    EXPECT_EQ(empty.TryGetAttributeByIndex(0), nullptr);
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { empty.GetAttributeByIndex(0); }, kSource, 0,
                                                             "ListOfAttributes::GetAttributeByIndex");
    // Enough members to make the map grow past its first buckets.
    ListOfAttributes list;
    for (int f = 100; f < 130; ++f) {
        list.SetAttributeValue(Feature(f), Integer(f));
    }
    // Position i means the i-th member visited, not the i-th inserted. Growing the map may
    // rearrange the members, so positions are compared with a walk made after the last insertion.
    std::vector<const Attribute*> visited;
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        visited.push_back(list.GetAttribute(*it));
    }
    ASSERT_EQ(visited.size(), 30u);
    for (std::uint32_t i = 0; i < 30; ++i) {
        EXPECT_EQ(&list.GetAttributeByIndex(i), visited[i]);
    }
    EXPECT_EQ(list.TryGetAttributeByIndex(30), nullptr);
}

TEST(ListOfAttributes, MembersMissingOnOneSideEqualUnspecifiedOnes)
{
    // A member that is missing counts as an unspecified one: {1001} equals {1001, unspecified
    // 1002} but not {1001, specified 1002}. Two unspecified members are equal even when their
    // numbers, 1 and 2, differ.
    const struct {
        std::unique_ptr<ListOfAttributes> a;
        std::unique_ptr<ListOfAttributes> b;
        bool equal;
    } kCases[] = {
        {Members({{1001, 1, true}}), Members({{1001, 1, true}, {1002, 0, false}}), true},
        {Members({{1001, 1, true}}), Members({{1001, 1, true}, {1002, 2, true}}), false},
        {Members({{1001, 1, true}}), Members({{1001, 2, true}}), false},
        {Members({{1001, 1, false}}), Members({{1001, 2, false}}), true},
        {Members({}), Members({}), true},
        {Members({{1001, 1, true}, {1002, 2, true}}), Members({{1002, 2, true}, {1001, 1, true}}), true},
    };
    for (const auto& c : kCases) {
        // Compared both ways because a walk over the members of one side alone would miss an extra
        // member on the other.
        EXPECT_EQ(c.a->IsEqual(*c.b), c.equal);
        EXPECT_EQ(c.b->IsEqual(*c.a), c.equal);
    }
    std::unique_ptr<ListOfAttributes> a = Members({{1001, 1, true}});
    std::unique_ptr<ListOfAttributes> b = Members({{1001, 2, true}});
    // The flag of the list itself counts first: one unspecified side makes the lists differ, and
    // with both unspecified the members 1 and 2 are no longer compared.
    a->SetIsSpecified(false);
    EXPECT_FALSE(a->IsEqual(*b));
    b->SetIsSpecified(false);
    EXPECT_TRUE(a->IsEqual(*b));
    // Members of different kinds differ.
    ListOfAttributes text;
    text.SetAttributeValue(Feature(1001), std::make_unique<StringValue>("1"));
    EXPECT_FALSE(text.IsEqual(*Members({{1001, 1, true}})));
}

TEST(ListOfAttributes, ExcludedIdsAreIgnoredAtTheTopOrAtEveryDepth)
{
    // The last argument of the comparison limits the exclusion: true ignores these ids only among
    // the list's own members, false ignores them at every depth.
    const std::vector<TvkSharedPtr<AttributeId>> excluded{TvkSharedPtr<AttributeId>(new FeatureId(Feature(1001)))};
    std::unique_ptr<ListOfAttributes> a = Members({{1001, 1, true}});
    std::unique_ptr<ListOfAttributes> b = Members({{1001, 2, true}});
    EXPECT_TRUE(a->IsEqualExcludingAttributeIds(*b, excluded, true));
    EXPECT_FALSE(a->IsEqualExcludingAttributeIds(*b, {}, true));

    // The same lists one level down.
    ListOfAttributes outerA;
    // a and b are moved into the outer lists and are null from here on.
    outerA.SetAttributeValue(Feature(1002), std::move(a));
    ListOfAttributes outerB;
    outerB.SetAttributeValue(Feature(1002), std::move(b));
    // The differing 1001 now lies below 1002, so only the comparison that excludes at every depth
    // finds the lists equal.
    EXPECT_TRUE(outerA.IsEqualExcludingAttributeIds(outerB, excluded, false));
    EXPECT_FALSE(outerA.IsEqualExcludingAttributeIds(outerB, excluded, true));

    // Through a list of values of groups, too.
    ListOfValues groupsA;
    groupsA.AppendItem(*Members({{1001, 1, true}}));
    ListOfValues groupsB;
    groupsB.AppendItem(*Members({{1001, 2, true}}));
    ListOfAttributes rootA;
    rootA.SetAttributeValue(Feature(1003), groupsA.Clone());
    ListOfAttributes rootB;
    rootB.SetAttributeValue(Feature(1003), groupsB.Clone());
    // The exclusion has to pass through the value of 1003 and then through its item 0 to reach the
    // differing member.
    EXPECT_TRUE(rootA.IsEqualExcludingAttributeIds(rootB, excluded, false));
    EXPECT_FALSE(rootA.IsEqualExcludingAttributeIds(rootB, excluded, true));
}

TEST(ListOfAttributes, NoOrderAmongListsOfAttributes)
{
    // Neither ids nor values give an order between two lists of attributes. Against a value of
    // another kind the answer can be true, as the integer below shows.
    EXPECT_FALSE(Members({{1, 1, true}})->LessThan(*Members({{2, 2, true}})));
    EXPECT_FALSE(Members({})->LessThan(ListOfValues()));
    EXPECT_TRUE(IntegerValue(1).LessThan(ListOfAttributes()));
}

TEST(ListOfAttributes, DeleteAtIteratorIsBracketedSoUndoRestoresTheMember)
{
    RecordingNode node(Feature(2), Members({{1001, 1, true}, {1002, 2, true}, {1003, 3, true}}));
    auto& list = static_cast<ListOfAttributes&>(*node.GetAttributeValue());
    // Copied before the deletion, to have something to compare with after the undo.
    const std::unique_ptr<AttributeValue> before = list.Clone();
    std::set<int> seen;
    // The loop header does not advance, because deleting already moves the iterator on. Advancing
    // again after a deletion would skip a member.
    for (auto it = list.GetIterator(); list.IsValid(*it);) {
        // Read before the deletion, since afterwards the iterator no longer stands on this member.
        const int feature = static_cast<const FeatureId&>(list.GetAttribute(*it)->GetAttributeId()).GetFeatureEnum();
        seen.insert(feature);
        if (feature == 1002) {
            list.DeleteAttributeAtIterator(*it);  // then stands on the next member
        } else {
            list.Increment(*it);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1001, 1002, 1003}));
    EXPECT_EQ(FeaturesOf(list), (std::set<int>{1001, 1003}));
    // The whole deletion is one outermost change, so a single Undo brings the member back.
    EXPECT_EQ(node.counts.outermost, 1);

    node.Undo();
    // Fetched from the node again, so that nothing depends on Undo keeping the same list object.
    const auto& restored = static_cast<const ListOfAttributes&>(*node.GetAttributeValue());
    EXPECT_TRUE(restored.IsEqual(*before));
    EXPECT_EQ(FeaturesOf(restored), (std::set<int>{1001, 1002, 1003}));
    // The restored member must also be bound to the node again, or its later changes would not
    // reach it.
    EXPECT_EQ(restored.GetAttribute(Feature(1002))->GetParentTransactorPtr(), &node);
}

TEST(ListOfAttributes, IteratorsOfOtherListsAreRefused)
{
    std::unique_ptr<ListOfAttributes> list = Members({{1001, 1, true}});
    std::unique_ptr<ListOfAttributes> other = Members({{1001, 1, true}});
    // Of the right type and from a list with equal contents, so only its belonging to another list
    // can be the reason for refusing it.
    std::unique_ptr<ListValueIterator> foreign = other->GetIterator();
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { list->DeleteAttributeAtIterator(*foreign); }, kSource, 0,
        "ListOfAttributes::GetListOfAttributesIterator");
    ListOfValues values;
    std::unique_ptr<ListValueIterator> ofValues = values.GetIterator();
    // An iterator of another kind of list is refused with the same exception, even by a call that
    // only reads.
    EXPECT_THROW(list->IsValid(*ofValues), ExceptionAttributeValueTypeMismatch);
    EXPECT_EQ(other->GetSize(), 1u);
    EXPECT_EQ(list->GetSize(), 1u);
}

TEST(ListOfAttributes, AssignAndClonesCopyDeeplyShallowClonesShare)
{
    std::unique_ptr<ListOfAttributes> source = Members({{1001, 1, true}, {1002, 2, false}});
    std::unique_ptr<AttributeValue> deep = source->Clone();
    std::unique_ptr<AttributeValue> shallow = source->ShallowClone();
    const auto& deepList = static_cast<const ListOfAttributes&>(*deep);
    const auto& shallowList = static_cast<const ListOfAttributes&>(*shallow);
    EXPECT_TRUE(deepList.IsEqual(*source));
    // A deep clone holds Attribute objects of its own, while the shallow clone holds the very ones
    // of the source, so changing a member through one is seen in the other.
    EXPECT_NE(deepList.GetAttribute(Feature(1001)), source->GetAttribute(Feature(1001)));
    EXPECT_EQ(shallowList.GetAttribute(Feature(1001)), source->GetAttribute(Feature(1001)));

    RecordingNode node(Feature(2), Members({{1003, 3, true}}));
    auto& target = static_cast<ListOfAttributes&>(*node.GetAttributeValue());
    // Assign replaces the contents instead of merging: 1003 goes and 1001 and 1002 come in, all as
    // one outermost change.
    EXPECT_TRUE(target.Assign(*source));
    EXPECT_EQ(FeaturesOf(target), (std::set<int>{1001, 1002}));
    // The new members are bound to the target's node, whatever the source was bound to.
    EXPECT_EQ(target.GetAttribute(Feature(1001))->GetParentTransactorPtr(), &node);
    EXPECT_EQ(node.counts.outermost, 1);
    // A value of another kind is refused by the result, not by an exception, and Undo still leads
    // back to the list with 1003.
    EXPECT_FALSE(target.Assign(ListOfValues()));
    node.Undo();
    EXPECT_EQ(FeaturesOf(static_cast<ListOfAttributes&>(*node.GetAttributeValue())), (std::set<int>{1003}));
}

TEST(ListOfAttributes, BindingPassesDownTheTree)
{
    // A node never inherits a binding: the adopted value is freed first.
    IntegerValue* value = new IntegerValue(1);
    RecordingTransactor elsewhere(*value);
    Attribute adopter(Feature(1001), std::unique_ptr<AttributeValue>(value));
    // The adopter is in no list, so its value is left unbound. Once an attribute is a member, its
    // value is bound to it, as the checks below show.
    EXPECT_EQ(value->GetTransactor(), nullptr);

    ListOfAttributes inner;
    inner.SetAttributeValue(Feature(1001), Integer(1));
    ListOfAttributes root;
    root.SetAttributeValue(Feature(1002), inner.Clone());
    // Giving the tree to the node binds every level: node, member 1002, its list, member 1001 and
    // its integer.
    RecordingNode node(Feature(2), root.Clone());
    auto& boundRoot = static_cast<ListOfAttributes&>(*node.GetAttributeValue());
    Attribute* middle = boundRoot.GetAttribute(Feature(1002));
    ASSERT_NE(middle, nullptr);
    // The parent of a member is the node whose value is the list, not the list itself. One level
    // down, the parent of the leaf is therefore the middle attribute.
    EXPECT_EQ(middle->GetParentTransactorPtr(), &node);
    EXPECT_EQ(middle->GetAttributeValue()->GetTransactor(), middle);
    Attribute* leaf = middle->GetAttributeValue()->GetListValue().GetAttribute(Feature(1001));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetParentTransactorPtr(), middle);
    EXPECT_EQ(leaf->GetAttributeValue()->GetTransactor(), leaf);
}

TEST(ListOfAttributes, Dump)
{
    // The short text gives only the number of members, here 1, and none of their ids or values.
    EXPECT_EQ(Members({{1001, 1, true}})->GetDumpDisplayString(false).ToUtf8(),
              "AVTE_LISTOFATTRIBUTES is Specified: ListOfAttributes: 1 elements. More info available from Dump() "
              "method.");
}

}  // namespace listofattributes_test
