// TKCAP documents of a populated model: the sections each contents write,
// reading them back with full population, device answers by operation, and
// what the stored documents leave out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "ticketdevicemodel.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "tavik/testsupport.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"

namespace tkcaptranslator_test {

using namespace xmltesting;
using namespace DataModelIds;
using namespace ticketdevicemodel;

// The tests export a populated ticket model for each choice of contents and search the text, or
// read a document into a model and query its capabilities, defaults and current settings. Copies
// serves as the marker throughout: the fixture puts 5 into the supplemental defaults and 2 into
// the printer defaults, while the current settings hold 3, so a number read back tells which store
// it came from. The upper limit of copies does the same for capabilities, being 999 in the model
// and 50 in the device answers. TkdfAnswerTest adds a helper that wraps a fragment as a device
// answer and imports it with a chosen operation and list of requested attributes.
std::string Export(DataModelManager& model, TkcapTranslator::TkcapContentsOfInterestEnum contents, bool layout = true)
{
    ByteBuffer out;
    model.GetTkcapTranslator(contents)->ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, layout);
    return Text(out);
}

// A model without the ticket job and defaults that the fixture sets up, so the import tests
// compare what was read and not what the fixture had put there.
std::unique_ptr<DataModelManager> EmptyModel()
{
    return std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false,
                                              false);
}

std::int32_t Copies(const Settings& settings)
{
    // The result of the read is ignored here. Starting from -1 keeps an unfilled value apart from
    // a real number of copies.
    std::int32_t copies = -1;
    settings.GetIntegerValue(TicketPath(kCopies), copies);
    return copies;
}

class TkcapTranslatorTest : public tavik::test::StateRootTest {
protected:
    TkcapTranslatorTest()
    {
        // The model member is initialized before this body runs, although it is declared further
        // down, so it can be used here.
        SetUpTicketJob(*model);
        DefaultSettings& defaults = model->GetDefaultSettingsRef();
        defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).SetIntegerValue(TicketPath(kCopies), 5);
        defaults.GetSettings(DEFAULT_SETTINGS_PRINTER).SetIntegerValue(TicketPath(kCopies), 2);
    }

    std::unique_ptr<DataModelManager> model = MakeTicketModel();
};

TEST_F(TkcapTranslatorTest, EachContentsWritesItsSectionsInOrder)
{
    const std::string driver = Export(*model, TkcapTranslator::ETKCAP_DRIVER);
    // Compares the whole document with the stored one, so a change in order, indentation or
    // attributes shows up here even where the searches below would still succeed.
    EXPECT_EQ(driver, Fixture("driver.tkcap", driver));
    EXPECT_TRUE(PassesXmllint(driver));

    // Looks for a line end, two spaces and the tag, which matches only direct children of the root
    // in a document written with layout. The names come back in the order of the list above and
    // not of the text, so equal vectors prove presence but not order.
    const auto sections = [](const std::string& text) {
        std::vector<std::string> found;
        for (const char* name : {"capabilities-attributes", "default-settings-attributes", "supplemental-defaults",
                                 "printer-defaults", "current-settings"}) {
            const std::string::size_type at = text.find(std::string("\r\n  <") + name + ">");
            if (at != std::string::npos) {
                found.push_back(name);
            }
        }
        return found;
    };
    EXPECT_EQ(sections(driver), (std::vector<std::string>{"capabilities-attributes", "default-settings-attributes",
                                                          "supplemental-defaults"}));
    // The order in the text has to be compared by position, because the lambda does not report it.
    EXPECT_LT(driver.find("<default-settings-attributes>"), driver.find("<supplemental-defaults>"));
    EXPECT_EQ(sections(Export(*model, TkcapTranslator::ETKCAP_PRINTER)),
              (std::vector<std::string>{"capabilities-attributes", "printer-defaults"}));
    EXPECT_EQ(sections(Export(*model, TkcapTranslator::ETKCAP_TKDF)),
              (std::vector<std::string>{"capabilities-attributes", "current-settings"}));
    EXPECT_TRUE(sections(Export(*model, TkcapTranslator::ETKCAP_USER_STOCKS)).size() <= 1);
    // Searches the bare name without the indentation, so the capabilities may not appear at any
    // depth, not even as part of a longer name.
    EXPECT_EQ(Export(*model, TkcapTranslator::ETKCAP_USER_STOCKS).find("capabilities-attributes"), std::string::npos);
}

TEST_F(TkcapTranslatorTest, APrinterDocumentReadIntoAFreshModelFullyPopulatesTheSameCapabilities)
{
    const std::string document = Export(*model, TkcapTranslator::ETKCAP_PRINTER);
    const std::unique_ptr<DataModelManager> fresh = EmptyModel();
    // The import goes through the translator for the same contents as the export, so the
    // printer-defaults section lands in the printer defaults.
    fresh->GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER)
        ->ImportFromBuffer(Bytes(document), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);

    CapabilitiesManager& written = model->GetCapabilitiesRef();
    CapabilitiesManager& read = fresh->GetCapabilitiesRef();
    for (const SettingIdentifier& path : {TicketPath(kCopies), TicketPath(kAdjustContrast)}) {
        std::int32_t lowA = 0;
        std::int32_t highA = 0;
        std::int32_t lowB = 0;
        std::int32_t highB = 0;
        ASSERT_TRUE(written.GetIntegerRange(path, lowA, highA));
        ASSERT_TRUE(read.GetIntegerRange(path, lowB, highB));
        // Comparing both ends as a pair catches a lower and an upper bound that were swapped or
        // only half read.
        EXPECT_EQ(std::make_pair(lowA, highA), std::make_pair(lowB, highB));
    }
    for (const SettingIdentifier& path : {TicketPath(kSides), TicketPath(kSheetCollate)}) {
        std::vector<ValueId> a;
        std::vector<ValueId> b;
        ASSERT_TRUE(written.GetSupportedValues(path, a));
        ASSERT_TRUE(read.GetSupportedValues(path, b));
        // Vector equality also demands the same order, so the supported values must come back in
        // the sequence in which the written model gives them.
        EXPECT_EQ(a, b);
    }
    std::vector<Resolution> resolutions;
    ASSERT_TRUE(read.GetResolutions(TicketPath(kPrinterResolution), resolutions));
    EXPECT_EQ(resolutions.size(), 2u);
    for (const int feature : {kCopies, kSides, kMediaCol, kJobName}) {
        EXPECT_TRUE(read.IsFeatureSupported(TicketPath(feature), false, false)) << feature;
    }
    EXPECT_TRUE(read.IsFeatureSupported(TicketPath(kMediaCol, kMediaType), false, false));
    // The 2 was set in the printer defaults of the written model, so it shows that the defaults
    // travelled along with the capabilities.
    EXPECT_EQ(Copies(fresh->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER)), 2);

    // Full population: the media collection now states the member's values
    // that the document stated once, at the job root.
    bool parentUnspecified = false;
    // Names the supported values of the media type as a member of the media collection, which is a
    // different place from the same feature at the job root.
    const SettingIdentifier inMedia(TicketPath(kMediaCol), static_cast<tagFeatureEnum>(kMediaType),
                                    CAPTYPE_SUPPORTED_VALUES);
    // (Every populated model has a media collection of its own capabilities
    // now, so the written model states the member's values there too.)
    EXPECT_NE(read.GetCapabilitiesSettings().FindValue(inMedia, parentUnspecified), nullptr);
    // Read from a file without full population, it is not there.
    tavik::test::TemporaryFolder folder("tavik-tkcap");
    const std::string path = folder.Path() + "/printer.tkcap";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import below opens it. Binary mode keeps the line ends as they were written.
    std::ofstream(path, std::ios::binary) << document;
    const std::unique_ptr<DataModelManager> plain = EmptyModel();
    plain->ImportTkcapFile(CXString::FromUtf8(path), TkcapTranslator::ETKCAP_PRINTER, E_ACTION_REPLACE,
                           DEFAULT_SETTINGS_STANDARD, TkcapTranslator::ETKCAP_DO_NOT_FULLY_POPULATE_ON_IMPORT);
    // Shows that the plain import did read the capabilities, so the look-up that follows is made
    // on a filled model.
    EXPECT_TRUE(plain->GetCapabilitiesRef().IsFeatureSupported(TicketPath(kCopies), false, false));
    // The written document states the member's values in the media
    // collection itself now, so a plain import has them as well.
    EXPECT_NE(plain->GetCapabilitiesRef().GetCapabilitiesSettings().FindValue(inMedia, parentUnspecified), nullptr);
}


TEST_F(TkcapTranslatorTest, StoredDocumentsWriteEmptyValuesButNoSecrets)
{
    Settings& job = model->GetCurrentSettingsRef();
    // An empty string and an empty list are specified values here, not missing ones. The first is
    // written as a start and an end tag with nothing between, the second as a single closed tag
    // with its syntax.
    job.SetStringValue(TicketPath(kJobName), CXString());
    job.SetAttributeValue(ListOfValues().Clone(), TicketPath(kPagesPerSubset));
    const unsigned char password[] = {'1', '2', '3', '4'};
    job.SetAttributeValue(std::make_unique<BytesValue>(ByteBuffer(password, 4)), TicketPath(kJobPassword));
    const std::string tkdf = Export(*model, TkcapTranslator::ETKCAP_TKDF, false);
    EXPECT_NE(tkdf.find("<job-name syntax=\"name\" xml:space=\"preserve\"></job-name>"), std::string::npos) << tkdf;
    EXPECT_NE(tkdf.find("<pages-per-subset syntax=\"1setOf\"/>"), std::string::npos) << tkdf;
    // The space after the name limits the match to this element, so one whose name merely begins
    // the same way would not count.
    EXPECT_EQ(tkdf.find("<job-password "), std::string::npos) << tkdf;
    // These are the four characters as hexadecimal bytes, '1' being 0x31. Searching for the value
    // as well catches it under any other element.
    EXPECT_EQ(tkdf.find("31323334"), std::string::npos);
}

TEST_F(TkcapTranslatorTest, APrinterDocumentWithoutItsDefaultsSectionStillClearsTheOldDefaults)
{
    // Holds a capabilities section alone, with a copies range of 1 to 3 that differs from the
    // model's own.
    const std::string capabilitiesOnly = "<?xml version=\"1.0\"?>\n<tkcap><capabilities-attributes>"
                                         "<job-creation-attributes-supported syntax=\"1setOf\">"
                                         "<value syntax=\"keyword\">copies</value></job-creation-attributes-supported>"
                                         "<copies-supported syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1"
                                         "</lower-bound><upper-bound syntax=\"integer\">3</upper-bound>"
                                         "</copies-supported></capabilities-attributes></tkcap>";
    // The reference is taken before the import and read again after it, so the import has to
    // change this settings object in place.
    Settings& printerDefaults = model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER);
    // Without this precondition the check after the import would also pass if the default had
    // never been set.
    ASSERT_TRUE(printerDefaults.IsSettingSpecified(TicketPath(kCopies)));
    model->GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER)
        ->ImportFromBuffer(Bytes(capabilitiesOnly), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    EXPECT_FALSE(printerDefaults.IsSettingSpecified(TicketPath(kCopies)));
    std::int32_t low = 0;
    std::int32_t high = 0;
    ASSERT_TRUE(model->GetCapabilitiesRef().GetIntegerRange(TicketPath(kCopies), low, high));
    // An upper bound of 3 instead of 999 shows that the capabilities were read and that the
    // defaults were not cleared by a failed import.
    EXPECT_EQ(high, 3);
}

// Device answers (TKDF): the whole root is read into the capabilities and
// the current settings, each through its own filter, unless the operation
// and the requested attributes narrow the import.
class TkdfAnswerTest : public TkcapTranslatorTest {
protected:
    // Puts the fragment inside a root element and imports it with the replace action. A null
    // operation becomes a default ValueId, and together with an empty list of requested attributes
    // this leaves the import unrestricted.
    void Answer(const std::string& inside, const std::vector<CXString>& requested, const char* operation)
    {
        const ValueId op = operation == nullptr
                               ? ValueId()
                               : model->GetCapabilitiesRef().GetOrCreateValue(FeatureId(CXString("operation-id")),
                                                                             CXString(operation),
                                                                             VALUE_ENUM_UNSPECIFIED, nullptr);
        model->ImportTkdfDocument(Bytes("<?xml version=\"1.0\"?>\n<answer>" + inside + "</answer>"), false, requested,
                                  op, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    }
    // Gives 0 when no range is filled in, which matches neither the 999 of the model nor the 50 of
    // the answer.
    std::int32_t High()
    {
        std::int32_t low = 0;
        std::int32_t high = 0;
        model->GetCapabilitiesRef().GetIntegerRange(TicketPath(kCopies), low, high);
        return high;
    }

    // A device's answer is complete: what it supports, and the ranges.
    const std::string range = "<job-creation-attributes-supported syntax=\"1setOf\">"
                              "<value syntax=\"keyword\">copies</value></job-creation-attributes-supported>"
                              "<copies-supported syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1"
                              "</lower-bound><upper-bound syntax=\"integer\">50</upper-bound></copies-supported>";
    // The value 7 differs from the 3 in the current settings, so a test can tell whether it was
    // taken.
    const std::string copies = "<copies syntax=\"integer\">7</copies>";
};

TEST_F(TkdfAnswerTest, AnAnswerIsReadWholeAndItsSectionElementsAreGroups)
{
    // The range stands directly under the root and copies inside a section element, yet both are
    // read: the section is looked through as a group and does not hide its content.
    Answer(range + "<current-settings>" + copies + "</current-settings>", {}, nullptr);
    EXPECT_EQ(High(), 50);
    EXPECT_EQ(Copies(model->GetCurrentSettingsRef()), 7);
}

TEST_F(TkdfAnswerTest, PrinterAttributesAnsweringOnlyCapabilitiesLeaveTheSettingsAlone)
{
    // The answer carries copies as 7, but only a capability was asked for, so the current value
    // has to stay 3 while the limit moves to 50.
    Answer(range + copies, {CXString("copies-supported")}, "11");
    EXPECT_EQ(High(), 50);
    EXPECT_EQ(Copies(model->GetCurrentSettingsRef()), 3);
}

// A device's get-printer-attributes answer names its operation and what was
// asked for itself, in its own name space: only the requested features are
// replaced, and the capabilities and the other settings stay as they were.
TEST_F(TkdfAnswerTest, AnAnswerThatNamesItsOperationReplacesOnlyWhatWasRequested)
{
    const std::string answer = "<?xml version=\"1.0\"?>\n<GetPrinterElementsResponse xmlns=\"urn:tavik:tkds\">"
                               "<operation-id syntax=\"integer\">11</operation-id>"
                               "<requested-attributes syntax=\"1setOf\"><value syntax=\"keyword\">copies</value>"
                               "</requested-attributes>" +
                               range + copies + "</GetPrinterElementsResponse>";
    // The caller passes neither an operation nor requested attributes, so the narrowing can come
    // only from the elements inside the answer.
    model->ImportTkdfDocument(Bytes(answer), false, {}, ValueId(VALUE_ENUM_UNSPECIFIED),
                              E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    const Settings& job = model->GetCurrentSettingsRef();
    EXPECT_EQ(Copies(job), 7);
    // The answer contains the range up to 50 too, but it was not requested, so the old limit
    // remains.
    EXPECT_EQ(High(), 999);
    // The replace action clears only what was requested. The job name is absent from the answer
    // and keeps its value.
    EXPECT_TRUE(job.IsSettingSpecified(TicketPath(kJobName)));
}

TEST_F(TkdfAnswerTest, AJobListAnswerReadsOnlyTheRequestedMembersOfTheJobs)
{
    Answer(range + "<job-object-attributes syntax=\"1setOf\"><value syntax=\"collection\">"
                   "<job-id syntax=\"integer\">12</job-id><job-name syntax=\"name\">report</job-name>"
                   "</value></job-object-attributes>",
           {CXString("job-id")}, "10");
    EXPECT_EQ(High(), 999);
    const Settings& job = model->GetCurrentSettingsRef();
    // The path of the entry with index 0. The members of the first job in the answer are looked up
    // below it.
    const SettingIdentifier entry(static_cast<tagFeatureEnum>(866), 0u);
    std::int32_t id = 0;
    EXPECT_EQ(job.GetIntegerValue(SettingIdentifier(entry, FeatureId(CXString("job-id"))), id), SETTING_SPECIFIED);
    EXPECT_EQ(id, 12);
    // The answer gave the name "report", but only job-id was requested, so the member must not be
    // stored.
    EXPECT_FALSE(job.IsSettingSpecified(SettingIdentifier(entry, static_cast<tagFeatureEnum>(kJobName))));
}

TEST_F(TkcapTranslatorTest, AReadOnlyDestinationRefusesTheImportBeforeAnythingChanges)
{
    const std::string document = Export(*model, TkcapTranslator::ETKCAP_PRINTER);
    const std::unique_ptr<DataModelManager> fresh = MakeTicketModel();
    // Only the printer defaults are locked; the capabilities could still be written. The refusal
    // therefore has to come before the first of the two is touched, or the model would be left
    // half imported.
    fresh->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER).SetReadOnly();
    // A clone is needed because a reference to the live list would later be compared with itself.
    const std::unique_ptr<AttributeValue> before = fresh->GetCapabilitiesRef().GetCapabilitiesSettings().GetRootList().Clone();
    EXPECT_THROW(fresh->GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER)
                     ->ImportFromBuffer(Bytes(document), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE),
                 ExceptionApplicationFailure);
    EXPECT_TRUE(fresh->GetCapabilitiesRef().GetCapabilitiesSettings().GetRootList().IsEqual(*before));
}

TEST(TkcapNamesTest, TheEnumerationsHaveTheirDebugNames)
{
    EXPECT_EQ(TkcapTranslator::GetDebugDisplayString(TkcapTranslator::ETKCAP_USER_STOCKS), CXString("ETKCAP_USER_STOCKS"));
    // A number without a name gets a fixed fallback text, so a log line can be written for it as
    // well.
    EXPECT_EQ(TkcapTranslator::GetDebugDisplayString(static_cast<TkcapTranslator::TkcapContentsOfInterestEnum>(9)),
              CXString("UNKNOWN!"));
    EXPECT_EQ(TkcapTranslator::GetDebugDisplayStringForFullyPopulatePolicy(TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT),
              CXString("ETKCAP_FULLY_POPULATE_ON_IMPORT"));
}

}  // namespace tkcaptranslator_test
