/*
 * Checks the XPath text that the query builder puts together step by step, and what that text
 * selects in a loaded ticket. Most expectations compare the whole query letter by letter, so a
 * changed slash, space or quote in a template shows up here. Tables of lambdas add steps to fresh
 * builders, and Query turns the result into a plain string. Later tests turn to names that contain
 * quotes, the independence of copies, and steps that throw for want of an element prefix or of
 * memory. The memory faults are switched on for a single operation and must be reset before
 * anything else allocates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "filterpipeline/filterutilities/printticketquerybuilder.h"
#include "printschematesting.h"

namespace printticketquerybuilder_test {

using namespace printschematesting;

// A builder without text hands out a null string. It is shown as "(null)", so that it cannot be
// mistaken for a query of no characters.
std::string Query(const PrintTicketQueryBuilder& builder)
{
    CComBSTR query;
    builder.GetQuery(&query);
    return query.m_str == nullptr ? "(null)" : Utf8(query);
}

// Each row pins one step's text. A double slash searches at any depth below what came before,
// while a single slash takes direct children only; that is the whole difference between
// AddProperty and AddChildProperty.
TEST(PrintTicketQueryBuilder, EveryStepIsItsTemplate)
{
    const CComBSTR psk(u"psk:");
    const struct {
        const char* step;
        std::function<void(PrintTicketQueryBuilder&)> add;
        const char* text;
    } cases[] = {
        {"AddFeature", [&](PrintTicketQueryBuilder& b) { b.AddFeature(psk, u"X"); },
         "//psf:Feature[@name = \"psk:X\"]"},
        {"AddProperty", [&](PrintTicketQueryBuilder& b) { b.AddProperty(psk, u"X"); },
         "//psf:Property[@name = \"psk:X\"]"},
        {"AddChildProperty", [&](PrintTicketQueryBuilder& b) { b.AddChildProperty(psk, u"X"); },
         "/psf:Property[@name = \"psk:X\"]"},
        {"AddChildPropertyValue", [&](PrintTicketQueryBuilder& b) { b.AddChildPropertyValue(psk, u"X"); },
         "/psf:Property[@name = \"psk:X\"]/psf:Value"},
        {"AddScoredProperty", [&](PrintTicketQueryBuilder& b) { b.AddScoredProperty(psk, u"X"); },
         "//psf:ScoredProperty[@name = \"psk:X\"]"},
        {"AddParameterRef", [&](PrintTicketQueryBuilder& b) { b.AddParameterRef(psk, u"X"); },
         "//psf:ParameterRef[@name = \"psk:X\"]"},
        {"AddParameterDef", [&](PrintTicketQueryBuilder& b) { b.AddParameterDef(psk, u"X"); },
         "//psf:ParameterDef[@name = \"psk:X\"]"},
        {"AddParameterInit", [&](PrintTicketQueryBuilder& b) { b.AddParameterInit(psk, u"X"); },
         "//psf:ParameterInit[@name = \"psk:X\"]"},
        {"AddValue", [&](PrintTicketQueryBuilder& b) { b.AddValue(); }, "/psf:Value"},
        {"AddChildOptionName", [&](PrintTicketQueryBuilder& b) { b.AddChildOptionName(psk, u"X"); },
         "/psf:Option[@name = \"psk:X\"]"},
        {"AddOption first", [&](PrintTicketQueryBuilder& b) { b.AddOption(u"psk:"); },
         "/psf:Option | /psf:ScoredProperty[@name = \"psk:OptionName\"]/psf:Value"},
        {"no name prefix", [&](PrintTicketQueryBuilder& b) { b.AddFeature(nullptr, u"X"); },
         "//psf:Feature[@name = \"X\"]"},
        {"an empty name prefix", [&](PrintTicketQueryBuilder& b) { b.AddFeature(CComBSTR(u""), u"X"); },
         "//psf:Feature[@name = \"X\"]"},
        {"two features",
         [&](PrintTicketQueryBuilder& b) {
             // The second step continues from the first instead of starting over, so Staple is
             // found only inside JobFinishing.
             b.AddFeature(psk, u"JobFinishing");
             b.AddFeature(psk, u"Staple");
         },
         "//psf:Feature[@name = \"psk:JobFinishing\"]//psf:Feature[@name = \"psk:Staple\"]"},
        {"an initialiser's value",
         [&](PrintTicketQueryBuilder& b) {
             // The value step narrows the query to a child, so it selects the initialiser's value
             // and not the initialiser itself.
             b.AddParameterInit(psk, u"JobCopiesAllDocuments");
             b.AddValue();
         },
         "//psf:ParameterInit[@name = \"psk:JobCopiesAllDocuments\"]/psf:Value"},
    };
    for (const auto& c : cases) {
        // Steps append to what is there, so each row needs a new builder.
        PrintTicketQueryBuilder builder(u"psf:");
        c.add(builder);
        EXPECT_EQ(Query(builder), c.text) << c.step;
    }
}

TEST(PrintTicketQueryBuilder, TheWorkedExamplesComeOutToTheLetter)
{
    PrintTicketQueryBuilder option(u"psf:");
    option.AddFeature(CComBSTR(u"psk:"), u"PageMediaSize");
    // A union joins two complete paths. The step therefore repeats the query so far on both sides
    // of the bar; without that, the right half would lose the PageMediaSize feature it belongs to.
    option.AddOption(u"psk:");
    EXPECT_EQ(Query(option),
              "//psf:Feature[@name = \"psk:PageMediaSize\"]/psf:Option | "
              "//psf:Feature[@name = \"psk:PageMediaSize\"]/psf:ScoredProperty[@name = "
              "\"psk:OptionName\"]/psf:Value");

    // The second argument is the text the query starts with. A dot makes it relative to the node
    // it is run on.
    PrintTicketQueryBuilder displayName(u"psf:", u".");
    displayName.AddChildPropertyValue(CComBSTR(u"psk:"), u"DisplayName");
    EXPECT_EQ(Query(displayName), "./psf:Property[@name = \"psk:DisplayName\"]/psf:Value");

    PrintTicketQueryBuilder relative(u"pf:", u".");
    relative.AddChildOptionName(CComBSTR(u"psk:"), u"ISOA4");
    EXPECT_EQ(Query(relative), "./pf:Option[@name = \"psk:ISOA4\"]");
    // With the dot in front, the deep search stays below the current node. A bare double slash
    // would start again from the document's root.
    PrintTicketQueryBuilder deep(u"pf:", u".");
    deep.AddScoredProperty(CComBSTR(u"psk:"), u"ResolutionX");
    EXPECT_EQ(Query(deep), ".//pf:ScoredProperty[@name = \"psk:ResolutionX\"]");
}

// A union gives its nodes in document order, not in the order its halves are written. With the
// option name placed first in the ticket, psf:Value is selected although the query mentions
// psf:Option first.
TEST(PrintTicketQueryBuilder, TheOptionUnionSelectsWhicheverComesFirst)
{
    const std::string option = "<psf:Option name=\"psk:ISOA4\"/>";
    const std::string named =
        "<psf:ScoredProperty name=\"psk:OptionName\"><psf:Value xsi:type=\"xsd:string\">Named</psf:Value>"
        "</psf:ScoredProperty>";
    const struct {
        const char* order;
        std::string body;
        const char* first;
    } cases[] = {
        {"option first", option + named, "psf:Option"},
        {"option name first", named + option, "psf:Value"},
        {"only the option name", named, "psf:Value"},
    };
    PrintTicketQueryBuilder builder(u"psf:");
    builder.AddFeature(CComBSTR(u"psk:"), u"PageMediaSize");
    builder.AddOption(u"psk:");
    CComBSTR query;
    builder.GetQuery(&query);
    for (const auto& c : cases) {
        CComPtr<IXMLDOMDocument2> document =
            Load(Document(UsualDeclarations(), "<psf:Feature name=\"psk:PageMediaSize\">" + c.body + "</psf:Feature>"));
        PrintSchemaXmlDocument ticket(u"PrintTicket", document);
        CComPtr<IXMLDOMNode> found;
        // Has to be fatal, because found is used right below and would be null without a match.
        ASSERT_EQ(document->selectSingleNode(query, &found), S_OK) << c.order;
        CComBSTR name;
        found->get_nodeName(&name);
        EXPECT_EQ(Utf8(name), c.first) << c.order;
    }
}

// An XPath 1.0 literal has no escape for its own quote. The builder cuts the name at each double
// quote and joins the pieces with concat: a"b becomes "psk:a", a single-quoted '"' and "b". The
// third name holds two quotes and so comes out as five pieces.
TEST(PrintTicketQueryBuilder, ANameWithAQuoteStaysOneLiteral)
{
    const struct {
        const char16_t* name;
        const char* literal;
    } cases[] = {
        {u"a\"b", "concat(\"psk:a\", '\"', \"b\")"},
        {u"\"", "concat(\"psk:\", '\"')"},
        {u"x\"] | //*[@name=\"y", "concat(\"psk:x\", '\"', \"] | //*[@name=\", '\"', \"y\")"},
    };
    for (const auto& c : cases) {
        PrintTicketQueryBuilder builder(u"psf:");
        builder.AddFeature(CComBSTR(u"psk:"), c.name);
        EXPECT_EQ(Query(builder), std::string("//psf:Feature[@name = ") + c.literal + "]");
    }
    // Without a prefix this name is one piece, and concat takes at least two arguments, so a
    // single-quoted literal stands alone. Two quotes below make two pieces, with no empty literal
    // between them.
    PrintTicketQueryBuilder bare(u"psf:");
    bare.AddFeature(nullptr, u"\"");
    EXPECT_EQ(Query(bare), "//psf:Feature[@name = '\"']");
    PrintTicketQueryBuilder quotes(u"psf:");
    quotes.AddFeature(nullptr, u"\"\"");
    EXPECT_EQ(Query(quotes), "//psf:Feature[@name = concat('\"', '\"')]");

    // Against a ticket: each name selects its own Feature and nothing else.
    CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(),
                                                       "<psf:Feature name=\"psk:y\"/><psf:Feature name='psk:a\"b'/>"
                                                       "<psf:Feature name='psk:x\"] | //*[@name=\"y'/>"));
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    // The ticket also has a feature named psk:y. If the quote in the second name ended the
    // literal, the rest would be read as a further path that selects psk:y as well, and the count
    // would no longer be one.
    for (const char16_t* name : {u"a\"b", u"x\"] | //*[@name=\"y"}) {
        PrintTicketQueryBuilder builder(u"psf:");
        builder.AddFeature(CComBSTR(u"psk:"), name);
        CComBSTR query;
        builder.GetQuery(&query);
        const auto found = SelectAll(document, Utf8(query));
        ASSERT_EQ(found.size(), 1u) << Utf8(query);
        EXPECT_EQ(Attribute(found[0], "name"), "psk:" + Utf8(name));
    }
    CComPtr<IXMLDOMNode> feature;
    // The lookup by name follows the same rule. Read as XPath, this name would match psk:y; read
    // as a plain name, it matches no feature, hence S_FALSE.
    EXPECT_EQ(ticket.GetFeatureNodeIfExists(CComBSTR(u"psk:"), u"y\"] | //*[@name=\"y", &feature), S_FALSE);
}

TEST(PrintTicketQueryBuilder, QueriesAreNullUntilAStepAndCopiesAreIndependent)
{
    PrintTicketQueryBuilder builder(u"psf:");
    EXPECT_EQ(Query(builder), "(null)");
    builder.AddValue();
    builder.Clear();
    EXPECT_EQ(Query(builder), "(null)");
    builder.AddValue();
    EXPECT_EQ(Query(builder), "/psf:Value") << "the prefix outlives Clear";

    // Each GetQuery hands out a copy of its own, in place of what the
    // variable held (the leak checker sees that one freed): changing one
    // copy changes neither the other nor the builder.
    CComBSTR first;
    CComBSTR second;
    builder.GetQuery(&first);
    builder.GetQuery(&second);
    // Passes the address of the member, because CComBSTR's own address operator is meant for an
    // empty variable and first is already filled.
    builder.GetQuery(&first.m_str);
    ASSERT_EQ(Utf8(first), "/psf:Value");
    // Index 0 is the slash, so index 1 is the first letter of the prefix: "/psf:Value" turns into
    // "/Xsf:Value" in this copy alone.
    first.m_str[1] = u'X';
    EXPECT_EQ(Utf8(first), "/Xsf:Value");
    EXPECT_EQ(Utf8(second), "/psf:Value");
    EXPECT_EQ(Query(builder), "/psf:Value");

    PrintTicketQueryBuilder copy(builder);
    copy.AddValue();
    EXPECT_EQ(Query(builder), "/psf:Value");
    EXPECT_EQ(Query(copy), "/psf:Value/psf:Value");
    PrintTicketQueryBuilder assigned(u"pf:");
    // Assignment takes over the element prefix along with the text. The builder was made with pf:,
    // yet the step added next writes psf:.
    assigned = copy;
    assigned.AddValue();
    EXPECT_EQ(Query(copy), "/psf:Value/psf:Value");
    EXPECT_EQ(Query(assigned), "/psf:Value/psf:Value/psf:Value");
    // Assigning a builder to itself must not free the text before it has been copied.
    assigned = assigned;
    EXPECT_EQ(Query(assigned), "/psf:Value/psf:Value/psf:Value");
}

// A step that cannot name its element throws E_FAIL before touching the query, so the builder
// stays as it was.
TEST(PrintTicketQueryBuilder, WithoutAnElementPrefixEveryStepFailsAndChangesNothing)
{
    const std::function<void(PrintTicketQueryBuilder&)> steps[] = {
        [](PrintTicketQueryBuilder& b) { b.AddFeature(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddProperty(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddChildProperty(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddChildPropertyValue(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddScoredProperty(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddParameterRef(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddParameterDef(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddParameterInit(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddChildOptionName(CComBSTR(u"psk:"), u"X"); },
        [](PrintTicketQueryBuilder& b) { b.AddValue(); },
        [](PrintTicketQueryBuilder& b) { b.AddOption(u"psk:"); },
    };
    for (const WCHAR* prefix : {static_cast<const WCHAR*>(nullptr), u""}) {
        for (const auto& step : steps) {
            // Starts from a dot, so that an unchanged query can be told from one that was cleared.
            PrintTicketQueryBuilder builder(prefix, u".");
            EXPECT_EQ(Thrown([&] { step(builder); }), E_FAIL);
            EXPECT_EQ(Query(builder), ".");
        }
    }
    EXPECT_EQ(Thrown([] { PrintTicketQueryBuilder(u"psf:").GetQuery(nullptr); }, "PrintTicketQueryBuilder::GetQuery"),
              E_POINTER);
    // The constructor accepts a null prefix; the failure comes only with the first step.
    PrintTicketQueryBuilder none(nullptr);
    EXPECT_EQ(Thrown([&] { none.AddFeature(nullptr, u"X"); }, "PrintTicketQueryBuilder::AddFeature"), E_FAIL);
}

TEST(PrintTicketQueryBuilder, AStringThatCannotBeAllocatedIsOutOfMemory)
{
    PrintTicketQueryBuilder builder(u"psf:");
    builder.AddValue();
    // Set after the first step, so that one gets its memory and the very next string allocation
    // fails.
    BstrAllocationFaults::FailAfter(0);
    EXPECT_EQ(Thrown([&] { builder.AddValue(); }, "PrintTicketQueryBuilder::AddValue"), E_OUTOFMEMORY);
    // The reset has to come before Query, which needs a string of its own from GetQuery.
    BstrAllocationFaults::Reset();
    EXPECT_EQ(Query(builder), "/psf:Value") << "the query keeps the steps before";

    BstrAllocationFaults::FailAfter(0);
    // A failed copy throws from the constructor, so no half-made builder is left behind. Should
    // the copy succeed, the line after it reports the failure, since no exception would arrive to
    // be checked.
    try {
        PrintTicketQueryBuilder copy(builder);
        ADD_FAILURE() << "the copy was made";
    } catch (const ATL::CAtlException& e) {
        EXPECT_EQ(static_cast<HRESULT>(e), E_OUTOFMEMORY);
    }
    // Reached whether or not the copy threw, so the fault does not carry over into tests that run
    // later in the same process.
    BstrAllocationFaults::Reset();
}

}  // namespace printticketquerybuilder_test
