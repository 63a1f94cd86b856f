// Both constraint file readers: the document-tree reader over a buffer and
// the streaming reader over a file read one vocabulary into the same
// definitions, skip relationships that mean nothing, and refuse hostile or
// broken documents whole, naming file, line and reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "constraintengine/conditionbuilder.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/xmlconstraintparser.h"
#include "constraintengine/xmlliteconstraintparser.h"
#include "tavik/expectthrow.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/bytebuffer.h"
#include "xml/xmlstreamreader.h"

namespace constraintxmlreaders_test {

// What a reader hands over, in order.
class RecordingIntegrator : public IConstraintsIntegratorMkII {
public:
    // One call to the integrator. Additions and removals share one list, so their relative order
    // is kept, and the flag tells them apart.
    struct Entry {
        TvkSharedPtr<ConstraintMkIIDefinition> definition;
        bool removal;
    };
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        entries.push_back({definition, false});
    }
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        entries.push_back({definition, true});
    }
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>&) override {}

    std::vector<Entry> entries;
};

// Reads the whole fixture byte for byte. A missing file is not reported here but comes back as an
// empty string, so a caller has to check for that.
std::string ReadFixture(const char* name)
{
    std::ifstream file(std::string(TAVIK_CONSTRAINT_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Everything one run leaves behind, copied out so that it outlives the integrator and the trace
// capture.
struct Reading {
    bool result = false;
    std::string failure;
    std::vector<std::string> traces;
    std::vector<RecordingIntegrator::Entry> entries;
};

class ConstraintXmlReaders : public ::testing::Test {
protected:
    // One reader run against a recording engine.
    template <class Import>
    static Reading Run(Import import)
    {
        // Each run gets a fresh integrator, and it is the only service filled in. Relationships
        // that need a handler from the data model are therefore skipped in these tests; supplying
        // one here could change how many definitions the fixture yields.
        RecordingIntegrator engine;
        XmlConstraintServices services;
        services.m_pConstraintsIntegrator = &engine;
        Reading reading;
        CXString failure;
        // Has to exist before the import starts, or the lines traced during it would be lost.
        const tavik::test::TraceCapture trace;
        reading.result = import(services, failure);
        reading.failure = failure.ToUtf8();
        reading.traces = trace.lines;
        reading.entries = engine.entries;
        return reading;
    }
    Reading ReadBuffer(const std::string& document)
    {
        return Run([&](const XmlConstraintServices& services, CXString& failure) {
            return XmlConstraintParser::ImportFromBuffer(services, ByteBuffer(document.data(), document.size()),
                                                         &failure);
        });
    }
    Reading ReadFile(const std::string& path)
    {
        return Run([&](const XmlConstraintServices& services, CXString& failure) {
            return XmlLiteConstraintParser::ImportFromFile(services, CXString::FromUtf8(path), &failure);
        });
    }
    // Writes into the test's own folder and returns the full path. Calls that leave the name at
    // its default overwrite the same file, so a path from an earlier call then leads to the newer
    // document.
    std::string Write(const std::string& document, const char* name = "constraints.xml")
    {
        const std::string path = folder.Path() + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader opens it.
        std::ofstream(path, std::ios::binary) << document;
        return path;
    }
    // Both readers, the file written first.
    std::pair<Reading, Reading> ReadBoth(const std::string& document)
    {
        // The order of the pair is fixed: first the buffer's reading, then the file's. Tests
        // unpack it as tree and stream.
        return {ReadBuffer(document), ReadFile(Write(document))};
    }

    tavik::test::TemporaryFolder folder{"tavik-constraintxml"};
};

std::string Document(const std::string& relationships)
{
    return "<?xml version=\"1.0\"?>\n<inter-attribute-relationships version=\"1.0\">\n" + relationships +
           "</inter-attribute-relationships>\n";
}

const char* const kSidesRestriction =
    "<inter-attribute-relationship relationship-type=\"restriction\" id=\"plain\">\n"
    "<if><attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
    "<value syntax=\"keyword\">one-sided</value></operation></if>\n"
    "<then><attribute attribute-name=\"media-type\"/><operation test-value=\"not-equal-to\">"
    "<value syntax=\"keyword\">plain</value></operation></then>\n"
    "</inter-attribute-relationship>\n";

// Compares two lists pairwise and in order. Contents are compared with Equals, because the readers
// build separate objects, which the identity test of == would tell apart.
bool SameDefinitions(const std::vector<RecordingIntegrator::Entry>& first,
                     const std::vector<RecordingIntegrator::Entry>& second)
{
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The XML flag is compared on its own because Equals does not look at it: the removal test
        // below gets true from Equals for definitions whose flags differ.
        if (first[i].removal != second[i].removal || !first[i].definition->Equals(*second[i].definition) ||
            first[i].definition->GetIsXmlConstraint() != second[i].definition->GetIsXmlConstraint()) {
            return false;
        }
    }
    return true;
}

TEST_F(ConstraintXmlReaders, TheVocabularyFixtureIsValidAndCoversEveryTestAndSyntax)
{
    const std::string document = ReadFixture("vocabulary.xml");
    ASSERT_FALSE(document.empty());
    const std::string path = Write(document);
    // Runs the external xmllint, which must be installed for this test to pass: a missing command
    // also gives a status other than 0. The --nonet option keeps it from fetching anything over
    // the network.
    EXPECT_EQ(std::system(("xmllint --noout --nonet " + path + " 2>/dev/null").c_str()), 0);
    for (const char* test : {"equal-to", "not-equal-to", "present", "absent", "absent-or-equal-to",
                             "present-and-not-equal-to", "contains", "does-not-contain", "less-than", "greater-than",
                             "less-than-or-equal-to", "greater-than-or-equal-to", "equal-to-inverse-of",
                             "not-equal-to-inverse-of"}) {
        // The quotes are part of the search text. Without them "equal-to" would already be found
        // inside "not-equal-to", and a missing test would go unnoticed.
        EXPECT_NE(document.find("test-value=\"" + std::string(test) + "\""), std::string::npos) << test;
    }
    for (const char* syntax : {"keyword", "integer", "text", "boolean", "dimension", "rangeOfInteger",
                               "page-size-type", "media-size-range", "tray-type"}) {
        EXPECT_NE(document.find("syntax=\"" + std::string(syntax) + "\""), std::string::npos) << syntax;
    }
}

TEST_F(ConstraintXmlReaders, BufferAndFileGiveIdenticalDefinitions)
{
    const auto [tree, stream] = ReadBoth(ReadFixture("vocabulary.xml"));
    EXPECT_TRUE(tree.result) << tree.failure;
    EXPECT_TRUE(stream.result) << stream.failure;
    // Ten relationships become definitions; the media-size one needs the
    // data model's rule handlers and the tray one its tray handler, which
    // these services lack: both are skipped with their reasons.
    ASSERT_EQ(tree.entries.size(), 10u);
    EXPECT_TRUE(SameDefinitions(tree.entries, stream.entries));
    for (const Reading* reading : {&tree, &stream}) {
        for (const char* reason : {ConditionBuilder::kLacksMediaSizeHandlers, ConditionBuilder::kLacksTrayHandler}) {
            EXPECT_TRUE(std::any_of(reading->traces.begin(), reading->traces.end(), [reason](const std::string& line) {
                return line.find(reason) != std::string::npos;
            })) << reason;
        }
    }
    for (const RecordingIntegrator::Entry& entry : stream.entries) {
        EXPECT_FALSE(entry.removal);
        EXPECT_TRUE(entry.definition->GetIsXmlConstraint());
    }
}

// Both readers name each rule for the reports of what it changed: its id,
// else the text of its source element, else its file's name and line.
TEST_F(ConstraintXmlReaders, EveryRuleIsNamedByItsIdElseItsSourceElseWhereItStands)
{
    // Everything from the if element on, closing tag included, so that a new opening tag and an
    // optional source element can be put in front of the same body.
    const std::string body = std::string(kSidesRestriction).substr(std::string(kSidesRestriction).find("<if>"));
    const std::string document =
        Document(kSidesRestriction + std::string("<inter-attribute-relationship relationship-type=\"restriction\">\n") +
                 "<source> duplex unit </source>\n" + body +
                 "<inter-attribute-relationship relationship-type=\"restriction\">\n" + body);
    const std::string path = Write(document, "named.xml");
    const Reading tree = ReadBuffer(document);
    const Reading stream = ReadFile(path);
    ASSERT_EQ(tree.entries.size(), 3u) << tree.failure;
    ASSERT_EQ(stream.entries.size(), 3u) << stream.failure;
    for (const Reading* reading : {&tree, &stream}) {
        EXPECT_EQ(reading->entries[0].definition->GetConstraintMetaData()->GetRuleName().ToUtf8(), "plain");
        EXPECT_EQ(reading->entries[1].definition->GetConstraintMetaData()->GetRuleName().ToUtf8(), "duplex unit");
    }
    // The file reader uses the path exactly as it was given. For the buffer only the line number
    // is checked.
    EXPECT_EQ(stream.entries[2].definition->GetConstraintMetaData()->GetRuleName().ToUtf8(), path + ":12");
    const std::string buffered = tree.entries[2].definition->GetConstraintMetaData()->GetRuleName().ToUtf8();
    EXPECT_NE(buffered.find(":12"), std::string::npos) << buffered;
}

TEST_F(ConstraintXmlReaders, RelationshipTypesUiStatesAndOptionsMergeAsTheFormatSays)
{
    // The streaming reader alone is enough here, since the test on identical definitions compares
    // the same fixture across both readers.
    const Reading stream = ReadFile(Write(ReadFixture("vocabulary.xml")));
    ASSERT_EQ(stream.entries.size(), 10u);
    // Returns a copy of the options of the i-th definition. The indexes count the definitions
    // handed over, not the relationships in the fixture, so skipped ones leave no gap; a new one
    // in the middle shifts the checks below.
    const auto options = [&](std::size_t i) { return *stream.entries[i].definition->GetConstraintOptions(); };
    // restriction: the later ui state wins.
    EXPECT_EQ(options(0).GetDisableBehaviorEnum(), ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE);
    EXPECT_EQ(options(0).GetConstraintType(), ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION);
    // preference: never more than "disable nothing".
    EXPECT_EQ(options(1).GetConstraintType(), ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE);
    EXPECT_EQ(options(1).GetDisableBehaviorEnum(), ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
    // default restriction with its relationship options.
    EXPECT_EQ(options(2).GetConstraintType(), ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION);
    // This and the next two values come from the relationship's options; none is what the type
    // would give by itself.
    EXPECT_EQ(options(2).GetPriority(), DataModelIds::OBSERVER_PRIORITY_CONSTRAINTS_LOW);
    EXPECT_EQ(options(2).GetInfoBtnMsgId(), 1204u);
    EXPECT_EQ(options(2).GetConstraintDebugEnum(), ConstraintMkIIOptions::CDBG_CONSTRAINT_DEBUG_TEST);
    // synchronization brings its own disable behaviour and rollback.
    EXPECT_EQ(options(3).GetConstraintType(), ConstraintMkIIOptions::CT_INTERATTRIBUTE_SYNCHRONIZATION);
    EXPECT_EQ(options(3).GetDisableBehaviorEnum(), ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
    EXPECT_EQ(options(3).GetAllowOrPreventRollbackEnum(), ConstraintMkIIOptions::RB_PREVENT_ROLLBACK);
    EXPECT_EQ(options(4).GetAllowOrPreventCapabilityRemovalEnum(),
              ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
    EXPECT_EQ(options(7).GetPriority(), DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC_HIGH);
    // ui-state restriction: the target is the disable condition.
    EXPECT_EQ(stream.entries[8].definition->GetTargetCondition().GetDerivedClassEnum(), IConditionMkII::DCE_DISABLE);
    EXPECT_EQ(options(8).GetDisableBehaviorEnum(), ConstraintMkIIOptions::DBE_DISABLE_VALUES_ONLY);
    EXPECT_EQ(options(9).GetDisableBehaviorEnum(), ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
}

TEST_F(ConstraintXmlReaders, RemoveConstraintIsHandedOverAsARemovalOnly)
{
    std::string removal(kSidesRestriction);
    // The word restriction with its two quotes is 13 characters, so exactly the attribute's value
    // is exchanged and the rest of the relationship stays identical.
    removal.replace(removal.find("\"restriction\""), 13, "\"remove-constraint\"");
    const auto [tree, stream] = ReadBoth(Document(std::string(kSidesRestriction) + removal));
    for (const Reading* reading : {&tree, &stream}) {
        ASSERT_EQ(reading->entries.size(), 2u) << reading->failure;
        EXPECT_FALSE(reading->entries[0].removal);
        EXPECT_TRUE(reading->entries[0].definition->GetIsXmlConstraint());
        EXPECT_TRUE(reading->entries[1].removal);
        // Only the addition carries the XML flag. The contents still match, which the last check
        // needs in order to pair the removal with the constraint it names.
        EXPECT_FALSE(reading->entries[1].definition->GetIsXmlConstraint());
        EXPECT_TRUE(reading->entries[0].definition->Equals(*reading->entries[1].definition));
    }
}

// Relationships that would be built over a wrong or missing condition are
// skipped alone, each with a trace line naming file, relationship and why.
TEST_F(ConstraintXmlReaders, MeaninglessRelationshipsAreSkippedWithTheirReason)
{
    struct Case {
        const char* name;
        std::string relationship;
        const char* reason;
    };
    // Every relationship here carries the id "odd" and follows a good one, so the trace line must
    // call it relationship 2. The last two cases have an always element as trigger and fail on the
    // target: leaving the then element out and giving it without content count the same.
    const std::vector<Case> cases = {
        {"unknown feature",
         "<inter-attribute-relationship relationship-type=\"restriction\" id=\"odd\">"
         "<if><attribute attribute-name=\"no-such-feature\"/><operation test-value=\"present\"/></if>"
         "<then><attribute attribute-name=\"sides\"/><operation test-value=\"absent\"/></then>"
         "</inter-attribute-relationship>\n",
         "the feature \"no-such-feature\" is unknown"},
        {"no trigger",
         "<inter-attribute-relationship relationship-type=\"restriction\" id=\"odd\">"
         "<then><attribute attribute-name=\"sides\"/><operation test-value=\"absent\"/></then>"
         "</inter-attribute-relationship>\n",
         "it has no trigger"},
        {"no target",
         "<inter-attribute-relationship relationship-type=\"restriction\" id=\"odd\"><always/>"
         "</inter-attribute-relationship>\n",
         "it has no target"},
        {"empty target",
         "<inter-attribute-relationship relationship-type=\"restriction\" id=\"odd\"><always/><then/>"
         "</inter-attribute-relationship>\n",
         "it has no target"},
    };
    for (const Case& c : cases) {
        const auto [tree, stream] = ReadBoth(Document(std::string(kSidesRestriction) + c.relationship));
        for (const Reading* reading : {&tree, &stream}) {
            // A skipped relationship is no failure: the import still returns true, and the good
            // relationship before it is delivered.
            EXPECT_TRUE(reading->result) << c.name << ": " << reading->failure;
            ASSERT_EQ(reading->entries.size(), 1u) << c.name;
            bool traced = false;
            for (const std::string& line : reading->traces) {
                // Both parts must occur in the same trace line. The 7 is the line on which the
                // second relationship starts, after the four lines of the good one.
                traced = traced || (line.find("relationship 2 \"odd\" skipped: " + std::string(c.reason)) !=
                                        std::string::npos &&
                                    line.find(":7:") != std::string::npos);
            }
            EXPECT_TRUE(traced) << c.name;
        }
    }
}

// An empty "if" is an empty body: it does not take the following "then".
TEST_F(ConstraintXmlReaders, AnEmptyIfLeavesTheThenAlone)
{
    const auto [tree, stream] = ReadBoth(Document(
        "<inter-attribute-relationship relationship-type=\"restriction\"><always/><if/>"
        "<then><attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
        "<value syntax=\"keyword\">one-sided</value></operation></then></inter-attribute-relationship>\n"));
    // The always element supplies the trigger, so a definition appears only if the then element is
    // still read as the target.
    ASSERT_EQ(stream.entries.size(), 1u) << stream.failure;
    EXPECT_TRUE(SameDefinitions(tree.entries, stream.entries));
}

// Each breaks a document after one good relationship: nothing is handed
// over, and the failure names the place.
TEST_F(ConstraintXmlReaders, HostileAndBrokenDocumentsImportNothing)
{
    // The text of this file serves as a marker: the last check of the loop makes sure that it does
    // not turn up in the failure.
    const std::string secret = Write("secret-text", "secret.txt");
    // Each of the entities l1 to l9 refers ten times to the one before, so l9 would expand to a
    // thousand million copies of "lol". The document body uses none of them: the declaration alone
    // must lead to the refusal.
    std::string laughs = "<!DOCTYPE inter-attribute-relationships [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            laughs += "&l" + std::to_string(i - 1) + ";";
        }
        laughs += "\">\n";
    }
    laughs += "]>\n";
    const std::string good = Document(kSidesRestriction);
    struct Case {
        const char* name;
        std::string document;
        int line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"nested internal entities", "<?xml version=\"1.0\"?>\n" + laughs + good.substr(good.find('\n') + 1), 2,
         "document type"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY file SYSTEM \"file://" + secret + "\">]>\n" +
             good.substr(good.find('\n') + 1),
         2, "document type"},
        {"truncated", good.substr(0, good.size() - 12), 0, ""},
        {"not well-formed", Document(std::string(kSidesRestriction) + "<inter-attribute-relationship></if>\n"), 7,
         ""},
        {"unknown element", Document(std::string(kSidesRestriction) + "<unknown-thing/>\n"), 7, "<unknown-thing>"},
        {"unknown element in a body",
         Document(std::string(kSidesRestriction) +
                  "<inter-attribute-relationship relationship-type=\"restriction\"><if><note/></if>"
                  "</inter-attribute-relationship>\n"),
         7, "<note>"},
        {"unknown attribute",
         Document(std::string(kSidesRestriction) +
                  "<inter-attribute-relationship relationship-type=\"restriction\" colour=\"red\">"
                  "</inter-attribute-relationship>\n"),
         7, "\"colour\""},
        {"unknown option",
         Document(std::string(kSidesRestriction) +
                  "<inter-attribute-relationship relationship-type=\"restriction\"><always/>"
                  "<relationship-options urgency=\"high\"/></inter-attribute-relationship>\n"),
         7, "\"urgency\""},
        {"bad boolean",
         Document(std::string(kSidesRestriction) +
                  "<inter-attribute-relationship relationship-type=\"restriction\"><if>"
                  "<attribute attribute-name=\"my-jobs\"/><operation test-value=\"equal-to\">"
                  "<value syntax=\"boolean\">maybe</value></operation></if></inter-attribute-relationship>\n"),
         7, "\"maybe\" is no boolean"},
    };
    for (const Case& c : cases) {
        const auto [tree, stream] = ReadBoth(c.document);
        // Every failure starts with the name of its source: the fixed name ConstraintParser for a
        // buffer, the path for a file. ReadBoth writes under the default name, hence
        // constraints.xml.
        for (const auto& [reading, file] : {std::pair(&tree, std::string("ConstraintParser")),
                                             std::pair(&stream, folder.Path() + "/constraints.xml")}) {
            EXPECT_FALSE(reading->result) << c.name;
            // The good relationship before the broken part must not be delivered either, so a
            // reader has to hold its definitions back until the whole document has been accepted.
            EXPECT_TRUE(reading->entries.empty()) << c.name;
            EXPECT_EQ(reading->failure.rfind(file, 0), 0u) << c.name << ": " << reading->failure;
            if (c.line != 0) {
                EXPECT_NE(reading->failure.find(std::to_string(c.line)), std::string::npos)
                    << c.name << ": " << reading->failure;
            }
            EXPECT_NE(reading->failure.find(c.reason), std::string::npos) << c.name << ": " << reading->failure;
            EXPECT_EQ(reading->failure.find("secret-text"), std::string::npos);
        }
    }
}

TEST_F(ConstraintXmlReaders, OversizedInputIsRefusedBeforeParsing)
{
    const std::string path = folder.Path() + "/huge.xml";
    {
        // The inner block closes the stream, so its buffered bytes are written out before the file
        // is resized.
        std::ofstream file(path, std::ios::binary);
        file << Document(kSidesRestriction);
    }
    // One byte over the limit is the smallest size that must be refused. The added bytes are
    // zeros, which are not valid XML, so the message is checked too: it tells a refusal for size
    // from a parse error.
    std::filesystem::resize_file(path, XmlStreamReader::kMaxDocumentBytes + 1);
    const Reading stream = ReadFile(path);
    EXPECT_FALSE(stream.result);
    EXPECT_TRUE(stream.entries.empty());
    EXPECT_NE(stream.failure.find("larger than"), std::string::npos) << stream.failure;

    std::string huge = Document(kSidesRestriction);
    // Spaces after the root element are well-formed, so here nothing but the size speaks against
    // the document.
    huge.resize(XmlStreamReader::kMaxDocumentBytes + 1, ' ');
    const Reading tree = ReadBuffer(huge);
    EXPECT_FALSE(tree.result);
    EXPECT_TRUE(tree.entries.empty());
    EXPECT_NE(tree.failure.find("larger than"), std::string::npos) << tree.failure;
}

TEST_F(ConstraintXmlReaders, NothingToReadGivesFalse)
{
    // A blank path, a path without a file and an empty buffer: none may count as a successful
    // import of zero definitions.
    EXPECT_FALSE(ReadFile("  ").result);
    EXPECT_FALSE(ReadFile(folder.Path() + "/missing.xml").result);
    EXPECT_FALSE(ReadBuffer("").result);
}

}  // namespace constraintxmlreaders_test
