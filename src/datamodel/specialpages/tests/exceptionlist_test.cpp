// Exception pages on a populated model: items read from "page-overrides",
// page ranges moved between items so that every page belongs to one
// exception, edits of selected rows, deletions and the merge of duplicate
// items of older settings.
#include <gtest/gtest.h>

#include "specialpagestesting.h"
#include "toolbelt/exceptions.h"

namespace exceptionlist_test {

using namespace specialpagestesting;
using Texts = std::vector<std::string>;

// In the expected texts the number before the colon is the item's media, 7122 for tray 3 and 7123
// for tray 4, and the item's page ranges follow it.
class ExceptionPages : public SpecialPagesModel {
protected:
    ExceptionPages() { Populate(); }

    // The list rebuilt from what the settings hold now.
    void Reread() { Exceptions().ReinitializeFromSettings(); }
    // Counts the entries in the settings, which can be more than the list holds: an entry without
    // pages is stored but not listed.
    std::uint64_t Stored() { return Current().GetNumberOfListItems(SettingIdentifier(kPageOverrides)); }
};

// Pages 4 to 8 match the tray 4 item. The first item gives up 4 and 5 and keeps 1-3; the second
// joins 4-8 to its 8-9 and ends with 4-9.
TEST_F(ExceptionPages, AddedPagesMoveToTheItemWhoseSettingsTheTemporaryCollectionHas)
{
    WriteException(0, {{1, 5}}, kTray3);
    WriteException(1, {{8, 9}}, kTray4);
    Reread();
    FillExceptionTemp(kTray4);
    Exceptions().AddExceptions(PR({{4, 8}}));
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-3", "7123:4-9"}));
    EXPECT_EQ(Stored(), 2u);
}

// Pages 1 to 5 swallow the only range of the old item, 2-3. The new item ends up at index 0, with
// no gap left in the settings.
TEST_F(ExceptionPages, AnItemThatLosesAllItsPagesIsDeletedAndTheNewItemTakesItsPlace)
{
    WriteException(0, {{2, 3}}, kTray3);
    Reread();
    FillExceptionTemp(kTray4);
    Exceptions().AddExceptions(PR({{1, 5}}));
    EXPECT_EQ(ExceptionTexts(), (Texts{"7123:1-5"}));
    ASSERT_EQ(Stored(), 1u);
    EXPECT_EQ(Exceptions().GetItems()[0]->GetIndexInSettings(), 0u);
}

TEST_F(ExceptionPages, NoPagesAddNothingAndMakeNoItem)
{
    WriteException(0, {{2, 3}}, kTray3);
    Reread();
    FillExceptionTemp(kTray4);
    Exceptions().AddExceptions({});
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:2-3"}));
    EXPECT_EQ(Stored(), 1u);
}

// Entry 0 has a media but no pages. The listed item therefore has position 0 in the list and index
// 1 in the settings, and the two must not be confused.
TEST_F(ExceptionPages, AnEntryWithoutPagesIsLeftOutAndItemsKeepTheirOwnIndexes)
{
    SetOption(SettingIdentifier(kPageOverrides, 0u, kMedia), kTray3);
    WriteException(1, {{4, 4}}, kTray4);
    Reread();
    ASSERT_EQ(Exceptions().GetSize(), 1u);
    EXPECT_EQ(Exceptions().GetItems()[0]->GetIndexInSettings(), 1u);
    EXPECT_EQ(Stored(), 2u);
}

// With one row selected, its range is removed and the given pages are added: 5-6 makes way for
// 8-9.
TEST_F(ExceptionPages, OneSelectedRowGivesUpItsRangeAndTheNewPagesGoWhereTheTemporaryCollectionSays)
{
    WriteException(0, {{1, 2}, {5, 6}}, kTray3);
    Reread();
    SpecialPagesSummaryItemList rows;
    SelectedSpecialPageItems selection = Select(rows, SpecialPageSummaryItem::ORDER_EXCEPTION, {"5-6"});
    // The same settings: the pages land in the same item again.
    FillExceptionTemp(kTray3);
    Exceptions().EditAndCreateExceptions(selection, PR({{8, 9}}));
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-2,8-9"}));

    // The rows are selected afresh because the first edit changed the ranges they stood for.
    selection = Select(rows, SpecialPageSummaryItem::ORDER_EXCEPTION, {"8-9"});
    FillExceptionTemp(kTray4);
    Exceptions().EditAndCreateExceptions(selection, PR({{8, 10}}));
    // Tray 4 now differs from the item's media, so 8-10 moves to a new item and the old one keeps
    // 1-2.
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-2", "7123:8-10"}));
}

// With several rows selected, each keeps its own pages and takes the new settings. Page 20
// therefore appears nowhere, and the two equal results share one item.
TEST_F(ExceptionPages, SeveralRowsOfOneItemBecomeOneNewItemWhenTheyEndUpEqual)
{
    WriteException(0, {{1, 2}, {5, 6}}, kTray3);
    Reread();
    SpecialPagesSummaryItemList rows;
    SelectedSpecialPageItems selection = Select(rows, SpecialPageSummaryItem::ORDER_EXCEPTION, {"1-2", "5-6"});
    FillExceptionTemp(kTray4);
    // The given pages only leave the rows' items on this path.
    Exceptions().EditAndCreateExceptions(selection, PR({{20, 20}}));
    EXPECT_EQ(ExceptionTexts(), (Texts{"7123:1-2,5-6"}));
    EXPECT_EQ(Stored(), 1u);
}

// Removing 5-6 leaves its item with 1-2, while 9 was the last range of the other item, which goes
// with it.
TEST_F(ExceptionPages, RowsDeletedOneRangeAtATimeAndTheLastRangeTakesTheItem)
{
    WriteException(0, {{1, 2}, {5, 6}}, kTray3);
    WriteException(1, {{9, 9}}, kTray4);
    Reread();
    SpecialPagesSummaryItemList rows;
    SelectedSpecialPageItems selection = Select(rows, SpecialPageSummaryItem::ORDER_EXCEPTION, {"5-6", "9"});
    std::vector<const ExceptionSummaryItem*> picked;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        // The cast holds because Select was asked for exception rows only.
        picked.push_back(static_cast<const ExceptionSummaryItem*>(&selection.GetNextSelectedItem()));
    }
    EXPECT_TRUE(Exceptions().DeleteItems(picked));
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-2"}));
    EXPECT_EQ(Stored(), 1u);
}

// The ranges are stored out of order: 5-7, 1-3 and 4 join into 1-7.
TEST_F(ExceptionPages, RangesReadFromTheSettingsAreMergedAndAnUnreadableItemRefused)
{
    WriteException(0, {{5, 7}, {1, 3}, {4, 4}}, kTray3);
    Reread();
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-7"}));
    // The first path lies under the insert sheets, not the page overrides; the second names an
    // index that is not stored.
    EXPECT_THROW(ExceptionItem(Current(), SettingIdentifier(kInsertSheet, 0u)), ExceptionInappropriateAttributeId);
    EXPECT_THROW(ExceptionItem(Current(), 5u), ExceptionFeatureNotFound);
}

// Items 0, 2 and 3 share tray 3, so the first collects 1-2, 7-8 and 10, and the tray 4 item moves
// to second place.
TEST_F(ExceptionPages, DuplicatesOfOlderSettingsMergeIntoTheFirstOfTheirKind)
{
    WriteException(0, {{1, 2}}, kTray3);
    WriteException(1, {{4, 4}}, kTray4);
    WriteException(2, {{7, 8}}, kTray3);
    WriteException(3, {{10, 10}}, kTray3);
    Exceptions().UpgradeListDataInSettings();
    // The upgrade works on the settings and leaves the list empty until it is read again.
    EXPECT_EQ(Exceptions().GetSize(), 0u);
    Reread();
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-2,7-8,10", "7123:4"}));
}

// Item 2 duplicates the pageless item 1, so it is dropped and page 5 is lost, not handed to item 1
// or item 0. The two entries still stored are item 0 and the pageless one.
TEST_F(ExceptionPages, ADuplicateOfAnItemWithoutPagesIsDroppedAndItsPagesGoNowhereElse)
{
    WriteException(0, {{1, 2}}, kTray3);
    SetOption(SettingIdentifier(kPageOverrides, 1u, kMedia), kTray4);
    WriteException(2, {{5, 5}}, kTray4);
    Exceptions().UpgradeListDataInSettings();
    Reread();
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-2"}));
    EXPECT_EQ(Stored(), 2u);
}

// The first item names tray 3 and gets no size. The second has only a width of 100 mm, which does
// not count as naming a paper: it is overwritten with 210 and the length 297 is added.
TEST_F(ExceptionPages, PaperSizesGoOnlyToItemsThatNameNoPaper)
{
    WriteException(0, {{1, 1}}, kTray3);
    Current().SetListOfIntegerRangesValue(SettingIdentifier(kPageOverrides, 1u, kPages), {{3, 3}});
    Current().SetDimensionValue(SettingIdentifier(Item(kPageOverrides, 1), kMediaCol, kMediaSize, kXDimension),
                                Dimension(100, DU_MILLIMETRES));
    Reread();
    Exceptions().EnsurePaperSizeIsSpecified(Dimension(210, DU_MILLIMETRES), Dimension(297, DU_MILLIMETRES));
    EXPECT_FALSE(Specified(SettingIdentifier(Item(kPageOverrides, 0), kMediaCol, kMediaSize, kXDimension)));
    Dimension x;
    Dimension y;
    Current().GetDimensionValue(SettingIdentifier(Item(kPageOverrides, 1), kMediaCol, kMediaSize, kXDimension), x);
    Current().GetDimensionValue(SettingIdentifier(Item(kPageOverrides, 1), kMediaCol, kMediaSize, kYDimension), y);
    EXPECT_TRUE(x == Dimension(210, DU_MILLIMETRES));
    EXPECT_TRUE(y == Dimension(297, DU_MILLIMETRES));
}

}  // namespace exceptionlist_test
