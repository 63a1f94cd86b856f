/*
 * Tests what the device's abilities do to the named papers: which settings become supported, which
 * marks a user paper gets, and how imported printer stocks are completed. The tests set the device
 * switches first and then call Populate to build the model. Papers are written straight into the
 * settings, after which a list change or an import event makes the model process them. The results
 * are read back from the capabilities, the paper's marks or the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/namedpaper/tests/namedpapertesting.h"
#include "datamodel/notifications/eventnotification.h"

namespace namedpapercapabilities_test {

using namespace namedpapertesting;

// Adds readers for capabilities and marks to the shared model fixture. The device fields are to be
// set before Populate, as the tests below do.
class PaperCapabilities : public NamedPaperModel {
protected:
    bool Supported(const SettingIdentifier& path)
    {
        return model->GetCapabilitiesRef().IsFeatureSupported(path, false, false);
    }
    // Collects the integer ranges of a setting in index order, so that a test can check both their
    // number and their bounds.
    std::vector<RangeOfInteger> Ranges(const SettingIdentifier& path)
    {
        std::vector<RangeOfInteger> ranges;
        const auto capability = model->GetIntegerFeature(path).GetRangeCapabilities();
        for (unsigned int i = 0; i < capability->GetNumberOfValues(); ++i) {
            ranges.push_back(capability->GetRangeValueByIndex(i));
        }
        return ranges;
    }
    // The marks of the user's only paper after a fresh validation.
    std::pair<std::vector<int>, std::vector<int>> Marks()
    {
        // Going to the printer list first makes the later switch to the user list a real change,
        // whichever list was active before. Observers are notified after each switch so that
        // neither change is merged with the other.
        SetOption(SettingIdentifier(kActiveNamedPaperList), kNamedPaperPrinter);
        model->NotifyObservers();
        SetOption(SettingIdentifier(kActiveNamedPaperList), kNamedPaperUser);
        model->NotifyObservers();
        NamedPaperItemList& list = Services().GetNamedPaperItemList();
        list.ResetIndex();
        // Returns a reference and not a pointer, so the caller must have written a user paper
        // before.
        const NamedPaperItem& paper = list.GetNextItem();
        std::pair<std::vector<int>, std::vector<int>> marks;
        // A null pointer means that nothing was marked, so the vector stays empty and compares
        // equal to an empty expectation.
        if (paper.GetUnsupportedFeatures() != nullptr) {
            for (const FeatureId& f : *paper.GetUnsupportedFeatures()) {
                marks.first.push_back(f.GetFeatureEnum());
            }
        }
        if (paper.GetFeaturesWithUnsupportedValues() != nullptr) {
            for (const FeatureId& f : *paper.GetFeaturesWithUnsupportedValues()) {
                marks.second.push_back(f.GetFeatureEnum());
            }
        }
        return marks;
    }
};

TEST_F(PaperCapabilities, WithoutMediaNothingIsRegistered)
{
    device.media = false;
    Populate();
    EXPECT_FALSE(Services().AreNamedPapersSupported());
    EXPECT_FALSE(Supported(SettingIdentifier(kMediaColDatabase)));
}

TEST_F(PaperCapabilities, MediaSupportGivesThePaperListsTheirStructure)
{
    Populate();
    EXPECT_TRUE(Services().AreNamedPapersSupported());
    // The paths cover the database, the user and printer paper lists and the paper being edited,
    // with media and effective media among them.
    for (const SettingIdentifier& path :
         {SettingIdentifier(kMediaColDatabase), SettingIdentifier(kUserPaperCol, kMediaColDatabase),
          SettingIdentifier(PaperListPath(true), kMediaCol, kMediaWeightMetric),
          SettingIdentifier(kNewEditNamedPaperCol, kMediaInfoPriv),
          SettingIdentifier(PaperListPath(false), kEffectiveCol, kMediaCol, kMediaType)}) {
        EXPECT_TRUE(Supported(path)) << path.GetDumpDisplayString(true, false, false).ToUtf8();
    }
    // The device's two order-count ranges become one on the user papers.
    const std::vector<RangeOfInteger> ranges = Ranges(SettingIdentifier(PaperListPath(true), kMediaCol, kMediaOrderCount));
    // Stops the test here on a wrong count, as the lines below index the first range.
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].GetLowerBound(), 1);
    EXPECT_EQ(ranges[0].GetUpperBound(), 20);
    std::vector<ValueId> types;
    model->GetCapabilitiesRef().GetSupportedValues(
        SettingIdentifier(PaperListPath(true), kEffectiveCol, kMediaCol, kMediaType), types);
    EXPECT_EQ(types.front(), ValueId(kStationery));
    // The position of this type does not matter, unlike stationery above, which must come first.
    EXPECT_TRUE(std::find(types.begin(), types.end(), ValueId(kOrderedStock)) != types.end());
}

// One row of the marks table. kUnspecified, a weight of 0 and a false toothSet mean that the
// setting is not written at all. The two vectors are compared whole, so an additional mark fails
// the row too.
struct MarkCase {
    const char* what;
    bool userDefinedTypes;
    tagValueEnum color;
    std::int32_t weight;
    tagValueEnum front;
    tagValueEnum back;
    bool toothSet;
    std::vector<int> unsupportedFeatures;
    std::vector<int> unsupportedValues;
};

TEST_F(PaperCapabilities, MarksOfUserPapers)
{
    // After the first two rows, own types are accepted, so a mark can come just from the setting
    // that the row writes. A weight of 280 passes and 300 is marked. The treated back coating is
    // marked when a glossy front is set with it, but not when the front is left out. Tooth is a
    // feature the device lacks, so it appears among the features and not among the values.
    const MarkCase cases[] = {
        {"own type without own types", false, kUnspecified, 0, kUnspecified, kUnspecified, false, {}, {kMediaType}},
        {"own type accepted", true, kUnspecified, 0, kUnspecified, kUnspecified, false, {}, {}},
        {"listed colour", true, kBlue, 0, kUnspecified, kUnspecified, false, {}, {}},
        {"unlisted colour", true, kYellow, 0, kUnspecified, kUnspecified, false, {}, {kMediaColor}},
        {"weight 280", true, kUnspecified, 280, kUnspecified, kUnspecified, false, {}, {}},
        {"weight 300", true, kUnspecified, 300, kUnspecified, kUnspecified, false, {}, {kMediaWeightMetric}},
        {"back without front", true, kUnspecified, 0, kUnspecified, kTreated, false, {}, {}},
        {"back with front", true, kUnspecified, 0, kGlossy, kTreated, false, {}, {kMediaBackCoating}},
        {"no tooth on the device", true, kUnspecified, 0, kUnspecified, kUnspecified, true, {kMediaTooth}, {}},
    };
    // A media type made from a string at run time, not one of the enumerated values.
    const ValueId ownType = ValueId::GetValueIdForStringValue(FeatureId(kMediaType), "Own");
    for (const MarkCase& c : cases) {
        device.userDefinedTypes = c.userDefinedTypes;
        // Rebuilds the model for each row, so that the device switch takes effect and no setting
        // of the previous row remains.
        Populate();
        Services();
        const SettingIdentifier entry = WritePaper(true, 0, "Mine");
        // Written in every row: in the first it causes the kMediaType mark, in the others it must
        // cause none.
        SetEffective(entry, kMediaType, ownType);
        if (c.color != kUnspecified) {
            SetOption(SettingIdentifier(entry, kMediaCol, kMediaColor), c.color);
        }
        if (c.weight != 0) {
            Current().SetIntegerValue(SettingIdentifier(entry, kMediaCol, kMediaWeightMetric), c.weight);
        }
        if (c.front != kUnspecified) {
            SetOption(SettingIdentifier(entry, kMediaCol, kMediaFrontCoating), c.front);
        }
        if (c.back != kUnspecified) {
            SetOption(SettingIdentifier(entry, kMediaCol, kMediaBackCoating), c.back);
        }
        if (c.toothSet) {
            SetOption(SettingIdentifier(entry, kMediaCol, kMediaTooth), V(7030));
        }
        // Marks switches lists and validates, so it has to run after the last setting of the row
        // is written.
        const auto marks = Marks();
        EXPECT_EQ(marks.first, c.unsupportedFeatures) << c.what;
        EXPECT_EQ(marks.second, c.unsupportedValues) << c.what;
    }
}

// Fixture for stocks that arrive by an import event. Its path helpers address entries of the
// printer list.
class ImportedStocks : public NamedPaperModel {
protected:
    // The model unbinds the sizes when it goes, so it goes first.
    ~ImportedStocks() override { model.reset(); }

    // As a member of the derived class it would be destroyed before the base's model, which is why
    // the destructor resets the model explicitly.
    TabloidPageSizes sizes;

    // The event tells the model which list was imported: true for the user's papers, false for the
    // printer's.
    void Import(bool userList) { model->ProcessEvent(EventNotification(userList ? EVENT_USER_PAPER_IMPORT
                                                                                : EVENT_PRINTER_PAPER_IMPORT)); }
    SettingIdentifier Media(std::uint32_t i, tagFeatureEnum f) { return SettingIdentifier(PaperEntryPath(false, i), kMediaCol, f); }
    SettingIdentifier Effective(std::uint32_t i, tagFeatureEnum f)
    {
        return SettingIdentifier(PaperEntryPath(false, i), kEffectiveCol, kMediaCol, f);
    }
};

// The sides and the overall coating are derived from the front and back coatings. The overall
// value follows the front: a plain front with a glossy back gives one-sided and kCoatingNone. It
// stays unspecified when the front is unspecified or when both sides are plain.
TEST_F(ImportedStocks, CoatingsAreSummarised)
{
    Populate();
    const struct {
        tagValueEnum front, back, sides, coating;
    } cases[] = {
        {kUnspecified, kUnspecified, kUnspecified, kUnspecified}, {kUnspecified, kGlossy, kOneSided, kUnspecified},
        {kCoatingNone, kCoatingNone, kUncoated, kUnspecified},    {kCoatingNone, kGlossy, kOneSided, kCoatingNone},
        {kGlossy, kUnspecified, kOneSided, kGlossy},              {kGlossy, kCoatingNone, kOneSided, kGlossy},
        {kGlossy, kGlossy, kTwoSided, kGlossy},
    };
    std::uint32_t i = 0;
    // Writes the stocks of all rows before a single import, with the row number as entry number,
    // so the second loop finds the results under the same index.
    for (const auto& c : cases) {
        WritePaper(false, i, "Stock");
        if (c.front != kUnspecified) {
            SetOption(Media(i, kMediaFrontCoating), c.front);
        }
        if (c.back != kUnspecified) {
            SetOption(Media(i, kMediaBackCoating), c.back);
        }
        ++i;
    }
    Import(false);
    i = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(OptionEnum(Media(i, kSidesCoated)), c.sides) << i;
        EXPECT_EQ(OptionEnum(Media(i, kMediaCoating)), c.coating) << i;
        ++i;
    }
}

TEST_F(ImportedStocks, SizesTypesAndWeightsAreCompleted)
{
    // Passes the page size double, which records the lookups it is asked for.
    Populate(&sizes);
    WritePaper(false, 0, "Sized", kStationery);
    Current().SetDimensionValue(SettingIdentifier(Media(0, kMediaSize), kXDimension), Um(279400));
    Current().SetDimensionValue(SettingIdentifier(Media(0, kMediaSize), kYDimension), Um(431800));
    // Stock 0 is both pre-printed and recycled, so it shows which of the two decides the effective
    // type.
    SetOption(Media(0, kMediaPrePrinted), kPrePrinted);
    SetOption(Media(0, kMediaRecycled), kRecycledStandard);
    Current().SetIntegerValue(Media(0, kMediaWeightMetric), 90);
    WritePaper(false, 1, "Unsized", kStationery);
    SetOption(Media(1, kMediaRecycled), kRecycledNone);
    Current().SetIntegerValue(Media(1, kMediaWeightMetric), 90);
    WritePaper(false, 2, "Recycled", kStationery);
    SetOption(Media(2, kMediaRecycled), kRecycledStandard);
    Import(false);

    // Of the three stocks just the first has dimensions, so there is exactly one lookup; the other
    // two must not cause any.
    ASSERT_EQ(sizes.asked.size(), 1u);
    EXPECT_EQ(sizes.asked[0].x, Um(279400));
    // The lookup is made with the stock's plain media type, although its effective type becomes
    // the pre-printed one below.
    EXPECT_EQ(sizes.asked[0].type, ValueId(kStationery));
    EXPECT_EQ(RawOptionEnum(Effective(0, kMediaSizeOption)), 6431);
    EXPECT_EQ(RawOptionEnum(Effective(1, kMediaSizeOption)), kUnspecified);
    // Pre-printed wins over recycled for stock 0. Stock 1 says "none" for recycled and remains
    // plain stationery, while stock 2 is merely recycled and gets the recycled type.
    EXPECT_EQ(RawOptionEnum(Effective(0, kMediaType)), kStationeryPrePrinted);
    EXPECT_EQ(RawOptionEnum(Effective(1, kMediaType)), kStationery);
    EXPECT_EQ(RawOptionEnum(Effective(2, kMediaType)), kStationeryRecycled);
    // The import also turns an explicit "none" into unspecified.
    EXPECT_EQ(OptionEnum(Media(1, kMediaRecycled)), kUnspecified);
    const ValueId weight = Option(Media(0, kWeightOption));
    EXPECT_EQ(weight.GetValueName().ToUtf8(), "90");
    // Equal weights must give the same option value, here the one named "90"; a stock without a
    // weight gets no option.
    EXPECT_EQ(Option(Media(1, kWeightOption)), weight);
    EXPECT_EQ(OptionEnum(Media(2, kWeightOption)), kUnspecified);
}

}  // namespace namedpapercapabilities_test
