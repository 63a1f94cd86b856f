/*
 * Checks how a print schema document binds to a DOM document and works out its prefixes, how it
 * finds and removes features and properties, and how it rewrites the XML declaration. The tests
 * put a document together as text, load it and construct a PrintSchemaXmlDocument over it.
 * Construction may itself change the tree by renaming the private prefix, so a test that wants the
 * original text has to save it first. Results are read from the same DOM document, past the class
 * under test, and Faults then finds names left with an undeclared prefix. Refusals go through
 * Thrown, which compares the HRESULT and the reporting method.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "printschematesting.h"

namespace printschemaxmldocument_test {

using namespace printschematesting;

// Thrown compares this name exactly with the one carried by the exception of a refused
// construction.
const char* const kConstructor = "PrintSchemaXmlDocument::PrintSchemaXmlDocument";

// Begins with a space so that it can follow UsualDeclarations() directly.
std::string PrivateDeclaration(const std::string& prefix)
{
    return " xmlns:" + prefix + "=\"" + kPrivate + "\"";
}

// A ticket that uses the private prefix in names, sub-features, QName
// values and "constrained" attributes, and in a string value that is no name.
std::string PrivateBody(const std::string& p)
{
    // The ParameterInit's name holds the prefix with its colon twice, and a rename replaces both:
    // ns0000:Ans0000:B becomes tk:Atk:B.
    return "<psf:Feature name=\"" + p + ":Alpha\"><psf:Option name=\"" + p + ":On\" constrained=\"" + p +
           ":Admin\"/><psf:Feature name=\"" + p +
           ":Sub\"/></psf:Feature>"
           "<psf:Feature name=\"psk:JobCopies\"/>"
           "<psf:ParameterInit name=\"" +
           p + ":A" + p + ":B\"><psf:Value xsi:type=\"xsd:QName\">" + p +
           ":Beta</psf:Value></psf:ParameterInit>"
           "<psf:Property name=\"psk:Note\"><psf:Value xsi:type=\"xsd:string\">" +
           p + ":NotAName</psf:Value></psf:Property>";
}

// Tabulates what the constructor decides. A ticket without the private namespace still reports
// ns0000: as its user prefix, and one without the schema instance namespace reports a null prefix.
// A wrong root element is S_FALSE, while prefixes that cannot be settled are E_FAIL, as when
// ns0000 would have to become tk but tk already stands for another namespace.
TEST(PrintSchemaPrefixes, EachTicketGetsItsPrefixesOrIsRefused)
{
    // The prefixes are written with their colon, as the getters return them. Refused rows leave
    // them empty, because there is no ticket to ask.
    const struct {
        const char* what;
        std::string text;
        HRESULT thrown;  // kNothingThrown: the document binds
        const char* framework;
        const char* keywords;
        const char* user;
        const char* xsi;
    } cases[] = {
        {"ns0000 becomes tk", Document(UsualDeclarations() + PrivateDeclaration("ns0000"), PrivateBody("ns0000")),
         kNothingThrown, "psf:", "psk:", "tk:", "xsi:"},
        {"tk stays", Document(UsualDeclarations() + PrivateDeclaration("tk"), PrivateBody("tk")), kNothingThrown,
         "psf:", "psk:", "tk:", "xsi:"},
        {"no private namespace", Document(UsualDeclarations(), "<psf:Feature name=\"psk:JobCopies\"/>"), kNothingThrown,
         "psf:", "psk:", "ns0000:", "xsi:"},
        {"framework prefix pf",
         Document(UsualDeclarations("pf"), "<pf:Feature name=\"psk:JobCopies\"/>", "PrintTicket", "pf"), kNothingThrown,
         "pf:", "psk:", "ns0000:", "xsi:"},
        {"no schema instance namespace",
         Document("xmlns:psf=\"" + kFramework + "\" xmlns:psk=\"" + kKeywords + "\"", ""), kNothingThrown,
         "psf:", "psk:", "ns0000:", "(null)"},
        {"framework as default namespace",
         "<PrintTicket xmlns=\"" + kFramework + "\" xmlns:psf=\"" + kFramework + "\"/>", E_FAIL, "", "", "", ""},
        {"framework only as default namespace", "<PrintTicket xmlns=\"" + kFramework + "\"/>", E_FAIL, "", "", "", ""},
        {"capabilities for a ticket", Document(UsualDeclarations(), "", "PrintCapabilities"), S_FALSE, "", "", "", ""},
        {"a ticket inside another root",
         "<wrap>" +
             Document(UsualDeclarations(), "")
                 .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size()) +
             "</wrap>",
         S_FALSE, "", "", "", ""},
        {"tk bound to another namespace",
         Document(UsualDeclarations() + PrivateDeclaration("ns0000") + " xmlns:tk=\"http://example.invalid/other\"",
                  "<psf:Feature name=\"ns0000:Alpha\"/>"),
         E_FAIL, "", "", "", ""},
    };
    // Keeps a null prefix apart from an empty one; Utf8 alone gives the same text for both.
    auto text = [](const CComBSTR& prefix) { return prefix.m_str == nullptr ? std::string("(null)") : Utf8(prefix); };
    for (const auto& c : cases) {
        CComPtr<IXMLDOMDocument2> document = Load(c.text);
        // Held by pointer because a constructor that throws leaves no object, and the checks below
        // must be skipped then.
        std::unique_ptr<PrintSchemaXmlDocument> ticket;
        // A default declaration of the framework is refused by the prefix look-up.
        const bool defaultFramework = std::string(c.what).find("default namespace") != std::string::npos;
        // The expected method follows from the row's title: a title with "default namespace" in it
        // expects the refusal from GetPrefixFromURI. Rewording a title can therefore change what
        // the row demands. For a row that binds, the method is not compared.
        const HRESULT thrown =
            Thrown([&] { ticket = std::make_unique<PrintSchemaXmlDocument>(u"PrintTicket", document); },
                   defaultFramework ? "PrintSchemaXmlDocument::GetPrefixFromURI" : kConstructor);
        EXPECT_EQ(thrown, c.thrown) << c.what;
        if (thrown != kNothingThrown || ticket == nullptr) {
            continue;
        }
        EXPECT_EQ(text(ticket->GetFrameworkNsPrefix()), c.framework) << c.what;
        EXPECT_EQ(text(ticket->GetKeywordsNsPrefix()), c.keywords) << c.what;
        EXPECT_EQ(text(ticket->GetUserKeywordsNsPrefix()), c.user) << c.what;
        // The look-up by selector has to agree with the getter of the same prefix.
        EXPECT_EQ(text(ticket->GetNsPrefix(PrintSchema::MSPTNS_USER_KEYWORDS)), c.user) << c.what;
        EXPECT_EQ(text(ticket->GetNsPrefix(PrintSchema::MSPTNS_FRAMEWORK)), c.framework) << c.what;
        // Selector 3 is refused with an exception instead of being given some default prefix.
        EXPECT_EQ(Thrown([&] { ticket->GetNsPrefix(static_cast<PrintSchema::MsPrintTicketNamespacesEnum>(3)); },
                         "PrintSchemaXmlDocument::GetNsPrefix"),
                  E_INVALIDARG);
        // Every query of the class uses the document's own framework prefix.
        CComBSTR selection;
        // This property tells the DOM which prefixes an XPath query may use. Construction sets it,
        // so the tests query with psf: or pf: only after a ticket has been bound to the document.
        EXPECT_EQ(document->getProperty(Bstr("SelectionNamespaces"), &selection), S_OK);
        // Cuts off the colon, since a declaration needs the bare prefix: psf: becomes psf.
        const std::string framework = std::string(c.framework).substr(0, std::strlen(c.framework) - 1);
        EXPECT_EQ(Utf8(selection), "xmlns:" + framework + "='" + kFramework + "'") << c.what;
        EXPECT_EQ(Faults(document), "") << c.what;
    }
}

// A rename has to reach the declaration and all uses of the prefix together. If one use were left
// behind, it would name a prefix that the root no longer declares.
TEST(PrintSchemaPrefixes, TheRenameReachesNamesQualifiedNamesAndTheDeclaration)
{
    CComPtr<IXMLDOMDocument2> document =
        Load(Document(UsualDeclarations() + PrivateDeclaration("ns0000"), PrivateBody("ns0000")));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    const std::set<std::string> declared = DeclaredPrefixes(document);
    EXPECT_EQ(declared.count("tk"), 1u);
    EXPECT_EQ(declared.count("ns0000"), 0u);
    CComPtr<IXMLDOMNode> root = ticket.GetRootNode();
    // DeclaredPrefixes looks at names only, so this checks that the new prefix stands for the same
    // URI as the old one.
    EXPECT_EQ(Attribute(root, "xmlns:tk"), kPrivate);

    // The string Value is the counter-example: it keeps ns0000:NotAName, because only texts typed
    // as QName are renamed. Feature[2] counts among siblings, so it selects the second feature
    // under the root and not the nested one, which is the first within its own parent.
    const struct {
        const char* query;
        const char* attribute;  // null: the text
        const char* value;
    } cases[] = {
        {"/psf:PrintTicket/psf:Feature[1]", "name", "tk:Alpha"},
        {"//psf:Option", "name", "tk:On"},
        {"//psf:Option", "constrained", "tk:Admin"},
        {"//psf:Feature/psf:Feature", "name", "tk:Sub"},
        {"//psf:ParameterInit", "name", "tk:Atk:B"},
        {"//psf:ParameterInit/psf:Value", nullptr, "tk:Beta"},
        {"//psf:Property/psf:Value", nullptr, "ns0000:NotAName"},
        {"//psf:Feature[2]", "name", "psk:JobCopies"},
    };
    for (const auto& c : cases) {
        const auto found = SelectAll(document, c.query);
        // Exactly one match, so that found[0] is surely the node meant.
        ASSERT_EQ(found.size(), 1u) << c.query;
        EXPECT_EQ(c.attribute != nullptr ? Attribute(found[0], c.attribute) : Text(found[0]), c.value) << c.query;
    }
    CComPtr<IXMLDOMNode> alpha;
    // The search name is made from the getter's prefix and the bare name, so this succeeds only if
    // the ticket and the tree both moved to tk.
    EXPECT_EQ(ticket.GetFeatureNodeIfExists(ticket.GetUserKeywordsNsPrefix(), u"Alpha", &alpha), S_OK);
    EXPECT_EQ(Faults(document), "");
}

// The second text uses ns0000 in a name but does not declare it. The rename goes by the
// declaration and not by how names look, so that name stays as it is.
TEST(PrintSchemaPrefixes, DocumentsThatNeedNoRenameAreNotChanged)
{
    const std::string cases[] = {
        Document(UsualDeclarations() + PrivateDeclaration("tk"), PrivateBody("tk")),
        Document(UsualDeclarations(), "<psf:Feature name=\"ns0000:Alpha\"/>"),
        Document(UsualDeclarations("pf"), "<pf:Feature name=\"psk:JobCopies\"/>", "PrintTicket", "pf"),
    };
    for (const std::string& text : cases) {
        CComPtr<IXMLDOMDocument2> document = Load(text);
        const std::string before = Saved(document);
        PrintSchemaXmlDocument ticket(u"PrintTicket", document);
        EXPECT_EQ(Saved(document), before);
    }
}

// With pf as the framework prefix, a query or an element built with a fixed psf: would fail here,
// so each call shows that the document's own prefix is used.
TEST(PrintSchemaPrefixes, AnotherFrameworkPrefixServesEveryQuery)
{
    CComPtr<IXMLDOMDocument2> document =
        Load(Document(UsualDeclarations("pf"),
                      "<pf:Feature name=\"psk:PageMediaSize\"><pf:ScoredProperty name=\"psk:MediaSizeWidth\">"
                      "<pf:Value xsi:type=\"xsd:integer\">210000</pf:Value></pf:ScoredProperty></pf:Feature>"
                      "<pf:Feature name=\"psk:PageMediaSize\"/><pf:Property name=\"psk:Note\"/>",
                      "PrintTicket", "pf"));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    CComPtr<IXMLDOMNode> feature;
    EXPECT_EQ(ticket.GetFeatureNodeIfExists(ticket.GetKeywordsNsPrefix(), u"PageMediaSize", &feature), S_OK);
    int width = 0;
    // A query written by the caller has to use pf as well, as that is the only prefix bound for
    // selections in this document.
    EXPECT_EQ(ticket.QueryNodeValue(Bstr("//pf:ScoredProperty[@name = \"psk:MediaSizeWidth\"]"), &width), S_OK);
    EXPECT_EQ(width, 210000);
    // The first of the two features goes, and the width read above goes with it, so the reading
    // has to come before this step.
    EXPECT_EQ(ticket.DeleteFeatureNodeIfADuplicateExists(ticket.GetKeywordsNsPrefix(), u"PageMediaSize"), S_OK);
    EXPECT_EQ(SelectAll(document, "//pf:Feature").size(), 1u);
    EXPECT_EQ(ticket.DeletePropertyNodesIfExist(ticket.GetKeywordsNsPrefix(), Bstr("Note")), S_OK);
    EXPECT_EQ(SelectAll(document, "//pf:Property").size(), 0u);
    CComPtr<IXMLDOMElement> property;
    ticket.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr("Made"), &property);
    // The element is never appended, so its own XML is examined. Only the start is compared, which
    // leaves room for whatever follows the name.
    EXPECT_EQ(Xml(property).rfind("<pf:Property name=\"psk:Made\"", 0), 0u);
    EXPECT_EQ(Faults(document), "");
}

// Follows one sub-feature through look-up and removal. The same absence is reported in three ways:
// S_FALSE from GetFeatureNodeIfExists, an E_FAIL exception from GetFeatureNode and a returned
// failure code from QueryNode.
TEST(PrintSchemaFeatures, FindAndDeleteTheFirstOfAName)
{
    CComPtr<IXMLDOMDocument2> document =
        Load(Document(UsualDeclarations(),
                      "<psf:Feature name=\"psk:JobFinishing\"><psf:Feature name=\"psk:Staple\"/></psf:Feature>"));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    const CComBSTR psk = ticket.GetKeywordsNsPrefix();
    CComPtr<IXMLDOMNode> staple;
    EXPECT_EQ(ticket.GetFeatureNodeIfExists(psk, u"Staple", &staple), S_OK) << "sub-features are found too";
    CComPtr<IXMLDOMNode> missing;
    EXPECT_EQ(ticket.GetFeatureNodeIfExists(psk, u"Missing", &missing), S_FALSE);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(Thrown(
                  [&] {
                      CComPtr<IXMLDOMNode> node;
                      ticket.GetFeatureNode(psk, u"Missing", &node);
                  },
                  "PrintSchemaXmlDocument::GetFeatureNode"),
              E_FAIL);
    EXPECT_EQ(ticket.DeleteFeatureNodeIfExists(psk, u"Missing"), S_FALSE);
    EXPECT_EQ(ticket.QueryNode(Bstr("//psf:Feature[@name = \"psk:Missing\"]")), static_cast<HRESULT>(0x80070490));
    // Two features match here; one is enough for S_OK.
    EXPECT_EQ(ticket.QueryNode(Bstr("//psf:Feature")), S_OK);
    // The exception names GetNode, since QueryNode leaves the check of the query to it.
    EXPECT_EQ(Thrown([&] { ticket.QueryNode(Bstr("")); }, "PrintSchemaXmlDocument::GetNode"), E_INVALIDARG);

    // A copy shares the tree.
    PrintSchemaXmlDocument copy(ticket);
    EXPECT_EQ(ticket.DeleteFeatureNodeIfExists(psk, u"Staple"), S_OK);
    CComPtr<IXMLDOMNode> gone;
    // The removal made through ticket is seen through copy, so copying is no way to keep an
    // earlier state.
    EXPECT_EQ(copy.GetFeatureNodeIfExists(psk, u"Staple", &gone), S_FALSE);
    // staple still holds a reference, so the node outlives its removal from the tree. Deleting it
    // again is S_FALSE and does not throw.
    EXPECT_EQ(ticket.DeleteNode(staple), S_FALSE) << "a removed node has no parent";
    EXPECT_EQ(Thrown([&] { ticket.DeleteNode(nullptr); }, "PrintSchemaXmlDocument::DeleteNode"), E_POINTER);
    EXPECT_EQ(Faults(document), "");
}

// One call removes at most one feature: of three, the second and third stay, so the name is still
// not unique. A single feature is kept. All three cases return S_OK, so the result does not tell
// whether anything was removed.
TEST(PrintSchemaFeatures, OfDuplicatesOnlyTheFirstGoes)
{
    const struct {
        int features;
        const char* left;  // the marks of the Features left, in order
    } cases[] = {{1, "1"}, {2, "2"}, {3, "23"}};
    for (const auto& c : cases) {
        // Stands first in the document under another name, so taking simply the first Feature
        // would remove the wrong one.
        std::string body = "<psf:Feature name=\"psk:Other\" mark=\"x\"/>";
        for (int i = 1; i <= c.features; ++i) {
            // mark records the original position, so the features left can be told apart although
            // their names are equal.
            body += "<psf:Feature name=\"psk:PageMediaSize\" mark=\"" + std::to_string(i) + "\"/>";
        }
        CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(), body));
        PrintSchemaXmlDocument ticket(u"PrintTicket", document);
        EXPECT_EQ(ticket.DeleteFeatureNodeIfADuplicateExists(ticket.GetKeywordsNsPrefix(), u"PageMediaSize"), S_OK);
        std::string left;
        for (const auto& feature : SelectAll(document, "//psf:Feature[@name = \"psk:PageMediaSize\"]")) {
            left += Attribute(feature, "mark");
        }
        EXPECT_EQ(left, c.left) << c.features << " Features";
        EXPECT_EQ(SelectAll(document, "//psf:Feature[@name = \"psk:Other\"]").size(), 1u);
        EXPECT_EQ(Faults(document), "");
    }
}

// The body has six features, nested ones included. Removing the private ones takes Alpha, with Sub
// and Inner inside it, and Deep, which leaves JobCopies and the one without a name. With the
// keywords URI, Inner goes and JobCopies goes with Deep, which leaves Alpha, Sub and the nameless
// one.
TEST(PrintSchemaFeatures, PrivateFeaturesGoWithTheirSubFeatures)
{
    const std::string body =
        "<psf:Feature name=\"ns0000:Alpha\"><psf:Feature name=\"ns0000:Sub\"/>"
        "<psf:Feature name=\"psk:Inner\"/></psf:Feature>"
        "<psf:Feature name=\"psk:JobCopies\"><psf:Feature name=\"ns0000:Deep\"/></psf:Feature>"
        "<psf:Feature><psf:Option/></psf:Feature>";
    const struct {
        const char* what;
        std::string text;
        std::string uri;
        std::size_t featuresLeft;
    } cases[] = {
        {"private features", Document(UsualDeclarations() + PrivateDeclaration("ns0000"), body), kPrivate, 2},
        {"none private", Document(UsualDeclarations() + PrivateDeclaration("ns0000"), "<psf:Feature name=\"psk:A\"/>"),
         kPrivate, 1},
        // Without a declared prefix there is nothing private to remove.
        {"an undeclared namespace", Document(UsualDeclarations(), body), kPrivate, 6},
        {"another namespace's features", Document(UsualDeclarations() + PrivateDeclaration("ns0000"), body), kKeywords,
         3},
    };
    for (const auto& c : cases) {
        CComPtr<IXMLDOMDocument2> document = Load(c.text);
        // Where ns0000 is declared, construction has already renamed it to tk, so the deletion
        // must use the prefix that holds now and not the one in the loaded text.
        PrintSchemaXmlDocument ticket(u"PrintTicket", document);
        // S_FALSE comes back whether or not features were removed, so only counting them shows
        // what happened.
        EXPECT_EQ(ticket.DeletePrivateFeatures(Bstr(c.uri)), S_FALSE) << c.what;
        EXPECT_EQ(SelectAll(document, "//psf:Feature").size(), c.featuresLeft) << c.what;
        // The undeclared case keeps the undeclared names it came with.
        EXPECT_EQ(c.featuresLeft == 6 ? tavik::test::XmllintComplaints(Saved(document)) : Faults(document), "")
            << c.what;
    }
    CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(), ""));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    // A missing URI is refused, whereas a URI that the document does not declare is accepted and
    // removes nothing.
    EXPECT_EQ(Thrown([&] { ticket.DeletePrivateFeatures(nullptr); }, "PrintSchemaXmlDocument::DeletePrivateFeatures"),
              E_INVALIDARG);
}

// Takes three states in turn: a ticket with an XML declaration, one without, and an object with no
// DOM document. A missing declaration is E_FAIL and none is added.
TEST(PrintSchemaDeclaration, TheDeclarationBecomesUtf8WhereThereIsOne)
{
    CComPtr<IXMLDOMDocument2> wide = Load("<?xml version=\"1.0\" encoding=\"UTF-16\"?><psf:PrintTicket " +
                                          UsualDeclarations() + "><psf:Feature name=\"psk:A\"/></psf:PrintTicket>");
    PrintSchemaXmlDocument ticket(u"PrintTicket", wide);
    EXPECT_EQ(ticket.SetProcessingInstructionsEncodingUtf8(), S_OK);
    CComPtr<IXMLDOMNode> first;
    ASSERT_EQ(wide->get_firstChild(&first), S_OK);
    // The same declaration in two forms: get_xml quotes with apostrophes, while the saved text has
    // double quotes and a line break before the root.
    EXPECT_EQ(Xml(first), "<?xml version='1.0' encoding='UTF-8'?>");
    EXPECT_EQ(Saved(wide).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<psf:PrintTicket", 0), 0u);
    EXPECT_EQ(Faults(wide), "");

    CComPtr<IXMLDOMDocument2> bare = Load("<psf:PrintTicket " + UsualDeclarations() + "/>");
    PrintSchemaXmlDocument undeclared(u"PrintTicket", bare);
    const std::string before = Saved(bare);
    EXPECT_EQ(undeclared.SetProcessingInstructionsEncodingUtf8(), E_FAIL);
    EXPECT_EQ(Saved(bare), before);

    // A null document is accepted by the constructor and gives an unbound object. Its methods then
    // answer differently: the encoding call returns S_FALSE, get_xml returns E_FAIL and a query
    // throws E_PENDING.
    PrintSchemaXmlDocument unbound(u"PrintTicket", nullptr);
    EXPECT_FALSE(unbound.HasDomDocument());
    EXPECT_EQ(unbound.SetProcessingInstructionsEncodingUtf8(), S_FALSE);
    CComBSTR xml;
    EXPECT_EQ(unbound.get_xml(&xml), E_FAIL);
    EXPECT_EQ(Thrown([&] { unbound.QueryNode(Bstr("//psf:Feature")); }, "PrintSchemaXmlDocument::GetNode"), E_PENDING);
}

// The dump has to report S_OK and still leave no new entry behind. The test counts what lies under
// TAVIK_ROOT, so nothing else may add or remove files there while it runs.
TEST(PrintSchemaDeclaration, TheDebugDumpWritesNothing)
{
    CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(), "<psf:Feature name=\"psk:Secret\"/>"));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    // The variable must be set, because getenv otherwise returns null and no path can be made from
    // that.
    const std::filesystem::path root = std::getenv("TAVIK_ROOT");
    auto entries = [&] {
        std::size_t count = 0;
        // A default-constructed iterator marks the end. The walk goes into subdirectories and
        // counts directories as well as files.
        for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
            ++count;
        }
        return count;
    };
    const std::size_t before = entries();
    EXPECT_EQ(ticket.DebugDumpXmlToFileInTempDirectory("ticket", "PT"), S_OK);
    EXPECT_EQ(entries(), before);
}

}  // namespace printschemaxmldocument_test
