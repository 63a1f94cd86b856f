// The special pages services on a populated model: temporary collections,
// limits that refuse an edit before anything changes, deletions of rows of
// every kind, reordering, one undo for a whole edit, the summary in page
// order and the adjustments before printing.
#include <gtest/gtest.h>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "specialpagestesting.h"
#include "toolbelt/exceptions.h"

namespace specialpagesservices_test {

using namespace specialpagestesting;
using Texts = std::vector<std::string>;

// F and V only cast, so a mistyped number in these constants still compiles and shows up at run
// time at the earliest.
constexpr tagFeatureEnum kFinishings = F(144);
constexpr tagFeatureEnum kMediaSizeOption = F(168);
constexpr tagFeatureEnum kFitToPage = F(219);
constexpr tagFeatureEnum kControllerFamily = F(285);
constexpr tagFeatureEnum kEffectiveCol = F(477);
constexpr tagFeatureEnum kClientDefaults = F(753);
constexpr tagValueEnum kLetter = V(6430);
constexpr tagValueEnum kMixedSizes = V(6732);
constexpr tagValueEnum kBooklet110 = V(6277);
constexpr tagValueEnum kAutoScale = V(7260);
constexpr tagValueEnum kHalcyon = V(8431);

// The constructor populates the model, so the tests start with the capabilities from support
// already integrated. Changing the flags of support in a test body comes too late to leave a kind
// out.
class PagesServices : public SpecialPagesModel {
protected:
    PagesServices() { Populate(); }

    // Counts the items in the settings themselves, not those in the services' lists, so a test can
    // check that both agree.
    std::uint64_t Stored(tagFeatureEnum list) { return Current().GetNumberOfListItems(SettingIdentifier(list)); }
    void ChooseCovers(tagValueEnum option)
    {
        // The option is written straight into the settings, so the observers are notified
        // afterwards. Without that call, code that reacts to the model's notifications would not
        // hear of the new choice before the next step.
        SetOption(SettingIdentifier(kCoverOptions), option);
        model.NotifyObservers();
    }
    // A job with a front cover, exception pages 3-4, an insert after page 3
    // and a back cover.
    void MakeJob()
    {
        ChooseCovers(kCoverBothDifferent);
        // The add takes its paper from the temporary collection and leaves that collection
        // unspecified, so it must be filled again before the next add.
        FillExceptionTemp(kTray3);
        Own().AddExceptions(PR({{3, 4}}), 10);
        FillInsertTemp(kTray4, 2);
        Own().AddInserts({3}, 10);
    }
    SpecialPagesServices& Own() { return SpecialPagesModel::Services(); }
    SelectedSpecialPageItems Rows(SpecialPageSummaryItem::OrderEnum kind, const std::vector<std::string>& texts)
    {
        // Select refills m_rows from the current special pages on each call, so rows are looked up
        // in the state after the latest edit.
        return Select(m_rows, kind, texts);
    }

    SpecialPagesSummaryItemList m_rows;
};

TEST_F(PagesServices, TheSummaryListsCoversExceptionsAndInsertsInPageOrder)
{
    MakeJob();
    FillExceptionTemp(kTray4);
    Own().AddExceptions(PR({{1, 1}}), 10);
    // Page 1 was added last but comes first. The exception on 3-4 and the insert after page 3
    // share a starting page, and there the exception is listed before the insert.
    EXPECT_EQ(Summary(), (Texts{"F", "E1", "E3-4", "I3", "B"}));
    // The rows of one kind alone, over another services object.
    SpecialPagesSummaryItemList list;
    // The returned services object is kept in holder while the list is read. On the later
    // assignment the right side runs first, so the old object is destroyed only after the list has
    // been filled again.
    std::unique_ptr<const SpecialPagesServices> holder =
        SpecialPagesServices::PopulateSummaryList(Own(), Current(), SpecialPageSummaryItem::ORDER_EXCEPTION, list);
    ASSERT_EQ(list.GetSize(), 2u);
    EXPECT_EQ(list.GetItemList()[0]->GetPagesControlString().ToUtf8(), "1");
    holder =
        SpecialPagesServices::PopulateSummaryList(Own(), Current(), SpecialPageSummaryItem::ORDER_FRONT_COVER, list);
    EXPECT_EQ(list.GetSize(), 2u);
}

TEST_F(PagesServices, TheTemporaryCollectionsAreFilledFromTheSelectionAndClearedByTheEdit)
{
    MakeJob();
    // Both collections are unspecified because the adds in MakeJob used them up.
    EXPECT_FALSE(Specified(SettingIdentifier(kExceptionTemp)));
    EXPECT_FALSE(Specified(SettingIdentifier(kInsertTemp)));
    SelectedSpecialPageItems insert = Rows(SpecialPageSummaryItem::ORDER_INSERT, {"3.0"});
    // The row supplies what the collection then holds: "3.0" is the first insert after page 3,
    // with two sheets from tray 4.
    Own().InitializeTempInsertCollectionForAddOrEdit(insert);
    EXPECT_TRUE(Specified(SettingIdentifier(kInsertTemp)));
    EXPECT_EQ(Integer(SettingIdentifier(kInsertTemp, kInsertCount)), 2);
    EXPECT_EQ(OptionEnum(SettingIdentifier(kInsertTemp, kMedia)), kTray4);
    bool parentUnspecified = false;
    // The page entries of the insert are not copied. The pages of an add or edit are passed as an
    // argument, so the collection holds only what the sheets are.
    EXPECT_EQ(Current().FindValue(SettingIdentifier(kInsertTemp, kPagesCol), parentUnspecified), nullptr);

    SelectedSpecialPageItems exception = Rows(SpecialPageSummaryItem::ORDER_EXCEPTION, {"3-4"});
    Own().InitializeTempExceptionCollectionForAddOrEdit(exception);
    EXPECT_TRUE(Specified(SettingIdentifier(kExceptionTemp)));
    EXPECT_EQ(OptionEnum(SettingIdentifier(kExceptionTemp, kMedia)), kTray3);
    SelectedSpecialPageItems none;
    // An empty selection resets the collection instead of removing it: the collection stays
    // specified, but the tray 3 copied from the row before is gone.
    Own().InitializeTempExceptionCollectionForAddOrEdit(none);
    EXPECT_TRUE(Specified(SettingIdentifier(kExceptionTemp)));
    EXPECT_FALSE(Specified(SettingIdentifier(kExceptionTemp, kMedia)));
}

TEST_F(PagesServices, AResetInsertCollectionGivesOneSheet)
{
    // The sheet count is required wherever it is supported: a reset must
    // neither bring back the count of an earlier add nor give no sheets.
    SelectedSpecialPageItems none;
    Own().InitializeTempInsertCollectionForAddOrEdit(none);
    // Only the media is set here, not the count, so the single sheet expected after page 2 comes
    // from the reset.
    SetOption(SettingIdentifier(kInsertTemp, kMedia), kTray3);
    Own().AddInserts({2}, 10);
    FillInsertTemp(kTray4, 4);
    Own().AddInserts({3}, 10);
    // This reset follows an add of four sheets, so a leftover count would show as 4 here.
    Own().InitializeTempInsertCollectionForAddOrEdit(none);
    EXPECT_EQ(Integer(SettingIdentifier(kInsertTemp, kInsertCount)), 1);
    SetOption(SettingIdentifier(kInsertTemp, kMedia), kTray3);
    Own().AddInserts({5}, 10);
    // The insert after page 5 uses tray 3 like the one after page 2, so both belong to item 0,
    // while the tray 4 sheets are item 1.
    EXPECT_EQ(InsertTexts(), (Texts{"2.0:1@0", "3.0:4@1", "5.0:1@0"}));
}

TEST_F(PagesServices, LimitsRefuseAnEditBeforeAnythingChanges)
{
    FillInsertTemp(kTray4, 1);
    // A total equal to the limit is accepted: eight inserts with a limit of 8.
    Own().AddInserts({1, 2, 3, 4, 5, 6, 7, 8}, 8);
    FillInsertTemp(kTray4, 1);
    // 8 stored and 3 new would make 11, over the limit of 10. The total must still be 8 afterwards
    // and the temporary collection must still be filled, so that the user's input is not lost.
    EXPECT_THROW(Own().AddInserts({9, 10, 11}, 10), ExceptionMaximumSpecialPageItemsExceeded);
    EXPECT_EQ(Inserts().GetTotalInserts(), 8u);
    EXPECT_TRUE(Specified(SettingIdentifier(kInsertTemp)));
    SelectedSpecialPageItems two = Rows(SpecialPageSummaryItem::ORDER_INSERT, {"1.0", "2.0"});
    // An edit is counted by its outcome: 8 less the 2 selected plus 3 new pages gives 9, over the
    // limit of 8.
    EXPECT_THROW(Own().EditAndCreateInserts(two, {20, 21, 22}, 8), ExceptionMaximumSpecialPageItemsExceeded);
    // There is no new fill before this add. It works with the collection that the two refused
    // edits left in place, and 8 + 3 just meets the limit of 11.
    Own().AddInserts({9, 10, 11}, 11);
    EXPECT_EQ(Inserts().GetTotalInserts(), 11u);

    // Exception ranges are counted as the edit would leave them: touching
    // pages merge, so the same limit takes 4 but refuses 6.
    FillExceptionTemp(kTray3);
    Own().AddExceptions(PR({{1, 2}, {5, 6}}), 2);
    FillExceptionTemp(kTray3);
    // Pages 3-4 have the same tray and close the gap between 1-2 and 5-6, so the result is the
    // single range 1-6 and the limit of 2 holds.
    Own().AddExceptions(PR({{3, 4}}), 2);
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-6"}));
    FillExceptionTemp(kTray4);
    // Page 3 from another tray would split 1-6 into 1-2 and 4-6 and add a range of its own, three
    // in all.
    EXPECT_THROW(Own().AddExceptions(PR({{3, 3}}), 2), ExceptionMaximumSpecialPageItemsExceeded);
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-6"}));
    EXPECT_EQ(Stored(kPageOverrides), 1u);
    EXPECT_TRUE(Specified(SettingIdentifier(kExceptionTemp)));
    SelectedSpecialPageItems row = Rows(SpecialPageSummaryItem::ORDER_EXCEPTION, {"1-6"});
    // The row's item gives up all its pages; the three new ones exceed 2.
    EXPECT_THROW(Own().EditAndCreateExceptions(row, PR({{2, 2}, {4, 4}, {8, 8}}), 2),
                 ExceptionMaximumSpecialPageItemsExceeded);
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1-6"}));
    // Pages 2 and 4 do not touch, so they count as two ranges and just fit. The paper becomes tray
    // 4, still in the temporary collection after both refusals, and the other pages of 1-6 lose
    // their exception.
    Own().EditAndCreateExceptions(row, PR({{2, 2}, {4, 4}}), 2);
    EXPECT_EQ(ExceptionTexts(), (Texts{"7123:2,4"}));
}

TEST_F(PagesServices, OneUndoRestoresTheJobAsItWas)
{
    MakeJob();
    const Texts exceptions = ExceptionTexts();
    const Texts inserts = InsertTexts();
    const Texts summary = Summary();
    // Recording starts only after the job is made, so the undo below goes back to this job and not
    // to an empty one.
    model.RecordTransactions();
    FillExceptionTemp(kTray4);
    FillInsertTemp(kTray3, 5);
    {
        // This outer transaction spans two adds and a deletion, so a single undo takes them back
        // together. It has to be closed before ProcessUndo.
        std::unique_ptr<TransactionRef> edit = model.GetOpenTransactionRef();
        // Page 4 already belongs to the tray 3 exception on 3-4, so this edit also changes an
        // existing item instead of only adding one.
        Own().AddExceptions(PR({{4, 9}}), 10);
        // Page 0 stands for a sheet before page 1 and turns on kInsertBeforeOne, which the undo
        // must turn off again.
        Own().AddInserts({0, 3}, 10);
        SelectedSpecialPageItems cover = Rows(SpecialPageSummaryItem::ORDER_BACK_COVER, {""});
        Own().DeleteItems(cover);
        edit->Close(true);
    }
    // These checks make sure the edit changed something. Otherwise the comparisons after the undo
    // would also pass if neither the edit nor the undo did anything.
    ASSERT_NE(ExceptionTexts(), exceptions);
    ASSERT_NE(Summary(), summary);
    EXPECT_TRUE(Boolean(SettingIdentifier(kInsertBeforeOne)));
    Own().ProcessUndo();
    EXPECT_EQ(ExceptionTexts(), exceptions);
    EXPECT_EQ(InsertTexts(), inserts);
    EXPECT_EQ(Summary(), summary);
    EXPECT_EQ(OptionEnum(SettingIdentifier(kCoverOptions)), kCoverBothDifferent);
    // The add cleared this collection inside the transaction, so the undo brings back its contents
    // as well as the items.
    EXPECT_TRUE(Specified(SettingIdentifier(kExceptionTemp)));
    EXPECT_FALSE(Boolean(SettingIdentifier(kInsertBeforeOne)));
}

TEST_F(PagesServices, RowsOfEveryKindAreDeletedTogether)
{
    MakeJob();
    FillInsertTemp(kTray4, 1);
    Own().AddInserts({5}, 10);
    Own().AddExceptionFeaturesToExcludeFromUICopy({});
    SelectedSpecialPageItems rows;
    m_rows.PopulateFromSpecialPages(Own(), true, true, true);
    for (const TvkSharedPtr<SpecialPageSummaryItem>& row : m_rows.GetItemList()) {
        if (row->GetSamePageOrderEnum() != SpecialPageSummaryItem::ORDER_BACK_COVER) {
            rows.AddSelectedItem(*row);
        }
    }
    // The four rows are the front cover, the exception on 3-4 and the inserts after pages 3 and 5.
    ASSERT_EQ(rows.GetNumberSelected(), 4u);
    Own().DeleteItems(rows);
    EXPECT_EQ(Summary(), (Texts{"B"}));
    // Removing only the front cover turns "both different" into "back only"; the option follows
    // the covers that remain.
    EXPECT_EQ(OptionEnum(SettingIdentifier(kCoverOptions)), kCoverBackOnly);
    EXPECT_FALSE(Boolean(SettingIdentifier(kOneOrMoreExceptions)));

    Own().DeleteAllItems();
    EXPECT_EQ(Summary(), (Texts{}));
    EXPECT_EQ(OptionEnum(SettingIdentifier(kCoverOptions)), kCoverNone);
}

TEST_F(PagesServices, OnlyASelectionOfInsertsIsPromotedOrDemoted)
{
    MakeJob();
    FillInsertTemp(kTray3, 1);
    Own().AddInserts({3}, 10);
    SelectedSpecialPageItems mixed = Rows(SpecialPageSummaryItem::ORDER_EXCEPTION, {"3-4"});
    // A promotable insert is added to an exception row, so the refusal below is due to the mixture
    // and not to the insert's position.
    mixed.AddSelectedItem(Rows(SpecialPageSummaryItem::ORDER_INSERT, {"3.1"}).GetFirstSelectedItem());
    EXPECT_FALSE(Own().AreSelectedInsertsPromotable(mixed));
    // The call is made in spite of the negative answer, to show that it leaves the order alone.
    // The check after the demotion covers both calls.
    Own().PromoteInserts(mixed);
    SelectedSpecialPageItems exception = Rows(SpecialPageSummaryItem::ORDER_EXCEPTION, {"3-4"});
    EXPECT_FALSE(Own().AreSelectedInsertsDemotable(exception));
    Own().DemoteInserts(exception);
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:2@0", "3.1:1@1"}));

    SelectedSpecialPageItems second = Rows(SpecialPageSummaryItem::ORDER_INSERT, {"3.1"});
    ASSERT_TRUE(Own().AreSelectedInsertsPromotable(second));
    // Promotion swaps the two entries after page 3: the single sheet of item 1 moves to order 0.
    // Count and item travel with the entry; only the order number changes.
    Own().PromoteInserts(second);
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:1@1", "3.1:2@0"}));
    // Rows are found by page and order, so "3.0" now means the insert that was "3.1" before.
    // Demoting it restores the first arrangement.
    SelectedSpecialPageItems first = Rows(SpecialPageSummaryItem::ORDER_INSERT, {"3.0"});
    ASSERT_TRUE(Own().AreSelectedInsertsDemotable(first));
    Own().DemoteInserts(first);
    EXPECT_EQ(InsertTexts(), (Texts{"3.0:2@0", "3.1:1@1"}));
}

TEST_F(PagesServices, ServicesOverOtherSettingsMakeTheirListsOnFirstUse)
{
    MakeJob();
    std::unique_ptr<SpecialPagesServices> temporary =
        model.GetTemporarySpecialPagesServicesForSpecificSettings(SettingsInstanceId(SETTINGS_CURRENT));
    ASSERT_EQ(&temporary->GetSettings(), &Current());
    // Nothing fills the lists of the temporary services beforehand; asking for them must be enough
    // to read the job's one range and one insert.
    EXPECT_EQ(temporary->GetExceptions().GetTotalPageRanges(), 1u);
    EXPECT_EQ(temporary->GetInserts().GetTotalInserts(), 1u);
    const ListOfFeaturesRef item = temporary->GetSpecialPageFeatureRef(*temporary->GetExceptions().GetItems()[0]);
    EXPECT_TRUE(item.GetFeatureIdWithContextRef() == SettingIdentifier(kPageOverrides, 0u));
}

class PrintAdjustments : public PagesServices {
protected:
    // The same 216 by 279 mm is written whatever the option, so a test that passes kMixedSizes
    // differs from one that passes kLetter by the option alone.
    void EffectiveSize(tagValueEnum option)
    {
        SetOption(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption), option);
        Current().SetDimensionValue(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSize, kXDimension),
                                    Dimension(216, DU_MILLIMETRES));
        Current().SetDimensionValue(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSize, kYDimension),
                                    Dimension(279, DU_MILLIMETRES));
    }
    // Special pages without a paper of their own: an insert, an exception
    // and two covers, the front one printed.
    void MakePaperlessJob()
    {
        ChooseCovers(kCoverBothDifferent);
        SetOption(SettingIdentifier(kCoverFront, kCoverType), kPrintFront);
        // The collection is marked as specified without a media value, so the add creates an item
        // that has no paper. FillExceptionTemp would give it a tray.
        Current().SetSettingState(SettingIdentifier(kExceptionTemp), true);
        Own().AddExceptions(PR({{2, 2}}), 10);
        Current().SetSettingState(SettingIdentifier(kInsertTemp), true);
        Own().AddInserts({3}, 10);
    }
    bool Sized(const SettingIdentifier& item)
    {
        // Both dimensions must be present; a width alone does not count as a size.
        return Specified(SettingIdentifier(item, kMediaCol, kMediaSize, kXDimension)) &&
               Specified(SettingIdentifier(item, kMediaCol, kMediaSize, kYDimension));
    }
    std::string WhatIsSized()
    {
        // One character each for insert, exception, front cover and back cover, in that order,
        // with a dash where no size is set. "I--B" means the insert and the back cover. Only the
        // first insert and exception are examined, which is enough for a job with one of each.
        std::string sized;
        sized += Sized(SettingIdentifier(kInsertSheet, 0u)) ? "I" : "-";
        sized += Sized(SettingIdentifier(kPageOverrides, 0u)) ? "E" : "-";
        sized += Sized(SettingIdentifier(kCoverFront)) ? "F" : "-";
        sized += Sized(SettingIdentifier(kCoverBack)) ? "B" : "-";
        return sized;
    }
};

TEST_F(PrintAdjustments, ABookletKeepsNoBackCoverBesideAFrontCover)
{
    // The populated model starts with the locale's paper as its effective
    // size; this job has none.
    Current().SetSettingState(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption), false);
    Current().SetListOfOptionValues(SettingIdentifier(kFinishings), {ValueId(kBooklet110)});
    ChooseCovers(kCoverFrontOnly);
    // A front cover alone already satisfies the booklet rule, so the first run must leave the
    // option as it is.
    Own().MakePrintInstructionAdjustments();
    EXPECT_EQ(OptionEnum(SettingIdentifier(kCoverOptions)), kCoverFrontOnly);
    ChooseCovers(kCoverBothSame);
    // The effective size is unknown: no paper size, the booklet rule holds.
    Own().MakePrintInstructionAdjustments();
    EXPECT_EQ(OptionEnum(SettingIdentifier(kCoverOptions)), kCoverFrontOnly);
    EXPECT_FALSE(Specified(SettingIdentifier(kCoverBack)));
    EXPECT_FALSE(Sized(SettingIdentifier(kCoverFront)));
}

TEST_F(PrintAdjustments, TheEffectiveSizeGoesToInsertsAndBlankCovers)
{
    MakePaperlessJob();
    EffectiveSize(kMixedSizes);
    Own().MakePrintInstructionAdjustments();
    // With mixed sizes there is no single size to hand out, even though both dimensions are
    // present, so nothing is sized.
    EXPECT_EQ(WhatIsSized(), "----");
    EffectiveSize(kLetter);
    Own().MakePrintInstructionAdjustments();
    // The exception and the printed front cover are left without a size; the insert and the back
    // cover, which has no print type set, receive it.
    EXPECT_EQ(WhatIsSized(), "I--B");
    Dimension x;
    Current().GetDimensionValue(
        SettingIdentifier(SettingIdentifier(kInsertSheet, 0u), kMediaCol, kMediaSize, kXDimension), x);
    EXPECT_TRUE(x == Dimension(216, DU_MILLIMETRES));
}

TEST_F(PrintAdjustments, AutoScalingSizesExceptionsAndPrintedCoversToo)
{
    MakePaperlessJob();
    EffectiveSize(kLetter);
    // Support is declared level by level, from the root through kClientDefaults and its media
    // collection to the size, because each list names only the direct children of its setting.
    model.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kClientDefaults)},
                                                                    true);
    model.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(kClientDefaults),
                                                                    {FeatureId(kMediaCol)}, true);
    model.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(kClientDefaults, kMediaCol),
                                                                    {FeatureId(kMediaSize)}, true);
    // The job gets a width of its own besides the effective size, and the fit option is set to
    // automatic scaling. With this setup the same job yields "IEFB" instead of "I--B".
    Current().SetDimensionValue(SettingIdentifier(kMediaCol, kMediaSize, kXDimension), Dimension(216, DU_MILLIMETRES));
    SetOption(SettingIdentifier(kFitToPage), kAutoScale);
    Own().MakePrintInstructionAdjustments();
    EXPECT_EQ(WhatIsSized(), "IEFB");
}

TEST_F(PrintAdjustments, TheHalcyonFamilyLeavesTheCoversAlone)
{
    MakePaperlessJob();
    EffectiveSize(kLetter);
    SetOption(SettingIdentifier(kControllerFamily), kHalcyon);
    Own().MakePrintInstructionAdjustments();
    // Compared with the "I--B" of the same job without this family, only the back cover loses its
    // size; the insert still gets one.
    EXPECT_EQ(WhatIsSized(), "I---");
}

}  // namespace specialpagesservices_test
