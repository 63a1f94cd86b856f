// Imports from one settings tree, or one list value, into another through
// the destination's writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/datamodeldll/tests/writestesting.h"
#include "datamodel/translators/settingsimporter.h"
#include "toolbelt/exceptions.h"

namespace settingsimporter_test {

using namespace writestesting;

constexpr int kMediaType = 175;
constexpr int kStationery = 6800;
constexpr int kTransparency = 6801;

// Returns -1 where the read leaves the value untouched, which the tests use as the sign of an
// absent setting. The state is ignored, so an unspecified value is returned like any other.
std::int32_t IntegerAt(const Settings& settings, const SettingIdentifier& path)
{
    std::int32_t value = -1;
    settings.GetIntegerValue(path, value);
    return value;
}

class SettingsImporterTest : public WritesTest {
protected:
    // By default no feature is excluded. The value scope is not a constructor argument and is set
    // on the finished filter before it is handed over as its base type.
    std::unique_ptr<AttributeFilter> Filter(std::int32_t scope, bool allFeatures = false, int excluded = kNone)
    {
        auto filter = std::make_unique<TestFilter>(DataModelIds::IOECONTEXT_EXCLUSIVE, DataModelIds::IOEFE_INCLUSIVE,
                                                   allFeatures, excluded);
        filter->m_valueScope = scope;
        return filter;
    }

    // The source tree has a model of its own, so that it shares no context with the destination.
    // It is declared first because the source is built from its context.
    TestModel other;
    Settings source{other.Context()};
};

TEST_F(SettingsImporterTest, ASpecifiedOnlyFilterCarriesOnlySpecifiedSettingsAndSkipsUnspecifiedLists)
{
    ListValue& root = source.GetRootList();
    Member(root, kCopies, std::make_unique<IntegerValue>(2));
    Member(root, kContrast, std::make_unique<IntegerValue>(7), false);
    // The media type itself is specified, but its collection is not. The importer skips the
    // collection as a whole, so the member inside it does not arrive either.
    Member(Collection(root, kMediaCol, false), kMediaType, Option(V(kStationery)));

    SettingsImporter importer(Filter(AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY), *settings);
    importer.ImportSettings(source);

    EXPECT_EQ(IntegerAt(*settings, P(kCopies)), 2);
    bool parentUnspecified = false;
    // A null result means that no node was created at all, which is stricter than finding one in
    // the unspecified state.
    EXPECT_EQ(settings->FindValue(P(kContrast), parentUnspecified), nullptr);
    EXPECT_EQ(settings->FindValue(P(kMediaCol), parentUnspecified), nullptr);
}

TEST_F(SettingsImporterTest, AnAllValuesImportCarriesUnspecifiedValuesAndListStates)
{
    ListValue& root = source.GetRootList();
    Member(root, kContrast, std::make_unique<IntegerValue>(7), false);
    Member(Collection(root, kMediaCol, false), kMediaType, Option(V(kStationery)));

    SettingsImporter importer(Filter(AttributeFilter::VALUE_SCOPE_ALL, true), *settings);
    importer.ImportSettings(source);

    // Starting at -1 makes the 7 below proof that the value came across together with its
    // unspecified state.
    std::int32_t contrast = -1;
    EXPECT_EQ(settings->GetIntegerValue(P(kContrast), contrast), SETTING_UNSPECIFIED);
    EXPECT_EQ(contrast, 7);
    ValueId media;
    // The media type was specified in the source, yet it reads as unspecified here because the
    // state of its collection was imported too.
    EXPECT_EQ(settings->GetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), media), SETTING_UNSPECIFIED);
    EXPECT_EQ(media.GetValueEnum(), kStationery);
}

TEST_F(SettingsImporterTest, SettingsTheFilterRefusesStayOut)
{
    ListValue& root = source.GetRootList();
    Member(root, kCopies, std::make_unique<IntegerValue>(2));
    Member(root, kContrast, std::make_unique<IntegerValue>(3));
    // The scope lets all values through, so the exclusion alone keeps contrast out. It then reads
    // as -1, while copies arrives as 2.
    SettingsImporter importer(Filter(AttributeFilter::VALUE_SCOPE_ALL, false, kContrast), *settings);
    importer.ImportSettings(source);
    EXPECT_EQ(IntegerAt(*settings, P(kCopies)), 2);
    EXPECT_EQ(IntegerAt(*settings, P(kContrast)), -1);
}

TEST_F(SettingsImporterTest, ImportingIntoASubtreeWritesItsMembersAndReportsThem)
{
    // The collection has to exist before its list can be handed to the importer as the
    // destination.
    settings->SetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), V(kStationery));
    // Discards the reports of the setup, so that the loop below sees those of the import only.
    Delivered();
    bool parentUnspecified = false;
    AttributeValue* media = settings->FindValue(P(kMediaCol), parentUnspecified);
    ASSERT_NE(media, nullptr);
    ListOfAttributes incoming;
    Member(incoming, kMediaType, Option(V(kTransparency)));

    // The path and the list must name the same place: the importer writes into the list and
    // reports under the path. The incoming list therefore holds the media type at its top level,
    // without the collection around it.
    SettingsImporter importer(nullptr, *settings, P(kMediaCol), false, media->GetListValue());
    importer.ImportSettings(incoming, false);

    ValueId value;
    settings->GetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), value);
    EXPECT_EQ(value.GetValueEnum(), kTransparency);
    bool reported = false;
    for (const std::string& entry : Delivered()) {
        // 210/175 is the media type below its collection, so the report carries the full path
        // although the import started inside the subtree. Text around the match is ignored.
        reported = reported || entry.find("22003 210/175") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

TEST_F(SettingsImporterTest, ListsOfCollectionsArriveItemByItemAndSurplusItemsGo)
{
    ListOfValues& overrides = List(source.GetRootList(), kPageOverrides);
    Member(Item(overrides, std::make_unique<ListOfAttributes>()), kCopies, std::make_unique<IntegerValue>(1));
    Member(Item(overrides, std::make_unique<ListOfAttributes>()), kCopies, std::make_unique<IntegerValue>(2));
    ListOfValues& pages = List(source.GetRootList(), kPages);
    Item(pages, std::make_unique<RangeOfIntegerValue>(1, 2));
    // Three ranges meet a source list with one. The first item is overwritten, 5..5 becoming 1..2,
    // and the other two have to go. The overrides list is the opposite case: the destination has
    // none, and both items are created.
    settings->SetListOfIntegerRangesValue(P(kPages), {{5, 5}, {6, 6}, {7, 7}});

    SettingsImporter importer(nullptr, *settings);
    importer.ImportSettings(source);

    EXPECT_EQ(settings->GetNumberOfListItems(P(kPageOverrides)), 2U);
    EXPECT_EQ(IntegerAt(*settings, SettingIdentifier(kPageOverrides, 0u, kCopies)), 1);
    EXPECT_EQ(IntegerAt(*settings, SettingIdentifier(kPageOverrides, 1u, kCopies)), 2);
    std::vector<RangeOfInteger> ranges;
    settings->GetListOfRangesOfIntegerValue(P(kPages), ranges);
    ASSERT_EQ(ranges.size(), 1U);
    EXPECT_EQ(ranges[0].GetLowerBound(), 1);
    EXPECT_EQ(ranges[0].GetUpperBound(), 2);
}

TEST_F(SettingsImporterTest, APreparedDestinationIsNeitherPreparedAgainNorAreItsManagedParents)
{
    const SettingIdentifier mediaType(kMediaCol, F(kMediaType));
    // The incoming list lacks copies altogether. It does hold the media collection, but with a key
    // in place of the media type, so both ways of missing a member are covered.
    ListOfAttributes incoming;
    Member(incoming, kContrast, std::make_unique<IntegerValue>(1));
    Member(Collection(incoming, kMediaCol), kMediaKey, Option(V(kStationery)));
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared);
        // Each pass needs fresh settings, as the import changes them. The importer is built after
        // this line because it takes the new object by reference.
        settings = std::make_unique<Settings>(Context());
        Member(settings->GetRootList(), kCopies, std::make_unique<IntegerValue>(2));
        Member(Collection(settings->GetRootList(), kMediaCol), kMediaType, Option(V(kStationery)));
        SettingsImporter importer(Filter(AttributeFilter::VALUE_SCOPE_ALL), *settings);
        importer.ImportSettings(incoming, prepared);
        EXPECT_TRUE(settings->IsSettingSpecified(P(kContrast)));
        // Prepared by the caller, what the source lacks keeps its state; a
        // managed parent the source holds keeps its members too.
        EXPECT_EQ(settings->IsSettingSpecified(P(kCopies)), prepared);
        // With true the media type keeps its state. With false the importer prepares the
        // destination first, and what the source does not supply ends up unspecified.
        EXPECT_EQ(settings->IsSettingSpecified(mediaType), prepared);
    }
}

TEST_F(SettingsImporterTest, ATreeImportedIntoItselfStaysAsItIs)
{
    settings->SetIntegerValue(P(kCopies), 4);
    SettingsImporter importer(nullptr, *settings);
    importer.ImportSettings(*settings);
    // The second call passes the very list that is being written and leaves the preparation to the
    // importer. Source and destination are then one object, and the value must still be 4.
    importer.ImportSettings(settings->GetRootList(), false);
    EXPECT_EQ(IntegerAt(*settings, P(kCopies)), 4);
}

TEST_F(SettingsImporterTest, ADestinationThatMayNotCreateRefusesNewNodes)
{
    // The context is put together by hand to get settings that may not create nodes. Such a
    // destination accepts only what it already holds, and this one starts out empty.
    SettingsContext context(DataModelIds::SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                            model.GetEventObserverManagerRef(), false, nullptr, &creator, nullptr, nullptr,
                            &policies, 1, DataModelIds::IOECONTEXT_EXCLUSIVE, nullptr);
    Settings fixed(context);
    Member(source.GetRootList(), kCopies, std::make_unique<IntegerValue>(2));
    SettingsImporter leaves(nullptr, fixed);
    // Copies is missing from the destination, so writing it would need a new leaf.
    EXPECT_THROW(leaves.ImportSettings(source), ExceptionFeatureNotFound);

    // A separate source that holds nothing but a collection. The second exception thus comes from
    // the collection and not from the leaf tested above.
    TestModel another;
    Settings lists(another.Context());
    Member(Collection(lists.GetRootList(), kMediaCol), kMediaType, Option(V(kStationery)));
    SettingsImporter collections(nullptr, fixed);
    EXPECT_THROW(collections.ImportSettings(lists), ExceptionFeatureNotFound);
}

}  // namespace settingsimporter_test
