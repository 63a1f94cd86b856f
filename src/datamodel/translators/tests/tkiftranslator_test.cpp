// The TKIF job ticket of a populated model: golden bytes raw and as PJL
// lines, the groups and the client-defaults collection, reading a ticket
// back, and tickets from outside that are damaged or hostile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "ticketdevicemodel.h"
#include "datamodel/translators/tkiftranslator.h"
#include "tavik/testsupport.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "xml/microsoftxmlparser.h"

namespace tkiftranslator_test {

using namespace xmltesting;
using namespace DataModelIds;
using namespace ticketdevicemodel;

// The tests export the job ticket of a populated model and compare it whole or in fragments, read
// it back into a second model, and import damaged tickets into a model whose state is known.
// Export returns the bytes as text and Import uses the replace action, both through the translator
// for the same set of print features. The byte comparisons fix the order of the groups, the tabs
// and the line ends, and the PJL form is checked by taking its prefixes off and getting the raw
// document back. Where an export or import is refused, the buffer or the settings must be exactly
// as before.
std::string Export(DataModelManager& model, AttributeTranslatorForXml::XmlEncodingEnum encoding =
                                             AttributeTranslatorForXml::E_RAW_XML_OUTPUT)
{
    ByteBuffer out;
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)->ExportToBuffer(out, encoding, true);
    return Text(out);
}

// Replacing means that a setting which the ticket does not carry in usable form loses the value it
// had, and does not keep it.
void Import(DataModelManager& model, const std::string& ticket)
{
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)
        ->ImportFromBuffer(Bytes(ticket), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
}

class TkifTranslatorTest : public ::testing::Test {
protected:
    // The model member is initialized before this body runs, so each test starts with its own
    // populated job.
    TkifTranslatorTest() { SetUpTicketJob(*model); }

    std::unique_ptr<DataModelManager> model = MakeTicketModel();
};

TEST_F(TkifTranslatorTest, TheTicketOfAPopulatedModelIsByteStableRawAndAsPjlLines)
{
    const std::string raw = Export(*model);
    const std::string pjl = Export(*model, AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT);
    EXPECT_EQ(raw, Fixture("ticket.xml", raw));
    EXPECT_EQ(pjl, Fixture("ticket.pjl", pjl));
    EXPECT_TRUE(PassesXmllint(raw));

    // Every PJL line is the prefix, a line of the document and CR-LF.
    std::istringstream lines(pjl);
    std::string document;
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a test for the prefix.
        ASSERT_EQ(line.rfind("@PJL TKPT ", 0), 0u) << line;
        ASSERT_FALSE(line.empty());
        // getline removes the line feed and leaves the carriage return. The check for an empty
        // line has to come first, because back() on an empty string is undefined.
        ASSERT_EQ(line.back(), '\r') << line;
        // The prefix is 10 characters long. What remains still ends in the carriage return, so
        // adding a line feed restores the full line end.
        document += line.substr(10) + "\n";
        ++count;
    }
    // Guards against a loop that passes because it saw hardly any lines.
    EXPECT_GT(count, 20);
    EXPECT_EQ(pjl.substr(pjl.size() - 2), "\r\n");
    // The raw document stops at its root end tag, while the PJL form ends its last line too, so
    // the two differ by exactly one CR-LF.
    EXPECT_EQ(document, raw + "\r\n");
}

TEST_F(TkifTranslatorTest, TheGroupsHoldTheirAttributesAndCapabilitiesStayAtTheRoot)
{
    const std::string raw = Export(*model);
    // Gives the first position of the text. A missing text gives npos, the largest value, which
    // would satisfy a "less than" on the right-hand side, so both group tags are required to exist
    // before positions are compared.
    const auto at = [&](const char* text) { return raw.find(text); };
    ASSERT_NE(at("<job-template-attributes>"), std::string::npos);
    ASSERT_NE(at("<tkif-operation-attributes>"), std::string::npos);
    // Job-template settings come first in the export order (adjust-contrast),
    // so their group is made first.
    EXPECT_LT(at("<job-template-attributes>"), at("<tkif-operation-attributes>"));
    EXPECT_LT(at("<job-template-attributes>"), at("<copies syntax=\"integer\">3</copies>"));
    EXPECT_LT(at("</job-template-attributes>"), at("<tkif-operation-attributes>"));
    EXPECT_LT(at("<tkif-operation-attributes>"), at("<job-name"));
    // This model is made without client defaults, so the collection must not appear, not even
    // empty.
    EXPECT_EQ(at("client-default-attributes-col"), std::string::npos);
    // A capability among the settings stands at the root, not in a group.
    model->GetCurrentSettingsRef().SetRangeOfIntegerValue(SettingIdentifier(static_cast<tagFeatureEnum>(kCopies),
                                                                            CAPTYPE_INT_RANGE),
                                                          1, 99);
    const std::string withCapability = Export(*model);
    EXPECT_NE(withCapability.find("</job-template-attributes>\r\n\t\t<copies-supported syntax=\"rangeOfInteger\">"
                                  "\r\n\t\t\t<lower-bound syntax=\"integer\">1</lower-bound>"),
              std::string::npos)
        << withCapability;
}

TEST_F(TkifTranslatorTest, ATicketReadIntoAFreshModelGivesTheSameSettings)
{
    const std::string ticket = Export(*model);
    const std::unique_ptr<DataModelManager> fresh = MakeTicketModel();
    Import(*fresh, ticket);
    // Equal text shows that the import lost nothing that the export writes, the order included.
    // The loop below then compares the values themselves, which could differ where their text does
    // not.
    EXPECT_EQ(Export(*fresh), ticket);
    const Settings& job = fresh->GetCurrentSettingsRef();
    for (const SettingIdentifier& path :
         {TicketPath(kCopies), TicketPath(kSides), TicketPath(kSheetCollate), TicketPath(kJobName),
          TicketPath(kRequestingUserName), TicketPath(kPrinterResolution), TicketPath(kAdjustContrast),
          TicketPath(kBookletTrimWidth), TicketPath(kJobHoldUntilTime), TicketPath(kMediaCol)}) {
        std::unique_ptr<AttributeValue> read;
        std::unique_ptr<AttributeValue> written;
        job.GetAttributeValue(path, read);
        model->GetCurrentSettingsRef().GetAttributeValue(path, written);
        // Both pointers are checked before they are used, and a failed assertion leaves the test
        // here instead of going on to the comparison.
        ASSERT_TRUE(read && written) << path.GetDumpDisplayString(true, false, false).ToUtf8();
        EXPECT_TRUE(read->IsEqual(*written)) << path.GetDumpDisplayString(true, false, false).ToUtf8();
    }
    // A 1setOf is a set: its members come back in the ticket's order.
    std::unique_ptr<AttributeValue> subsets;
    job.GetAttributeValue(TicketPath(kPagesPerSubset), subsets);
    ASSERT_TRUE(subsets);
    ASSERT_EQ(subsets->GetListValue().GetSize(), 2u);
    EXPECT_EQ(static_cast<ListOfValues&>(subsets->GetListValue()).GetAttributeValueByIndex(0)->GetAsCpssString(),
              CXString("9"));
}

TEST_F(TkifTranslatorTest, ThePjlFormKeepsItsPrefixesAfterWhatTheBufferHolds)
{
    const std::string header = "\x1b%-12345X@PJL JOB\r\n";
    ByteBuffer out = Bytes(header);
    model->GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)
        ->ExportToBuffer(out, AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT, true);
    // The header must come out unchanged and without a prefix, and the ticket follows it with the
    // same bytes as in an empty buffer.
    EXPECT_EQ(Text(out), header + Fixture("ticket.pjl"));
}

TEST(TkifClientDefaultsTest, MembersOfTheClientDefaultsGoIntoTheirCollectionOneTabDeeper)
{
    // The argument true gives this model client defaults. It is the one difference from the
    // fixture's model, and it moves copies and sides into the collection.
    const std::unique_ptr<DataModelManager> model = MakeTicketModel(true);
    SetUpTicketJob(*model);
    const std::string raw = Export(*model);
    // The collection is a member of the job-template group and stands at two tabs, its own members
    // at three. The setting before it, booklet-trim-width, is no client default and stays outside.
    EXPECT_NE(raw.find("\t\t<booklet-trim-width syntax=\"integer\">1250</booklet-trim-width>\r\n\t\t"
                       "<client-default-attributes-col syntax=\"collection\">\r\n\t\t\t"
                       "<copies syntax=\"integer\">3</copies>\r\n\t\t\t<sides"),
              std::string::npos)
        << raw;
    // After the collection closes, the next setting returns to two tabs, so the deeper level does
    // not leak into the rest of the group.
    EXPECT_NE(raw.find("<sides syntax=\"keyword\">two-sided-long-edge</sides>\r\n\t\t"
                       "</client-default-attributes-col>\r\n\t\t<job-hold-until-time"),
              std::string::npos)
        << raw;
    EXPECT_NE(raw.find("\r\n\t</job-template-attributes>\r\n\t<tkif-operation-attributes>"), std::string::npos);
    // Nine characters are the CR-LF and the seven of the root end tag, so nothing may follow the
    // root.
    EXPECT_EQ(raw.substr(raw.size() - 9), "\r\n</tkif>");
    EXPECT_TRUE(PassesXmllint(raw));

    // Read back, the collection's members land at the job root.
    const std::unique_ptr<DataModelManager> fresh = MakeTicketModel();
    // The receiving model has no client defaults and no job set up, so the 3 copies found below
    // must come from inside the collection.
    Import(*fresh, raw);
    std::int32_t copies = 0;
    EXPECT_EQ(fresh->GetCurrentSettingsRef().GetIntegerValue(TicketPath(kCopies), copies), SETTING_SPECIFIED);
    EXPECT_EQ(copies, 3);
    // The collection only carries its members in the ticket and is not stored as a setting itself.
    EXPECT_FALSE(fresh->GetCurrentSettingsRef().IsSettingSpecified(TicketPath(kClientDefaults)));
}

TEST_F(TkifTranslatorTest, GroupsAreMadeOnFirstUseAndEmptyListsAndStringsAreLeftOut)
{
    Settings& job = model->GetCurrentSettingsRef();
    // Takes away the other settings of the job, so that just the two empty values below are left
    // for the export.
    for (const int feature : {kCopies, kSides, kSheetCollate, kPrinterResolution, kAdjustContrast, kBookletTrimWidth,
                              kJobHoldUntilTime, kMediaCol, kRequestingUserName}) {
        job.SetSettingState(TicketPath(feature), false);
    }
    job.SetAttributeValue(ListOfValues().Clone(), TicketPath(kPagesPerSubset));
    job.SetStringValue(TicketPath(kJobName), CXString());
    const std::string raw = Export(*model);
    // Neither the empty list nor the empty name is written, but each made
    // its group first, in the export order (job-name before pages-per-subset).
    EXPECT_EQ(raw, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE tkif SYSTEM \"tkif-v02082.dtd\">\r\n"
                   "<tkif version=\"1.0\" cpss-version=\"2.07\" xml:lang=\"en-US\">\r\n"
                   "\t<tkif-operation-attributes>\r\n\t</tkif-operation-attributes>\r\n"
                   "\t<job-template-attributes>\r\n\t</job-template-attributes>\r\n</tkif>");
}

TEST_F(TkifTranslatorTest, ATopLevelFeatureInNoGroupFailsTheExportAndLeavesTheBufferAsItWas)
{
    model->GetCurrentSettingsRef().SetOptionValue(TicketPath(168), ValueId(TicketFeature(168), CXString("iso-a4")));
    // Export's usual translator is replaced by one with a filter for all features, so that a
    // feature without a group gets as far as the writing. The filter is handed over to the
    // translator but points to the policies of the model, which outlives it here.
    const std::unique_ptr<TkifTranslator> translator = model->GetTkifTranslator(std::make_unique<AllFeaturesAttributeFilter>(
        &model->GetFeaturePoliciesRef(), IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY,
        true));
    ByteBuffer out = Bytes("kept");
    EXPECT_THROW(translator->ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true), TkifParseException);
    // The failure happens during the writing, yet no part of the ticket may have reached the
    // buffer of the caller.
    EXPECT_EQ(Text(out), "kept");
}

TEST_F(TkifTranslatorTest, SecretsTravelInTheTicketThatTheDeviceNeeds)
{
    const unsigned char password[] = {'1', '2', '3', '4'};
    model->GetCurrentSettingsRef().SetAttributeValue(std::make_unique<BytesValue>(ByteBuffer(password, 4)),
                                                     TicketPath(kJobPassword));
    const std::string raw = Export(*model);
    // The four bytes are written as hexadecimal digits, '1' becoming 31. The printing device needs
    // the value, unlike the stored capability documents, which leave this element out.
    EXPECT_NE(raw.find("<job-password syntax=\"octetString\">31323334</job-password>"), std::string::npos) << raw;
}

// Damaged and hostile tickets: refused with TkifParseException, or read
// without what cannot be used; the settings are never left half changed.
TEST_F(TkifTranslatorTest, DamagedAndHostileTicketsAreRefusedOrReadWithoutHarm)
{
    // The state to compare with after each refused ticket. Since the whole export is compared, a
    // single changed setting is noticed.
    const std::string before = Export(*model);
    const auto open = [](const std::string& inside) {
        return "<?xml version=\"1.0\"?>\n<tkif><job-template-attributes>" + inside + "</job-template-attributes></tkif>";
    };
    std::string huge = open("<copies syntax=\"integer\">");
    // The digits alone already fill the size limit, so the tags around them take the document over
    // it.
    huge.append(MicrosoftXmlParser::kMaxDocumentBytes, '7');
    huge += "</copies>";
    std::string deep;
    for (int i = 0; i < 3000; ++i) {
        deep += "<c syntax=\"collection\">";
    }
    // In turn: no input, text without markup, an end tag that does not match, a declaration
    // without a root, a document over the size limit, and thousands of start tags inside each
    // other. The failure message shows just the first 80 characters, as the oversized text would
    // flood it.
    for (const std::string& refused :
         {std::string(), std::string("not xml at all"), open("<copies syntax=\"integer\">4</sides>"),
          std::string("<?xml version=\"1.0\"?>"), huge, open(deep)}) {
        EXPECT_THROW(Import(*model, refused), TkifParseException) << refused.substr(0, 80);
        EXPECT_EQ(Export(*model), before);
    }

    tavik::test::TemporaryFolder folder("tavik-tkif");
    const std::string secret = folder.Path() + "/secret.txt";
    // The file has a known word in it and is closed at the end of this statement, so it is
    // complete when the ticket refers to it.
    std::ofstream(secret) << "secret";
    // The ticket is well formed, so the import must not throw. The elements are unusable in
    // different ways: an unknown feature, no syntax, an unknown syntax, a syntax that does not fit
    // the feature, a value outside a list and a keyword the feature does not know. The job name
    // refers to two external entities, one to the file and one to a network address.
    const std::string ignored =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE tkif [<!ENTITY file SYSTEM \"file://" + secret +
        "\"><!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">]>\n<tkif><job-template-attributes>"
        "<no-such-feature syntax=\"integer\">1</no-such-feature>"
        "<copies>5</copies>"
        "<sides syntax=\"no-such-syntax\">one-sided</sides>"
        "<adjust-contrast syntax=\"boolean\">true</adjust-contrast>"
        "<value syntax=\"integer\">6</value>"
        "<sheet-collate syntax=\"keyword\">no such value at all</sheet-collate>"
        "</job-template-attributes><tkif-operation-attributes>"
        "<job-name syntax=\"name\">[&file;][&net;]</job-name>"
        "</tkif-operation-attributes></tkif>";
    Import(*model, ignored);
    const Settings& job = model->GetCurrentSettingsRef();
    CXString name;
    // The name is still accepted as a setting, but the content of the file must not have been
    // pulled into it. Find gives -1 when the word is absent.
    EXPECT_EQ(job.GetStringValue(TicketPath(kJobName), name), SETTING_SPECIFIED);
    EXPECT_EQ(name.Find(CXString("secret")), -1) << name.ToUtf8();
    // What the ticket did not carry usably is no longer specified.
    for (const int feature : {kCopies, kSides, kAdjustContrast, kSheetCollate}) {
        // The earlier values are gone as well: copies was 3 before the import, and the 5 without a
        // syntax is not taken in its place.
        EXPECT_FALSE(job.IsSettingSpecified(TicketPath(feature))) << feature;
    }
}

}  // namespace tkiftranslator_test
