/*
 * Tests the traffic between papers and job: using a paper in the job, copying printer papers to
 * the user list, and flagging the papers that the job currently uses. Papers are written as
 * settings entries, then looked up by name in the services' list and handed to the services. The
 * results are read from the job's settings or from the items. The list obtained from the services
 * depends on which one is active, so tests on user papers switch to it first.
 */
#include <gtest/gtest.h>

#include "datamodel/namedpaper/tests/namedpapertesting.h"

namespace namedpapercopy_test {

using namespace namedpapertesting;

// The model and its services exist before a test body starts. A test that needs other switches
// sets them and calls Populate again.
class PaperCopy : public NamedPaperModel {
protected:
    void SetUp() override
    {
        Populate();
        Services();
    }
    // The place is either a paper's entry or the job, so the same helper reaches the media
    // settings of both.
    SettingIdentifier Media(const SettingIdentifier& place, tagFeatureEnum feature)
    {
        return SettingIdentifier(place, kMediaCol, feature);
    }
    NamedPaperItemList& PrinterList() { return Services().GetNamedPaperItemList(); }
    // A job with recycled, pre-printed media and an order count of 4 takes a
    // printer paper whose description holds the values that leave those as
    // they were ("none", "blank", a count of 0).
    void UseHeavyPaperInAJobThatIsRecycledPrePrintedAndCounted()
    {
        // The job's values must be there before the paper is used, since the point is whether the
        // copy leaves them alone.
        SetOption(Media(job, kMediaRecycled), kRecycledStandard);
        SetOption(Media(job, kMediaPrePrinted), kPrePrinted);
        Current().SetIntegerValue(Media(job, kMediaOrderCount), 4);
        const SettingIdentifier entry = WritePaper(false, 0, "Heavy", kStationery);
        // Not by name, so the copy has to take the description and not just the paper's name.
        Current().SetBooleanValue(SettingIdentifier(entry, kUseMediaByName), false);
        SetOption(Media(entry, kMediaColor), kBlue);
        Current().SetIntegerValue(Media(entry, kMediaWeightMetric), 160);
        Current().SetIntegerValue(Media(entry, kMediaOrderCount), 0);
        SetOption(Media(entry, kMediaRecycled), kRecycledNone);
        SetOption(Media(entry, kMediaPrePrinted), kBlank);
        SetOption(Media(entry, kSidesCoated), kUncoated);
        // Set together with kUncoated above, so the two coating settings of the paper disagree.
        SetOption(Media(entry, kMediaCoating), kGlossy);
        Current().SetDimensionValue(SettingIdentifier(entry, kMediaCol, kMediaSize).PushFeature(kXDimension),
                                    Um(210000));
        // The lookup result is dereferenced at once, so the paper must be in the printer list by
        // now.
        Services().UseInJob(*Find(PrinterList(), "Heavy"), job);
    }
    // The user list made current.
    NamedPaperItemList& UserList()
    {
        // The services follow the setting through its observers, so the list is asked for after
        // the notification.
        SetOption(SettingIdentifier(kActiveNamedPaperList), kNamedPaperUser);
        model->NotifyObservers();
        return Services().GetNamedPaperItemList();
    }
    // A default-constructed identifier used as an empty prefix: Media(job, f) addresses the job's
    // own media setting, not that of a paper entry.
    const SettingIdentifier job;
};

TEST_F(PaperCopy, ANameOnlyPaperIsUsedByName)
{
    WritePaper(false, 0, "Plain");
    NamedPaperItemList& list = PrinterList();
    Services().UseInJob(*Find(list, "Plain"), job);
    // The job refers to the paper by its name alone; media type and effective media stay unset,
    // and the origin records the list it came from.
    EXPECT_TRUE(Boolean(SettingIdentifier(kUseMediaByName)));
    EXPECT_EQ(NameText(Option(SettingIdentifier(kMedia))), "Plain");
    EXPECT_EQ(OptionEnum(Media(job, kMediaType)), kUnspecified);
    EXPECT_EQ(OptionEnum(SettingIdentifier(kListOrigin)), kNamedPaperPrinter);
    EXPECT_FALSE(Specified(SettingIdentifier(kEffectiveCol, kMediaCol)));
}

TEST_F(PaperCopy, AFullDescriptionIsCopiedWithItsExceptions)
{
    // The model from SetUp already exists, so it is built again for the switch to apply. This
    // leaves the plain result of the copy visible; the next test keeps the model of SetUp and gets
    // a different outcome.
    internalSources = false;
    Populate();
    UseHeavyPaperInAJobThatIsRecycledPrePrintedAndCounted();
    EXPECT_FALSE(Boolean(SettingIdentifier(kUseMediaByName)));
    EXPECT_EQ(NameText(Option(Media(job, kMediaKey))), "Heavy");
    EXPECT_EQ(OptionEnum(Media(job, kMediaColor)), kBlue);
    EXPECT_EQ(Integer(Media(job, kMediaWeightMetric)), 160);
    // "none", "blank" and a count of 0 leave the target as it was.
    EXPECT_EQ(OptionEnum(Media(job, kMediaRecycled)), kRecycledStandard);
    EXPECT_EQ(OptionEnum(Media(job, kMediaPrePrinted)), kPrePrinted);
    EXPECT_EQ(Integer(Media(job, kMediaOrderCount)), 4);
    // Recycled was specified ("none"), so the type is taken as unspecified.
    EXPECT_EQ(OptionEnum(Media(job, kMediaType)), kUnspecified);
    EXPECT_EQ(OptionEnum(Media(job, kSidesCoated)), kUncoated);
    // The paper says glossy but also uncoated, and the job ends up with the uncoated sides and no
    // coating.
    EXPECT_EQ(OptionEnum(Media(job, kMediaCoating)), kUnspecified);
    Dimension x;
    Current().GetDimensionValue(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSize).PushFeature(kXDimension), x);
    // The width was written to the paper's media and arrives in the job's effective media.
    EXPECT_EQ(x, Um(210000));
    EXPECT_TRUE(Specified(SettingIdentifier(kEffectiveCol, kMediaCol)));
}

TEST_F(PaperCopy, WithTheMediaRulesTheCopiedEffectiveTypeRewritesTheJobsMedia)
{
    UseHeavyPaperInAJobThatIsRecycledPrePrintedAndCounted();
    // The copy writes the paper's effective media type (none here) together
    // with its media; the media rules then derive the job's media from that
    // type, so what the copy left as it was is cleared as well. The weight
    // stays: none of this device's media types depends on it.
    EXPECT_EQ(OptionEnum(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaType)), kUnspecified);
    EXPECT_EQ(OptionEnum(Media(job, kMediaType)), kUnspecified);
    EXPECT_EQ(OptionEnum(Media(job, kMediaRecycled)), kUnspecified);
    EXPECT_EQ(OptionEnum(Media(job, kMediaPrePrinted)), kUnspecified);
    EXPECT_FALSE(Specified(Media(job, kMediaOrderCount)));
    EXPECT_EQ(Integer(Media(job, kMediaWeightMetric)), 160);
    EXPECT_EQ(OptionEnum(Media(job, kMediaColor)), kBlue);
    EXPECT_EQ(NameText(Option(Media(job, kMediaKey))), "Heavy");
}

TEST_F(PaperCopy, ADynamicEffectiveTypeWithAnOrderCountBecomesOrderedStock)
{
    const ValueId ownType = ValueId::GetValueIdForStringValue(FeatureId(kMediaType), "Own Stock");
    // With a count of 5 the job's effective type becomes ordered stock; with 0 the run-time type
    // is kept.
    for (const std::int32_t count : {5, 0}) {
        // A fresh job each time: an order count the previous copy left in the
        // job would make the media rules turn the run-time type into ordered
        // stock again.
        Populate();
        const SettingIdentifier entry = WritePaper(false, 0, "Ordered", kStationery);
        SetEffective(entry, kMediaType, ownType);
        Current().SetIntegerValue(Media(entry, kMediaOrderCount), count);
        // The entry was written behind the services' back, so they read the settings again before
        // the paper is looked up.
        Services().ReinitializeFromSettings();
        Services().UseInJob(*Find(PrinterList(), "Ordered"), job);
        EXPECT_EQ(Option(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaType)),
                  count == 5 ? ValueId(kOrderedStock) : ownType)
            << count;
    }
}

TEST_F(PaperCopy, APrinterPaperCopiedToTheUserListCarriesNoOrigin)
{
    WritePaper(false, 0, "Printer", kTransparency);
    NamedPaperItemList& printer = PrinterList();
    SelectedNamedPaperItems selection;
    selection.AddSelectedItem(Find(printer, "Printer"));
    Services().CopyPrinterPapersToUserList(selection);
    const SettingIdentifier user = PaperEntryPath(true, 0);
    EXPECT_EQ(OptionEnum(Media(user, kMediaType)), kTransparency);
    // The origin belongs to a paper used in a job; an entry of the user list must not have one.
    EXPECT_FALSE(Specified(SettingIdentifier(user, kListOrigin)));
    EXPECT_TRUE(Services().HasUserChangesToExport());
    EXPECT_FALSE(Services().IsUserListActive());
    // Compares addresses: the copy must neither switch the active list nor replace the list
    // object.
    EXPECT_EQ(&Services().GetNamedPaperItemList(), &printer);
    // The new user paper is found although the printer list is still the active one.
    EXPECT_NE(Services().FindUserDefinedPaper(Name("Printer")), nullptr);
}

TEST_F(PaperCopy, TheJobFlagsOnlyPapersOfItsOriginThatMatch)
{
    // Three papers share the name, so type and origin must tell them apart: entry 1 differs from
    // the job in type, and the third is in the printer list.
    WritePaper(true, 0, "A", kStationery);
    WritePaper(true, 1, "A", kTransparency);
    WritePaper(false, 0, "A", kStationery);
    NamedPaperItemList& user = UserList();
    SetOption(SettingIdentifier(kMediaOrMediaKeyName), Name("A"));
    SetOption(Media(job, kMediaType), kStationery);
    // Recomputes the flags, then returns one text per paper, the entry number followed by "+" for
    // used or "-" for not used. "0+" means that entry 0 is flagged.
    const auto flags = [&] {
        Services().UpdateFlagForNamedPapersCurrentlyUsedInJob();
        std::vector<std::string> flagged;
        user.ResetIndex();
        while (const NamedPaperItem* item = user.GetNextItemPtr()) {
            flagged.push_back(std::to_string(item->GetFeatureIdWithContext().GetLeafListOfValuesItemIdIndex()) +
                              (item->IsUsedInJob() ? "+" : "-"));
        }
        return flagged;
    };
    EXPECT_EQ(flags(), (std::vector<std::string>{"0-", "1-"}));  // no origin
    SetOption(SettingIdentifier(kListOrigin), kNamedPaperUser);
    // With the origin set, entry 0 matches in name and type, while entry 1 is still a
    // transparency.
    EXPECT_EQ(flags(), (std::vector<std::string>{"0+", "1-"}));
    // A weight on one side only prevents the match.
    Current().SetIntegerValue(Media(job, kMediaWeightMetric), 90);
    EXPECT_EQ(flags(), (std::vector<std::string>{"0-", "1-"}));
}

TEST_F(PaperCopy, OrderCountsAreComparedOnlyForOrderedTypes)
{
    const SettingIdentifier entry = WritePaper(true, 0, "Tabs", kStationery);
    // The paper's count of 5 and the job's count of 3 differ throughout the test.
    Current().SetIntegerValue(Media(entry, kMediaOrderCount), 5);
    NamedPaperItemList& user = UserList();
    SetOption(SettingIdentifier(kMediaOrMediaKeyName), Name("Tabs"));
    SetOption(SettingIdentifier(kListOrigin), kNamedPaperUser);
    SetOption(Media(job, kMediaType), kStationery);
    Current().SetIntegerValue(Media(job, kMediaOrderCount), 3);
    for (const tagValueEnum effective : {kStationery, kPreCutTabs}) {
        // Job and paper get the same effective type, so the order count is the one difference
        // left. For stationery it is ignored and the paper is flagged; for pre-cut tabs it
        // prevents the match.
        SetEffective(job, kMediaType, ValueId(effective));
        SetEffective(entry, kMediaType, ValueId(effective));
        Services().UpdateFlagForNamedPapersCurrentlyUsedInJob();
        // The item read below moves the cursor, so each round has to start from the first paper
        // again.
        user.ResetIndex();
        EXPECT_EQ(user.GetNextItem().IsUsedInJob(), effective == kStationery) << effective;
    }
}

}  // namespace namedpapercopy_test
