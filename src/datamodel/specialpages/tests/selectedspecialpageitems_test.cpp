// Selections of summary rows and the order of rows that start on one page.
#include <gtest/gtest.h>

#include "datamodel/specialpages/coversummaryitem.h"
#include "specialpagestesting.h"

namespace selectedspecialpageitems_test {

using namespace specialpagestesting;

// Holds one exception item with two page ranges, which yields two summary rows: Exception(0) for
// pages 1-3 and Exception(1) for page 5. The front cover row is of another class, for the tests
// that mix kinds.
class Selections : public SpecialPagesModel {
protected:
    Selections()
    {
        Populate();
        WriteException(0, {{1, 3}, {5, 5}}, kTray3);
        // The entry was written straight into the settings, so the exceptions are read again
        // before their rows are collected; the rows are made from the items, not from the
        // settings.
        Exceptions().ReinitializeFromSettings();
        Exceptions().AddSummaryItemsToSummaryItemList(exceptions);
        // Built in the constructor body through a pointer, because a plain member would be
        // constructed before Populate has run.
        frontRow = std::make_unique<CoverSummaryItem>(TheCovers().GetFrontCover());
    }
    const SpecialPageSummaryItem& Exception(std::size_t i) { return *exceptions.GetItemList()[i]; }

    SpecialPagesSummaryItemList exceptions;
    std::unique_ptr<CoverSummaryItem> frontRow;
    const CoverSummaryItem& front() const { return *frontRow; }
};

TEST_F(Selections, ThePagesTextJoinsTheRowsAndSkipsTheSeparatorAfterAnEmptyOne)
{
    SelectedSpecialPageItems both;
    both.AddSelectedItem(Exception(0));
    both.AddSelectedItem(Exception(1));
    EXPECT_EQ(both.GetPagesControlString().ToUtf8(), "1-3, 5");
    SelectedSpecialPageItems coverFirst;
    coverFirst.AddSelectedItem(front());
    coverFirst.AddSelectedItem(Exception(1));
    // The cover row has no pages text. Nothing precedes the 5, so no separator is put in.
    EXPECT_EQ(coverFirst.GetPagesControlString().ToUtf8(), "5");
    SelectedSpecialPageItems coverLast;
    coverLast.AddSelectedItem(Exception(1));
    coverLast.AddSelectedItem(front());
    // Here the text already holds "5" when the cover row is reached, so the separator is added
    // before the row's empty text.
    EXPECT_EQ(coverLast.GetPagesControlString().ToUtf8(), "5, ");
}

TEST_F(Selections, RowsAreOfOneTypeWhenTheyShareTheirClassAndCopiesStartAtTheFirstRow)
{
    SelectedSpecialPageItems selection;
    EXPECT_TRUE(selection.AreItemsOfOneType());
    EXPECT_FALSE(selection.AreAnySelected());
    selection.AddSelectedItem(Exception(0));
    EXPECT_TRUE(selection.AreItemsOfOneType());
    selection.AddSelectedItem(Exception(1));
    EXPECT_TRUE(selection.AreItemsOfOneType());
    // Moves the read position past the first row, so that the copy below can show that it starts
    // at the first row and does not take over the position.
    selection.GetNextSelectedItem();
    const SelectedSpecialPageItems copy = selection;
    ASSERT_TRUE(copy.HasMoreSelectedItems());
    EXPECT_TRUE(copy.GetNextSelectedItem().IsEqual(Exception(0)));
    selection.AddSelectedItem(front());
    EXPECT_FALSE(selection.AreItemsOfOneType());
    EXPECT_EQ(selection.GetNumberSelected(), 3u);
    selection.Empty();
    EXPECT_FALSE(selection.HasMoreSelectedItems());
}

TEST_F(Selections, OnOnePageAFrontCoverComesBeforeExceptionsAndThoseBeforeInserts)
{
    // Two entries of one insert item: the first goes after page 0, that is before page one, the
    // second after page 1.
    WriteInsertEntry(0, 0, 0, 1, 0, kTray3);
    WriteInsertEntry(0, 1, 1, 1, 0, kTray3);
    Inserts().ReinitializeFromSettings();
    SpecialPagesSummaryItemList inserts;
    Inserts().AddSummaryItemsToSummaryItemList(inserts);
    const SpecialPageSummaryItem& beforeOne = *inserts.GetItemList()[0];
    const SpecialPageSummaryItem& afterOne = *inserts.GetItemList()[1];
    // Each pair is compared in both directions, because a comparison that returned true for ties
    // would pass the first check alone.
    EXPECT_TRUE(front().LessThan(beforeOne));
    EXPECT_FALSE(beforeOne.LessThan(front()));
    EXPECT_TRUE(Exception(0).LessThan(afterOne));
    EXPECT_FALSE(afterOne.LessThan(Exception(0)));
    CoverSummaryItem back(TheCovers().GetBackCover());
    EXPECT_TRUE(front().LessThan(back));
    EXPECT_TRUE(Exception(1).LessThan(back));
    EXPECT_FALSE(back.IsEqual(front()));
    // Two separately built rows of the same cover are equal, so equality does not depend on the
    // identity of the row object.
    EXPECT_TRUE(back.IsEqual(CoverSummaryItem(TheCovers().GetBackCover())));
}

}  // namespace selectedspecialpageitems_test
