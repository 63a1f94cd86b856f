// The provider behind the core driver's ticket side, as the print system
// drives it: a ticket asking for two-sided, landscape A4 at 4 pages a sheet
// goes into a DEVMODE that python3 reads back, and out again as a ticket
// that xmllint accepts; the capabilities open with the secure-print
// parameter and offer the device's forms, extents, duplex and N-up.
#include "ptpcprovidertesting.h"

#include "ptcore/coreprintticketside.h"
#include "spooler/devicecapabilities.h"
#include "tavik/outsidetool.h"

namespace coreprintticketside_test {

using namespace ptpcprovidertesting;

// Each test gets a freshly bound printer, and Core() wraps a new core side around the same
// provider. State kept by the provider therefore carries over between two Core() calls in one
// test, while the core side's adjustments and copy limit do not.
class CoreSideTest : public ProviderTest {
protected:
    void SetUp() override { BindPrinterWithSettings("core side"); }
    CorePrintTicketSide Core(bool gpd = false)
    {
        return CorePrintTicketSide(m_provider.get(), gpd, kPrivate);
    }
};

TEST_F(CoreSideTest, TicketIntoDevmodeReadByPython)
{
    // N-up is written out by hand because its value is a scored property inside an unnamed option,
    // which a feature and option name alone cannot express.
    const std::string body =
        Option("psk:JobDuplexAllDocumentsContiguously", "psk:TwoSidedLongEdge") +
        Option("psk:PageOrientation", "psk:Landscape") + Option("psk:PageMediaSize", "psk:ISOA4") +
        "<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option>"
        "<psf:ScoredProperty name=\"psk:PagesPerSheet\"><psf:Value xsi:type=\"xsd:integer\">4</psf:Value>"
        "</psf:ScoredProperty></psf:Option></psf:Feature>";
    CorePrintTicketSide core = Core();
    ASSERT_EQ(core.ConvertPrintTicketToDevMode(Ticket(body), m_devmode), S_OK);

    // The offsets are those of DEVMODEW, whose device name fills the first 64 bytes: dmSize at 68,
    // dmDriverExtra at 70, dmOrientation at 76, dmPaperSize at 78, dmDuplex at 94. The search for
    // the private block starts at dmSize, past the public part. The checksum at byte 56 of the
    // block covers bytes 60 to 5955, so a block changed without a new checksum prints False. A
    // missing block raises an error and the output no longer matches.
    const std::string program = R"(import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
size, extra = struct.unpack_from('<HH', data, 68)
orientation, paper = struct.unpack_from('<hh', data, 76)
duplex, = struct.unpack_from('<h', data, 94)
# The plug-in's block follows the core driver's part: it is found by its
# size and signature ("TVN1").
start = data.index(struct.pack('<II', 5956, 0x54564E31), size)
block = data[start:start + 5956]
assert start + 5956 <= size + extra
crc, = struct.unpack_from('<I', block, 56)
print(orientation, duplex, paper, crc == zlib.crc32(block[60:5956]))
)";
    const std::string bytes(m_devmode.begin(), m_devmode.end());
    // In order: DMORIENT_LANDSCAPE is 2, DMDUP_VERTICAL (long edge) is 2, DMPAPER_A4 is 9, and the
    // checksum holds.
    EXPECT_EQ(tavik::test::Python3Output(program, bytes), "2 2 9 True\n");

    // The way back starts from the DEVMODE alone, so an option found in this ticket must have
    // survived in it. For the 4 pages a sheet this is the only check, as the script does not print
    // them.
    CComPtr<IXMLDOMDocument2> ticket;
    ASSERT_EQ(core.ConvertDevModeToPrintTicket(m_devmode, &ticket), S_OK);
    EXPECT_EQ(tavik::test::XmllintComplaints(Saved(ticket)), "");
    EXPECT_EQ(OptionOf(ticket, "PageOrientation"), "psk:Landscape");
    EXPECT_EQ(OptionOf(ticket, "JobDuplexAllDocumentsContiguously"), "psk:TwoSidedLongEdge");
    EXPECT_EQ(OptionOf(ticket, "PageMediaSize"), "psk:ISOA4");
    const auto pages = SelectAll(ticket, "//psf:Feature[@name='psk:JobNUpAllDocumentsContiguously']/psf:Option/"
                                         "psf:ScoredProperty[@name='psk:PagesPerSheet']/psf:Value");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Text(pages[0]), "4");
    EXPECT_EQ(m_provider->ValidatePrintTicket(ticket), S_PT_NO_CONFLICT);
}

TEST_F(CoreSideTest, BaseFeaturesOfTheTicket)
{
    struct Case {
        const char* name;
        std::string body;
        std::int32_t maxCopies;  // 0: the core side's own limit
        std::int16_t copies;
        std::int16_t collate;
        const char* adjustment;  // what the core side says it changed, "" for nothing
    };
    const std::string collated = Option("psk:DocumentCollate", "psk:Collated");
    // Takes the value as text so that a case can hold what no integer could: "3x", or a number too
    // long for 32 bits.
    const auto copies = [](const std::string& value) {
        return "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">" + value +
               "</psf:Value></psf:ParameterInit>";
    };
    // The limits show in three steps. With a printer limit of 999, 5000 becomes 999. Without one,
    // 32768 becomes 32767, the most the signed 16-bit dmCopies holds. The twenty-digit value is
    // first cut to 2147483647, which is the number the message names, and then to 999. Text that
    // is no whole number from 1 is not cut to a limit but ignored.
    const Case cases[] = {
        {"three collated", copies("3") + collated, 0, 3, 1, ""},
        {"the printer's largest", copies("999"), 999, 999, 0, ""},
        {"junk keeps the copies", copies("3x"), 0, 1, 0, "the ticket's copies \"3x\" are no whole number from 1"},
        {"zero keeps the copies", copies("0"), 0, 1, 0, "the ticket's copies \"0\" are no whole number from 1"},
        {"beyond the printer's largest", copies("5000"), 999, 999, 0,
         "the ticket's copies 5000 are more than the 999 the printer takes: 999 copies"},
        {"beyond a DEVMODE's field", copies("32768"), 0, 32767, 0,
         "the ticket's copies 32768 are more than the 32767 the printer takes"},
        {"beyond any number", copies("99999999999999999999"), 999, 999, 0,
         "the ticket's copies 2147483647 are more than the 999"},
        {"uncollated", Option("psk:DocumentCollate", "psk:Uncollated"), 0, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, set to one uncollated copy. An expected 1 therefore
        // means the ticket's value was ignored, and a collate of 1 can only have come from the
        // ticket.
        std::vector<std::uint8_t> devmode = m_devmode;
        Devmode(devmode)->dmCopies = 1;
        Devmode(devmode)->dmCollate = 0;
        CorePrintTicketSide core = Core();
        if (c.maxCopies > 0) {
            core.SetMaxCopies(c.maxCopies);
        }
        // An adjusted value is no failure: the conversion answers S_OK and reports the change
        // through GetAdjustments.
        ASSERT_EQ(core.ConvertPrintTicketToDevMode(Ticket(c.body), devmode), S_OK);
        EXPECT_EQ(Devmode(devmode)->dmCopies, c.copies);
        EXPECT_EQ(Devmode(devmode)->dmCollate, c.collate);
        if (*c.adjustment == '\0') {
            EXPECT_TRUE(core.GetAdjustments().empty());
        } else {
            // The expected text is looked for inside the message, so a case may give just the part
            // that matters, such as "are more than the 999".
            ASSERT_EQ(core.GetAdjustments().size(), 1u);
            EXPECT_NE(core.GetAdjustments().front().find(c.adjustment), std::string::npos)
                << core.GetAdjustments().front();
        }
    }
}

TEST_F(CoreSideTest, CapabilitiesOfTheDevice)
{
    CorePrintTicketSide core = Core();
    CComPtr<IXMLDOMDocument2> ticket;
    ASSERT_EQ(core.ConvertDevModeToPrintTicket(m_devmode, &ticket), S_OK);
    CComPtr<IXMLDOMDocument2> capabilities;
    ASSERT_EQ(core.GetPrintCapabilities(ticket, m_devmode, 999, &capabilities), S_OK);
    EXPECT_EQ(tavik::test::XmllintComplaints(Saved(capabilities)), "");

    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(capabilities->get_documentElement(&root), S_OK);
    CComPtr<IXMLDOMNode> first;
    ASSERT_EQ(root->get_firstChild(&first), S_OK);
    ASSERT_NE(first, nullptr);
    // rfind with position 0 can only match at the very start, so this asks whether the first child
    // is a ParameterDef without searching the whole text.
    EXPECT_EQ(Xml(first).rfind("<psf:ParameterDef", 0), 0u) << Xml(first);
    EXPECT_EQ(Attribute(first, "name"), "tk:JobSimpleSecurePrint");

    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:PageMediaSize']/psf:Option[@name='psk:ISOA4']").size(),
              1u);
    const CXString name("core side");
    // DC_MAXEXTENT packs the width into the low word and the height into the high word, in tenths
    // of a millimetre. The Print Schema counts in microns, hence the factor 100: a width of 2970
    // must appear as 297000.
    const auto extent = static_cast<std::uint32_t>(DeviceCapabilitiesW(name.c_str(), nullptr, DC_MAXEXTENT, nullptr, nullptr));
    const auto maximum = SelectAll(capabilities, "//psf:ParameterDef[@name='psk:PageMediaSizePSWidth']/"
                                                 "psf:Property[@name='psf:MaxValue']/psf:Value");
    ASSERT_EQ(maximum.size(), 1u);
    EXPECT_EQ(Text(maximum[0]), std::to_string((extent & 0xFFFF) * 100));
    // Exactly one of each: 0 would mean the feature is not offered, 2 that it was written twice.
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobDuplexAllDocumentsContiguously']").size(), 1u);
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobNUpAllDocumentsContiguously']").size(), 1u);
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:PageOrientation']").size(), 1u);
}

TEST_F(CoreSideTest, GpdFeaturesGoWhenTheDriverHasThem)
{
    // The core side is told to write the GPD features in both rounds. Only the printer's
    // capability bit 0x1 differs, so the provider's decision alone makes the two tickets differ.
    for (const bool gpd : {false, true}) {
        SCOPED_TRACE(gpd);
        const HANDLE printer = MakeProviderPrinter(gpd ? "gpd" : "no gpd", kPostScriptPrinter | (gpd ? 0x1 : 0x0));
        ProviderHolder provider = Bind(printer);
        std::vector<std::uint8_t> devmode = DevmodeWith(printer, AttributeBytesIndexedList());
        // The base ticket carries them; the provider takes them out again.
        const std::string base = CorePrintTicketSide::WriteBaseTicket(
            *Devmode(devmode), Devmode(devmode)->dmSize + Devmode(devmode)->dmDriverExtra, kPrivate, true);
        // Shows that the feature is in the base ticket to begin with; otherwise its absence in the
        // GPD round would prove nothing.
        EXPECT_NE(base.find("JobTvkHalftone"), std::string::npos);
        CorePrintTicketSide core(provider.get(), true, kPrivate);
        CComPtr<IXMLDOMDocument2> ticket;
        ASSERT_EQ(core.ConvertDevModeToPrintTicket(devmode, &ticket), S_OK);
        // One name from each of the provider's two deletion lists: the unwanted features here, the
        // custom callbacks on the next line. Both stay without the capability bit and go with it.
        EXPECT_EQ(Saved(ticket).find("JobTvkHalftone") != std::string::npos, !gpd);
        EXPECT_EQ(Saved(ticket).find("TAVIK_JOB_SETUP_BEGIN") != std::string::npos, !gpd);
    }
}

TEST_F(CoreSideTest, DevmodesOutsideTheirBytesAreRefused)
{
    // One byte less, while dmSize and dmDriverExtra still claim the full length: the smallest
    // mismatch there is. All three operations have to answer E_INVALIDARG to it, even with an
    // empty ticket or none.
    std::vector<std::uint8_t> shortened(m_devmode.begin(), m_devmode.end() - 1);
    CComPtr<IXMLDOMDocument2> ticket;
    EXPECT_EQ(Core().ConvertDevModeToPrintTicket(shortened, &ticket), E_INVALIDARG);
    EXPECT_EQ(Core().ConvertPrintTicketToDevMode(Ticket(""), shortened), E_INVALIDARG);
    CComPtr<IXMLDOMDocument2> capabilities;
    EXPECT_EQ(Core().GetPrintCapabilities(nullptr, shortened, 1, &capabilities), E_INVALIDARG);
}

}  // namespace coreprintticketside_test
