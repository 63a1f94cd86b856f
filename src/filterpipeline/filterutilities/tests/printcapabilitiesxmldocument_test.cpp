/*
 * Checks how a PrintCapabilities document is written and read through its wrapper class: elements
 * created with their children in a fixed order, display names replaced in place, and options,
 * scored properties and parameter definitions looked up or deleted. The fixture loads a new sample
 * document for each test and hands the same DOM to the wrapper, so what the wrapper changes can be
 * seen by querying the document directly. Failures arrive in two ways, as a returned HRESULT or as
 * a thrown one that Thrown catches, and the tests fix which applies. Where a call should change
 * nothing, the saved text is compared before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "printschematesting.h"

namespace printcapabilitiesxmldocument_test {

using namespace printschematesting;

// One feature with three options, each there for a reason. High has scored properties with a
// number, a number followed by letters, a word, nothing at all, and one nested inside another
// property. Plain has no display name, and Nested has one a level too deep to count as its own.
const std::string kCapabilities =
    "<psf:Feature name=\"psk:PageResolution\">"
    "<psf:Property name=\"psk:DisplayName\"><psf:Value xsi:type=\"xsd:string\">Resolution</psf:Value></psf:Property>"
    "<psf:Option name=\"psk:High\"><psf:Property name=\"psk:DisplayName\"><psf:Value xsi:type=\"xsd:string\">High"
    "</psf:Value></psf:Property>"
    "<psf:ScoredProperty name=\"psk:ResolutionX\"><psf:Value xsi:type=\"xsd:integer\">600</psf:Value>"
    "</psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Mixed\"><psf:Value xsi:type=\"xsd:string\">12abc</psf:Value></psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Word\"><psf:Value xsi:type=\"xsd:string\">none</psf:Value></psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Empty\"><psf:Value xsi:type=\"xsd:string\"/></psf:ScoredProperty>"
    "<psf:Property name=\"psk:Deeper\"><psf:ScoredProperty name=\"psk:ResolutionY\"><psf:Value "
    "xsi:type=\"xsd:integer\">300</psf:Value></psf:ScoredProperty></psf:Property>"
    "</psf:Option>"
    "<psf:Option name=\"psk:Plain\"/>"
    "<psf:Option name=\"psk:Nested\"><psf:Property name=\"psk:Wrapper\"><psf:Property name=\"psk:DisplayName\">"
    "<psf:Value xsi:type=\"xsd:string\">Deep</psf:Value></psf:Property></psf:Property></psf:Option>"
    "</psf:Feature>"
    "<psf:ParameterDef name=\"psk:JobCopiesAllDocuments\"/>";

class PrintCapabilities : public ::testing::Test {
protected:
    // The document root is PrintCapabilities, not the ticket that Document builds when no root is
    // named. The wrapper refuses a ticket, as the last test shows.
    PrintCapabilities()
        : m_document(Load(
              Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", kCapabilities, "PrintCapabilities"))),
          m_capabilities(m_document)
    {
    }

    CComPtr<IXMLDOMNode> Feature() { return SelectAll(m_document, "//psf:Feature")[0]; }
    // Takes the name without its prefix and uses the first match unchecked, so the option must
    // exist in the sample.
    CComPtr<IXMLDOMNode> Option(const std::string& name)
    {
        return SelectAll(m_document, "//psf:Option[@name = \"psk:" + name + "\"]")[0];
    }

    // Must stay declared before the wrapper. Members are initialised in the order of their
    // declaration, and the wrapper is built from this document.
    CComPtr<IXMLDOMDocument2> m_document;
    PrintCapabilitiesXmlDocument m_capabilities;
};

TEST_F(PrintCapabilities, CapabilityElementsHaveTheirChildrenInOrder)
{
    PrintCapabilitiesXmlDocument& c = m_capabilities;
    const CComBSTR psk(u"psk:");
    // The closing bracket is left off on purpose. One case adds a step and a display name before
    // closing it, the other closes it at once.
    const std::string copiesDefinition =
        "psf:ParameterDef name=psk:JobCopiesAllDocuments [psf:Property name=psf:DataType [psf:Value "
        "xsi:type=xsd:QName [\"xsd:integer\"]], psf:Property name=psf:DefaultValue [psf:Value xsi:type=xsd:integer "
        "[\"1\"]], psf:Property name=psf:MaxValue [psf:Value xsi:type=xsd:integer [\"999\"]], psf:Property "
        "name=psf:MinValue [psf:Value xsi:type=xsd:integer [\"1\"]], psf:Property name=psf:Mandatory [psf:Value "
        "xsi:type=xsd:QName [\"psk:Unconditional\"]], psf:Property name=psf:UnitType [psf:Value xsi:type=xsd:string "
        "[\"copies\"]]";
    // Each call makes one element, and its whole shape is compared as text, so a child out of
    // order fails just like a missing one.
    const struct {
        const char* what;
        std::function<void(IXMLDOMElement**)> create;
        std::string shape;
    } cases[] = {
        {"copies count",
         [&](IXMLDOMElement** e) {
             c.CreateIntegerParameterDef(u"psk:", u"JobCopiesAllDocuments", u"Unconditional", Bstr("Copies"), 1, 1, 999,
                                         1, u"copies", e);
         },
         copiesDefinition + ", psf:Property name=psf:Multiple [psf:Value xsi:type=xsd:integer [\"1\"]], psf:Property "
                            "name=psk:DisplayName [psf:Value xsi:type=xsd:string [\"Copies\"]]]"},
        {"no step, no display name",
         [&](IXMLDOMElement** e) {
             // A step of 0 and a null display name each leave out their property instead of
             // writing an empty one.
             c.CreateIntegerParameterDef(u"psk:", u"JobCopiesAllDocuments", u"Unconditional", nullptr, 1, 1, 999, 0,
                                         u"copies", e);
         },
         copiesDefinition + "]"},
        {"string definition",
         [&](IXMLDOMElement** e) {
             // A null default is treated differently from a null display name: the DefaultValue
             // property is still written, with an empty value, and comes last.
             c.CreateStringParameterDef(u"tk:", u"JobTavikTkifJobTicket", u"Optional", Bstr("Ticket"), nullptr, 0,
                                        3500000, u"characters", e);
         },
         "psf:ParameterDef name=tk:JobTavikTkifJobTicket [psf:Property name=psf:DataType [psf:Value "
         "xsi:type=xsd:QName [\"xsd:string\"]], psf:Property name=psf:MaxLength [psf:Value xsi:type=xsd:integer "
         "[\"3500000\"]], psf:Property name=psf:MinLength [psf:Value xsi:type=xsd:integer [\"0\"]], psf:Property "
         "name=psf:Mandatory [psf:Value xsi:type=xsd:QName [\"psk:Optional\"]], psf:Property name=psf:UnitType "
         "[psf:Value xsi:type=xsd:string [\"characters\"]], psf:Property name=psk:DisplayName [psf:Value "
         "xsi:type=xsd:string [\"Ticket\"]], psf:Property name=psf:DefaultValue [psf:Value xsi:type=xsd:string]]"},
        {"decimal definition",
         [&](IXMLDOMElement** e) {
             // The numbers are passed as default, least, greatest and step, but the element lists
             // the greatest before the least. Decimals are written with two places, so 0.5 becomes
             // 0.50. A null prefix leaves the name bare here, whereas CreateOption rejects one.
             c.CreateRealParameterDef(nullptr, u"Scale", u"Conditional", nullptr, 0.5f, 0.25f, 254.0f, 1.5f, u"ratio",
                                      e);
         },
         "psf:ParameterDef name=Scale [psf:Property name=psf:DataType [psf:Value xsi:type=xsd:QName "
         "[\"xsd:decimal\"]], psf:Property name=psf:DefaultValue [psf:Value xsi:type=xsd:string [\"0.50\"]], "
         "psf:Property name=psf:MaxValue [psf:Value xsi:type=xsd:decimal [\"254.00\"]], psf:Property "
         "name=psf:MinValue [psf:Value xsi:type=xsd:decimal [\"0.25\"]], psf:Property name=psf:Mandatory [psf:Value "
         "xsi:type=xsd:QName [\"psk:Conditional\"]], psf:Property name=psf:UnitType [psf:Value xsi:type=xsd:string "
         "[\"ratio\"]], psf:Property name=psf:Multiple [psf:Value xsi:type=xsd:decimal [\"1.50\"]]]"},
        {"feature", [&](IXMLDOMElement** e) { c.CreateFeature(u"JobStaple", Bstr("Staple"), e); },
         "psf:Feature name=psk:JobStaple [psf:Property name=psk:DisplayName [psf:Value xsi:type=xsd:string "
         "[\"Staple\"]]]"},
        {"pick-one feature without display name",
         [&](IXMLDOMElement** e) { c.CreatePickOneFeature(u"JobStaple", nullptr, e); },
         "psf:Feature name=psk:JobStaple [psf:Property name=psf:SelectionType [psf:Value xsi:type=xsd:QName "
         "[\"psk:PickOne\"]]]"},
        {"option",
         [&](IXMLDOMElement** e) {
             // The constraint is passed without a prefix and written as psk:PrintTicketSettings.
             c.CreateOption(Bstr("StapleTopLeft"), psk, Bstr("Top left"), Bstr("PrintTicketSettings"), e);
         },
         "psf:Option name=psk:StapleTopLeft constrained=psk:PrintTicketSettings [psf:Property name=psk:DisplayName "
         "[psf:Value xsi:type=xsd:string [\"Top left\"]]]"},
        {"option without a name", [&](IXMLDOMElement** e) { c.CreateOption(nullptr, psk, nullptr, nullptr, e); },
         "psf:Option"},
    };
    for (const auto& k : cases) {
        CComPtr<IXMLDOMElement> made;
        k.create(&made);
        ASSERT_NE(made, nullptr) << k.what;
        CComPtr<IXMLDOMNode> parent;
        // A new element belongs to no parent, which MSXML reports with S_FALSE. Placing it in the
        // tree is up to the caller.
        EXPECT_EQ(made->get_parentNode(&parent), S_FALSE) << k.what << ": in no tree yet";
        EXPECT_EQ(Shape(made), k.shape) << k.what;
        CComPtr<IXMLDOMNode> root = c.GetRootNode();
        // Hung below the root so that the check after the loop covers all the created elements
        // together.
        EXPECT_EQ(root->appendChild(made, nullptr), S_OK);
    }
    EXPECT_EQ(Faults(m_document), "");

    // An empty name prefix makes nothing.
    CComPtr<IXMLDOMElement> none;
    EXPECT_EQ(Thrown([&] { c.CreateOption(Bstr("A"), nullptr, nullptr, nullptr, &none); },
                     "PrintCapabilitiesXmlDocument::CreateOption"),
              E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
    CComPtr<IXMLDOMElement> feature;
    c.CreateFeature(u"Finishing", nullptr, &feature);
    // The feature is itself in no tree yet, so options can be added before it is placed in the
    // document.
    c.CreateAndAppendOption(Bstr("On"), psk, nullptr, nullptr, feature);
    EXPECT_EQ(Shape(feature), "psf:Feature name=psk:Finishing [psf:Option name=psk:On]");
}

TEST_F(PrintCapabilities, DisplayNamesAreReplacedWhereTheyAre)
{
    PrintCapabilitiesXmlDocument& c = m_capabilities;
    const CComBSTR psk(u"psk:");
    EXPECT_EQ(c.ReplaceDisplayNamePropertyValue(Feature(), u"Auflösung"), S_OK);
    // The path names each level, so the display names of the options cannot match.
    const auto value = SelectAll(m_document, "/psf:PrintCapabilities/psf:Feature/psf:Property/psf:Value");
    EXPECT_EQ(Text(value[0]), "Auflösung");

    const std::string before = Saved(m_document);
    // 0x80070490 is the HRESULT form of the Win32 error "not found". It is returned, not thrown,
    // and no display name is added in its place.
    EXPECT_EQ(c.ReplaceDisplayNamePropertyValue(Option("Plain"), u"x"), static_cast<HRESULT>(0x80070490));
    EXPECT_EQ(c.ReplaceDisplayNamePropertyValue(Option("Nested"), u"x"), static_cast<HRESULT>(0x80070490))
        << "a display name below a direct Property is not the node's";
    // An option that does not exist gives S_FALSE, but one that exists without a display name
    // gives S_OK although nothing was written. S_OK is therefore no proof of a change.
    EXPECT_EQ(c.ReplaceOptionDisplayNamePropertyValue(Feature(), psk, Bstr("Absent"), Bstr("x")), S_FALSE);
    EXPECT_EQ(c.ReplaceOptionDisplayNamePropertyValue(Feature(), psk, Bstr("Plain"), Bstr("x")), S_OK);
    EXPECT_EQ(Saved(m_document), before);

    EXPECT_EQ(c.ReplaceOptionDisplayNamePropertyValue(Feature(), psk, Bstr("High"), Bstr("Fine")), S_OK);
    EXPECT_EQ(Text(SelectAll(m_document, "//psf:Option[@name = \"psk:High\"]/psf:Property/psf:Value")[0]), "Fine");

    // Arguments that cannot be used are thrown, not returned. An empty option name is refused like
    // a null one would be expected to be, and the code for a null node depends on the method:
    // E_INVALIDARG for the plain replacement, E_POINTER for the two that look for options.
    const struct {
        std::function<void()> call;
        HRESULT hr;
    } faults[] = {
        {[&] { c.ReplaceDisplayNamePropertyValue(nullptr, u"x"); }, E_INVALIDARG},
        {[&] { c.ReplaceOptionDisplayNamePropertyValue(Feature(), psk, Bstr(""), Bstr("x")); }, E_INVALIDARG},
        {[&] { c.ReplaceOptionDisplayNamePropertyValue(Feature(), nullptr, Bstr("High"), Bstr("x")); }, E_INVALIDARG},
        {[&] { c.ReplaceOptionDisplayNamePropertyValue(Feature(), psk, Bstr("High"), nullptr); }, E_INVALIDARG},
        {[&] { c.ReplaceOptionDisplayNamePropertyValue(nullptr, psk, Bstr("High"), Bstr("x")); }, E_POINTER},
        {[&] { c.GetChildOptionNodes(nullptr); }, E_POINTER},
    };
    for (const auto& f : faults) {
        EXPECT_EQ(Thrown(f.call), f.hr);
    }
    EXPECT_EQ(Faults(m_document), "");
}

TEST_F(PrintCapabilities, OptionsScoredPropertiesAndDefinitionsAreFound)
{
    PrintCapabilitiesXmlDocument& c = m_capabilities;
    const CComBSTR psk(u"psk:");
    LONG count = 0;
    EXPECT_EQ(c.GetChildOptionNodes(Feature())->get_length(&count), S_OK);
    // High, Plain and Nested.
    EXPECT_EQ(count, 3);
    CComPtr<IXMLDOMNode> option;
    EXPECT_EQ(c.GetChildOptionNodeIfExists(Feature(), psk, u"High", &option), S_OK);
    CComPtr<IXMLDOMNode> absent;
    // Absence is a normal result here, told by S_FALSE and an output that stays null.
    EXPECT_EQ(c.GetChildOptionNodeIfExists(Feature(), psk, u"Low", &absent), S_FALSE);
    EXPECT_EQ(absent, nullptr);

    // Reading as an integer takes the leading digits, so "12abc" gives 12 and "none" gives 0. A
    // result of 0 may thus mean text that is no number. ResolutionY lies inside another property
    // and is still found, unlike a nested display name.
    const struct {
        const char16_t* name;
        int value;
    } integers[] = {{u"ResolutionX", 600}, {u"Mixed", 12}, {u"Word", 0}, {u"ResolutionY", 300}};
    for (const auto& i : integers) {
        EXPECT_EQ(c.GetChildScoredPropertyValueAsInteger(option, i.name), i.value) << Utf8(i.name);
    }
    EXPECT_EQ(c.GetChildScoredPropertyValueAsString(option, u"ResolutionX"), CXString("600"));
    // Read as a string, an empty value and a missing property fail alike, so a caller cannot tell
    // them apart.
    for (const char16_t* missing : {u"Empty", u"Absent"}) {
        EXPECT_EQ(Thrown([&] { c.GetChildScoredPropertyValueAsString(option, missing); },
                         "PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsString"),
                  E_FAIL);
    }

    CComPtr<IXMLDOMNode> definition;
    EXPECT_EQ(c.GetParameterDefNodeIfExists(psk, u"JobCopiesAllDocuments", &definition), S_OK);
    const std::string before = Saved(m_document);
    EXPECT_EQ(c.DeleteParameterDefNodeIfExists(psk, u"Absent"), S_FALSE);
    EXPECT_EQ(Saved(m_document), before);
    EXPECT_EQ(c.DeleteParameterDefNodeIfExists(psk, u"JobCopiesAllDocuments"), S_OK);
    // The sample had a single definition, so after the deletion the query finds none at all.
    EXPECT_EQ(c.QueryNode(Bstr("//psf:ParameterDef")), static_cast<HRESULT>(0x80070490));
    EXPECT_EQ(Faults(m_document), "");
}

TEST(PrintCapabilitiesRoot, ATicketIsNoCapabilitiesDocument)
{
    CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(), ""));
    std::unique_ptr<PrintCapabilitiesXmlDocument> capabilities;
    // The constructor throws S_FALSE for a wrong root. That is a success code, so a handler
    // testing it with FAILED would not see an error.
    EXPECT_EQ(Thrown([&] { capabilities = std::make_unique<PrintCapabilitiesXmlDocument>(document); }), S_FALSE);
    // A null document is accepted, unlike one with the wrong root, and gives a wrapper without a
    // DOM.
    PrintCapabilitiesXmlDocument unbound(nullptr);
    EXPECT_FALSE(unbound.HasDomDocument());
    // Passes if the call simply returns: with no document to write, it must not throw.
    unbound.DebugDumpXmlToFileInTempDirectory("capabilities");
}

}  // namespace printcapabilitiesxmldocument_test
