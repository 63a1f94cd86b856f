// The converters that follow the device: colour management with and
// without the platform's colour system, the resolutions the device lists,
// the output qualities it offers and the input bins of its trays.
#include "ptpcprovidertesting.h"

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/ptpcprovider/ptpcpageinputbin.h"
#include "complugins/ptpcprovider/ptpcpageoutputquality.h"

namespace ptpcdevicefeatures_test {

using namespace ptpcprovidertesting;

// The argument false leaves the one-sided setting out, so m_devmode carries only a job type in its
// data-model settings. Tests copy m_devmode before changing it.
class DeviceFeaturesTest : public ProviderTest {
protected:
    void SetUp() override { BindPrinterWithSettings("device features", false); }
};

// With the colour system, methods 1 to 4 become None, System, Driver and Device, and the intent is
// written as well. Without it the ticket says Device whatever the DEVMODE asks, and the intent
// feature is absent, which OptionOf reports as "(0)".
TEST_F(DeviceFeaturesTest, ColourManagementByTheColourSystem)
{
    // The product says the device prints colour.
    Product(*m_provider).SetInfo(14, CXString("Color"));
    struct Case {
        bool wcs;
        DWORD method;
        DWORD intent;
        const char* management;
        const char* renderingIntent;
    };
    const Case cases[] = {
        {true, 1, 4, "psk:None", "psk:AbsoluteColorimetric"},
        {true, 2, 3, "psk:System", "psk:RelativeColorimetric"},
        {true, 3, 2, "psk:Driver", "psk:Photographs"},
        {true, 4, 1, "psk:Device", "psk:BusinessGraphics"},
        {false, 1, 4, "psk:Device", "(0)"},
        {false, 3, 2, "psk:Device", "(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wcs " << c.wcs << " method " << c.method);
        // The provider was bound before this value is written and is not bound again, so the rows
        // pass only if the flag is read at conversion time.
        Printer(m_printer).SetPrinterDataDword(CXString(PrintDriver::kWcsSupportedValue), c.wcs ? 1 : 0);
        ASSERT_EQ(PrintDriver::IsWcsSupported(m_printer), c.wcs);
        // Each row works on its own copy, so method and intent do not carry over to the next one.
        std::vector<std::uint8_t> devmode = m_devmode;
        Devmode(devmode)->dmICMMethod = c.method;
        Devmode(devmode)->dmICMIntent = c.intent;
        CComPtr<IXMLDOMDocument2> ticket = TicketOf(devmode);
        EXPECT_EQ(OptionOf(ticket, "PageColorManagement"), c.management);
        EXPECT_EQ(OptionOf(ticket, "PageICMRenderingIntent"), c.renderingIntent);

        // And back: without the colour system the device manages colour.
        Devmode(devmode)->dmICMMethod = 0;
        // The method was cleared just before, so the value checked afterwards must have been
        // written by this conversion and cannot be left over from the row's own setup.
        ASSERT_EQ(m_provider->ConvertPrintTicketToDevMode(ticket, static_cast<ULONG>(devmode.size()), Devmode(devmode),
                                                          0, nullptr),
                  S_OK);
        // The row with method 1 and no colour system goes out as psk:Device and therefore returns
        // as 4, not as 1.
        EXPECT_EQ(Devmode(devmode)->dmICMMethod, c.wcs ? c.method : 4u);
    }
}

// The colour system is switched on here, so the missing feature can only come from the product
// being monochrome. On the way back a ticket asking for None is ignored: the method stays 2
// instead of becoming 1.
TEST_F(DeviceFeaturesTest, AMonochromeDeviceHasNoColourManagement)
{
    Product(*m_provider).SetInfo(14, CXString("Mono"));
    Printer(m_printer).SetPrinterDataDword(CXString(PrintDriver::kWcsSupportedValue), 1);
    std::vector<std::uint8_t> devmode = m_devmode;
    Devmode(devmode)->dmICMMethod = 2;
    CComPtr<IXMLDOMDocument2> ticket = TicketOf(devmode);
    EXPECT_EQ(OptionOf(ticket, "PageColorManagement"), "(0)");
    ASSERT_EQ(m_provider->ConvertPrintTicketToDevMode(Ticket(Option("psk:PageColorManagement", "psk:None")),
                                                      static_cast<ULONG>(devmode.size()), Devmode(devmode), 0, nullptr),
              S_OK);
    EXPECT_EQ(Devmode(devmode)->dmICMMethod, 2u);
}

// Completing the capabilities also removes what the device does not list. Of four options only the
// first, taken from the device's own answers, may stay.
TEST_F(DeviceFeaturesTest, ResolutionsTheDeviceDoesNotListAreRemoved)
{
    std::vector<DevCapsResolutionRec> listed;
    m_provider->GetMsCachedDeviceCapabilities().GetResolutionAnswersForDevmode(listed, m_printer);
    ASSERT_FALSE(listed.empty());
    const auto option = [](int x, int y) {
        const auto scored = [](const char* name, int value) {
            return "<psf:ScoredProperty name=\"psk:" + std::string(name) + "\"><psf:Value xsi:type=\"xsd:integer\">" +
                   std::to_string(value) + "</psf:Value></psf:ScoredProperty>";
        };
        return "<psf:Option>" + scored("ResolutionX", x) + scored("ResolutionY", y) + "</psf:Option>";
    };
    // The pairs 1 x 1 and 7 x 9 have to be resolutions that the device does not list, or more than
    // one option would be kept.
    const std::vector<std::pair<int, int>> offered{{listed.front().x, listed.front().y}, {1, 1}, {7, 9}};
    std::string body = "<psf:Feature name=\"psk:PageResolution\">";
    for (const auto& [x, y] : offered) {
        body += option(x, y);
    }
    // An option without any resolution values matches nothing in the list and has to go too.
    body += "<psf:Option/></psf:Feature>";
    CComPtr<IXMLDOMDocument2> capabilities = Ticket(body, "PrintCapabilities");
    CComPtr<IXMLDOMDocument2> ticket = Ticket("");
    PrintTicketXmlDocument carrying(ticket);
    ASSERT_EQ(carrying.AddOrReplacePageDevmodeSnapshotInPrintTicket(Devmode(m_devmode)), S_OK);
    ASSERT_EQ(m_provider->CompletePrintCapabilities(ticket, capabilities), S_OK);
    const auto kept = SelectAll(capabilities, "//psf:Feature[@name='psk:PageResolution']/psf:Option");
    ASSERT_EQ(kept.size(), 1u) << Saved(capabilities);
    // The path is relative to the kept option, so the value read is that option's own.
    const auto x = SelectAll(kept[0], "psf:ScoredProperty[@name='psk:ResolutionX']/psf:Value");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(Text(x[0]), std::to_string(listed.front().x));
}

// The entries' flag has to be set for exactly the four names of the platform's vocabulary and for
// no other.
TEST_F(DeviceFeaturesTest, OutputQualitiesOfTheDevice)
{
    PtPcPageOutputQuality quality(m_provider.get());
    const auto& list = quality.GetOutputQualityList();
    EXPECT_FALSE(list.empty());
    for (const auto& entry : list) {
        SCOPED_TRACE(entry.optionName.ToUtf8());
        EXPECT_FALSE(entry.optionName.IsEmpty());
        // The keywords of the platform's vocabulary are its own.
        const bool standard = entry.optionName == CXString("Normal") || entry.optionName == CXString("Draft") ||
                              entry.optionName == CXString("High") || entry.optionName == CXString("Photographic");
        EXPECT_EQ(entry.standardKeyword, standard);
    }
    // Comparing addresses shows that the second call returns the same list object, so the
    // reference taken above is still good.
    EXPECT_EQ(&quality.GetOutputQualityList(), &list);
}

TEST_F(DeviceFeaturesTest, InputBinsOfTheTrays)
{
    PtPcPageInputBin bins(m_provider.get());
    const auto& table = bins.GetBinTable(Devmode(m_devmode));
    ASSERT_FALSE(table.empty());
    std::set<std::uint16_t> seen;
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.keyword.ToUtf8());
        EXPECT_FALSE(entry.keyword.IsEmpty());
        // A bin id held by two entries would leave the way back from dmDefaultSource to a keyword
        // ambiguous. The insert reports a duplicate through its second member.
        EXPECT_TRUE(seen.insert(entry.binId).second) << "bin " << entry.binId << " twice";
    }
    // Asking again with the same DEVMODE returns the same table, so the loop below can go on using
    // the first reference.
    EXPECT_EQ(&bins.GetBinTable(Devmode(m_devmode)), &table);

    // Each bin's option goes into the DEVMODE's bin and back.
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.keyword.ToUtf8());
        // Standard keywords are written in the public namespace, the others in the private one,
        // which Ticket declares as "tk". With the wrong prefix the option would be a different
        // name.
        const std::string prefix = entry.standardKeyword ? "psk:" : "tk:";
        std::vector<std::uint8_t> devmode = m_devmode;
        CComPtr<IXMLDOMDocument2> ticket = Ticket(Option("psk:PageInputBin", prefix + entry.keyword.ToUtf8()));
        ASSERT_EQ(m_provider->ConvertPrintTicketToDevMode(ticket, static_cast<ULONG>(devmode.size()),
                                                          Devmode(devmode), 0, nullptr),
                  S_OK);
        // The keyword must set its own bin, and that bin must lead back to the same prefixed
        // keyword, so both directions are tested for each tray.
        EXPECT_EQ(Devmode(devmode)->dmDefaultSource, entry.binId);
        EXPECT_EQ(OptionOf(TicketOf(devmode), "PageInputBin"), prefix + entry.keyword.ToUtf8());
    }
}

}  // namespace ptpcdevicefeatures_test
