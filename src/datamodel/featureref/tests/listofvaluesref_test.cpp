/*
 * Checks how a reference to a list of values adds, deletes, swaps and reads items, and what
 * observers hear of it. An item is created in two steps: the list hands out a reference numbered
 * one past the end, and the first write through it brings the item into being. The fixture
 * observes from the start, and its list builder empties the log after filling the list, so a later
 * count covers just the operation under test. The deleting and swapping tests expect one report
 * for the whole list, however many items move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "featurereftesting.h"
#include "toolbelt/exceptions.h"

namespace listofvaluesref_test {

using namespace featurereftesting;

const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

class ListOfValuesRefTest : public FeatureRefTest {
protected:
    // Registered before any test body runs, so no write goes unheard.
    ListOfValuesRefTest() { Observe(); }

    // A finishings list of the given values, written through the reference.
    ListOfValuesRef Finishings(const std::vector<int>& values)
    {
        ListOfValuesRef list(components, P({kFinishings}));
        for (int value : values) {
            // Each pass asks for a new reference because the number it carries is fixed by the
            // list's length at that moment. Writing at once keeps the items in the order of the
            // values.
            list.CreateOptionFeature().SetValue(V(value));
        }
        // Throws away the reports of the setup writes, which would otherwise be counted by
        // ListChanges.
        Heard();
        return list;
    }
    std::vector<int> Values(const ListOfValuesRef& list) const
    {
        std::vector<int> values;
        // Reads item by item through references, so the result also shows that numbering runs
        // without gaps from 0.
        for (unsigned int i = 0; i < list.GetNumItems(); ++i) {
            values.push_back(list.GetOptionFeature(i).GetValue().GetValueEnum());
        }
        return values;
    }
    // How often the log reports a value change of the whole list.
    static int ListChanges(const Log& heard)
    {
        int count = 0;
        // The closing lookahead keeps out longer paths and numbers: "144" counts, while "144:1",
        // "144/46" and "1441" do not.
        const std::regex change("23002 22003 144(?![:/0-9])");
        for (const std::string& line : heard) {
            // Adds up matches and not lines, because one line of the log may hold several changes.
            count += static_cast<int>(std::distance(std::sregex_iterator(line.begin(), line.end(), change),
                                                    std::sregex_iterator()));
        }
        return count;
    }
};

TEST_F(ListOfValuesRefTest, CreatedItemsComeIntoBeingWithTheirFirstWrite)
{
    ListOfValuesRef list(components, P({kFinishings}));
    EXPECT_EQ(list.GetNumItems(), 0u);
    // Never written to, so the list stays empty and the next created item gets number 0 again.
    EXPECT_EQ(Render(list.CreateOptionFeature().GetFeatureIdWithContextRef()), "144:0");
    list.CreateOptionFeature().SetValue(V(kFinishing3));
    list.CreateOptionFeature().SetValue(V(kFinishing7));
    const OptionFeatureRef a = list.CreateOptionFeature();
    const OptionFeatureRef b = list.CreateOptionFeature();
    EXPECT_EQ(Render(a.GetFeatureIdWithContextRef()), "144:2");
    // Neither has been written, so both name item 2 and are equal, and the count stays at 2.
    // Whichever is written first creates the item.
    EXPECT_EQ(a.GetFeatureIdWithContextRef(), b.GetFeatureIdWithContextRef());
    EXPECT_EQ(list.GetNumItems(), 2u);
    // Writes through a copy because the original is const; the copy carries the same path, so item
    // 2 comes into being.
    OptionFeatureRef(a).SetValue(V(kFinishing13));
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing3, kFinishing7, kFinishing13}));
}

TEST_F(ListOfValuesRefTest, DeletingAnItemRenumbersTheRestAndReportsOnce)
{
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7, kFinishing13});
    list.DeleteItem(1u);
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing3, kFinishing13}));
    // The last item moves from number 2 to number 1, yet the list reports a single change.
    EXPECT_EQ(ListChanges(Heard()), 1);
}

TEST_F(ListOfValuesRefTest, DeletingSpecificItemsTakesEachNumberOnce)
{
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7, kFinishing13, kFinishing7});
    // The numbers refer to the list as it was before the call. Items 0 and 2 go, leaving the
    // second and fourth. Deleting one after another without adjusting would remove the old item 3
    // in place of item 2, and the repeated 2 must not cost a further item.
    list.DeleteSpecificItems({0, 2, 2});
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing7, kFinishing7}));
    EXPECT_EQ(ListChanges(Heard()), 1);
}

TEST_F(ListOfValuesRefTest, ANumberPastTheEndDeletesNothingAndLaterWritesStillNotify)
{
    // Turned on before the list is filled, since the undo at the end needs the steps to be
    // recorded.
    services.RecordTransactions();
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7, kFinishing13, kFinishing7});
    // Item 1 exists, but 9 does not, and the whole request is refused: the count below is still 4.
    EXPECT_THROW(list.DeleteSpecificItems({1, 9}), ExceptionIndexOutOfBounds);
    // Four items are numbered 0 to 3, so 4 is the first number past the end.
    EXPECT_THROW(list.DeleteItem(4u), ExceptionIndexOutOfBounds);
    EXPECT_EQ(list.GetNumItems(), 4u);
    // Flushes whatever is still waiting, and the log is then emptied, so the next count belongs to
    // the delete alone.
    services.NotifyObservers();
    Heard();
    list.DeleteItem(0u);
    EXPECT_EQ(ListChanges(Heard()), 1);
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing7, kFinishing13, kFinishing7}));
    // The failed writes left no open level behind: the last delete is its
    // own undo step.
    services.UndoLastTransaction();
    // From 3 items back to 4: the undo takes back the delete and leaves the writes that built the
    // list.
    EXPECT_EQ(list.GetNumItems(), 4u);
}

TEST_F(ListOfValuesRefTest, SwappingExchangesTwoItemsAndReportsOnce)
{
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7, kFinishing13});
    list.SwapItems(ListOfValuesItemId(0), ListOfValuesItemId(2));
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing13, kFinishing7, kFinishing3}));
    EXPECT_EQ(ListChanges(Heard()), 1);
    // Unlike a delete, a swap with a number past the end does not throw; it leaves the list as it
    // is and reports nothing.
    list.SwapItems(ListOfValuesItemId(0), ListOfValuesItemId(5));
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing13, kFinishing7, kFinishing3}));
    EXPECT_EQ(ListChanges(Heard()), 0);
}

TEST_F(ListOfValuesRefTest, DeletingAllItemsReportsOnlyWhenThereWereAny)
{
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7});
    list.DeleteAllItems();
    EXPECT_EQ(list.GetNumItems(), 0u);
    EXPECT_EQ(ListChanges(Heard()), 1);
    // The list is already empty, so there is no change to report.
    list.DeleteAllItems();
    EXPECT_EQ(ListChanges(Heard()), 0);
}

TEST_F(ListOfValuesRefTest, DeleteItemByReferenceTakesOnlyAnItemOfThisList)
{
    ListOfValuesRef list = Finishings({kFinishing3, kFinishing7, kFinishing13});
    list.DeleteItem(list.GetOptionFeature(2));
    EXPECT_EQ(Values(list), (std::vector<int>{kFinishing3, kFinishing7}));

    // Not an item of this list: refused, nothing deleted.
    const OptionFeatureRef sides(components, P({kSides}));
    EXPECT_THROW(list.DeleteItem(sides), ExceptionInvalidArgument);
    const ListOfValuesRef other(components, P({kMediaCol, kFinishings}));
    // This item has the same feature and number as one that could belong to the list, but sits
    // below 210. The whole path has to match, not just its end.
    EXPECT_THROW(list.DeleteItem(other.GetOptionFeature(0)), ExceptionInvalidArgument);
    // A reference to the list itself carries no item number and is refused too.
    EXPECT_THROW(list.DeleteItem(list), ExceptionInvalidArgument);
    EXPECT_EQ(list.GetNumItems(), 2u);
}

TEST_F(ListOfValuesRefTest, TypedItemAccessorsCheckTheItemSyntax)
{
    const ListOfValuesRef finishings(components, P({kFinishings}));
    // The list is empty here, so the refusal rests on the syntax of the feature and not on a
    // stored item.
    EXPECT_THROW(finishings.GetIntegerFeature(0), ExceptionFeatureIsOfADifferentType);
    EXPECT_EQ(finishings.GetContainedFeatureRefType(), FEATURE_REF_OPTION_FEATURE);
    const ListOfValuesRef subsets(components, P({kPagesPerSubset}));
    EXPECT_THROW(subsets.GetOptionFeature(0), ExceptionFeatureIsOfADifferentType);
    EXPECT_EQ(subsets.GetContainedFeatureRefType(), FEATURE_REF_INTEGER_FEATURE);
    // A reference to item 3 of an empty list is handed out without complaint; getting a reference
    // does not check the length.
    EXPECT_EQ(subsets.GetFeature(3)->GetFeatureRefType(), FEATURE_REF_INTEGER_FEATURE);
    const ListOfValuesRef collections(components, P({kAdjustColorCols}));
    const std::unique_ptr<FeatureRef> item = collections.GetFeature(0);
    EXPECT_EQ(item->GetFeatureRefType(), FEATURE_REF_LIST_OF_FEATURES);
    EXPECT_EQ(Render(item->GetFeatureIdWithContextRef()), "723:0");
    // With no items the next number is 0, so the created reference and item 0 have the same path.
    EXPECT_EQ(Render(collections.CreateListOfFeatures().GetFeatureIdWithContextRef()), "723:0");
}

TEST_F(ListOfValuesRefTest, DefaultIsAStoredListOrAnEmptySpecifiedOne)
{
    const ListOfValuesRef list(components, P({kFinishings}));
    // An absent default comes back as an empty, specified list, so the caller need not handle a
    // null.
    const std::unique_ptr<AttributeValue> empty = list.GetDefaultAttributeValue(kAssert);
    EXPECT_EQ(empty->GetAttributeValueType(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(empty->IsSpecified());
    EXPECT_TRUE(empty->GetListValue().IsEmpty());

    Defaults().SetListOfOptionValues(P({kFinishings}), {V(kFinishing7), V(kFinishing3)});
    // The reference made before the values were stored finds both, so it does not keep the earlier
    // empty default.
    EXPECT_EQ(list.GetDefaultAttributeValue(kAssert)->GetListValue().GetSize(), 2u);
}

TEST_F(ListOfValuesRefTest, AListIsReachedFromItsCollection)
{
    const ListOfFeaturesRef job(components, SettingIdentifier());
    // Shows that a list reference obtained from the job writes and reads like one built directly
    // from the path.
    ListOfValuesRef list = job.GetListOfValues(FeatureId(F(kFinishings)));
    list.CreateOptionFeature().SetValue(V(kFinishing7));
    EXPECT_EQ(Values(list), std::vector<int>{kFinishing7});
}

}  // namespace listofvaluesref_test
