// The XML settings translator's own rules, through a plain document
// translator: every value kind both ways, the order of elements, the reading
// rules (white space, booleans, ranges, run-time keywords, renamed
// features, context features), the media database, the version block, and
// exceptions and inserts written one per range or position in page order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/pagesizevalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/specialpages/tests/specialpagestesting.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/attributetranslatorforxml.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "datamodel/translators/tkiftranslator.h"
#include "datamodel/translators/tests/plainxmltranslator.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"

namespace attributetranslatorforxml_test {

using namespace xmltesting;
using plainxmltranslator::PlainXmlTranslator;
using namespace DataModelIds;

// These numbers are values of tagFeatureEnum. F and P cast them without a check, so a wrong number
// still compiles and quietly addresses a different feature.
constexpr int kCopies = 43;
constexpr int kSheetCollate = 45;
constexpr int kJobName = 78;
constexpr int kPrinterResolution = 94;
constexpr int kAdjustContrast = 121;
constexpr int kFinishings = 144;
constexpr int kPagesPerSubset = 148;
constexpr int kMediaSize = 164;
constexpr int kMediaType = 175;
constexpr int kInputTraysCol = 192;
constexpr int kMediaCol = 210;
// The context counterpart of kMediaSize. The context test expects it to stay unspecified once an
// import has converted it.
constexpr int kMediaSizeContext = 495;
constexpr int kMediaColDatabase = 567;
constexpr int kColorantRange = 1138;
constexpr int kBookletTrimWidth = 759;
constexpr int kChargeNumber = 346;
constexpr int kMyJobs = 862;
constexpr int kHoldUntilTime = 827;
constexpr int kTrayFeedAllowable = 854;
constexpr int kNotificationAddresses = 1061;
constexpr int kCustomObjectType = 725;

// Names a feature by itself, as needed to build a ValueId or to put a value straight into an
// attribute list. P below wraps the same number as a settings path.
FeatureId F(int feature)
{
    return FeatureId(static_cast<tagFeatureEnum>(feature));
}

// Builds the path of a feature at the top level of the settings. Nested members need a longer
// SettingIdentifier, with item indexes such as 0u where a list lies on the way.
SettingIdentifier P(int feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

// Exports through whichever translator is passed in. The tests use it on the reader, to see how
// imported settings are written again, while the fixture's Export always uses the writing
// translator.
std::string Written(const AttributeTranslatorForXml& translator)
{
    ByteBuffer out;
    translator.ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false);
    return Text(out);
}

// Holds two separate models: tests set values in job and export them with translator, then import
// with reader and look in back. Because back belongs to another model, a value found there must
// have come through the XML and not from the settings that were written.
class XmlSettingsTest : public ::testing::Test {
protected:
    std::string Export(bool layout = false)
    {
        ByteBuffer out;
        translator.ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, layout);
        return Text(out);
    }
    // The root's content without the declaration and the root's tags.
    std::string Body()
    {
        // The slice relies on the root being named doc and on its closing tag being the very last
        // text, so it uses the export without layout. The 11 is 5 characters of opening tag plus 6
        // of closing tag: a root holding "ab" gives a text of 13 characters, and 13 - 0 - 11
        // leaves 2. Without a root the result is empty, so searches for expected text in it fail.
        const std::string text = Export();
        const std::string::size_type open = text.find("<doc>");
        return open == std::string::npos ? std::string() : text.substr(open + 5, text.size() - open - 11);
    }
    // Wraps the elements in a bare root without an XML declaration and reads them into back. A
    // result of Body() can be passed in directly, as it has had its own root removed.
    void Import(const std::string& body, ImportListOfValuesActionEnum action = E_ACTION_REPLACE)
    {
        reader.ImportFromBuffer(Bytes("<doc>" + body + "</doc>"), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, action);
    }
    // The pointer stays null when the lookup supplies no value, so callers check it before they
    // dereference it.
    std::unique_ptr<AttributeValue> Read(const SettingIdentifier& path)
    {
        std::unique_ptr<AttributeValue> value;
        back.GetAttributeValue(path, value);
        return value;
    }
    std::string ReadText(const SettingIdentifier& path)
    {
        const std::unique_ptr<AttributeValue> value = Read(path);
        // A null value and an unspecified one give the same placeholder text, so a test can ask
        // for absence without telling the two apart.
        return value && value->IsSpecified() ? value->GetAsCpssString().ToUtf8() : std::string("<none>");
    }

    // Members are constructed in declaration order and destroyed in reverse. Each model has to
    // stay above the settings reference taken from it, and both above the translator that is given
    // them.
    DataModelManager model{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    Settings& job = model.GetCurrentSettingsRef();
    PlainXmlTranslator translator{model, job};
    DataModelManager other{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    Settings& back = other.GetCurrentSettingsRef();
    PlainXmlTranslator reader{other, back};
};

// Sets one value of each kind, sends them through an export with layout and compares the values
// read with the values written. The text checks at the end then pin the units and the notation,
// which a round trip alone could not, since writer and reader might share the same mistake.
TEST_F(XmlSettingsTest, EveryValueKindIsWrittenAndReadBack)
{
    job.SetIntegerValue(P(kCopies), 12);
    job.SetOptionValue(P(kSheetCollate), ValueId(F(kSheetCollate), "collated"));
    job.SetStringValue(P(kJobName), "  spaced  ");
    // Written in hundredths of a millimetre: 12.5 mm becomes 1250, and the range limits of 100 and
    // 300 mm become 10000 and 30000.
    job.SetDimensionValue(P(kBookletTrimWidth), Dimension(12.5, DU_MILLIMETRES));
    job.SetBooleanValue(P(kMyJobs), true);
    job.SetRangeOfIntegerValue(P(kColorantRange), 2, 9);
    job.SetResolutionValue(P(kPrinterResolution), 600, 1200, 4);
    // The bytes include a zero, so the buffer is built with an explicit length. The expected text
    // is two upper-case hexadecimal digits per byte, 007FFF.
    const unsigned char blob[] = {0x00, 0x7f, 0xff};
    job.SetAttributeValue(std::make_unique<BytesValue>(ByteBuffer(blob, sizeof blob)), P(kChargeNumber));
    job.SetAttributeValue(std::make_unique<DateTimeValue>(UtcTime(2026, 12, 15, 11, 30, 0, 0)), P(kHoldUntilTime));
    job.SetOptionValue(SettingIdentifier(F(kMediaCol), F(kMediaType)), ValueId(F(kMediaType), "stationery"));
    // The same feature carries a value and, under its range capability, the permitted range. The
    // two have different paths and do not overwrite each other. In the XML the range gets the
    // feature's name with -supported added.
    job.SetRangeOfDimensionValue(SettingIdentifier(static_cast<tagFeatureEnum>(kBookletTrimWidth), CAPTYPE_DIMENSION_RANGE),
                                 Dimension(100, DU_MILLIMETRES), Dimension(300, DU_MILLIMETRES));

    // The layout variant is read here, so white space added between elements must not end up in
    // any value.
    reader.ImportFromBuffer(Bytes(Export(true)), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    for (const SettingIdentifier& path :
         {P(kCopies), P(kSheetCollate), P(kJobName), P(kBookletTrimWidth), P(kMyJobs), P(kColorantRange),
          P(kPrinterResolution), P(kChargeNumber), P(kHoldUntilTime), SettingIdentifier(F(kMediaCol), F(kMediaType))}) {
        std::unique_ptr<AttributeValue> written;
        job.GetAttributeValue(path, written);
        const std::unique_ptr<AttributeValue> read = Read(path);
        // Stops the test on a missing value, because the comparison below dereferences both
        // pointers. The path is printed to show which kind failed.
        ASSERT_TRUE(written && read) << path.GetDumpDisplayString(true, false, false).ToUtf8();
        EXPECT_TRUE(read->IsEqual(*written)) << path.GetDumpDisplayString(true, false, false).ToUtf8() << ": "
                                             << read->GetAsCpssString().ToUtf8();
    }
    // Plain element text is trimmed on reading, as a later test shows with a name import, so the
    // outer spaces survive only if the exported form protects them.
    EXPECT_EQ(ReadText(P(kJobName)), "  spaced  ");
    const std::string body = Body();
    EXPECT_NE(body.find("<booklet-trim-width syntax=\"integer\">1250</booklet-trim-width>"), std::string::npos);
    EXPECT_NE(body.find("<charge-number syntax=\"octetString\">007FFF</charge-number>"), std::string::npos);
    // The search starts in the middle of the tag name and ends before the closing tag's suffix. It
    // still covers both bounds and their order, lower before upper.
    EXPECT_NE(body.find("-supported syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">10000"
                        "</lower-bound><upper-bound syntax=\"integer\">30000</upper-bound></booklet-trim-width"),
              std::string::npos)
        << body;
}

// Checks three ordering rules in one document: elements at the top level, members of enumeration
// and keyword lists, and members of string lists. Values are set in an order that differs from the
// expected one, so passing input straight through would fail.
TEST_F(XmlSettingsTest, ElementsFollowTheFixedOrderAndEqualMembersAreWrittenOnce)
{
    job.SetIntegerValue(P(kCopies), 2);
    job.SetIntegerValue(P(kAdjustContrast), 5);
    job.SetRangeOfIntegerValue(SettingIdentifier(static_cast<tagFeatureEnum>(kCopies), CAPTYPE_INT_RANGE), 1, 9);
    ListOfValues finishings;
    // The numbers tell numeric order from text order: by number they give 7, 13, 20, while by text
    // 13 and 20 would come before 7. The second 20 has to disappear.
    for (const char* value : {"20", "7", "20", "13"}) {
        finishings.AppendItem(OptionValue(std::make_unique<ValueId>(F(kFinishings), value)));
    }
    job.SetAttributeValue(finishings.Clone(), P(kFinishings));
    ListOfValues addresses;
    // Deliberately not alphabetical, so that sorting the strings would be noticed.
    for (const char* address : {"zed@example.org", "ada@example.org"}) {
        addresses.AppendItem(StringValue(address));
    }
    job.SetAttributeValue(addresses.Clone(), P(kNotificationAddresses));
    ListOfValues kinds;
    for (const char* kind : {"text-and-graphics", "images"}) {
        kinds.AppendItem(OptionValue(std::make_unique<ValueId>(F(kCustomObjectType), kind)));
    }
    job.SetAttributeValue(kinds.Clone(), P(kCustomObjectType));

    const std::string body = Body();
    // A text that is not found gives npos, the largest position, so a comparison with it on the
    // left fails. In the chain below, each middle element is also checked that way by the next
    // line.
    const auto at = [&](const std::string& text) { return body.find(text); };
    // By name, a feature's capabilities before the feature.
    EXPECT_LT(at("<adjust-contrast"), at("<copies-supported"));
    // The space after copies matters: it keeps the search from matching the copies-supported
    // element.
    EXPECT_LT(at("<copies-supported"), at("<copies "));
    EXPECT_LT(at("<copies "), at("<finishings"));
    // Enumerations by number, each once; strings in list order.
    EXPECT_NE(at("<finishings syntax=\"1setOf\"><value syntax=\"enum\">7</value><value syntax=\"enum\">13</value>"
                 "<value syntax=\"enum\">20</value></finishings>"),
              std::string::npos)
        << body;
    EXPECT_LT(at(">zed@example.org<"), at(">ada@example.org<"));
    // Keywords by text.
    EXPECT_LT(at(">images<"), at(">text-and-graphics<")) << body;
}

// Feeds in values that are untidy or out of range but still usable, and checks what each becomes.
// Elements that are dropped altogether belong to the next test.
TEST_F(XmlSettingsTest, ReadingTrimsConvertsAndRepairsWhatTheDocumentSays)
{
    Import("<job-name syntax=\"name\"> trimmed </job-name>"
           "<my-jobs syntax=\"boolean\">True</my-jobs>"
           "<colorant-print-pass-range syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">9</lower-bound>"
           "<upper-bound syntax=\"integer\">2</upper-bound></colorant-print-pass-range>"
           "<printer-resolution syntax=\"resolution\"><cross-feed syntax=\"integer\">300</cross-feed>"
           "<feed-direction syntax=\"integer\">x</feed-direction><units syntax=\"integer\">5</units>"
           "</printer-resolution>"
           "<copies syntax=\"integer\">4.6</copies>"
           "<adjust-contrast syntax=\"integer\">12</adjust-contrast>"
           "<sheet-collate syntax=\"keyword\">tavik-run-time-collation</sheet-collate>");
    EXPECT_EQ(ReadText(P(kJobName)), "trimmed");
    // The mixed-case spelling True counts as false, while true, TRUE, yes and 1 in the loop below
    // count as true. Matching is by particular spellings, not without regard to case.
    EXPECT_EQ(ReadText(P(kMyJobs)), "false");
    // The document gives 9 as lower and 2 as upper bound; reading swaps them to 2 and 9 instead of
    // rejecting the range.
    EXPECT_EQ(ReadText(P(kColorantRange)), "2x9");
    const std::unique_ptr<AttributeValue> resolution = Read(P(kPrinterResolution));
    ASSERT_TRUE(resolution);
    // The resolution survives although two of its parts are unusable: 300 is kept, the feed text x
    // becomes 0, and units 5 becomes 3. Units 4 is not changed this way, as the round-trip test
    // reads it back equal.
    EXPECT_EQ(static_cast<ResolutionValue&>(*resolution).GetCrossFeedValue(), 300);
    EXPECT_EQ(static_cast<ResolutionValue&>(*resolution).GetFeedValue(), 0);
    EXPECT_EQ(static_cast<ResolutionValue&>(*resolution).GetUnits(), 3);
    // A fraction is rounded and not cut off: 4.6 gives 5, where truncation would give 4.
    EXPECT_EQ(ReadText(P(kCopies)), "5");
    // A keyword no value has became a run-time value of the feature.
    EXPECT_EQ(ReadText(P(kSheetCollate)), "tavik-run-time-collation");
    EXPECT_TRUE(ValueId::DoesValueIdExist(F(kSheetCollate), "tavik-run-time-collation"));

    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"1", "true"}, {"yes", "true"}, {"TRUE", "true"}, {"true", "true"}, {"no", "false"}}) {
        // Each pass replaces the value left by the pass before. The last one turns true into
        // false, which shows that a false value is stored and not merely skipped.
        Import("<my-jobs syntax=\"boolean\">" + text + "</my-jobs>");
        EXPECT_EQ(ReadText(P(kMyJobs)), expected) << text;
    }
}

// Each element but the last has its own reason to be unusable: a syntax that does not fit the
// feature, no syntax at all, an unknown feature, an unknown syntax, a stray value at the top
// level, or text that does not parse. The valid my-jobs comes last on purpose, to prove that
// reading goes on past all of them.
TEST_F(XmlSettingsTest, WhatCannotBeUsedIsLeftOutOneElementAtATime)
{
    Import("<copies syntax=\"boolean\">true</copies>"
           "<adjust-contrast>7</adjust-contrast>"
           "<no-such-feature syntax=\"integer\">1</no-such-feature>"
           "<job-name syntax=\"no-such-syntax\">x</job-name>"
           "<value syntax=\"integer\">3</value>"
           "<sheet-collate syntax=\"keyword\">not a keyword</sheet-collate>"
           "<charge-number syntax=\"octetString\">0G</charge-number>"
           "<job-hold-until-time syntax=\"dateTime\">yesterday</job-hold-until-time>"
           "<pages-per-subset syntax=\"collection\"><value syntax=\"integer\">1</value></pages-per-subset>"
           "<my-jobs syntax=\"boolean\">1</my-jobs>");
    for (const int feature : {kCopies, kAdjustContrast, kJobName, kSheetCollate, kChargeNumber, kHoldUntilTime}) {
        EXPECT_EQ(ReadText(P(feature)), "<none>") << feature;
    }
    // The list is there, without the member of the wrong kind.
    EXPECT_EQ(back.GetNumberOfListItems(P(kPagesPerSubset)), 0u);
    EXPECT_EQ(ReadText(P(kMyJobs)), "true");
}

// A feature that is a list may arrive as a single collection, without the 1setOf level. The reader
// then makes it item 0 of a new list, and the enclosing group element adds no step to the path.
TEST_F(XmlSettingsTest, ACollectionWrittenForAListIsItsOneMemberAndGroupsAreReadThrough)
{
    Import("<group><page-overrides syntax=\"collection\"><pages syntax=\"1setOf\"><value syntax=\"rangeOfInteger\">"
           "<lower-bound syntax=\"integer\">2</lower-bound><upper-bound syntax=\"integer\">3</upper-bound></value>"
           "</pages></page-overrides></group>");
    EXPECT_EQ(back.GetNumberOfListItems(P(199)), 1u);
    // Writing the imported settings again gives the full list form, with the collection inside a
    // value element.
    EXPECT_NE(Written(reader).find("<page-overrides syntax=\"1setOf\"><value syntax=\"collection\"><pages"),
              std::string::npos);
    // The path passes through two lists: 0u picks the first item of the outer one, and the pushed
    // id picks the first range of the inner one.
    EXPECT_EQ(ReadText(SettingIdentifier(static_cast<tagFeatureEnum>(199), 0u, static_cast<tagFeatureEnum>(188))
                           .PushListOfValuesItemId(0)),
              "2x3");
}

// Inside the input trays this feature goes by the name tray-feed-supported in the XML. The export
// must use that name and not the feature's own, and the import must map it back to the same path.
TEST_F(XmlSettingsTest, TrayFeedNamesAreExchangedOnlyInsideTheInputTrays)
{
    const SettingIdentifier inTrays = SettingIdentifier(static_cast<tagFeatureEnum>(kInputTraysCol), 0u,
                                                        static_cast<tagFeatureEnum>(kTrayFeedAllowable));
    ListOfValues feeds;
    feeds.AppendItem(OptionValue(std::make_unique<ValueId>(F(kTrayFeedAllowable), "manual")));
    job.SetAttributeValue(feeds.Clone(), inTrays);
    const std::string body = Body();
    EXPECT_NE(body.find("<tray-feed-supported syntax=\"1setOf\">"), std::string::npos) << body;
    EXPECT_EQ(body.find("tray-feed-allowable"), std::string::npos) << body;
    Import(body);
    EXPECT_EQ(back.GetNumberOfListItems(inTrays), 1u);
}

// With the conversion switched on at both ends, media-size travels as media-size-context and comes
// back as media-size.
TEST_F(XmlSettingsTest, ContextFeaturesAreWrittenAndReadAsTheConversionAsks)
{
    job.SetDimensionValue(SettingIdentifier(F(kMediaSize), F(172)), Dimension(210, DU_MILLIMETRES));
    // Set before Body() runs the export. The reader has its own separate switch, set before its
    // import below.
    translator.exportBehaviour = AttributeTranslatorForXml::E_CONVERT_XXX_TO_XXX_CONTEXT_ON_EXPORT;
    const std::string body = Body();
    EXPECT_NE(body.find("<media-size-context syntax=\"collection\"><x-dimension"), std::string::npos) << body;
    reader.importBehaviour = AttributeTranslatorForXml::E_CONVERT_XXX_CONTEXT_ON_IMPORT;
    Import(body);
    // The 210 mm set above, read as hundredths of a millimetre.
    EXPECT_EQ(ReadText(SettingIdentifier(F(kMediaSize), F(172))), "21000");
    // The conversion renames and does not copy: the context feature must not be left behind beside
    // the ordinary one.
    EXPECT_FALSE(back.IsSettingSpecified(P(kMediaSizeContext)));
}

// In the settings a database entry contains a media collection, which contains the media type. The
// XML leaves out the middle level and puts the media type directly in the entry's value, so
// reading has to put that level back.
TEST_F(XmlSettingsTest, TheMediaDatabaseHoldsTheMediaMembersDirectly)
{
    const SettingIdentifier entry = SettingIdentifier(static_cast<tagFeatureEnum>(kMediaColDatabase), 0u,
                                                      static_cast<tagFeatureEnum>(kMediaCol));
    job.SetOptionValue(SettingIdentifier(entry, static_cast<tagFeatureEnum>(kMediaType)),
                       ValueId(F(kMediaType), "stationery"));
    const std::string body = Body();
    EXPECT_NE(body.find("<media-col-database syntax=\"1setOf\"><value syntax=\"collection\">"
                        "<media-type syntax=\"keyword\">stationery</media-type></value></media-col-database>"),
              std::string::npos)
        << body;
    Import(body);
    EXPECT_EQ(ReadText(SettingIdentifier(entry, static_cast<tagFeatureEnum>(kMediaType))), "stationery");
    // Read back, the entry holds one media collection again, as it did.
    EXPECT_EQ(Written(reader), Export());
}

// The version elements are collected in reader.version, and the unsupported names come out as a
// list in document order.
TEST_F(XmlSettingsTest, TheVersionBlockIsReadAndUnsupportedRequestedAttributesAreCarriedOver)
{
    Import("<creator-version-attributes syntax=\"text\">4.2</creator-version-attributes>"
           "<unsupported-attributes syntax=\"collection\"><requested-attributes syntax=\"1setOf\">"
           "<value syntax=\"keyword\">media</value><value syntax=\"keyword\">sides</value>"
           "</requested-attributes></unsupported-attributes>");
    EXPECT_EQ(reader.version.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKCAP);
    EXPECT_EQ(reader.version.GetCreatorVersionAttributes(), CXString("4.2"));
    EXPECT_EQ(reader.version.GetUnsupportedRequestedAttributesAsStrings(),
              (std::vector<CXString>{CXString("media"), CXString("sides")}));
}

// Covers what an export does to a buffer that already has content: success appends to it, in both
// output forms, and a failure leaves it as it was.
TEST_F(XmlSettingsTest, ExportsAppendToTheBufferAndAPageSizeValueCannotBeWritten)
{
    job.SetIntegerValue(P(kCopies), 2);
    ByteBuffer out = Bytes("before");
    translator.ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix. It shows that the old content stays in front and the declaration follows directly.
    EXPECT_EQ(Text(out).rfind("before<?xml", 0), 0u) << Text(out);
    ByteBuffer pjl = Bytes("before");
    // In this form the PJL comment prefix comes before the XML declaration too, not just before
    // the lines after it.
    translator.ExportToBuffer(pjl, AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT, false);
    EXPECT_EQ(Text(pjl).rfind("before@PJL TKPT <?xml", 0), 0u) << Text(pjl);

    ListOfAttributes& root = static_cast<ListOfAttributes&>(job.GetRootList());
    // Puts the value straight into the root list under a feature that elsewhere holds an integer.
    // The export has no way to write a page size value and throws.
    root.SetAttributeValue(F(kAdjustContrast), std::make_unique<PageSizeValue>());
    ByteBuffer kept = Bytes("kept");
    EXPECT_THROW(translator.ExportToBuffer(kept, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false),
                 ExceptionUnhandledSyntax);
    // Nothing of the failed document may reach the caller's buffer, not even its beginning.
    EXPECT_EQ(Text(kept), "kept");
}

// Checks the debug names of several enumerations and the category lookup by element name. Numbers
// that match no enumerator must give the fallback text.
TEST(XmlTranslatorNamesTest, TheEnumerationsHaveTheirDebugNames)
{
    using T = AttributeTranslatorForXml;
    EXPECT_EQ(T::GetDebugDisplayString(T::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT),
              CXString("E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT"));
    EXPECT_EQ(T::GetDebugDisplayString(static_cast<T::XmlEncodingEnum>(7)), CXString("UNKNOWN!"));
    EXPECT_EQ(T::GetDebugDisplayStringForCpssContextConversionBehavior(T::E_CONVERT_XXX_CONTEXT_ON_IMPORT),
              CXString("E_CONVERT_XXX_CONTEXT_ON_IMPORT"));
    EXPECT_EQ(T::GetDebugDisplayString(T::E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS),
              CXString("E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS"));
    EXPECT_EQ(T::GetDebugDisplayString(static_cast<T::ExpandInsertsAndExceptionsEnum>(1)), CXString("UNKNOWN!"));
    EXPECT_EQ(TkifTranslator::GetTKIFCategory("output-white"), TkifTranslator::E_TKIF_CATEGORY_JOB_TEMPLATE);
    // Looked up with exactly this spelling; changing it here would ask about a different name.
    EXPECT_EQ(TkifTranslator::GetTKIFCategory("ouput-device"), TkifTranslator::E_TKIF_CATEGORY_JOB_TEMPLATE);
    EXPECT_EQ(TkifTranslator::GetTKIFCategory("encrypted-passphrase"), TkifTranslator::E_TKIF_CATEGORY_OPERATION);
    // The capital letter is the point: a name in the wrong case gets no category.
    EXPECT_EQ(TkifTranslator::GetTKIFCategory("Copies"), TkifTranslator::E_TKIF_CATEGORY_NONE);
}

// Exception pages and inserted sheets are written one element per page
// range or insert position, in page order; the settings stay as they are.
class SpecialPagesTicketTest : public specialpagestesting::SpecialPagesModel {
protected:
    // Fills the model before each test body starts, so the writes below have settings to work on.
    SpecialPagesTicketTest() { Populate(); }
};

// The items are stored out of page order, and one exception holds two ranges with another
// exception's pages between them. The export has to split and sort them without changing the
// settings.
TEST_F(SpecialPagesTicketTest, ExceptionsAndInsertsAreWrittenInPageOrder)
{
    using namespace specialpagestesting;
    // Item 0 covers pages 7 to 8 and page 1, and item 1 covers pages 3 to 4. The expected order is
    // 1, 3, 7, so item 0 has to appear twice, on either side of item 1.
    WriteException(0, {{7, 8}, {1, 1}}, kTray3);
    WriteException(1, {{3, 4}}, kTray4);
    // The first entry inserts two sheets after page 5, the second one sheet after page 2. The
    // export must turn them round.
    WriteInsertEntry(0, 0, 5, 2, 0, kTray3);
    WriteInsertEntry(0, 1, 2, 1, 0, kTray3);
    ByteBuffer out;
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)->ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT,
                                                                     false);
    const std::string text = Text(out);
    // Builds a complete pages element around a single range. It cannot match an element holding
    // two ranges, so finding 1 to 1 and 7 to 8 proves that the item was split.
    const auto range = [](int from, int to) {
        return "<pages syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">" +
               std::to_string(from) + "</lower-bound><upper-bound syntax=\"integer\">" + std::to_string(to) +
               "</upper-bound></value></pages>";
    };
    const std::string::size_type first = text.find(range(1, 1));
    const std::string::size_type second = text.find(range(3, 4));
    const std::string::size_type third = text.find(range(7, 8));
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Position and count are searched as one text, so each count must stay with its own position
    // after sorting.
    const std::string::size_type after2 =
        text.find("<insert-after-page-number syntax=\"integer\">2</insert-after-page-number>"
                  "<insert-count syntax=\"integer\">1</insert-count>");
    const std::string::size_type after5 =
        text.find("<insert-after-page-number syntax=\"integer\">5</insert-after-page-number>"
                  "<insert-count syntax=\"integer\">2</insert-count>");
    ASSERT_NE(after2, std::string::npos) << text;
    EXPECT_LT(after2, after5);
    // The settings keep their two exception items and the first its two ranges.
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kPageOverrides)), 2u);
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kPageOverrides, 0u, kPages)), 2u);
}

}  // namespace attributetranslatorforxml_test
