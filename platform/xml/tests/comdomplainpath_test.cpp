// The walked plain paths against libxml2's evaluator: a query in brackets is
// no plain path, so "(" query ")" is libxml2's answer to the same question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/combstr.h"
#include "win/comptr.h"
#include "win/unicodetext.h"
#include "xml/comdom.h"
#include "xml/xmldominterfaces.h"

#include "comdomtesting.h"

namespace comdomplainpath_test {

const std::string kFramework = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
const std::string kKeywords = "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
const std::string kPrivate = "http://example.invalid/private";

// Nested features of one name, the framework under a second prefix, look-alikes
// in another namespace, in none and with a namespaced name, a reference in a
// name, text, comments and an instruction between the elements.
const std::string kTicket =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<psf:PrintTicket xmlns:psf=\"" + kFramework + "\" xmlns:psk=\"" + kKeywords + "\" xmlns:ns0000=\"" + kPrivate +
    "\" version=\"1\">\n"
    "  <psf:Feature name=\"psk:PageMediaSize\">\n"
    "    <psf:Option name=\"psk:ISOA4\">\n"
    "      <psf:ScoredProperty name=\"psk:MediaSizeWidth\"><psf:Value>210000</psf:Value></psf:ScoredProperty>\n"
    "    </psf:Option>\n"
    "    <psf:ScoredProperty name=\"psk:OptionName\"><psf:Value>psk:ISOA4</psf:Value></psf:ScoredProperty>\n"
    "  </psf:Feature>\n"
    "  <!-- staple -->\n"
    "  <psf:Feature name=\"psk:JobStapleAllDocuments\">\n"
    "    <psf:Feature name=\"psk:JobStapleAllDocuments\"><psf:Option name=\"psk:StapleTopLeft\"/></psf:Feature>\n"
    "    <psf:Option name=\"psk:None\"/>\n"
    "  </psf:Feature>\n"
    "  <?keep this?>\n"
    "  <other:Feature xmlns:other=\"" + kFramework + "\" name=\"psk:PageMediaSize\"><other:Option "
    "name=\"psk:Letter\"/></other:Feature>\n"
    "  <ns0000:Feature name=\"psk:PageMediaSize\"/>\n"
    "  <Feature name=\"psk:PageMediaSize\"/>\n"
    "  <psf:Feature ns0000:name=\"psk:PageMediaSize\"/>\n"
    "  <psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value>2</psf:Value></psf:ParameterInit>\n"
    "  <psf:Property name=\"ns0000:A&amp;B\"><psf:Value>x</psf:Value></psf:Property>\n"
    "  <psf:Feature name=\"\"/>\n"
    "  <psf:Property name=\"ns0000:Gr\xC3\xB6\xC3\x9F" "e\"/>\n"
    "</psf:PrintTicket>";

// "dup" is declared twice: its last declaration counts.
const std::string kSelection = "xmlns:psf='" + kFramework + "' xmlns:psk='" + kKeywords + "' xmlns:pv='" + kPrivate +
                               "' xmlns:dup='" + kKeywords + "' xmlns:dup='" + kPrivate + "'";

using comdomtesting::Bstr;

// All tests here start with the prefixes of kSelection. They need not be the document's own: the
// ticket's ns0000 is pv in queries.
CComPtr<IXMLDOMDocument2> Load(const std::string& text)
{
    return comdomtesting::LoadWithSelection(text, kSelection);
}

// The libxml2 nodes a selection names, in its order.
struct Selection {
    // Starts as a failure, and selectNodes overwrites it. A failed query is thus told apart from
    // one that succeeds with no nodes.
    HRESULT hr = E_FAIL;
    // Plain addresses without ownership, compared for identity. They are good for as long as the
    // tree they point into.
    std::vector<_xmlNode*> nodes;
};

Selection Select(IXMLDOMNode* context, const std::string& query)
{
    Selection selection;
    CComPtr<IXMLDOMNodeList> list;
    selection.hr = context->selectNodes(Bstr(query), &list);
    // Without a list there is nothing to walk; hr carries the reason to the caller.
    if (list == nullptr) {
        return selection;
    }
    for (CComPtr<IXMLDOMNode> node; list->nextNode(&node) == S_OK && node != nullptr; node.Release()) {
        // The COM object is unwrapped to its libxml2 node, so two selections can be compared
        // without regard to the wrappers they returned.
        selection.nodes.push_back(ComDomNodeBase::Of(node)->Node());
    }
    return selection;
}

// Where several nodes match, the first in document order is returned: the feature named
// psk:PageMediaSize is the psf one, not the later one written with the prefix other.
CComPtr<IXMLDOMNode> One(IXMLDOMNode* context, const std::string& query)
{
    CComPtr<IXMLDOMNode> node;
    EXPECT_EQ(context->selectSingleNode(Bstr(query), &node), S_OK) << query;
    return node;
}

// Asks the walker directly whether it takes the query. A selection alone cannot tell, since a
// query it declines is answered by libxml2 with the same nodes.
bool Walked(IXMLDOMNode* context, const std::string& query)
{
    // A state of its own, filled with the declarations that Load sets, so the answer does not
    // follow a later setProperty on the document.
    ComDomState state;
    EXPECT_TRUE(ComDomParseSelectionNamespaces(Utf8ToUtf16(kSelection), state.selectionNamespaces));
    ComDomNodeBase* base = ComDomNodeBase::Of(context);
    std::vector<_xmlNode*> found;
    // The nodes go into found and are dropped; the result says just whether the path was walked.
    return ComDomSelectPlainPaths(state, *base->Data(), base->Node(), Utf8ToUtf16(query), found);
}

struct PathCase {
    const char* context;  // a query from the document for the context; null: the document
    const char* query;
    bool walked;          // a plain path, answered without libxml2's evaluator
    std::size_t count;
};

// The counts follow from the ticket's 22 elements. Six are features of the framework namespace,
// the one with the prefix other among them, and five of these have a plain name attribute, so
// "//psf:Feature/@name | //psf:Feature" gives 5 + 6 = 11. A node reached twice counts once: the
// option StapleTopLeft lies below both nested staple features, yet "//psf:Option" from them gives
// 2. "//psf:Feature[1]" also gives 2, because the position counts within each parent: the first
// under the root and the nested one.
const PathCase kPathCases[] = {
    {nullptr, "//psf:Feature[@name = 'psk:PageMediaSize']", true, 2},
    {nullptr, "//psf:Feature[@name=\"psk:JobStapleAllDocuments\"]", true, 2},
    // From nested contexts: the inner feature's option comes first, and a
    // descendant step meets the same option from both.
    {nullptr, "//psf:Feature[@name = 'psk:JobStapleAllDocuments']/psf:Option", true, 2},
    {nullptr, "//psf:Feature[@name = 'psk:JobStapleAllDocuments']//psf:Option", true, 2},
    {nullptr,
     "//psf:Feature[@name = 'psk:PageMediaSize']/psf:Option | //psf:Feature[@name = "
     "'psk:PageMediaSize']/psf:ScoredProperty[@name = 'psk:OptionName']/psf:Value",
     true, 3},
    {nullptr, "//psf:ScoredProperty[@name = 'psk:OptionName']/psf:Value | //psf:Option", true, 5},
    {nullptr, "//psf:Feature[@name = 'psk:PageMediaSize']//psf:ScoredProperty[@name = 'psk:MediaSizeWidth']/psf:Value",
     true, 1},
    {nullptr, "//psf:ParameterInit[@name = 'psk:JobCopiesAllDocuments']/psf:Value", true, 1},
    {nullptr, "//psf:Property[@name = 'ns0000:A&B']", true, 1},
    {nullptr, "//psf:Property[@name = 'ns0000:Gr\xC3\xB6\xC3\x9F" "e']", true, 1},
    {nullptr, "//psf:Feature[@name = '']", true, 1},
    {nullptr, "//psf:Feature[@name = 'psk:Missing']", true, 0},
    {nullptr, "//Feature", true, 1},
    {nullptr, "//pv:Feature", true, 1},
    {nullptr, "//dup:Feature", true, 1},
    {nullptr, "/psf:PrintTicket/psf:Feature", true, 5},
    {nullptr, "psf:PrintTicket/psf:ParameterInit", true, 1},
    {nullptr, "//psf:Option/@name", true, 4},
    {nullptr, "//psf:Feature/@name | //psf:Feature", true, 11},
    {nullptr, " //psf:Feature [ @name = 'psk:PageMediaSize' ] ", true, 2},
    {nullptr, "//@name", true, 16},
    {nullptr, "//@version", true, 1},
    {nullptr, "//*[@name]", true, 16},
    {nullptr, "//psf:*[@name = 'psk:PageMediaSize']", true, 2},
    {nullptr, "//pv:*", true, 1},
    {nullptr, "//psf:Feature[@name = 'psk:PageMediaSize' and @name]", true, 2},
    {nullptr, "//psf:Feature[@name][@name = 'psk:JobStapleAllDocuments']", true, 2},
    {nullptr,
     "//*[local-name() = 'Value' and namespace-uri() = "
     "'http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework'][starts-with(., 'psk:')]",
     true, 1},
    {nullptr, "//*[namespace-uri() = '']", true, 1},
    {nullptr, "//*[local-name() = 'Feature']", true, 8},
    {nullptr, "//psf:Value[starts-with( . , '2' )]", true, 2},
    {nullptr, "//psf:Feature[starts-with(., '')]", true, 6},
    {nullptr, "//*", true, 22},
    {nullptr, "//psf:*", true, 20},
    {nullptr, "/*/*[@name]/psf:Option | //psf:Feature/*", true, 6},
    {nullptr, ".", true, 1},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", "psf:Option", true, 1},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", "./psf:Option/@name", true, 1},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", "psf:ScoredProperty/psf:Value | psf:Option", true, 2},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", "//psf:Option", true, 4},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", ".//psf:Value", true, 2},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", ".//@name", true, 4},
    {"//psf:Feature[@name = 'psk:PageMediaSize']", "*/@name", true, 2},
    // Other shapes go to libxml2.
    {nullptr, "//psf:Feature[1]", false, 2},
    {nullptr, "//psf:Feature[@pv:name = 'psk:PageMediaSize']", false, 1},
    {nullptr, "//psf:Feature/..", false, 2},
    {nullptr, "//psf:Value/text()", false, 4},
    {nullptr, "/", false, 1},
    {nullptr, "//xml:Feature", false, 0},
    {nullptr, "//@*", false, 18},
    {nullptr, "//psf:Gr\xC3\xB6\xC3\x9F" "e", false, 0},
    {nullptr, "//@pv:name", false, 1},
    {nullptr, "//psf:Value[starts-with(@name, 'p')]", false, 0},
    {nullptr, "//*[local-name(.) = 'Value']", false, 4},
    {nullptr, "//*[local-name() != 'Value']", false, 18},
    {nullptr, "//psf:Feature[@name or @version]", false, 5},
    {"//psf:Feature[@name = 'psk:PageMediaSize']/@name", "..", false, 1},
};

// Each row is asked twice, plain and in brackets, and both answers must hold the same nodes in the
// same order. The fixed count guards against both being wrong alike, and Walked tells which way
// the plain query went.
TEST(ComDomPlainPaths, AnswerAsLibxml2Does)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    for (const PathCase& row : kPathCases) {
        // The document itself is the context unless the row names another, which is then looked up
        // by a query of its own.
        CComPtr<IXMLDOMNode> context(document.p);
        if (row.context != nullptr) {
            context = One(document, row.context);
            ASSERT_NE(context, nullptr) << row.context;
        }
        const Selection walked = Select(context, row.query);
        // The brackets change neither the nodes nor their order, just the route: with them the
        // query is no plain path.
        const Selection evaluated = Select(context, std::string("(") + row.query + ")");
        EXPECT_EQ(walked.hr, S_OK) << row.query;
        EXPECT_EQ(evaluated.hr, S_OK) << row.query;
        EXPECT_EQ(walked.nodes, evaluated.nodes) << row.query;
        EXPECT_EQ(walked.nodes.size(), row.count) << row.query;
        // A row marked false still has to give the right nodes above; it is only that the walker
        // must decline it.
        EXPECT_EQ(Walked(context, row.query), row.walked) << row.query;
    }
}

TEST(ComDomPlainPaths, FailuresStayLibxml2s)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    const char* const faulty[] = {"//unknown:Feature", "//psf:Feature[@name = 'x'", "//psf:Feature |", "count(//x)"};
    for (const char* query : faulty) {
        // The walker declines instead of reporting an error of its own, even where just the prefix
        // is unknown. The query then goes on to libxml2, whose failure is the one the caller sees.
        EXPECT_FALSE(Walked(document, query)) << query;
        CComPtr<IXMLDOMNodeList> list;
        EXPECT_EQ(document->selectNodes(Bstr(query), &list), E_FAIL) << query;
    }
}

TEST(ComDomPlainPaths, ANodeOutsideTheTreeIsLeftToLibxml2)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    CComPtr<IXMLDOMNode> feature = One(document, "//psf:Feature[@name = 'psk:PageMediaSize']");
    CComPtr<IXMLDOMNode> root;
    ASSERT_EQ(feature->get_parentNode(&root), S_OK);
    // The feature leaves the tree but stays alive through the pointer held here, with its children
    // below it.
    ASSERT_EQ(root->removeChild(feature, nullptr), S_OK);
    // A relative path that starts at a loose node is declined, while the absolute one further down
    // is walked.
    EXPECT_FALSE(Walked(feature, "psf:Option"));
    EXPECT_EQ(Select(feature, "psf:Option").nodes, Select(feature, "(psf:Option)").nodes);
    // The option named psk:ISOA4, which left the tree together with its feature.
    EXPECT_EQ(Select(feature, "psf:Option").nodes.size(), 1u);
    // From the loose node an absolute path still means the document.
    EXPECT_TRUE(Walked(feature, "//psf:Feature[@name = 'psk:PageMediaSize']"));
    // The ticket had two framework features of this name. The loose one is no longer found, so the
    // one left is that with the prefix other.
    EXPECT_EQ(Select(feature, "//psf:Feature[@name = 'psk:PageMediaSize']").nodes.size(), 1u);
}

// Nothing is kept between queries: what the tree holds at the query counts.
TEST(ComDomPlainPaths, ATicketChangedBetweenQueriesIsSeen)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    const std::string query = "//psf:Feature[@name = 'psk:PageOrientation']/psf:Option";
    // Asked once before anything changes: an answer kept from here would make the selections after
    // the addition come out empty.
    EXPECT_TRUE(Select(document, query).nodes.empty());

    // Added.
    CComPtr<IXMLDOMNode> feature;
    ASSERT_EQ(document->createNode(NODE_ELEMENT, Bstr("psf:Feature"), Bstr(kFramework), &feature), S_OK);
    CComPtr<IXMLDOMElement> element;
    ASSERT_EQ(feature.QueryInterface(&element), S_OK);
    ASSERT_EQ(element->setAttribute(Bstr("name"), Bstr("psk:PageOrientation")), S_OK);
    CComPtr<IXMLDOMNode> option;
    ASSERT_EQ(document->createNode(NODE_ELEMENT, Bstr("psf:Option"), Bstr(kFramework), &option), S_OK);
    // The option is put into the feature while both are loose; the append to the root below brings
    // in the two together.
    ASSERT_EQ(feature->appendChild(option, nullptr), S_OK);
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(&root), S_OK);
    ASSERT_EQ(root->appendChild(feature, nullptr), S_OK);
    ASSERT_EQ(Select(document, query).nodes.size(), 1u);
    // The same libxml2 node as the one made above, so the append moved it into the tree and did
    // not copy it.
    EXPECT_EQ(Select(document, query).nodes.front(), ComDomNodeBase::Of(option)->Node());

    // Renamed.
    ASSERT_EQ(element->setAttribute(Bstr("name"), Bstr("psk:PageOutputColor")), S_OK);
    // The feature and its option are still there. Just the value that the predicate compares has
    // changed.
    EXPECT_TRUE(Select(document, query).nodes.empty());
    EXPECT_EQ(Select(document, "//psf:Feature[@name = 'psk:PageOutputColor']/psf:Option").nodes.size(), 1u);
    ASSERT_EQ(element->setAttribute(Bstr("name"), Bstr("psk:PageOrientation")), S_OK);
    EXPECT_EQ(Select(document, query).nodes.size(), 1u);

    // Moved ahead of the others: document order follows.
    CComPtr<IXMLDOMNode> first;
    ASSERT_EQ(root->get_firstChild(&first), S_OK);
    // The feature already stands at the end of the root, so this moves it to the front.
    ASSERT_EQ(root->insertBefore(feature, first, nullptr), S_OK);
    const Selection options = Select(document, "//psf:Option | //psf:Feature[@name = 'psk:PageOrientation']");
    ASSERT_GE(options.nodes.size(), 2u);
    // A parent precedes its children in document order, so the feature comes first and its option
    // second, ahead of the options that were in the ticket from the start. The order in which the
    // union names them does not matter.
    EXPECT_EQ(options.nodes[0], ComDomNodeBase::Of(feature)->Node());
    EXPECT_EQ(options.nodes[1], ComDomNodeBase::Of(option)->Node());

    // Emptied by its text, then removed.
    ASSERT_EQ(feature->put_text(Bstr("")), S_OK);
    EXPECT_TRUE(Select(document, query).nodes.empty());
    EXPECT_EQ(Select(document, "//psf:Feature[@name = 'psk:PageOrientation']").nodes.size(), 1u);
    ASSERT_EQ(root->removeChild(feature, nullptr), S_OK);
    EXPECT_TRUE(Select(document, "//psf:Feature[@name = 'psk:PageOrientation']").nodes.empty());

    // Another tree loaded into the document.
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(document->loadXML(Bstr("<psf:PrintTicket xmlns:psf=\"" + kFramework +
                                     "\"><psf:Feature name=\"psk:PageOrientation\"><psf:Option/></psf:Feature>"
                                     "</psf:PrintTicket>"),
                                &loaded),
              S_OK);
    // The match comes from the new tree. That psf still resolves shows that the selection
    // namespaces outlast the loading of another document.
    EXPECT_EQ(Select(document, query).nodes.size(), 1u);
}

// A query asked again means what the selection namespaces say at that time.
TEST(ComDomPlainPaths, APrefixMeansItsDeclarationAtTheQuery)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    const std::string query = "//dup:Feature | //psf:Feature[@name = 'psk:PageMediaSize']";
    // The last declaration of dup is the private namespace, which has one Feature; the two
    // framework features named psk:PageMediaSize make it 3.
    EXPECT_EQ(Select(document, query).nodes.size(), 3u);
    // The new list replaces the old one as a whole: psk and pv are gone, and psf and dup now stand
    // for each other's kind of namespace.
    ASSERT_EQ(document->setProperty(Bstr("SelectionNamespaces"),
                                    Bstr("xmlns:psf='" + kPrivate + "' xmlns:dup='" + kFramework + "'")),
              S_OK);
    const Selection swapped = Select(document, query);
    EXPECT_EQ(swapped.nodes, Select(document, "(" + query + ")").nodes);
    // Now dup finds the six framework features, and psf the one private feature with that name: 6
    // + 1 = 7.
    EXPECT_EQ(swapped.nodes.size(), 7u);
    ASSERT_EQ(document->setProperty(Bstr("SelectionNamespaces"), Bstr("xmlns:psf='" + kFramework + "'")), S_OK);
    // The list no longer holds dup, and one unknown prefix fails the whole union, although its
    // second half could still be answered.
    EXPECT_EQ(Select(document, query).hr, E_FAIL);
}

}  // namespace comdomplainpath_test
