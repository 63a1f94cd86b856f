// Inserted sheets on a populated model: items of both forms read into the
// page mapper, adds and edits that keep every entry's page and position as
// asked, deletions that renumber, promotion and demotion, and the merge of
// duplicate items of older settings.
#include <gtest/gtest.h>

#include "datamodel/attributes/featureid.h"
#include "specialpagestesting.h"
#include "toolbelt/exceptions.h"

namespace insertlist_test {

using namespace specialpagestesting;
using Texts = std::vector<std::string>;

// An expected text reads page, order on that page, number of sheets and item index: "3.1:5@1" is
// five sheets after page 3, second there, from item 1.
class InsertedSheets : public SpecialPagesModel {
protected:
    InsertedSheets() { Populate(); }

    void Reread() { Inserts().ReinitializeFromSettings(); }
    std::uint64_t Stored() { return Current().GetNumberOfListItems(SettingIdentifier(kInsertSheet)); }
    // The rows go into a member of the fixture, so they outlive the selections a test takes from
    // them.
    SelectedSpecialPageItems Rows(const std::vector<std::string>& pageDotOrder)
    {
        return Select(m_rows, SpecialPageSummaryItem::ORDER_INSERT, pageDotOrder);
    }
    // The after-index stored for entry k of item i.
    std::int32_t StoredOrder(std::uint32_t item, std::uint32_t entry)
    {
        return Integer(
            SettingIdentifier(SettingIdentifier(SettingIdentifier(kInsertSheet, item), kPagesCol, entry), kAfterIndex));
    }

    SpecialPagesSummaryItemList m_rows;
};

// The older form keeps page and count directly on the item, without an order. Page 3 already has
// an entry at 0, so this one gets 1, and that order is written back to the settings.
TEST_F(InsertedSheets, AnItemOfTheOlderFormIsReadAsOneEntryAtTheEndOfItsPageAndConverted)
{
    WriteInsertEntry(0, 0, 3, 2, 0, kTray3);
    SetOption(SettingIdentifier(kInsertSheet, 1u, kMedia), kTray4);
    Current().SetIntegerValue(SettingIdentifier(kInsertSheet, 1u, kAfterPage), 3);
    Current().SetIntegerValue(SettingIdentifier(kInsertSheet, 1u, kInsertCount), 5);
    Reread();
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:2@0", "3.1:5@1"}));
    EXPECT_EQ(StoredOrder(1, 0), 1);
    // A second reading gives the same result, now from the converted entry.
    Reread();
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:2@0", "3.1:5@1"}));
    // Without its page the older form cannot be read.
    SetOption(SettingIdentifier(kInsertSheet, 2u, kMedia), kTray4);
    // The item is built directly, since the list itself is not under test here: without a page
    // there is nothing to convert.
    EXPECT_THROW(InsertItem(Current(), 2u, const_cast<InsertPageMapper&>(Inserts().GetMapper())),
                 ExceptionFeatureNotFound);
    EXPECT_THROW(InsertItem(Current(), SettingIdentifier(kPageOverrides, 0u),
                            const_cast<InsertPageMapper&>(Inserts().GetMapper())),
                 ExceptionInappropriateAttributeId);
}

// Both entries claim order 0 on page 4. The one from item 1 is read second and takes the place,
// which pushes item 0 to order 1.
TEST_F(InsertedSheets, AnEntryReadLaterWithAnOrderAlreadyTakenGoesInFront)
{
    WriteInsertEntry(0, 0, 4, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 4, 1, 0, kTray4);
    Reread();
    EXPECT_EQ(InsertTexts(), (Texts{"4.0:1@1", "4.0:1@0"}));
}

// The temporary collection matches item 1 although its count is 2 and the stored one is 1, so the
// count plays no part in the match. Page 5 then has two entries of the same item.
TEST_F(InsertedSheets, PagesAddedWithTheSettingsOfAnItemJoinItAtTheEndOfTheirPages)
{
    WriteInsertEntry(0, 0, 3, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 5, 1, 0, kTray4);
    Reread();
    FillInsertTemp(kTray4, 2);
    Inserts().AddInserts({3, 5});
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:1@0", "3.1:2@1", "5.0:1@1", "5.1:2@1"}));
    EXPECT_EQ(Stored(), 2u);
    // Entries are counted, not sheets; the sheets would add up to 6.
    EXPECT_EQ(Inserts().GetTotalInserts(), 4u);
}

// Page 0 stands for sheets before page one. Tray 4 matches no item, so a new one is made at index
// 1.
TEST_F(InsertedSheets, PagesWithNewSettingsMakeANewLastItemWithoutTheExcludedFeatures)
{
    WriteInsertEntry(0, 0, 3, 1, 0, kTray3);
    Reread();
    Inserts().AddFeaturesToExcludeFromUICopy({TvkSharedPtr<SettingId>(new FeatureId(kMediaCol))});
    FillInsertTemp(kTray4, 3);
    // Written beneath the excluded media collection, so it has to be missing from the new item.
    SetOption(SettingIdentifier(kInsertTemp, kMediaCol, kMediaType), kStationery);
    Inserts().AddInserts({0});
    EXPECT_EQ(InsertTexts(), (Texts{"0.0:3@1", "3.0:1@0"}));
    EXPECT_EQ(OptionEnum(SettingIdentifier(kInsertSheet, 1u, kMedia)), kTray4);
    bool parentUnspecified = false;
    EXPECT_EQ(Current().FindValue(SettingIdentifier(kInsertSheet, 1u, kMediaCol), parentUnspecified), nullptr);
    EXPECT_TRUE(Inserts().ArePagesInsertedBeforePageOne());
}

TEST_F(InsertedSheets, ATemporaryCollectionWithoutACountInsertsOneSheetAndNoPagesInsertNothing)
{
    SetOption(SettingIdentifier(kInsertTemp, kMedia), kTray3);
    Inserts().AddInserts({2});
    EXPECT_EQ(InsertTexts(), (Texts{"2.0:1@0"}));
    Inserts().AddInserts({});
    EXPECT_EQ(Stored(), 1u);
    EXPECT_FALSE(Inserts().ArePagesInsertedBeforePageOne());
}

TEST_F(InsertedSheets, AnEditThatKeepsItsPageKeepsItsPositionAndAMovedOneGoesToTheEnd)
{
    WriteInsertEntry(0, 0, 3, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 3, 1, 1, kTray4);
    WriteInsertEntry(2, 0, 3, 1, 2, kTray3);
    // The extra media type keeps item 2 different from item 0, so the tray 3 edit below joins item
    // 0 alone.
    SetOption(SettingIdentifier(kInsertSheet, 2u, kMediaType), kTabStock);
    Reread();
    SelectedSpecialPageItems first = Rows({"3.0"});
    FillInsertTemp(kTray3, 4);
    // The page stays 3, so the entry keeps order 0 and only its count changes to 4.
    Inserts().EditAndCreateInserts(first, {3});
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:4@0", "3.1:1@1", "3.2:1@2"}));

    SelectedSpecialPageItems middle = Rows({"3.1"});
    FillInsertTemp(kTray4, 1);
    Inserts().EditAndCreateInserts(middle, {7});
    // The entry after it moved up to close the gap.
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:4@0", "3.1:1@2", "7.0:1@1"}));
    // The new order also reached the settings: item 2 went from 2 to 1.
    EXPECT_EQ(StoredOrder(2, 0), 1);
}

// With several rows the given pages 9 and 10 are not used; rows 2.0 and 6.0 stay where they are
// and take the new settings.
TEST_F(InsertedSheets, SeveralEditedRowsKeepTheirPagesAndPositionsAndLoseAMediaTheTemporaryCollectionLacks)
{
    WriteInsertEntry(0, 0, 2, 1, 0, kTray3);
    WriteInsertEntry(0, 1, 6, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 2, 1, 1, kTray4);
    Reread();
    SelectedSpecialPageItems both = Rows({"2.0", "6.0"});
    // The temporary collection names no media.
    Current().SetIntegerValue(SettingIdentifier(kInsertTemp, kInsertCount), 2);
    Current().SetSettingState(SettingIdentifier(kInsertTemp), true);
    Inserts().EditAndCreateInserts(both, {9, 10});
    // The first row makes a new item without media, the second joins it.
    EXPECT_EQ(InsertTexts(), (Texts{"2.0:2@1", "2.1:1@0", "6.0:2@1"}));
    ASSERT_EQ(Stored(), 2u);
    EXPECT_FALSE(Specified(SettingIdentifier(kInsertSheet, 1u, kMedia)));
    EXPECT_EQ(OptionEnum(SettingIdentifier(kInsertSheet, 0u, kMedia)), kTray4);
}

// Item 1 loses its only entry and is removed with it. The second entry of item 0 moves from order
// 2 to 1, in the mapper and in the settings.
TEST_F(InsertedSheets, DeletingTheMiddleEntryRenumbersTheLastAndTheLastEntryTakesItsItem)
{
    WriteInsertEntry(0, 0, 3, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 3, 1, 1, kTray4);
    WriteInsertEntry(0, 1, 3, 1, 2, kTray3);
    Reread();
    SelectedSpecialPageItems middle = Rows({"3.1"});
    EXPECT_TRUE(Inserts().DeleteItems(middle));
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:1@0", "3.1:1@0"}));
    EXPECT_EQ(Stored(), 1u);
    EXPECT_EQ(StoredOrder(0, 1), 1);
    // An empty selection deletes nothing and reports false.
    SelectedSpecialPageItems none;
    EXPECT_FALSE(Inserts().DeleteItems(none));
}

TEST_F(InsertedSheets, PromotionAndDemotionMoveEntriesAmongThoseOfTheirPage)
{
    WriteInsertEntry(0, 0, 3, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 3, 2, 1, kTray4);
    WriteInsertEntry(2, 0, 3, 3, 2, kTray3);
    SetOption(SettingIdentifier(kInsertSheet, 2u, kMediaType), kTabStock);
    WriteInsertEntry(2, 1, 8, 3, 0, kTray3);
    Reread();
    // Row 3.0 is already the first on its page, which bars the whole selection.
    EXPECT_FALSE(Inserts().AreSelectedInsertsPromotable(Rows({"3.0", "3.1"})));
    EXPECT_TRUE(Inserts().AreSelectedInsertsPromotable(Rows({"3.1", "3.2"})));
    // Row 8.0 is the sole entry of its page and has nowhere to go.
    EXPECT_FALSE(Inserts().AreSelectedInsertsPromotable(Rows({"3.1", "8.0"})));
    EXPECT_FALSE(Inserts().AreSelectedInsertsDemotable(Rows({"3.2"})));
    EXPECT_FALSE(Inserts().AreSelectedInsertsPromotable(SelectedSpecialPageItems()));

    // Selected in reverse, yet the two rows keep their order relative to each other: items 1 and 2
    // move up to 0 and 1, and item 0 drops to 2.
    SelectedSpecialPageItems lower = Rows({"3.2", "3.1"});
    Inserts().PromoteInserts(lower);
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:2@1", "3.1:3@2", "3.2:1@0", "8.0:3@2"}));

    // Demoting the same two entries restores the starting order.
    SelectedSpecialPageItems upper = Rows({"3.0", "3.1"});
    EXPECT_TRUE(Inserts().AreSelectedInsertsDemotable(upper));
    Inserts().DemoteInserts(upper);
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:1@0", "3.1:2@1", "3.2:3@2", "8.0:3@2"}));
    EXPECT_EQ(StoredOrder(0, 0), 0);
}

// Page 1 has orders 0, 2 and 5, which become 0, 1 and 2. Page 4 has 0, 0 and 1: equal orders leave
// no gap, so they stay as they are.
TEST_F(InsertedSheets, GappedOrdersAreRenumberedAndEqualOrdersLeftAlone)
{
    WriteInsertEntry(0, 0, 1, 1, 0, kTray3);
    WriteInsertEntry(0, 1, 1, 1, 2, kTray3);
    WriteInsertEntry(0, 2, 1, 1, 5, kTray3);
    WriteInsertEntry(0, 3, 4, 1, 0, kTray3);
    WriteInsertEntry(0, 4, 4, 1, 0, kTray3);
    WriteInsertEntry(0, 5, 4, 1, 1, kTray3);
    Reread();
    InsertPageMapper& mapper = const_cast<InsertPageMapper&>(Inserts().GetMapper());
    EXPECT_TRUE(mapper.RationalizeOrderPositionsForAllEntries());
    EXPECT_EQ(InsertTexts(), (Texts{"1.0:1@0", "1.1:1@0", "1.2:1@0", "4.0:1@0", "4.0:1@0", "4.1:1@0"}));
    // False now, since the first pass left nothing to renumber.
    EXPECT_FALSE(mapper.RationalizeOrderPositionsForAllEntries());
}

// Item 2 is of the older form and has the tray 3 settings of item 0, so its four sheets after page
// 5 become an entry of item 0 and the stored items drop from three to two.
TEST_F(InsertedSheets, DuplicatesOfOlderSettingsHandTheirPagesToTheFirstOfTheirKind)
{
    WriteInsertEntry(0, 0, 2, 1, 0, kTray3);
    WriteInsertEntry(1, 0, 2, 1, 1, kTray4);
    SetOption(SettingIdentifier(kInsertSheet, 2u, kMedia), kTray3);
    Current().SetIntegerValue(SettingIdentifier(kInsertSheet, 2u, kAfterPage), 5);
    Current().SetIntegerValue(SettingIdentifier(kInsertSheet, 2u, kInsertCount), 4);
    Inserts().UpgradeListDataInSettings();
    // The list stays empty after the upgrade until the settings are read again.
    EXPECT_EQ(Inserts().GetSize(), 0u);
    Reread();
    EXPECT_EQ(InsertTexts(), (Texts{"2.0:1@0", "2.1:1@1", "5.0:4@0"}));
    EXPECT_EQ(Stored(), 2u);
}

// Page 0 gives an empty page text, page 12 gives "12". The total is 2 although each entry inserts
// three sheets.
TEST_F(InsertedSheets, SummaryRowsOfInsertsBeforePageOneShowNoPage)
{
    WriteInsertEntry(0, 0, 0, 3, 0, kTray3);
    WriteInsertEntry(0, 1, 12, 3, 0, kTray3);
    Reread();
    SpecialPagesSummaryItemList list;
    Inserts().AddSummaryItemsToSummaryItemList(list);
    ASSERT_EQ(list.GetSize(), 2u);
    EXPECT_TRUE(list.GetItemList()[0]->GetPagesControlString().IsEmpty());
    EXPECT_EQ(list.GetItemList()[1]->GetPagesControlString().ToUtf8(), "12");
    EXPECT_EQ(Inserts().GetTotalInserts(), 2u);
    EXPECT_TRUE(Inserts().ArePagesInsertedBeforePageOne());
}

}  // namespace insertlist_test
