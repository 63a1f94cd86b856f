// Lists of values: item numbering, deletion, order-free equality and batch adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"
#include "tavik/expectthrow.h"
#include "valuetesting.h"

namespace listofvalues_test {

using valuetesting::Feature;
using valuetesting::ItemNumbers;
using valuetesting::RecordingNode;
using valuetesting::RecordingTransactor;

// Source name that a throw raised inside ListOfValues itself must report. The AddListAttribute
// test passes another name, because that throw is raised in ListValue.
constexpr const char* kSource = "datamodel/attributes/listofvalues";

// Returns the base type so that the result can be pushed straight into a batch. The flag is set
// explicitly because the batch and equality tests depend on it.
std::unique_ptr<AttributeValue> Integer(int n, bool specified = true)
{
    auto value = std::make_unique<IntegerValue>(n);
    value->SetIsSpecified(specified);
    return value;
}

// Items take the order of the numbers. An empty vector yields a list that never had an item, so
// its item syntax stays unspecified, unlike a list that was filled and then emptied.
std::unique_ptr<ListOfValues> Integers(const std::vector<int>& numbers)
{
    auto list = std::make_unique<ListOfValues>();
    for (int n : numbers) {
        list->AppendItem(IntegerValue(n));
    }
    return list;
}

// Reads by position and leaves out item numbers and flags, so tests that care about those check
// them separately. The cast is unchecked: call this only on lists whose items are IntegerValue.
std::vector<int> Values(const ListOfValues& list)
{
    std::vector<int> values;
    for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
        values.push_back(static_cast<const IntegerValue*>(list.GetAttributeValueByIndex(i))->GetValue());
    }
    return values;
}

// Gives the tests a named, typed vector to fill. They start from an empty one and use push_back,
// since the elements of an initializer list are const and a unique_ptr cannot be moved out of it.
std::vector<std::unique_ptr<AttributeValue>> Batch(std::vector<std::unique_ptr<AttributeValue>>&& values)
{
    return std::move(values);
}

TEST(ListOfValues, ItemsAreNumberedByPositionWhateverTheirIds)
{
    ListOfValues list;
    EXPECT_TRUE(list.IsSpecified());
    // The ids repeat and run backwards on purpose. Each item gets its position instead, so 7, 7, 0
    // is stored as 0, 1, 2, and the caller's pointer is empty once the list has taken the item.
    for (std::uint32_t number : {7u, 7u, 0u}) {
        std::unique_ptr<Attribute> item(new Attribute(ListOfValuesItemId(number), IntegerValue(1)));
        list.AddAttribute(item);
        EXPECT_FALSE(item);
    }
    EXPECT_EQ(ItemNumbers(list), (std::vector<int>{0, 1, 2}));
    // This overload copies: the returned reference is the stored item, and the source keeps its
    // own identity. Three items are already there, so id 9 becomes 3, and looking up 4, one past
    // the end, gives null instead of throwing.
    const Attribute copySource(ListOfValuesItemId(9), IntegerValue(2));
    Attribute& stored = list.AddAttribute(copySource);
    EXPECT_NE(&stored, &copySource);
    EXPECT_EQ(ItemNumbers(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetAttribute(ListOfValuesItemId(3)), &stored);
    EXPECT_EQ(list.GetAttribute(ListOfValuesItemId(4)), nullptr);
}

TEST(ListOfValues, TheFirstItemFixesTheItemSyntaxForGood)
{
    ListOfValues list;
    EXPECT_EQ(list.GetItemSyntax(), AttributeValue::AVTE_UNSPECIFIED);
    list.AppendItem(IntegerValue(1));
    EXPECT_EQ(list.GetItemSyntax(), AttributeValue::AVTE_INTEGER);
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { list.AppendItem(StringValue("x")); }, kSource, 0, "ListOfValues::AddAttribute");
    EXPECT_EQ(list.GetSize(), 1u);
    // Emptying the list does not reset its item syntax, so a list that once held integers still
    // reports AVTE_INTEGER with no items in it.
    list.DeleteAllAttributes();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetItemSyntax(), AttributeValue::AVTE_INTEGER);
}

TEST(ListOfValues, BadItemsAreRefused)
{
    ListOfValues list;
    // Bound to the list so that the depth check at the end can see whether one of the refused
    // calls left a change open.
    RecordingTransactor node(list);
    std::unique_ptr<Attribute> empty;
    tavik::test::ExpectTavikThrow<ExceptionInvalidAttributeOperationParamter>(
        [&] { list.AddAttribute(empty); }, kSource, 0, "ListOfValues::AddAttribute");
    // A feature id is not an item number. Unlike a wrong item number, which is replaced by the
    // position, a wrong kind of id is refused, both for an owned pointer and for an attribute
    // passed by reference.
    std::unique_ptr<Attribute> feature(new Attribute(Feature(121), IntegerValue(1)));
    tavik::test::ExpectTavikThrow<ExceptionInappropriateAttributeId>(
        [&] { list.AddAttribute(feature); }, kSource, 0, "ListOfValues::AddAttribute");
    tavik::test::ExpectTavikThrow<ExceptionInappropriateAttributeId>(
        [&] { list.AddAttribute(Attribute(Feature(121), IntegerValue(1))); }, kSource, 0, "ListOfValues::AddAttribute");
    std::unique_ptr<AttributeValue> none;
    tavik::test::ExpectTavikThrow<ExceptionInvalidAttributeOperationParamter>(
        [&] { list.AddAttributeValue(none); }, kSource, 0, "ListOfValues::AddAttributeValue");
    // A value of the wrong kind stays with the caller.
    list.AppendItem(IntegerValue(1));
    // Ownership passes only on success: the type check comes before the value is taken, so the
    // caller can still use or free it after the throw.
    std::unique_ptr<AttributeValue> text = std::make_unique<StringValue>("x");
    EXPECT_THROW(list.AddAttributeValue(text), ExceptionAttributeValueTypeMismatch);
    EXPECT_TRUE(text);
    EXPECT_EQ(list.GetSize(), 1u);
    EXPECT_EQ(node.GetChangeDepth(), 0);  // no bracket left open by a throw
}

TEST(ListOfValues, PositionsOutOfRange)
{
    // With two items, index 2 equals the size and is the first bad position. The Try form answers
    // null, the other accessors throw under their own names, and the failed delete leaves both
    // items in place.
    const std::unique_ptr<ListOfValues> list = Integers({4, 5});
    EXPECT_EQ(list->TryGetAttributeByIndex(2), nullptr);
    EXPECT_NE(list->TryGetAttributeByIndex(1), nullptr);
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { list->GetAttributeByIndex(2); }, kSource, 0,
                                                             "ListOfValues::GetAttributeByIndex");
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { list->GetAttributeValueByIndex(2); }, kSource, 0,
                                                             "ListOfValues::GetAttributeValueByIndex");
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>([&] { list->DeleteAttributeByIndex(2); }, kSource, 0,
                                                             "ListOfValues::DeleteAttributeByIndex");
    EXPECT_EQ(Values(*list), (std::vector<int>{4, 5}));
}

// Each way of deleting the items first numbered 1 and 3 of six.
const struct {
    const char* name;
    // Must remove exactly two items with exactly two delete calls, because the undo test counts
    // one outermost bracket and one backup per delete. The list passed in holds 0 to 5, so value
    // and position agree at the start.
    std::function<void(ListOfValues&)> deleteOneAndThree;
} kDeletions[] = {
    {"by index", [](ListOfValues& list) {
         list.DeleteAttributeByIndex(1);
         list.DeleteAttributeByIndex(2);  // the former item 3
     }},
    {"by item", [](ListOfValues& list) {
         // Both pointers are taken before anything is deleted, since positions shift afterwards.
         // Deleting one item leaves the pointer to the other valid.
         const Attribute* one = &list.GetAttributeByIndex(1);
         const Attribute* three = &list.GetAttributeByIndex(3);
         list.DeleteAttribute(three);
         list.DeleteAttribute(one);
     }},
    {"at iterator", [](ListOfValues& list) {
         // The loop header does not advance. A delete leaves the iterator on the item that moved
         // up, so stepping as well would skip it: after 1 is deleted at position 1, that position
         // holds 2. Items are picked by value because positions no longer match values after the
         // first delete.
         for (auto it = list.GetIterator(); list.IsValid(*it);) {
             const auto* value = static_cast<const IntegerValue*>(list.GetAttribute(*it)->GetAttributeValue());
             if (value->GetValue() == 1 || value->GetValue() == 3) {
                 list.DeleteAttributeAtIterator(*it);
             } else {
                 list.Increment(*it);
             }
         }
     }},
};

TEST(ListOfValues, DeletingRenumbersTheItemsThatFollow)
{
    for (const auto& deletion : kDeletions) {
        SCOPED_TRACE(deletion.name);
        // A fresh list for each way of deleting, as each one changes the list it is given.
        std::unique_ptr<ListOfValues> list = Integers({0, 1, 2, 3, 4, 5});
        deletion.deleteOneAndThree(*list);
        // The survivors keep their order while their numbers close up: value 4, first numbered 4,
        // ends as number 2.
        EXPECT_EQ(Values(*list), (std::vector<int>{0, 2, 4, 5}));
        EXPECT_EQ(ItemNumbers(*list), (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(ListOfValues, UndoAfterABracketedDeleteRestoresTheListExactly)
{
    for (const auto& deletion : kDeletions) {
        SCOPED_TRACE(deletion.name);
        RecordingNode node(Feature(121), Integers({0, 1, 2, 3, 4, 5}));
        // A deep copy taken before the first delete, so later changes to the node's list cannot
        // reach the state it is compared with.
        const std::unique_ptr<AttributeValue> before = node.GetAttributeValue()->Clone();
        auto& list = static_cast<ListOfValues&>(*node.GetAttributeValue());

        deletion.deleteOneAndThree(list);
        EXPECT_EQ(node.counts.outermost, 2);  // one bracket per delete
        ASSERT_EQ(node.backups.size(), 2u);
        EXPECT_EQ(node.GetChangeDepth(), 0);
        while (node.backups.size() > 1) {
            node.backups.pop_back();  // keep the version from before the first delete
        }
        // With only the oldest backup left, one Undo goes back over both deletes at once.
        node.Undo();

        // Fetched from the node again, so the checks do not depend on the earlier reference
        // surviving the Undo.
        const auto& restored = static_cast<const ListOfValues&>(*node.GetAttributeValue());
        EXPECT_EQ(Values(restored), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(ItemNumbers(restored), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(restored.IsEqual(*before));
        // Right values and numbers are not enough: the restored items must also be bound to this
        // node as their parent.
        for (std::uint32_t i = 0; i < restored.GetSize(); ++i) {
            EXPECT_EQ(restored.GetAttributeByIndex(i).GetParentTransactorPtr(), &node);
        }
    }
}

TEST(ListOfValues, DeleteAtIteratorStaysOnThePosition)
{
    std::unique_ptr<ListOfValues> list = Integers({10, 11, 12, 13});
    auto it = list->GetIterator();
    // Moves to position 1, value 11. Deleting there brings 12 to position 1, the next step reaches
    // 13, and the one after that is past the end.
    list->Increment(*it);
    list->DeleteAttributeAtIterator(*it);
    ASSERT_TRUE(list->IsValid(*it));
    EXPECT_EQ(static_cast<const IntegerValue*>(list->GetAttribute(*it)->GetAttributeValue())->GetValue(), 12);
    EXPECT_EQ(ItemNumbers(*list), (std::vector<int>{0, 1, 2}));
    list->Increment(*it);
    list->Increment(*it);
    EXPECT_FALSE(list->IsValid(*it));
    EXPECT_EQ(list->GetAttribute(*it), nullptr);
    list->DeleteAttributeAtIterator(*it);  // past the end: nothing
    EXPECT_EQ(list->GetSize(), 3u);
}

TEST(ListOfValues, IteratorsOfTheOtherListKindAreRefused)
{
    std::unique_ptr<ListOfValues> list = Integers({1});
    ListOfAttributes other;
    // Both list kinds hand out the same iterator base type, so the compiler accepts the mix and
    // the mismatch shows only at run time.
    std::unique_ptr<ListValueIterator> foreign = other.GetIterator();
    // Even the validity question throws for a foreign iterator instead of answering false. The
    // reported method is GetListOfValuesIterator, where the iterator's kind is checked, not
    // IsValid.
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { list->IsValid(*foreign); }, kSource, 0, "ListOfValues::GetListOfValuesIterator");
    EXPECT_THROW(list->DeleteAttributeAtIterator(*foreign), ExceptionAttributeValueTypeMismatch);
    EXPECT_THROW(list->Increment(*foreign), ExceptionAttributeValueTypeMismatch);
    EXPECT_THROW(list->GetAttribute(*foreign), ExceptionAttributeValueTypeMismatch);
    EXPECT_EQ(list->GetSize(), 1u);
}

TEST(ListOfValues, SwapExchangesItemsAndTheirNumbers)
{
    RecordingNode node(Feature(121), Integers({0, 1, 2}));
    auto& list = static_cast<ListOfValues&>(*node.GetAttributeValue());
    // Index 3 is one past the last of three items. The call is ignored without a throw, and no
    // bracket is opened, so it leaves no change to undo.
    list.SwapItems(0, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(node.counts.begins, 0);
    // The values trade places, but numbers stay tied to positions: the 2 that moves to the front
    // becomes item 0.
    list.SwapItems(0, 2);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ItemNumbers(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(node.counts.outermost, 1);
}

TEST(ListOfValues, RenumberReportsEveryChangedItem)
{
    std::unique_ptr<ListOfValues> list = Integers({0, 1, 2, 3});
    std::vector<ListOfValues::ItemIdChange> changes;
    // Arguments are the first new number, the first position and the position to stop before.
    // Positions 1 and 2 get 5 and 6, and item 3 is left alone. Each change is recorded as old id,
    // then new id.
    EXPECT_TRUE(list->RenumberItemIds(5, 1, 3, changes));
    EXPECT_EQ(ItemNumbers(*list), (std::vector<int>{0, 5, 6, 3}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first.GetItemIndex(), 1u);
    EXPECT_EQ(changes[0].second.GetItemIndex(), 5u);
    EXPECT_EQ(changes[1].first.GetItemIndex(), 2u);
    EXPECT_EQ(changes[1].second.GetItemIndex(), 6u);
    changes.clear();
    // An end beyond the list stops at its last item. Only 5 and 6 change here, back to 1 and 2,
    // which is enough for a true result.
    EXPECT_TRUE(list->RenumberItemIds(0, 0, 100, changes));
    EXPECT_EQ(ItemNumbers(*list), (std::vector<int>{0, 1, 2, 3}));
    changes.clear();
    // Every item already has the number asked for, so the result is false and no change is
    // recorded.
    EXPECT_FALSE(list->RenumberItemIds(0, 0, 4, changes));
    EXPECT_TRUE(changes.empty());
}

TEST(ListOfValues, ScalarItemsCompareWithoutRegardToOrder)
{
    // Repeats count: {1, 1, 2} and {1, 2, 2} have the same size and the same distinct values, yet
    // differ. Each pair is compared both ways round, so an answer that depends on which list is
    // asked would show up.
    const struct {
        std::vector<int> a;
        std::vector<int> b;
        bool equal;
    } kCases[] = {
        {{1, 2, 2}, {2, 1, 2}, true},
        {{1, 2}, {1, 2, 2}, false},
        {{1, 2, 3}, {3, 2, 1}, true},
        {{1, 1, 2}, {1, 2, 2}, false},
        {{}, {}, true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Integers(c.a)->IsEqual(*Integers(c.b)), c.equal);
        EXPECT_EQ(Integers(c.b)->IsEqual(*Integers(c.a)), c.equal);
    }

    // Unspecified lists are equal whatever they hold.
    std::unique_ptr<ListOfValues> a = Integers({1});
    std::unique_ptr<ListOfValues> b = Integers({2, 3});
    // One unspecified side is enough to make the lists differ. Only when both are unspecified are
    // the items ignored, even with one item against two.
    a->SetIsSpecified(false);
    EXPECT_FALSE(a->IsEqual(*b));
    b->SetIsSpecified(false);
    EXPECT_TRUE(a->IsEqual(*b));

    // Empty lists differ when their item syntaxes do.
    ListOfValues never;
    // This list keeps AVTE_INTEGER after it is emptied, while the other never had an item and is
    // still AVTE_UNSPECIFIED. The {} case above compares two lists of the latter sort.
    std::unique_ptr<ListOfValues> emptied = Integers({1});
    emptied->DeleteAllAttributes();
    EXPECT_FALSE(never.IsEqual(*emptied));
}

TEST(ListOfValues, EqualityDoesNotDependOnTheOrderOfItemsThatDifferOnlyInTheirFlag)
{
    // 5 unspecified, 5 specified, 3: every order of one against every order of the other.
    std::vector<std::pair<int, bool>> items{{5, false}, {5, true}, {3, true}};
    // next_permutation reaches all orders only when it starts from the sorted one. Three distinct
    // pairs give 6 orders, so 36 comparisons follow.
    std::sort(items.begin(), items.end());
    std::vector<std::unique_ptr<ListOfValues>> orders;
    do {
        auto list = std::make_unique<ListOfValues>();
        for (auto [n, specified] : items) {
            // The temporary dies at the end of this statement, so the list has to hold a copy,
            // with the flag included.
            list->AppendItem(*Integer(n, specified));
        }
        orders.push_back(std::move(list));
    } while (std::next_permutation(items.begin(), items.end()));
    for (const auto& a : orders) {
        for (const auto& b : orders) {
            EXPECT_TRUE(a->IsEqual(*b));
        }
    }
    // The flags count: two specified fives are another list.
    std::unique_ptr<ListOfValues> other = Integers({5, 5, 3});
    EXPECT_FALSE(orders.front()->IsEqual(*other));

    // Resolutions that LessThan cannot tell apart (only their units differ).
    ListOfValues dpiFirst;
    // The two values tie under LessThan, so sorting alone cannot line them up. Equality must still
    // pair each with its match in the other list.
    dpiFirst.AppendItem(ResolutionValue(600, 600, UNITS_DPI));
    dpiFirst.AppendItem(ResolutionValue(600, 600, UNITS_DPCM));
    ListOfValues dpcmFirst;
    dpcmFirst.AppendItem(ResolutionValue(600, 600, UNITS_DPCM));
    dpcmFirst.AppendItem(ResolutionValue(600, 600, UNITS_DPI));
    EXPECT_TRUE(dpiFirst.IsEqual(dpcmFirst));
}

TEST(ListOfValues, ListItemsCompareByPosition)
{
    // Builds a list item with one member, so two groups differ only in that member's number.
    const auto group = [](int n) {
        auto members = std::make_unique<ListOfAttributes>();
        members->SetAttributeValue(Feature(121), Integer(n));
        return members;
    };
    ListOfValues ab;
    ab.AppendItem(*group(1));
    ab.AppendItem(*group(2));
    ListOfValues ba;
    ba.AppendItem(*group(2));
    ba.AppendItem(*group(1));
    ListOfValues ab2;
    ab2.AppendItem(*group(1));
    ab2.AppendItem(*group(2));
    // The same two groups in reverse order are unequal, where scalar items would be equal.
    // Position by position, separate copies in the same order do match.
    EXPECT_FALSE(ab.IsEqual(ba));
    EXPECT_TRUE(ab.IsEqual(ab2));
}

TEST(ListOfValues, OrderAmongLists)
{
    const ListOfValues a;
    const ListOfValues b;
    const ListOfAttributes members;
    EXPECT_FALSE(a.LessThan(b));
    // Values of different kinds have an order too: an integer comes before a list of values, which
    // comes before a list of attributes. The reverse question is asked as well, to show that the
    // order is strict.
    EXPECT_TRUE(a.LessThan(members));
    EXPECT_FALSE(members.LessThan(a));
    EXPECT_TRUE(IntegerValue(1).LessThan(a));
}

TEST(ListOfValues, SmallBatchesAddWhatIsMissingInBatchOrder)
{
    std::unique_ptr<ListOfValues> list = Integers({2});
    RecordingTransactor node(*list);
    std::vector<std::unique_ptr<AttributeValue>> none;
    // Nothing to add means a false result and no bracket, so an empty call does not show up as a
    // change.
    EXPECT_FALSE(list->AddValuesIfNotPresent(none));
    EXPECT_EQ(node.counts.begins, 0);

    auto batch = Batch({});
    batch.push_back(Integer(9));
    batch.push_back(Integer(2));
    batch.push_back(Integer(1));
    batch.push_back(Integer(9, false));  // differs from 9 in its flag, so it is missing too
    // The 9 is added, the 2 is found, the 1 is added, and the unspecified 9 is added as well. New
    // items follow the batch order for these four values, whereas the five and six value batches
    // in the later tests come out sorted.
    EXPECT_TRUE(list->AddValuesIfNotPresent(batch));
    EXPECT_EQ(Values(*list), (std::vector<int>{2, 9, 1, 9}));
    EXPECT_FALSE(batch[0]);
    EXPECT_TRUE(batch[1]);  // present: left with the caller
    EXPECT_EQ(ItemNumbers(*list), (std::vector<int>{0, 1, 2, 3}));

    auto again = Batch({});
    again.push_back(Integer(1));
    EXPECT_FALSE(list->AddValuesIfNotPresent(again));
}

TEST(ListOfValues, LargeBatchesAddWhatIsMissingInOrder)
{
    ListOfValues list;
    list.AppendItem(IntegerValue(4));
    list.AppendItem(IntegerValue(8));
    auto batch = Batch({});
    batch.push_back(Integer(6));
    batch.push_back(Integer(1));
    batch.push_back(Integer(6));         // a duplicate within the batch
    batch.push_back(Integer(4));         // present
    batch.push_back(Integer(8, false));  // an unspecified copy of a present item counts as present
    batch.push_back(Integer(3));
    // The present 4 and 8 keep their places, and the missing values follow in sorted order with
    // the second 6 dropped: 1, 3, 6.
    EXPECT_TRUE(list.AddValuesIfNotPresent(batch));
    EXPECT_EQ(Values(list), (std::vector<int>{4, 8, 1, 3, 6}));
    EXPECT_EQ(ItemNumbers(list), (std::vector<int>{0, 1, 2, 3, 4}));
    // Unlike in the small batch, values found present or repeated are taken as well. A caller
    // cannot tell from the leftovers which values were added.
    for (const auto& value : batch) {
        EXPECT_FALSE(value);  // every value was taken from the batch
    }
}

TEST(ListOfValues, LargeBatchResultDoesNotDependOnBatchOrder)
{
    std::vector<std::pair<int, bool>> values{{5, false}, {5, true}, {1, true}, {2, true}, {2, true}};
    std::sort(values.begin(), values.end());
    std::vector<std::pair<std::vector<int>, std::vector<bool>>> results;
    // The two equal pairs of 2 make some orders identical, and next_permutation visits each
    // distinct order once: 5! / 2 = 60 runs.
    do {
        // A new list per order, holding a 9 that no batch value matches, so it must stay in front.
        ListOfValues list;
        list.AppendItem(IntegerValue(9));
        auto batch = Batch({});
        for (auto [n, specified] : values) {
            batch.push_back(Integer(n, specified));
        }
        list.AddValuesIfNotPresent(batch);
        // Collected separately because Values drops the flags, and the two fives can be told apart
        // by nothing else.
        std::vector<bool> flags;
        for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
            flags.push_back(list.GetAttributeValueByIndex(i)->IsSpecified());
        }
        results.emplace_back(Values(list), flags);
    } while (std::next_permutation(values.begin(), values.end()));
    for (const auto& result : results) {
        // One 2 is dropped as a repeat, but both fives stay since their flags differ, with the
        // unspecified one always first. An unspecified value gives way only to an item the list
        // already held, as the 8 did in the previous test.
        EXPECT_EQ(result.first, (std::vector<int>{9, 1, 2, 5, 5}));
        EXPECT_EQ(result.second, (std::vector<bool>{true, true, true, false, true}));
    }

    // Values that order and flag cannot tell apart: the first of the batch wins.
    ListOfValues resolutions;
    auto batch = Batch({});
    batch.push_back(std::make_unique<ResolutionValue>(600, 600, UNITS_DPCM));
    batch.push_back(std::make_unique<ResolutionValue>(600, 600, UNITS_DPI));
    batch.push_back(std::make_unique<ResolutionValue>(300, 300, UNITS_DPI));
    batch.push_back(std::make_unique<ResolutionValue>(1200, 1200, UNITS_DPI));
    batch.push_back(std::make_unique<ResolutionValue>(150, 150, UNITS_DPI));
    EXPECT_TRUE(resolutions.AddValuesIfNotPresent(batch));
    ASSERT_EQ(resolutions.GetSize(), 4u);
    // Sorted, the list is 150, 300, 600, 1200, so index 2 holds the one 600 that was kept.
    EXPECT_EQ(resolutions.GetAttributeValueByIndex(2)->GetAsCpssString().ToUtf8(), "600x600x4");
}

TEST(ListOfValues, BatchAddStopsAtAValueOfAnotherKind)
{
    ListOfValues list;
    RecordingTransactor node(list);
    auto batch = Batch({});
    batch.push_back(Integer(1));
    batch.push_back(Integer(2));
    batch.push_back(std::make_unique<StringValue>("x"));
    batch.push_back(Integer(3));
    // The batch is not all or nothing: 1 and 2 stay in the list, while the string and everything
    // after it remain with the caller. A single bracket spans the whole batch and is closed
    // although the call throws.
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { list.AddUniquePtrAttributeValues(batch); }, kSource, 0, "ListOfValues::AddUniquePtrAttributeValues");
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
    EXPECT_FALSE(batch[1]);
    EXPECT_TRUE(batch[2]);
    EXPECT_TRUE(batch[3]);
    EXPECT_EQ(node.counts.outermost, 1);
    EXPECT_EQ(node.GetChangeDepth(), 0);
    std::vector<std::unique_ptr<AttributeValue>> none;
    // An empty batch opens no bracket, so the count stays at 1.
    list.AddUniquePtrAttributeValues(none);
    EXPECT_EQ(node.counts.outermost, 1);
}

TEST(ListOfValues, AddListAttributeTellsTheCallerTheNumberGiven)
{
    ListOfValues list;
    ListOfValuesItemId id(0);
    list.AddListAttribute(id, AttributeValue::AVTE_LISTOFATTRIBUTES);
    list.AddListAttribute(id, AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_EQ(id.GetItemIndex(), 1u);
    // The id is overwritten by the call. Resetting it to 0 shows that the incoming number has no
    // influence: the third item still gets 2.
    id.SetItemIndex(0);
    ListValue& third = list.AddListAttribute(id, AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_EQ(id.GetItemIndex(), 2u);
    EXPECT_EQ(third.GetAttributeValueType(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    // The returned reference is the stored list itself, already bound to the item that holds it,
    // so it can be filled in place.
    EXPECT_EQ(third.GetTransactor(), &list.GetAttributeByIndex(2));
    EXPECT_EQ(list.GetAttributeValueByIndex(2), &third);

    // A scalar type and the unspecified type fail with different exceptions, and neither attempt
    // adds an item.
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { list.AddListAttribute(id, AttributeValue::AVTE_INTEGER); }, "datamodel/attributes/listvalue", 0,
        "ListValue::AddListAttribute");
    EXPECT_THROW(list.AddListAttribute(id, AttributeValue::AVTE_UNSPECIFIED), ExceptionUnhandledSyntax);
    EXPECT_EQ(list.GetSize(), 3u);
}

TEST(ListOfValues, AnItemSpecifiedAtAnyDepthCounts)
{
    ListOfValues outer;
    ListOfValuesItemId id(0);
    ListValue& inner = outer.AddListAttribute(id, AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(outer.IsAnyItemSpecified());  // a new list is specified
    // The inner list's own flag is now off, and it has no items. Adding a specified integer inside
    // it makes the outer answer true again, without the inner flag being set back.
    inner.SetIsSpecified(false);
    EXPECT_FALSE(outer.IsAnyItemSpecified());
    static_cast<ListOfValues&>(inner).AppendItem(IntegerValue(1));
    EXPECT_TRUE(outer.IsAnyItemSpecified());
    EXPECT_FALSE(ListOfValues().IsAnyItemSpecified());
    std::unique_ptr<ListOfValues> unspecifiedItems = Integers({1});
    // The list itself is still specified. Only what it holds counts, which is also why a new empty
    // list answers false.
    unspecifiedItems->GetAttributeValueByIndex(0)->SetIsSpecified(false);
    EXPECT_FALSE(unspecifiedItems->IsAnyItemSpecified());
}

TEST(ListOfValues, ClonesAreDeepAndShallowClonesShareItems)
{
    std::unique_ptr<ListOfValues> list = Integers({1, 2});
    std::unique_ptr<AttributeValue> deep = list->Clone();
    std::unique_ptr<AttributeValue> shallow = list->ShallowClone();
    auto& deepList = static_cast<ListOfValues&>(*deep);
    auto& shallowList = static_cast<ListOfValues&>(*shallow);
    // Item addresses tell the two kinds of clone apart: the deep clone has its own Attribute
    // objects, the shallow one points at the same ones.
    EXPECT_NE(&deepList.GetAttributeByIndex(0), &list->GetAttributeByIndex(0));
    EXPECT_EQ(&shallowList.GetAttributeByIndex(0), &list->GetAttributeByIndex(0));
    EXPECT_TRUE(deepList.IsEqual(*list));
    EXPECT_EQ(deepList.GetItemSyntax(), AttributeValue::AVTE_INTEGER);

    // Insertions stay with the list that made them; shared items outlive it.
    list->AppendItem(IntegerValue(3));
    EXPECT_EQ(shallowList.GetSize(), 2u);
    // Destroying the source must not destroy the items, because the shallow clone still owns a
    // share in them.
    list.reset();
    EXPECT_EQ(Values(shallowList), (std::vector<int>{1, 2}));
}

TEST(ListOfValues, AssignDeepCopiesAndBindsTheItems)
{
    RecordingNode node(Feature(121), Integers({7}));
    auto& list = static_cast<ListOfValues&>(*node.GetAttributeValue());
    std::unique_ptr<ListOfValues> source = Integers({1, 2, 3});
    EXPECT_TRUE(list.Assign(*source));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(&list.GetAttributeByIndex(0), &source->GetAttributeByIndex(0));
    EXPECT_EQ(list.GetAttributeByIndex(0).GetParentTransactorPtr(), &node);
    EXPECT_EQ(node.counts.outermost, 1);
    // Assigning another kind of value is refused with a false result, not an exception.
    EXPECT_FALSE(list.Assign(ListOfAttributes()));
    // One Undo brings back the 7 from before the assignment. The list is fetched from the node
    // again for the check.
    node.Undo();
    EXPECT_EQ(Values(static_cast<ListOfValues&>(*node.GetAttributeValue())), (std::vector<int>{7}));
}

TEST(ListOfValues, MoveItemValuesToSetEmptiesAListOfFeatures)
{
    ListOfValues features;
    features.AppendItem(OptionValue(Feature(300)));
    features.AppendItem(OptionValue(Feature(121)));
    // Holds a share of the id before the move, so that the pointer comparison below can tell
    // handing over the same object from making an equal copy.
    TvkSharedPtr<const FeatureId> held = static_cast<const OptionValue*>(features.GetAttributeValueByIndex(1))
                                             ->GetFeatureIdValueAsSharedPtr();
    SetOfSharedFeatureIds set;
    features.MoveItemValuesToSet(set);
    EXPECT_TRUE(features.IsEmpty());
    ASSERT_EQ(set.size(), 2u);
    // The set orders features by their number, not by list position, so 121 comes first although
    // it was appended second.
    EXPECT_EQ((*set.begin())->GetFeatureEnum(), 121);
    EXPECT_EQ(set.begin()->get(), held.get());  // the very id the option value held

    ListOfValues values;
    values.AppendItem(OptionValue(ValueId(static_cast<DataModelIds::tagValueEnum>(7070))));
    SetOfSharedFeatureIds untouched;
    // These options hold value ids, not feature ids, so there is nothing to move: the list keeps
    // its item and the set stays empty.
    values.MoveItemValuesToSet(untouched);
    EXPECT_EQ(values.GetSize(), 1u);
    EXPECT_TRUE(untouched.empty());
}

TEST(ListOfValues, ItemsFollowTheListsBinding)
{
    std::unique_ptr<ListOfValues> list = Integers({1, 2});
    RecordingTransactor node(*list);
    for (std::uint32_t i = 0; i < list->GetSize(); ++i) {
        const Attribute& item = list->GetAttributeByIndex(i);
        // Two links make up the chain: the item points to the list's node, and the value inside
        // points to the item. An item appended after binding gets the same parent.
        EXPECT_EQ(item.GetParentTransactorPtr(), &node);
        EXPECT_EQ(item.GetAttributeValue()->GetTransactor(), &item);
    }
    list->AppendItem(IntegerValue(3));
    EXPECT_EQ(list->GetAttributeByIndex(2).GetParentTransactorPtr(), &node);
    // A change of an item's value brackets the item, not the list's node.
    const int before = node.counts.begins;
    list->GetAttributeValueByIndex(0)->Assign(IntegerValue(5));
    EXPECT_EQ(node.counts.begins, before);
}

TEST(ListOfValues, Dump)
{
    std::unique_ptr<ListOfValues> list = Integers({1, 2});
    EXPECT_EQ(list->GetDumpDisplayString(false).ToUtf8(),
              "AVTE_LISTOFVALUES is Specified: ListOfValues contains 2 elements of type AVTE_INTEGER. More info "
              "available from Dump() method.");
    // The list holds two items and still gives an empty string, so this text cannot tell a filled
    // list from an empty one.
    EXPECT_EQ(list->GetAsCpssString().ToUtf8(), "");
}

}  // namespace listofvalues_test
