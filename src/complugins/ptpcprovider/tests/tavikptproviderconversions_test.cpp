// The provider's conversions on a bound PostScript printer: a ticket into
// the caller's DEVMODE and its private block (a custom page beyond the
// printer's largest taken as that largest), the DEVMODE back into a ticket,
// the capabilities, and the secure-print passcode's validation.
#include "ptpcprovidertesting.h"

#include <zlib.h>

#include <algorithm>

#include "complugins/ptpcprovider/ptpcjobsimplesecureprint.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"

namespace tavikptproviderconversions_test {

using namespace ptpcprovidertesting;

// Converts tickets and DEVMODEs into each other on one bound printer and inspects both sides. The
// bytes in m_devmode are the shared state: ToDevmode writes a ticket into them and ToTicket reads
// them back, so a later call in a test sees what the earlier one left. Custom sizes and passcodes
// are followed through the same two calls, along with the notes and traces they leave.
class ConversionsTest : public ProviderTest {
protected:
    void SetUp() override
    {
        BindPrinterWithSettings("conversions");
        // Passcodes must have 4 to 8 characters, all of them digits. The passcode tests rest on
        // this: "1" is too short, "abcd" and "12x45" hold other characters, while "1234", "4711"
        // and "98765" pass.
        WritePasscodeRules(m_printer, 4, 8, "0123456789");
    }

    // Converts in place. The size handed over is that of the whole buffer, so it covers the
    // private block behind the public fields too.
    HRESULT ToDevmode(IXMLDOMDocument2* ticket)
    {
        DEVMODEW* devmode = Devmode(m_devmode);
        return m_provider->ConvertPrintTicketToDevMode(ticket, static_cast<ULONG>(m_devmode.size()), devmode, 0,
                                                       nullptr);
    }
    CComPtr<IXMLDOMDocument2> ToTicket() { return TicketOf(m_devmode); }
    // The form a passcode has inside a ticket: Base64 over the Unicode string, not over its UTF-8
    // bytes.
    static std::string Passcode(const std::string& text)
    {
        return CXString::FromUtf8(text.c_str()).Base64EncodeUnicodeString().ToUtf8();
    }
    // The value goes into the XML unescaped. That holds for Base64 text and for the malformed
    // sample below, as neither contains a markup character; a value with < or & would break the
    // ticket.
    static std::string SecurePrintInit(const std::string& value)
    {
        return "<psf:ParameterInit name=\"tk:JobSimpleSecurePrint\"><psf:Value xsi:type=\"xsd:string\">" + value +
               "</psf:Value></psf:ParameterInit>";
    }
};

TEST_F(ConversionsTest, TicketIntoDevmodeAndBack)
{
    const std::string body = Option("psk:JobDuplexAllDocumentsContiguously", "psk:TwoSidedLongEdge") +
                             Option("psk:PageOrientation", "psk:Landscape") + Option("psk:PageMediaSize", "psk:ISOA4") +
                             "<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option>"
                             "<psf:ScoredProperty name=\"psk:PagesPerSheet\"><psf:Value xsi:type=\"xsd:integer\">4"
                             "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>";
    ASSERT_EQ(ToDevmode(Ticket(body)), S_OK);
    const DEVMODEW* devmode = Devmode(m_devmode);
    // The public fields use the Windows constants: 2 is landscape, duplex 2 is turning on the long
    // edge (DMDUP_VERTICAL), and paper 9 is A4.
    EXPECT_EQ(devmode->dmOrientation, 2);
    EXPECT_EQ(devmode->dmDuplex, 2);
    EXPECT_EQ(devmode->dmPaperSize, 9);

    // The private block was resealed: zlib's CRC of what follows the CRC.
    const tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(Devmode(m_devmode));
    // Stops the test on a missing block, because the following lines read through the pointer.
    ASSERT_NE(block, nullptr);
    const auto* bytes = reinterpret_cast<const Bytef*>(block);
    EXPECT_EQ(block->dwCrc, crc32(0, bytes + XDevmode::kCrcStart, XDevmode::kCrcLength));
    EXPECT_NE(block->wEntryCount, 0);

    CComPtr<IXMLDOMDocument2> ticket = ToTicket();
    // Faults gives back its findings as text, so an empty string means it found none.
    EXPECT_EQ(Faults(ticket), "");
    // The core driver writes the orientation; the provider only drops a
    // second feature of that name.
    EXPECT_EQ(OptionOf(ticket, "PageOrientation"), "(0)");
    EXPECT_EQ(OptionOf(ticket, "JobDuplexAllDocumentsContiguously"), "psk:TwoSidedLongEdge");
    EXPECT_EQ(OptionOf(ticket, "PageMediaSize"), "psk:ISOA4");
    // The option for pages per sheet carries no name, in the ticket above as well, so the number
    // is read from its scored property instead of through OptionOf.
    const auto pages = SelectAll(ticket, "//psf:Feature[@name='psk:JobNUpAllDocumentsContiguously']/psf:Option/"
                                         "psf:ScoredProperty[@name='psk:PagesPerSheet']/psf:Value");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Text(pages[0]), "4");
}

// The enforced configuration the provider keeps is rebuilt when the
// printer's provider-cache generation moves, also when another part of the
// process learned of the new configuration first.
TEST_F(ConversionsTest, TheEnforcedConfigurationIsRebuiltWhenTheCacheGenerationMoves)
{
    // Writes the value and its enforcement together, so both calls below describe an enforced
    // setting and differ only in the sides.
    const auto configure = [](const char* sides) {
        RegistryKey item(3,
                         CXString(CommonConfigurationDataManager::kSettingsKey) + "\\" +
                             CommonConfigurationDataManager::kCommonSet + "\\2-SidedPrinting",
                         KEY_ALL_ACCESS, true);
        item.SetStringValue(CommonConfigurationDataManager::kValueName, CXString(sides));
        item.SetStringValue(CommonConfigurationDataManager::kEnforcementName, CXString("EnforcedSetting"));
    };
    configure("TwoSidedShortEdge");
    // From this conversion on the provider holds the short edge, and writing the registry again
    // does not change that by itself.
    EXPECT_EQ(OptionOf(ToTicket(), "JobDuplexAllDocumentsContiguously"), "psk:TwoSidedShortEdge");

    configure("TwoSidedLongEdge");
    const Printer printer(m_printer);
    // A separate manager asks first and is told of the new data. The provider must therefore not
    // depend on being the first to ask, or it would miss the change. The assertion also shows that
    // the second write was noticed at all.
    ASSERT_TRUE(CommonConfigurationDataManager().IsNewCommonConfigurationDataAvailable(printer.GetPrinterName()));
    EXPECT_EQ(OptionOf(ToTicket(), "JobDuplexAllDocumentsContiguously"), "psk:TwoSidedShortEdge")
        << "kept while nobody says the configuration changed";
    // Moves the generation, which is what makes the next conversion rebuild the configuration and
    // turn from short edge to long edge.
    printer.InvalidateAllPrintTicketProviderCaches();
    EXPECT_EQ(OptionOf(ToTicket(), "JobDuplexAllDocumentsContiguously"), "psk:TwoSidedLongEdge");
}

TEST_F(ConversionsTest, ACustomPageBeyondTheLargestIsTheLargest)
{
    // DC_MAXEXTENT packs two sizes into one number, the width in the low word and the length in
    // the high word, both in tenths of a millimetre.
    const DWORD largest = static_cast<DWORD>(
        DeviceCapabilitiesW(CXString("conversions").c_str(), nullptr, DC_MAXEXTENT, nullptr, nullptr));
    const auto largestWidth = static_cast<std::int16_t>(largest & 0xFFFF);
    const auto largestLength = static_cast<std::int16_t>(largest >> 16);
    std::vector<std::string> traces;
    // The sink writes into a local vector by reference, so it has to be taken away before the
    // vector goes out of scope.
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    // Ticket sizes are in micrometres, so these are 7000 and 6600 mm. In the DEVMODE's tenths of a
    // millimetre they would be 70000 and 66000, more than its signed 16-bit fields can hold
    // (32767).
    const std::string body = "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:PSCustomMediaSize\">"
                             "<psf:ScoredProperty name=\"psk:PSWidth\"><psf:Value xsi:type=\"xsd:integer\">7000000"
                             "</psf:Value></psf:ScoredProperty><psf:ScoredProperty name=\"psk:PSHeight\">"
                             "<psf:Value xsi:type=\"xsd:integer\">6600000</psf:Value></psf:ScoredProperty>"
                             "</psf:Option></psf:Feature>";
    const HRESULT converted = ToDevmode(Ticket(body));
    // Removed before the assertion on the result, since a failing ASSERT leaves the function at
    // once and would keep a sink pointing at a dead vector.
    TavikTrace::SetSink(TavikTrace::Sink());
    ASSERT_EQ(converted, S_OK);
    const DEVMODEW* devmode = Devmode(m_devmode);
    // 256 is DMPAPER_USER: the page is described by the width and length fields, not by a listed
    // paper.
    EXPECT_EQ(devmode->dmPaperSize, 256);
    EXPECT_EQ(devmode->dmPaperWidth, largestWidth);
    EXPECT_EQ(devmode->dmPaperLength, largestLength);
    // What was done is said, in the trace and to whoever handed the ticket in.
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& line) {
                                return line.find("7000 x 6600 mm") != std::string::npos &&
                                       line.find("largest") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(traces);
    ASSERT_EQ(m_provider->GetConversionNotes().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the note and leaves open the size that follows.
    EXPECT_EQ(m_provider->GetConversionNotes()[0].rfind("the ticket's custom page of 7000 x 6600 mm is larger than the "
                                                        "printer's largest, ",
                                                        0),
              0u)
        << m_provider->GetConversionNotes()[0];

    // The ticket reports the size the DEVMODE holds.
    CComPtr<IXMLDOMDocument2> ticket = ToTicket();
    EXPECT_EQ(Faults(ticket), "");
    EXPECT_EQ(OptionOf(ticket, "PageMediaSize"), "psk:PSCustomMediaSize");
    // Gives the text only if the parameter occurs once. Otherwise the number found stands in
    // brackets, so a missing one shows up as "(0)" and a doubled one as "(2)".
    const auto init = [&](const char* name) {
        const auto values = SelectAll(ticket, "//psf:ParameterInit[@name='psk:" + std::string(name) + "']/psf:Value");
        return values.size() == 1 ? Text(values[0]) : "(" + std::to_string(values.size()) + ")";
    };
    // Tenths of a millimetre times 100 are micrometres: a width of 2970 would be reported as
    // 297000. The 16-bit value is widened to int before multiplying, so the product fits.
    EXPECT_EQ(init("PageMediaSizePSWidth"), std::to_string(largestWidth * 100));
    EXPECT_EQ(init("PageMediaSizePSHeight"), std::to_string(largestLength * 100));
}

TEST_F(ConversionsTest, ACustomPageBelowTheSmallestRefusesTheTicket)
{
    const DWORD smallest = static_cast<DWORD>(
        DeviceCapabilitiesW(CXString("conversions").c_str(), nullptr, DC_MINEXTENT, nullptr, nullptr));
    // The refused page is 1000 micrometres wide, which is 10 tenths of a millimetre. The printer's
    // smallest width must lie above that, or the page would not be too small.
    ASSERT_GT(smallest & 0xFFFF, 10u);
    const auto page = [](int width, int height) {
        return "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:PSCustomMediaSize\">"
               "<psf:ScoredProperty name=\"psk:PSWidth\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(width) +
               "</psf:Value></psf:ScoredProperty><psf:ScoredProperty name=\"psk:PSHeight\">"
               "<psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(height) + "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>";
    };
    EXPECT_EQ(ToDevmode(Ticket(page(1000, 1000))), E_INVALIDARG);
    // A refused conversion leaves its note behind too, so the caller can learn the reason besides
    // the bare E_INVALIDARG.
    ASSERT_EQ(m_provider->GetConversionNotes().size(), 1u);
    EXPECT_EQ(m_provider->GetConversionNotes()[0].rfind(
                  "the ticket's custom page of 1 x 1 mm is smaller than the printer's smallest, ", 0),
              0u)
        << m_provider->GetConversionNotes()[0];
    // The next conversion starts without notes; a size within the range
    // makes none.
    EXPECT_EQ(ToDevmode(Ticket(page(100000, 150000))), S_OK);
    EXPECT_TRUE(m_provider->GetConversionNotes().empty());
    // 100000 by 150000 micrometres are 100 by 150 mm, hence 1000 and 1500 in tenths.
    EXPECT_EQ(Devmode(m_devmode)->dmPaperWidth, 1000);
    EXPECT_EQ(Devmode(m_devmode)->dmPaperLength, 1500);
}

TEST_F(ConversionsTest, DevmodeOutsideItsBytesIsRefused)
{
    CComPtr<IXMLDOMDocument2> ticket = Ticket(Option("psk:PageOrientation", "psk:Landscape"));
    // Public part plus driver part is the full length of the DEVMODE; one byte less is the
    // smallest shortage there can be. Only the stated size is short, the buffer itself is whole.
    const ULONG tooFew = Devmode(m_devmode)->dmSize + Devmode(m_devmode)->dmDriverExtra - 1;
    EXPECT_EQ(m_provider->ConvertPrintTicketToDevMode(ticket, tooFew, Devmode(m_devmode), 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_provider->ConvertDevModeToPrintTicket(tooFew, Devmode(m_devmode), 0, nullptr, ticket), E_INVALIDARG);
    // Still portrait (1) although the ticket asks for landscape (2): the size is refused before
    // the orientation is written.
    EXPECT_EQ(Devmode(m_devmode)->dmOrientation, 1);
}

TEST_F(ConversionsTest, CapabilitiesOpenWithTheSecurePrintParameter)
{
    CComPtr<IXMLDOMDocument2> capabilities = Ticket("", "PrintCapabilities");
    // The core driver's ticket carries the DEVMODE whose settings count.
    CComPtr<IXMLDOMDocument2> ticket = ToTicket();
    // CompletePrintCapabilities has no DEVMODE among its arguments, so the snapshot has to be put
    // into the ticket before the call.
    PrintTicketXmlDocument carrying(ticket);
    ASSERT_EQ(carrying.AddOrReplacePageDevmodeSnapshotInPrintTicket(Devmode(m_devmode)), S_OK);
    ASSERT_EQ(m_provider->CompletePrintCapabilities(ticket, capabilities), S_OK);
    EXPECT_EQ(Faults(capabilities), "");
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(capabilities->get_documentElement(&root), S_OK);
    CComPtr<IXMLDOMNode> first;
    // The position matters as well as the presence: the private parameter must be the very first
    // child of the root.
    ASSERT_EQ(root->get_firstChild(&first), S_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Attribute(first, "name"), "tk:JobSimpleSecurePrint") << Xml(first);
    // One feature each: zero would mean that its converter added nothing, two that it was added
    // twice.
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobNUpAllDocumentsContiguously']").size(), 1u);
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobDuplexAllDocumentsContiguously']").size(), 1u);
}

TEST_F(ConversionsTest, WithoutSettingsInTheDevmodeNothingIsConverted)
{
    // The printer's own default holds no data-model settings yet.
    CComPtr<IXMLDOMDocument2> capabilities = Ticket("", "PrintCapabilities");
    // A missing ticket only means that there are no settings to work from, hence E_FAIL; a missing
    // capabilities document is a bad argument.
    EXPECT_EQ(m_provider->CompletePrintCapabilities(nullptr, capabilities), E_FAIL);
    EXPECT_EQ(m_provider->CompletePrintCapabilities(nullptr, nullptr), E_INVALIDARG);
    const ByteBuffer made = Printer::GetRawUserDefaultDevmode(m_printer);
    std::vector<std::uint8_t> plain(made.GetData(), made.GetData() + made.GetSize());
    // The stated size is the full one, so the refusal comes from the missing settings; a short
    // size would give E_INVALIDARG instead.
    EXPECT_EQ(m_provider->ConvertPrintTicketToDevMode(Ticket(Option("psk:PageOrientation", "psk:Landscape")),
                                                      static_cast<ULONG>(plain.size()), Devmode(plain), 0, nullptr),
              E_FAIL);
}

TEST_F(ConversionsTest, PasscodesAgainstTheRules)
{
    struct Case {
        const char* name;
        std::string init;
        HRESULT expected;
        // Whether the parameter is still in the ticket afterwards, as validation edits the ticket
        // it is given.
        bool kept;
    };
    // A conflict is resolved by taking the passcode out, whether it breaks the rules or cannot be
    // decoded. A ticket without one is no conflict.
    const Case cases[] = {
        {"none", "", S_PT_NO_CONFLICT, false},
        {"digits", SecurePrintInit(Passcode("1234")), S_PT_NO_CONFLICT, true},
        {"too short", SecurePrintInit(Passcode("1")), S_PT_CONFLICT_RESOLVED, false},
        {"letters", SecurePrintInit(Passcode("abcd")), S_PT_CONFLICT_RESOLVED, false},
        {"no Base64", SecurePrintInit("!!not base64!!"), S_PT_CONFLICT_RESOLVED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CComPtr<IXMLDOMDocument2> ticket = Ticket(c.init + Option("psk:PageOrientation", "psk:Portrait"));
        EXPECT_EQ(static_cast<std::uint32_t>(m_provider->ValidatePrintTicket(ticket)),
                  static_cast<std::uint32_t>(c.expected));
        EXPECT_EQ(SelectAll(ticket, "//psf:ParameterInit[@name='tk:JobSimpleSecurePrint']").size(), c.kept ? 1u : 0u);
    }
}

TEST_F(ConversionsTest, PasscodeGoesThroughTheDevmodeIntoTheTicket)
{
    ASSERT_EQ(ToDevmode(Ticket(SecurePrintInit(Passcode("4711")))), S_OK);
    // The settings give the passcode back decoded; only the ticket carries it as Base64, which the
    // second half of the test expects again.
    EXPECT_EQ(SettingsOf(m_devmode).GetStringValue(AttributeBytesFeatureId(PtPcIds::kJobPasswordOverride)),
              CXString("4711"));
    CComPtr<IXMLDOMDocument2> ticket = ToTicket();
    const auto values = SelectAll(ticket, "//psf:ParameterInit[@name='tk:JobSimpleSecurePrint']/psf:Value");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(Text(values[0]), Passcode("4711"));
}

TEST_F(ConversionsTest, PasscodesNeverReachTheTrace)
{
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    // Every path a passcode takes: valid, refused, into the DEVMODE and out.
    for (const char* passcode : {"98765", "12x45"}) {
        CComPtr<IXMLDOMDocument2> ticket = Ticket(SecurePrintInit(Passcode(passcode)));
        // The results are not checked here, since only what gets traced on the way counts.
        m_provider->ValidatePrintTicket(ticket);
        // Needs a ticket of its own: validating "12x45" has just removed the passcode from the
        // first one, and the conversion would then never meet it.
        ToDevmode(Ticket(SecurePrintInit(Passcode(passcode))));
        ToTicket();
    }
    TavikTrace::SetSink(TavikTrace::Sink());
    for (const std::string& line : traces) {
        // Looks for both forms, since a trace of the Base64 text would give the passcode away as
        // surely as the plain one.
        for (const std::string& secret : std::vector<std::string>{"98765", "12x45", Passcode("98765"), Passcode("12x45")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace tavikptproviderconversions_test
