// Settings to attribute-bytes lists and back: every value kind, lists and
// nested collections, the filter, entries from elsewhere, run-time values
// and their limits, failing imports, and the byte form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/pagesizevalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/tests/writestesting.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/translators/tests/translatortesting.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/exceptions.h"

namespace attributebyteslisttranslator_test {

using namespace translatortesting;

constexpr int kDynamicOption = 623;    // creator-name-attributes: takes run-time values
constexpr int kInteger = 121;          // adjust-contrast
constexpr int kDimension = 759;        // booklet-trim-width
constexpr int kString = 875;           // administrator-name
constexpr int kBoolean = 862;          // my-jobs
constexpr int kRange = 1138;           // colorant-print-pass-range
constexpr int kResolutionFeature = 94; // printer-resolution
constexpr int kBytes = 346;            // charge-number
constexpr int kDateTime = 885;         // alert-time-stamp
constexpr int kIntegerList = 148;      // pages-per-subset
constexpr int kMediaType = 175;
constexpr int kStationery = 6800;
constexpr int kInputTray = 193;
constexpr int kInputTray3 = 7122;
constexpr int kInputTrayNoParent = 803;
constexpr int kJobSheets = 706;
constexpr int kJobSheetsNone = 9585;
constexpr int kExcelFormIdFallback = 720;

// Exports come from source, which belongs to a data model of its own, and imports go into the
// fixture's settings, so a round trip crosses from one model to another and cannot succeed by
// sharing a tree.
class AttributeBytesListTranslatorTest : public WritesTest {
protected:
    std::unique_ptr<AttributeFilter> Filter(std::int32_t scope = AttributeFilter::VALUE_SCOPE_ALL, int excluded = kNone)
    {
        // The third argument is true only when no feature is left out, so naming a feature changes
        // the kind of filter as well as what it refuses.
        auto filter = std::make_unique<TestFilter>(DataModelIds::IOECONTEXT_EXCLUSIVE, DataModelIds::IOEFE_INCLUSIVE,
                                                   excluded == kNone, excluded);
        filter->m_valueScope = scope;
        return filter;
    }

    AttributeBytesRawList Export(Settings& from, std::int32_t scope = AttributeFilter::VALUE_SCOPE_ALL,
                                 int excluded = kNone)
    {
        // The translator is a temporary that takes the filter with it; the raw list it returns is
        // used after it has gone.
        return AttributeBytesListTranslator(Filter(scope, excluded), from).ExportSettings();
    }

    void Import(const AttributeBytesList& list, int excluded = kNone)
    {
        // Passes the data as internal and of the current version, where the Import of
        // RunTimeValues declares it external and possibly old. A temporary translator serves each
        // call, so no state of one import reaches the next through it.
        AttributeBytesListTranslator(Filter(AttributeFilter::VALUE_SCOPE_ALL, excluded), *settings)
            .ImportSettings(list, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE);
    }

    // One of each value kind, a collection and a list of values.
    void FillSource()
    {
        ListValue& root = source.GetRootList();
        // Made at run time from a name, so the source holds one value that has to travel by name,
        // not by number.
        dynamicValue = ValueId::GetValueIdForStringValue(FeatureId(F(kDynamicOption)), "tavik-run-time-creator");
        Member(root, kDynamicOption, Option(dynamicValue));
        Member(root, kInteger, std::make_unique<IntegerValue>(7));
        Member(root, kDimension, std::make_unique<DimensionValue>(Dimension(12.5, DU_MILLIMETRES)));
        // The false leaves this member unspecified, like the second list item below, so the tree
        // holds settings in both states.
        Member(root, kString, std::make_unique<StringValue>(CXString("Ada")), false);
        Member(root, kBoolean, std::make_unique<BooleanValue>(true));
        Member(root, kRange, std::make_unique<RangeOfIntegerValue>(2, 9));
        Member(root, kResolutionFeature, std::make_unique<ResolutionValue>(600, 1200, UNITS_DPI));
        // The zero at the front and 0xff at the end matter: handling the blob as zero-terminated
        // text would lose all four bytes.
        const unsigned char blob[] = {0, 1, 2, 0xff};
        Member(root, kBytes, std::make_unique<BytesValue>(ByteBuffer(blob, sizeof blob)));
        Member(root, kDateTime, std::make_unique<DateTimeValue>(UtcTime(2026, 12, 15, 11, 30, 0, 0)));
        ListOfValues& list = List(root, kIntegerList);
        Item(list, std::make_unique<IntegerValue>(4));
        Item(list, std::make_unique<IntegerValue>(8), false);
        Member(Collection(root, kMediaCol), kMediaType, Option(V(kStationery)));
    }

    bool SameTree() const { return settings->GetRootList().IsEqual(source.GetRootList()); }

    // Each Settings is built on the context of the model declared just before it. Members are
    // initialized in this order and destroyed in reverse, so a model exists for as long as its
    // settings; keep the pairs in this order.
    TestModel other;
    Settings source{other.Context()};
    TestModel model2;
    Settings other2{model2.Context()};
    ValueId dynamicValue;
};

TEST_F(AttributeBytesListTranslatorTest, ExportThenImportGivesTheSameSettingsForEveryValueKind)
{
    FillSource();
    // The raw list goes directly from export to import here; the way through bytes has its own
    // test below.
    const AttributeBytesRawList exported = Export(source);
    Import(exported);
    EXPECT_TRUE(SameTree());
    // The import went through the settings' writes: observers heard of it.
    EXPECT_FALSE(Delivered().empty());
}

TEST_F(AttributeBytesListTranslatorTest, IdsTravelByEnumeratorForTableEntriesAndByNameForRunTimeOnes)
{
    FillSource();
    // Takes the export through its bytes into an indexed list, because the checks look entries up
    // by identifier.
    const AttributeBytesIndexedList exported(Export(source).GetAttributeBytesRawListState());
    const CXString name = FeatureId(F(kDynamicOption)).GetUniqueName();

    const AttributeBytes* option = exported.GetAttributeBytesPtr(AttributeBytesFeatureId(kDynamicOption));
    // An ASSERT, since the next line dereferences the pointer: a missing entry ends the test here.
    ASSERT_NE(option, nullptr);
    const auto& value = static_cast<const AttributeBytesOptionValue&>(option->GetAttributeBytesValue());
    EXPECT_TRUE(value.GetValue() == AttributeBytesNewValueId("tavik-run-time-creator"));

    const AttributeBytes* media = exported.GetAttributeBytesPtr(AttributeBytesFeatureId(kMediaCol));
    ASSERT_NE(media, nullptr);
    const auto& members = static_cast<const AttributeBytesListValue&>(media->GetAttributeBytesValue());
    // Kind 1 stands for a collection; the lists of values built in the tests below carry kind 0.
    EXPECT_EQ(members.GetKindOfList(), 1);
    // Makes sure there is an entry before front() is read, and that the collection brought nothing
    // but its one member.
    ASSERT_TRUE(members.GetValue().LengthIsExactlyOne());
    const AttributeBytes& mediaType = members.GetValue().GetEntries().front();
    EXPECT_TRUE(mediaType.GetAttributeBytesId() == AttributeBytesFeatureId(kMediaType));
    EXPECT_TRUE(static_cast<const AttributeBytesOptionValue&>(mediaType.GetAttributeBytesValue()).GetValue() ==
                AttributeBytesValueId(kStationery));
}

TEST_F(AttributeBytesListTranslatorTest, TheBytesOfAnExportImportToTheSameSettings)
{
    FillSource();
    // From here on only the buffer is used, so whatever the import needs must be contained in the
    // bytes themselves.
    const ByteBuffer state = Export(source).GetAttributeBytesRawListState();
    Import(AttributeBytesIndexedList(state));
    EXPECT_TRUE(SameTree());
}

TEST_F(AttributeBytesListTranslatorTest, TheValueScopeDecidesWhichUnspecifiedSettingsAreWritten)
{
    ListValue& root = source.GetRootList();
    // Sets up an unspecified integer and an unspecified list with two items, of which only the
    // first is specified. The three scopes can then be told apart by what they write.
    Member(root, kInteger, std::make_unique<IntegerValue>(7), false);
    ListOfValues& list = List(root, kIntegerList, false);
    Item(list, std::make_unique<IntegerValue>(4));
    Item(list, std::make_unique<IntegerValue>(8), false);

    struct Case {
        const char* name;
        std::int32_t scope;
        bool integerWritten;
        std::size_t itemsWritten;  // 0: the list is not written
    };
    // With the first scope the unspecified list stays out, although one of its items is specified.
    // The second writes the list for the sake of that item, but neither the other item nor the
    // integer. The third writes both items and the integer.
    const Case cases[] = {
        {"specified only", AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY, false, 0},
        {"partly specified lists", AttributeFilter::VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS, false, 1},
        {"all", AttributeFilter::VALUE_SCOPE_ALL, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A selective filter (one feature left out) so that the scope counts.
        const AttributeBytesIndexedList exported(Export(source, c.scope, kDateTime).GetAttributeBytesRawListState());
        EXPECT_EQ(exported.GetAttributeBytesPtr(AttributeBytesFeatureId(kInteger)) != nullptr, c.integerWritten);
        // A list that was not written has no collection, which the next check counts as 0 items.
        const auto items = exported.GetCollection(AttributeBytesFeatureId(kIntegerList));
        EXPECT_EQ(items ? items->GetNumberOfAttributeBytes() : 0u, c.itemsWritten);
    }
}

TEST_F(AttributeBytesListTranslatorTest, TheFilterLeavesOutWhatItRefusesBothWays)
{
    FillSource();
    // First direction: the export's filter refuses kInteger, and kString shows that the other
    // settings were still written.
    const AttributeBytesIndexedList exported(Export(source, AttributeFilter::VALUE_SCOPE_ALL, kInteger)
                                                 .GetAttributeBytesRawListState());
    EXPECT_EQ(exported.GetAttributeBytesPtr(AttributeBytesFeatureId(kInteger)), nullptr);
    EXPECT_NE(exported.GetAttributeBytesPtr(AttributeBytesFeatureId(kString)), nullptr);

    // Second direction: this export is unfiltered, so the list does contain kString and only the
    // import's filter can keep it out. kInteger, refused above, now arrives with its 7.
    Import(Export(source), kString);
    bool parentUnspecified = false;
    EXPECT_EQ(settings->FindValue(P(kString), parentUnspecified), nullptr);
    std::int32_t contrast = 0;
    EXPECT_EQ(settings->GetIntegerValue(P(kInteger), contrast), SETTING_SPECIFIED);
    EXPECT_EQ(contrast, 7);
}

TEST_F(AttributeBytesListTranslatorTest, EntriesThatMeanNothingHereAreSkippedAndTheRestIsImported)
{
    AttributeBytesRawList list;
    // The entries up to the option value each fail for a reason of their own: an unknown number,
    // an unknown name, a deprecated feature, a value or item identifier where a setting belongs, a
    // capability number the feature does not have, and an option value without a table entry.
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesFeatureId>(99999), 1));
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesNewFeatureId>("tkdv-no-such-feature"), 1));
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesFeatureId>(kFinishings), 1));  // deprecated
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesValueId>(kStationery), 1));
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesListOfValuesItemId>(0), 1));
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesCapabilityId>(kInteger, 99), 1));
    list.AddAttributeBytes(Entry(std::make_unique<AttributeBytesFeatureId>(kMediaType),
                                 std::make_unique<AttributeBytesOptionValue>(
                                     std::make_unique<AttributeBytesValueId>(999999), true)));
    // The content is a proper entry; what makes the collection unusable is its kind 7, which is
    // neither 0 nor 1.
    AttributeBytesRawList notAList;
    notAList.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesFeatureId>(kInteger), 3));
    list.AddAttributeBytes(Entry(std::make_unique<AttributeBytesFeatureId>(kMediaCol),
                                 std::make_unique<AttributeBytesListValue>(7, notAList)));
    // Only the first of the three items fits the integer list: the second carries a feature
    // identifier instead of an item's, and the third holds a string. The list itself is kept,
    // which is why one item is expected at the end.
    AttributeBytesRawList mixedItems;
    mixedItems.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesListOfValuesItemId>(0), 4));
    mixedItems.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesFeatureId>(kInteger), 5));
    mixedItems.AddAttributeBytes(Entry(std::make_unique<AttributeBytesListOfValuesItemId>(1),
                                       std::make_unique<AttributeBytesStringValue>(CXString("x"), true)));
    list.AddAttributeBytes(Entry(std::make_unique<AttributeBytesFeatureId>(kIntegerList),
                                 std::make_unique<AttributeBytesListValue>(0, mixedItems)));
    // The good entry comes last, so 42 arrives only if none of the entries before it stopped the
    // import.
    list.AddAttributeBytes(IntegerEntry(std::make_unique<AttributeBytesFeatureId>(kInteger), 42));

    EXPECT_NO_THROW(Import(list));

    std::int32_t contrast = 0;
    EXPECT_EQ(settings->GetIntegerValue(P(kInteger), contrast), SETTING_SPECIFIED);
    EXPECT_EQ(contrast, 42);
    bool parentUnspecified = false;
    EXPECT_EQ(settings->FindValue(P(kMediaType), parentUnspecified), nullptr);
    EXPECT_EQ(settings->FindValue(P(kMediaCol), parentUnspecified), nullptr);
    EXPECT_EQ(settings->GetNumberOfListItems(P(kIntegerList)), 1u);
}

TEST_F(AttributeBytesListTranslatorTest, InputTrayOutsideTheMediaCollectionLandsOnItsDeprecatedStandIn)
{
    // Builds a new entry on each call, since the same tray is needed twice: once inside the media
    // collection and once directly in the root list.
    auto tray = [] {
        return Entry(std::make_unique<AttributeBytesFeatureId>(kInputTray),
                     std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(kInputTray3),
                                                                 true));
    };
    AttributeBytesRawList media;
    media.AddAttributeBytes(tray());
    AttributeBytesRawList list;
    list.AddAttributeBytes(tray());
    list.AddAttributeBytes(
        Entry(std::make_unique<AttributeBytesFeatureId>(kMediaCol), std::make_unique<AttributeBytesListValue>(1, media)));
    Import(list);

    ValueId value;
    // The entry from the root list arrives under kInputTrayNoParent, while the one inside the
    // collection keeps its feature. The final check shows that nothing is stored under kInputTray
    // at the root.
    EXPECT_EQ(settings->GetOptionValue(P(kInputTrayNoParent), value), SETTING_SPECIFIED);
    EXPECT_EQ(value.GetValueEnum(), kInputTray3);
    EXPECT_EQ(settings->GetOptionValue(SettingIdentifier(kMediaCol, F(kInputTray)), value), SETTING_SPECIFIED);
    EXPECT_EQ(value.GetValueEnum(), kInputTray3);
    bool parentUnspecified = false;
    EXPECT_EQ(settings->FindValue(P(kInputTray), parentUnspecified), nullptr);
}

TEST_F(AttributeBytesListTranslatorTest, ABooleanUnderTheOldJobSheetsNumberIsTheFormIdFallback)
{
    AttributeBytesRawList list;
    // The kind of value decides where an entry with this number goes: a boolean is stored under
    // kExcelFormIdFallback, while the option imported further down stays with kJobSheets.
    list.AddAttributeBytes(Entry(std::make_unique<AttributeBytesFeatureId>(kJobSheets),
                                 std::make_unique<AttributeBytesBooleanValue>(true, true)));
    Import(list);
    bool fallback = false;
    EXPECT_EQ(settings->GetBooleanValue(P(kExcelFormIdFallback), fallback), SETTING_SPECIFIED);
    EXPECT_TRUE(fallback);

    AttributeBytesRawList option;
    option.AddAttributeBytes(Entry(std::make_unique<AttributeBytesFeatureId>(kJobSheets),
                                   std::make_unique<AttributeBytesOptionValue>(
                                       std::make_unique<AttributeBytesValueId>(kJobSheetsNone), true)));
    Import(option);
    ValueId sheets;
    EXPECT_EQ(settings->GetOptionValue(P(kJobSheets), sheets), SETTING_SPECIFIED);
    EXPECT_EQ(sheets.GetValueEnum(), kJobSheetsNone);
}

TEST_F(AttributeBytesListTranslatorTest, ImportReplacesTheItemsOfAListOfValues)
{
    ListOfValues& list = List(source.GetRootList(), kIntegerList);
    Item(list, std::make_unique<IntegerValue>(4));
    // All three imports go into the same settings, with 1, 3 and again 1 item. Going up to 3 shows
    // that items are added as needed; going back to 1 shows that the surplus ones are removed,
    // which a mere overwrite by position would not do.
    Import(Export(source));
    ListOfValues& longer = List(other2.GetRootList(), kIntegerList);
    Item(longer, std::make_unique<IntegerValue>(1));
    Item(longer, std::make_unique<IntegerValue>(2));
    Item(longer, std::make_unique<IntegerValue>(3));
    Import(Export(other2));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kIntegerList)), 3u);
    Import(Export(source));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kIntegerList)), 1u);
}

TEST_F(AttributeBytesListTranslatorTest, AnItemIndexOnlySaysWhereTheItemWasAndNeverStopsTheImport)
{
    // Indexes a setting path cannot hold, next to ordinary ones, for items
    // of plain values and for collections; what follows them still arrives.
    const std::int32_t indexes[] = {0, 5, 32767, 32768, 65281, 0x7fffffff, -1, -32768};
    for (const std::int32_t index : indexes) {
        SCOPED_TRACE(index);
        // New settings for each index, so that no count or value can be left over from the pass
        // before.
        settings = std::make_unique<Settings>(Context());
        // The integers before and after the two lists frame the unusual index: kCopies shows that
        // earlier entries were kept, kInteger that the import went on to the end.
        EXPECT_NO_THROW(Import(Bytes({FeatureInteger(kCopies, 3),
                                      ListEntry(std::make_unique<AttributeBytesFeatureId>(kIntegerList), 0,
                                                {ItemInteger(index, 4), ItemInteger(1, 8)}),
                                      ListEntry(std::make_unique<AttributeBytesFeatureId>(kPageOverrides), 0,
                                                {ListEntry(std::make_unique<AttributeBytesListOfValuesItemId>(index),
                                                           1, {FeatureInteger(kInteger, 6)})}),
                                      FeatureInteger(kInteger, 9)})));

        std::int32_t value = 0;
        EXPECT_EQ(settings->GetIntegerValue(P(kCopies), value), SETTING_SPECIFIED);
        EXPECT_EQ(value, 3);
        EXPECT_EQ(settings->GetNumberOfListItems(P(kIntegerList)), 2u);
        // Items are found by order of arrival, not by the index they came with. In the pass for 5,
        // the item with index 5 and value 4 ends at position 0, and the one with index 1 and value
        // 8 at position 1.
        EXPECT_EQ(settings->GetIntegerValue(P(kIntegerList, 0), value), SETTING_SPECIFIED);
        EXPECT_EQ(value, 4);
        EXPECT_EQ(settings->GetIntegerValue(P(kIntegerList, 1), value), SETTING_SPECIFIED);
        EXPECT_EQ(value, 8);
        EXPECT_EQ(settings->GetNumberOfListItems(P(kPageOverrides)), 1u);
        // The same holds for collections as items: whatever index the collection had, its member
        // is reached through position 0.
        EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 0u, F(kInteger)), value),
                  SETTING_SPECIFIED);
        EXPECT_EQ(value, 6);
        EXPECT_EQ(settings->GetIntegerValue(P(kInteger), value), SETTING_SPECIFIED);
        EXPECT_EQ(value, 9);
    }
}

TEST_F(AttributeBytesListTranslatorTest, ExportRefusesValuesTheListCannotHold)
{
    Member(source.GetRootList(), kInteger, std::make_unique<PageSizeValue>());
    // A value the list has no form for makes the export throw, so a setting is not dropped
    // silently; on import, by contrast, entries that do not fit are skipped.
    EXPECT_THROW(Export(source), ExceptionUnhandledSyntax);
}

TEST_F(AttributeBytesListTranslatorTest, ARangeOfLengthsTravelsWithItsBounds)
{
    Member(source.GetRootList(), kDimension,
           std::make_unique<RangeOfDimensionValue>(Dimension(1, DU_MILLIMETRES), Dimension(2, DU_MILLIMETRES)));
    // Looks at the exported entry itself instead of importing it, so the check concerns the bounds
    // and their unit as the list carries them.
    const AttributeBytesRawList exported = Export(source);
    ASSERT_TRUE(exported.LengthIsExactlyOne());
    EXPECT_TRUE(exported.GetEntries().front().GetAttributeBytesValue().IsEqual(AttributeBytesRangeOfDimensionValue(
        Dimension(1, DU_MILLIMETRES), Dimension(2, DU_MILLIMETRES), true)));
}


TEST_F(AttributeBytesListTranslatorTest, ListsOfCollectionsWithCollectionsInsideComeBackWhole)
{
    // Two items with different states: the first is specified throughout, while the second is
    // unspecified and holds a specified integer next to an unspecified collection. Collections and
    // a list of values are nested inside, so the export and the import have to descend more than
    // one level.
    ListOfValues& overrides = List(source.GetRootList(), kPageOverrides);
    ListOfAttributes& first = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(Collection(first, kMediaCol), kMediaType, Option(V(kStationery)));
    Item(List(first, kIntegerList), std::make_unique<IntegerValue>(3));
    ListOfAttributes& second = Item(overrides, std::make_unique<ListOfAttributes>(), false);
    Member(second, kInteger, std::make_unique<IntegerValue>(9));
    Member(Collection(second, kMediaCol, false), kMediaType, Option(V(kStationery)), false);

    Import(Export(source));
    EXPECT_TRUE(SameTree());
}

TEST_F(AttributeBytesListTranslatorTest, EntriesOfAnotherKindThanTheirSettingAreLeftOut)
{
    // An integer for an option, a list of values for a collection, a
    // collection for a list of values; the rest still arrives.
    Import(Bytes({FeatureInteger(kMediaType, 4),
                  ListEntry(std::make_unique<AttributeBytesFeatureId>(kMediaCol), 0, {ItemInteger(0, 1)}),
                  ListEntry(std::make_unique<AttributeBytesFeatureId>(kIntegerList), 1, {FeatureInteger(kInteger, 1)}),
                  FeatureInteger(kInteger, 11)}));
    bool parentUnspecified = false;
    // A refused entry leaves no setting at all behind, not even an empty list for the two that
    // came as lists.
    EXPECT_EQ(settings->FindValue(P(kMediaType), parentUnspecified), nullptr);
    EXPECT_EQ(settings->FindValue(P(kMediaCol), parentUnspecified), nullptr);
    EXPECT_EQ(settings->FindValue(P(kIntegerList), parentUnspecified), nullptr);
    std::int32_t value = 0;
    EXPECT_EQ(settings->GetIntegerValue(P(kInteger), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 11);
}

// Imports into the current settings of a data model of its own, whose
// capabilities manager admits the run-time values an import makes.
class RunTimeValues : public ::testing::Test {
protected:
    static constexpr int kSides = 46;          // an option feature
    static constexpr int kCopiesFeature = 43;  // an integer

    static void Import(DataModelManager& model, const AttributeBytesList& list)
    {
        AttributeBytesListTranslator(AskingFilter(), model.GetCurrentSettingsRef())
            .ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    }

    // The value is given by name alone, so the import has to find the value for kSides or make it.
    static AttributeBytes SidesByName(const char* name)
    {
        return FeatureOption(kSides, std::make_unique<AttributeBytesNewValueId>(name));
    }

    // Runs body on a thread of its own, with dictionaries of its own, over a
    // model whose current settings record transactions and hold 2 copies.
    static void InFreshModel(const std::function<void(DataModelManager&)>& body)
    {
        // The thread uses body by reference, which holds because join waits for it before this
        // function returns. An exception that escaped the thread would end the process, so a body
        // has to catch the ones it provokes, as EXPECT_THROW does.
        std::thread([&body] {
            DataModelManager model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
            model.RecordTransactions();
            // The 2 is the starting value that Copies must report again once a failed import has
            // been undone.
            model.GetCurrentSettingsRef().SetIntegerValue(P(kCopiesFeature), 2);
            body(model);
        }).join();
    }

    static std::int32_t Copies(DataModelManager& model)
    {
        // Starts at -1, so a read that stores nothing cannot be mistaken for the 2, 4 or 7 the
        // tests expect.
        std::int32_t copies = -1;
        model.GetCurrentSettingsRef().GetIntegerValue(P(kCopiesFeature), copies);
        return copies;
    }
};

TEST_F(RunTimeValues, AValueMadeInAnotherProcessIsMadeAgainByNameForTheSameFeature)
{
    // Each thread has dictionaries of its own, as each process has.
    AttributeBytesRawList exported;
    std::thread([&exported] {
        TestModel sourceModel;
        Settings source(sourceModel.Context());
        const ValueId made = ValueId::GetValueIdForStringValue(FeatureId(F(kSides)), "tavik-typed-elsewhere");
        // Confirms that the value really is a run-time one; with a table entry the export could
        // use its number and the test would show nothing about names.
        ASSERT_TRUE(made.IsDynamicallyGeneratedAttributeId());
        Member(source.GetRootList(), kSides, Option(made));
        exported = AttributeBytesListTranslator(AskingFilter(), source).ExportSettings();
    }).join();
    // A failed ASSERT inside the thread only leaves its lambda, so this check also stops the test
    // when nothing was exported.
    ASSERT_TRUE(exported.LengthIsExactlyOne());
    EXPECT_TRUE(static_cast<const AttributeBytesOptionValue&>(exported.GetEntries().front().GetAttributeBytesValue())
                    .GetValue() == AttributeBytesNewValueId("tavik-typed-elsewhere"));

    std::thread([&exported] {
        DataModelManager model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
        const FeatureId sides(F(kSides));
        // The name must be unknown in this thread at first; only then does its existence after the
        // import prove that the import made it.
        ASSERT_FALSE(ValueId::DoesValueIdExist(sides, "tavik-typed-elsewhere"));
        Import(model, exported);
        ASSERT_TRUE(ValueId::DoesValueIdExist(sides, "tavik-typed-elsewhere"));
        ValueId value;
        EXPECT_EQ(model.GetCurrentSettingsRef().GetOptionValue(P(kSides), value), SETTING_SPECIFIED);
        // Compares with the value looked up here by feature and name, not with the one made in the
        // first thread, whose dictionaries were its own.
        EXPECT_EQ(value, ValueId(sides, "tavik-typed-elsewhere"));
        EXPECT_TRUE(value.IsDynamicallyGeneratedAttributeId());
    }).join();
}

TEST_F(RunTimeValues, ANameThatIsNoKeywordFailsTheImportWhichIsUndone)
{
    InFreshModel([](DataModelManager& model) {
        // In the settings and in the header the import reads first.
        for (const int feature : {kSides, 623}) {
            SCOPED_TRACE(feature);
            // The valid copies entry stands before the bad name, so there can be a change to undo
            // when the name is refused. The space is what keeps "two words" from being a keyword.
            const AttributeBytesRawList list =
                Bytes({FeatureInteger(kCopiesFeature, 7),
                       FeatureOption(feature, std::make_unique<AttributeBytesNewValueId>("two words"))});
            EXPECT_THROW(Import(model, list), ExceptionInvalidRunTimeName);
            // Still 2 and not 7, and still specified: the failed import left neither its value nor
            // its name behind.
            EXPECT_EQ(Copies(model), 2);
            EXPECT_TRUE(model.GetCurrentSettingsRef().IsSettingSpecified(P(kCopiesFeature)));
            EXPECT_FALSE(ValueId::DoesValueIdExist(FeatureId(F(feature)), "two words"));
        }
    });
}

TEST_F(RunTimeValues, PastTheManagersLimitAnImportFailsAndIsUndone)
{
    InFreshModel([](DataModelManager& model) {
        const FeatureId sides(F(kSides));
        // Uses up the limit through the capabilities manager itself, with tavik-bulk-0 as the
        // first name, so the next new name is the first one too many.
        for (std::uint32_t i = 0; i < CapabilitiesManager::kMaxRunTimeCreations; ++i) {
            const CXString name = CXString("tavik-bulk-") + CXString(std::to_string(i).c_str());
            model.GetCapabilitiesRef().GetOrCreateValue(sides, name, VALUE_ENUM_UNSPECIFIED, nullptr);
        }
        EXPECT_THROW(Import(model, Bytes({FeatureInteger(kCopiesFeature, 7), SidesByName("tavik-one-too-many")})),
                     ExceptionTooManyRunTimeEntries);
        // The import fails as a whole: the copies entry is valid, yet its 7 is undone together
        // with the refused name.
        EXPECT_EQ(Copies(model), 2);
        EXPECT_FALSE(ValueId::DoesValueIdExist(sides, "tavik-one-too-many"));
        // Values that exist already still arrive.
        Import(model, Bytes({FeatureInteger(kCopiesFeature, 7), SidesByName("tavik-bulk-0")}));
        // Since tavik-bulk-0 exists, nothing has to be created, and the same import that failed
        // with a new name now brings its 7.
        EXPECT_EQ(Copies(model), 7);
    });
}

TEST_F(RunTimeValues, AFailingImportLeavesTheSupportedFeatureManagerAsItFoundIt)
{
    InFreshModel([](DataModelManager& model) {
        std::vector<DataSource*> sources;
        model.PopulateFromSourceData(sources, false);
        SupportedFeatureNotificationManager* manager =
            model.GetCurrentSettingsRef().GetSupportedFeatureNotificationManager();
        // The checks below need a manager; without one the test ends here instead of calling
        // through null.
        ASSERT_NE(manager, nullptr);
        EXPECT_THROW(Import(model, Bytes({SidesByName("two words")})), ExceptionInvalidRunTimeName);
        // The import was left by an exception, so ending the manager's import state must not
        // depend on reaching the last step of a successful one.
        EXPECT_FALSE(manager->IsImportInProgress());
        // Registered and unregistered again by the next import.
        Import(model, Bytes({FeatureInteger(kCopiesFeature, 4)}));
        EXPECT_FALSE(manager->IsImportInProgress());
        EXPECT_EQ(Copies(model), 4);
    });
}

}  // namespace attributebyteslisttranslator_test
