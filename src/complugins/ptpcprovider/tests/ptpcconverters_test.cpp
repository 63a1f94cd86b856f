// The converters' own rules as tables: the imageable area turned with the
// page, a ticket's page size resolved to a form (a custom size no larger
// than the largest the printer advertises), the private names of a
// user's own media against python's zlib, the staple turn of landscape
// pages, and what the capabilities offer of sizes, duplex and N-up.
#include "ptpcprovidertesting.h"

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/ptpcprovider/customsizerange.h"
#include "complugins/ptpcprovider/pcpageimageablesize.h"
#include "complugins/ptpcprovider/ptpcpagemediacolor.h"
#include "complugins/ptpcprovider/ptpcpagemediasize.h"
#include "complugins/ptpcprovider/ptpcpagemediatype.h"
#include "complugins/ptpcprovider/ptpcstaple.h"
#include "spooler/devicecapabilities.h"
#include "tavik/outsidetool.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"

namespace ptpcconverters_test {

using namespace ptpcprovidertesting;

// Each test gets a fresh provider bound to the printer "converters". The converters under test are
// built on the bare pointer from m_provider.get(), so the provider has to live at least as long as
// they do; keeping it in the fixture ensures that.
class ConvertersTest : public ProviderTest {
protected:
    // The binding comes after the printer is made, because MakeProviderPrinter also builds the
    // capability caches from which the tests later read forms, extents and resolutions.
    void SetUp() override
    {
        m_printer = MakeProviderPrinter("converters", kPostScriptPrinter);
        m_provider = Bind(m_printer);
    }
    // A user's own media live in the registry below a key derived from the printer's name and
    // handle. The name here has to be the one SetUp gives the printer, or the values stored by a
    // test would land under another key than the converters read.
    CXString UserKey(const char* subKey) const
    {
        return TavikUtilities::ConvertPrinterNameToRegistryKey(CXString("converters"), m_printer) + CXString(u"\\") +
               CXString(subKey);
    }
};

// The extent is the sheet less both margins on each axis: 210000 - 4000 - 6000 = 200000 and 297000
// - 5000 - 7000 = 285000, in micrometres. A quarter turn swaps the sides and the extents, and
// picks other margins as the origin: for Landscape the bottom (7000) becomes the left one and the
// left (4000) the top one, for ReverseLandscape the top (5000) and the right (6000).
// ReversePortrait keeps the sides and starts from right and bottom.
TEST(ImageableAreaTest, TheMarginsTurnWithThePage)
{
    using Orientation = PcPageImageableSize::Orientation;
    struct Case {
        Orientation orientation;
        PcPageImageableSize::ImageableArea expected;
    };
    // A4, margins left 4, top 5, right 6, bottom 7 mm.
    const Case cases[] = {
        {Orientation::Portrait, {210000, 297000, 4000, 5000, 200000, 285000}},
        {Orientation::ReversePortrait, {210000, 297000, 6000, 7000, 200000, 285000}},
        {Orientation::Landscape, {297000, 210000, 7000, 4000, 285000, 200000}},
        {Orientation::ReverseLandscape, {297000, 210000, 5000, 6000, 285000, 200000}},
    };
    for (const Case& c : cases) {
        // The sheet is passed upright in every case, with the margins in the order left, top,
        // right, bottom; the turn is left to the function.
        const PcPageImageableSize::ImageableArea area =
            PcPageImageableSize::ComputeImageableArea(210000, 297000, 4000, 5000, 6000, 7000, c.orientation);
        // Both areas are flattened to vectors in the same member order, so one comparison covers
        // all six numbers and a failure prints them together.
        const std::vector<int> got{area.sizeWidth,  area.sizeHeight,  area.originWidth,
                                   area.originHeight, area.extentWidth, area.extentHeight};
        const std::vector<int> want{c.expected.sizeWidth,   c.expected.sizeHeight,  c.expected.originWidth,
                                    c.expected.originHeight, c.expected.extentWidth, c.expected.extentHeight};
        EXPECT_EQ(got, want) << static_cast<int>(c.orientation);
    }
}

// A tenth of a millimetre is 100 micrometres. For 50 the sum is 0.5 + 0.499999 = 0.999999, which
// is cut to 0; for 51 it is 1.009999, which is cut to 1.
TEST(MediaSizeUnitsTest, MicrometresToTenths)
{
    // Rounded with 0.499999: half a tenth still goes down.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {100000, 1000}, {150000, 1500}, {210000, 2100}, {215900, 2159}, {50, 0}, {51, 1}, {0, 0},
    };
    for (const auto& [micrometres, tenths] : cases) {
        EXPECT_EQ(PtPcPageMediaSize::MicrometresToTenths(micrometres), tenths) << micrometres;
    }
}

// The shorter side is held against the widths and the longer one against the lengths, so 4000 x
// 2000 fits as 2000 x 4000. A size that fits or is too small comes back with its sides as asked;
// only one that is too large is changed, and it then comes back upright: 9000 x 2000 becomes 2000
// x 9000, and its length is cut to 4700.
TEST(MediaSizeUnitsTest, ACustomSizeFitsThePrintersRangeEitherWayRound)
{
    using Fit = CustomSizeRange::Fit;
    // Tenths of a millimetre: a range of 76.2 x 127 to 312 x 470 mm, and one
    // the print system did not answer (0).
    const CustomSizeRange range(762, 1270, 3120, 4700);
    // With no answer from the print system the smallest sides are 0 and the largest 32767. A side
    // of 0 still counts as too small, as the last row shows.
    const CustomSizeRange none(0, 0, 0, 0);
    const struct {
        const CustomSizeRange* range;
        std::int32_t width;
        std::int32_t length;
        Fit fit;
        std::int32_t fittedWidth;
        std::int32_t fittedLength;
    } cases[] = {
        {&range, 2100, 2970, Fit::kAsAsked, 2100, 2970},
        {&range, 762, 1270, Fit::kAsAsked, 762, 1270},        // the smallest itself
        {&range, 3120, 4700, Fit::kAsAsked, 3120, 4700},      // the largest itself
        {&range, 2000, 1000, Fit::kAsAsked, 2000, 1000},      // turned: 100 x 200 mm
        {&range, 4000, 2000, Fit::kAsAsked, 4000, 2000},      // turned, wider than the widest upright
        {&range, 10, 10, Fit::kSmaller, 10, 10},
        {&range, 1000, 1000, Fit::kSmaller, 1000, 1000},      // long enough for the widths, not the lengths
        {&range, 761, 2000, Fit::kSmaller, 761, 2000},
        {&range, 9000, 9000, Fit::kLarger, 3120, 4700},
        {&range, 9000, 2000, Fit::kLarger, 2000, 4700},       // side by side, upright
        {&range, 3121, 4000, Fit::kLarger, 3120, 4000},
        {&range, 21474836, 11176, Fit::kLarger, 3120, 4700},
        {&none, 70000, 2100, Fit::kLarger, 2100, 32767},      // never past a DEVMODE's 16-bit field
        {&none, 32767, 2100, Fit::kAsAsked, 32767, 2100},
        {&none, 0, 2100, Fit::kSmaller, 0, 2100},
    };
    for (const auto& c : cases) {
        // All three results are checked for each row, since the fitted numbers matter even when
        // the size is merely refused: kSmaller must hand back the asked size and not the smallest
        // one.
        const CustomSizeRange::Fitting fitting = c.range->FitSize(c.width, c.length);
        EXPECT_EQ(fitting.fit, c.fit) << c.width << " x " << c.length;
        EXPECT_EQ(fitting.width, c.fittedWidth) << c.width << " x " << c.length;
        EXPECT_EQ(fitting.length, c.fittedLength) << c.width << " x " << c.length;
    }
    // The text depends on the fitting passed in: a larger size names the limit and the size it
    // prints on, a smaller one names only the limit, and one that fits gives an empty text. Tenths
    // become millimetres with a decimal only where needed, so 9000 reads 900 and 15 reads 1.5.
    EXPECT_EQ(range.Describe("the page", 9000, 2000, range.FitSize(9000, 2000)),
              "the page of 900 x 200 mm is larger than the printer's largest, 312 x 470 mm: it prints on 200 x 470 mm");
    EXPECT_EQ(range.Describe("the page", 10, 15, range.FitSize(10, 15)),
              "the page of 1 x 1.5 mm is smaller than the printer's smallest, 76.2 x 127 mm");
    EXPECT_EQ(range.Describe("the page", 2100, 2970, range.FitSize(2100, 2970)), "");
    // A side below zero keeps its sign once, before its whole millimetres.
    EXPECT_EQ(CustomSizeRange::Millimetres(-1, -25), "-0.1 x -2.5 mm");
    // A negative side falls under the smallest width like any other short side, and is described
    // with its sign rather than refused earlier.
    EXPECT_EQ(range.Describe("the page", -1, 2970, range.FitSize(-1, 2970)),
              "the page of -0.1 x 297 mm is smaller than the printer's smallest, 76.2 x 127 mm");
    // The range's bounds; an unanswered largest side is the DEVMODE's limit.
    EXPECT_EQ(range.SmallestWidth(), 762);
    EXPECT_EQ(range.LargestLength(), 4700);
    EXPECT_EQ(none.LargestWidth(), 32767);
}

// Tickets give sizes in micrometres while forms hold tenths of a millimetre, so a ticket's 210000
// is expected as 2100. The expected limits are asked from the printer, not written down, so the
// rows hold for whatever largest size its caches advertise.
TEST_F(ConvertersTest, TicketSizesResolveToForms)
{
    const auto scored = [](const char* name, int value) {
        return "<psf:ScoredProperty name=\"psk:" + std::string(name) + "\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(value) + "</psf:Value></psf:ScoredProperty>";
    };
    // An empty option name leaves out the name attribute altogether, which makes the row where A4
    // has to be recognised by its measurements alone.
    const auto size = [&](const std::string& option, const std::string& properties) {
        const std::string name = option.empty() ? std::string() : " name=\"" + option + "\"";
        return "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option" + name + ">" + properties +
               "</psf:Option></psf:Feature>";
    };
    struct Case {
        const char* name;
        std::string body;
        bool resolved;
        std::uint16_t paperId;
        std::int32_t width;
        std::int32_t length;
        std::int32_t type;
    };
    // A custom size beyond the largest the capabilities advertise is that
    // largest, side by side, never wrapped in the DEVMODE's 16 bits.
    const DWORD largest = static_cast<DWORD>(
        DeviceCapabilitiesW(CXString("converters").c_str(), nullptr, DC_MAXEXTENT, nullptr, nullptr));
    // DC_MAXEXTENT packs two 16-bit numbers into one result, the width in the low word and the
    // length in the high word, both in tenths of a millimetre.
    const auto largestWidth = static_cast<std::int32_t>(largest & 0xFFFF);
    const auto largestLength = static_cast<std::int32_t>(largest >> 16);
    // The rows below rely on a largest size beyond A4: a side of 2000 tenths has to lie within the
    // widths, or the rows with one long side would be cut on both.
    ASSERT_GT(largestWidth, 2100);
    ASSERT_GT(largestLength, 2970);
    const auto postScript = [&](int width, int height) {
        return size("psk:PSCustomMediaSize", scored("PSWidth", width) + scored("PSHeight", height));
    };
    // The first row's 7000000 micrometres are 70000 tenths, which would wrap to 70000 - 65536 =
    // 4464 in 16 bits; the expected result is the largest width. In the row just over the widest,
    // the extra 100 micrometres make largestWidth + 1 tenths, and the size passes because its
    // other side of 2000 can serve as the width.
    const Case cases[] = {
        {"7 m by 6.6 m", postScript(7000000, 6600000), true, 256, largestWidth, largestLength, 25007},
        {"5 m by 6 m", postScript(5000000, 6000000), true, 256, largestWidth, largestLength, 25007},
        {"the largest integers", postScript(2147483647, 2147483647), true, 256, largestWidth, largestLength, 25007},
        // Taken either way round: a side wider than the widest that the
        // lengths take is as asked; a side longer than the longest is not.
        {"one side wider than the widest", postScript(largestWidth * 100 + 100, 200000), true, 256, largestWidth + 1,
         2000, 25007},
        {"one side too long", postScript(200000, largestLength * 100 + 1000), true, 256, 2000, largestLength, 25007},
        {"too long, asked turned", postScript(largestLength * 100 + 1000, 200000), true, 256, 2000, largestLength,
         25007},
        // Below the range: as asked (the conversion refuses it).
        {"a custom page of 1 by 1 mm", postScript(1000, 1000), true, 256, 10, 10, 25007},
        {"the largest itself", postScript(largestWidth * 100, largestLength * 100), true, 256, largestWidth,
         largestLength, 25007},
        {"a custom size too large",
         size("psk:CustomMediaSize", scored("MediaSizeWidth", 7000000) + scored("MediaSizeHeight", 6600000)), true, 256,
         largestWidth, largestLength, 25007},
        {"custom PostScript size", size("psk:PSCustomMediaSize", scored("PSWidth", 100000) + scored("PSHeight", 150000)),
         true, 256, 1000, 1500, 25007},
        {"named A4", size("psk:ISOA4", scored("MediaSizeWidth", 210000) + scored("MediaSizeHeight", 297000)), true, 9,
         2100, 2970, 0},
        {"nameless A4 size", size("", scored("MediaSizeWidth", 210000) + scored("MediaSizeHeight", 297000)), true, 9,
         2100, 2970, 0},
        {"custom without a size", size("psk:PSCustomMediaSize", ""), false, 0, 0, 0, 0},
    };
    // One converter serves all the rows, so no row's answer may depend on the ticket before it.
    PtPcPageMediaSize converter(m_provider.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTicketXmlDocument ticket(Ticket(c.body));
        // The record starts zeroed for each row, so a value left by an earlier form cannot satisfy
        // the checks.
        _tag_FormsInfoRec form{};
        const bool resolved = converter.GetFormsInfoFromPrintTicket(ticket, m_provider->GetMsCachedDeviceCapabilities(), form);
        EXPECT_EQ(resolved, c.resolved);
        // A ticket that names a custom size without its measurements resolves to nothing, and the
        // form's content is then not looked at.
        if (!c.resolved) {
            continue;
        }
        EXPECT_EQ(form.paperId, c.paperId);
        EXPECT_EQ(form.width, c.width);
        EXPECT_EQ(form.length, c.length);
        // A type of 0 in a row means that the form's type is not compared, as in the two A4 rows;
        // it is not an expected value.
        if (c.type != 0) {
            EXPECT_EQ(form.type, c.type);
        }
    }
}

// The private name of a user's medium is a prefix and the decimal CRC-32 of its name in UTF-16
// little endian. Python computes the same sums independently. The name with an umlaut matters, as
// a checksum over UTF-8 bytes would give another number.
TEST_F(ConvertersTest, UserMediaNamesAreTheirCrcOfUtf16)
{
    const std::vector<std::string> names{"Lemon", "Grün 80g", "x"};
    User user("PrinterDriver");
    // The two lists are numbered differently: colours start at MRU0, types at Custom1. So "Lemon"
    // is stored as MRU0 and as Custom1.
    for (std::size_t i = 0; i < names.size(); ++i) {
        user.StoreUserDataStringInRegistry(UserKey("MediaColor"), CXString::FromUtf8(("MRU" + std::to_string(i)).c_str()),
                                           CXString::FromUtf8(names[i].c_str()));
        user.StoreUserDataStringInRegistry(UserKey("CustomMediaType"),
                                           CXString::FromUtf8(("Custom" + std::to_string(i + 1)).c_str()),
                                           CXString::FromUtf8(names[i].c_str()));
    }
    // The types have a "count" value beside their entries, which has to agree with the number of
    // names written above; the colours are stored without one.
    user.StoreUserDataLongInRegistry(UserKey("CustomMediaType"), CXString("count"),
                                     static_cast<std::int32_t>(names.size()));

    // The names are pasted between single quotes into the program, so a name added to the table
    // must hold no quote or backslash.
    std::string program = "import zlib\n";
    for (const std::string& name : names) {
        program += "print(zlib.crc32('" + name + "'.encode('utf-16-le')))\n";
    }
    const std::string crcs = tavik::test::Python3Output(program);

    std::string colours;
    for (const auto& entry : PtPcPageMediaColor(m_provider.get()).BuildMediaColorList()) {
        // Values from kFirstDynamicValue on belong to the user's entries; the standard colours lie
        // below it and are left out of the comparison.
        if (entry.m_eValue >= PtPcIds::kFirstDynamicValue) {
            colours += entry.m_strPrintSchemaName.ToUtf8() + "\n";
        }
    }
    std::string types;
    for (const auto& entry : PtPcPageMediaType(m_provider.get()).BuildMediaTypeList()) {
        if (entry.m_eValue >= PtPcIds::kFirstDynamicValue) {
            types += entry.m_strPrintSchemaName.ToUtf8() + "\n";
        }
    }
    // Python prints one sum per line in the order of the names. Joining the expected names the
    // same way makes the comparison cover order and number as well as spelling.
    std::string wantColours;
    std::string wantTypes;
    std::istringstream lines(crcs);
    for (std::string crc; std::getline(lines, crc);) {
        wantColours += "CustomColor_" + crc + "\n";
        wantTypes += "CustomType_" + crc + "\n";
    }
    EXPECT_EQ(colours, wantColours);
    EXPECT_EQ(types, wantTypes);
}

// The user's colours are read at every list: made, changed and removed
// between two lists, they are seen.
TEST_F(ConvertersTest, UserMediaColoursAreReadAtEveryList)
{
    // Each call builds a new converter on the same provider, so a list kept by the provider
    // between calls would show up here as stale names.
    const auto customColours = [&] {
        std::vector<std::string> names;
        for (const auto& entry : PtPcPageMediaColor(m_provider.get()).BuildMediaColorList()) {
            if (entry.m_eValue >= PtPcIds::kFirstDynamicValue) {
                names.push_back(entry.m_strDisplayName.ToUtf8());
            }
        }
        return names;
    };
    User user("PrinterDriver");
    const CXString key = UserKey("MediaColor");
    // The length is taken before any colour is stored and compared again at the end, to show that
    // the user's entries leave nothing behind in the standard list.
    const std::size_t standard = PtPcPageMediaColor(m_provider.get()).BuildMediaColorList().size();
    EXPECT_TRUE(customColours().empty());

    // MRU9 is stored without MRU0 to MRU8 before it, so a gap in the numbering must not end the
    // reading.
    user.StoreUserDataStringInRegistry(key, CXString("MRU9"), CXString("Lemon"));
    EXPECT_EQ(customColours(), std::vector<std::string>{"Lemon"});
    user.StoreUserDataStringInRegistry(key, CXString("MRU0"), CXString("Lime"));
    // Storing under an existing name replaces Lemon by Plum. Lime comes first in the result
    // although it was written after MRU9 was first made: the order follows the numbers, not the
    // time of storing.
    user.StoreUserDataStringInRegistry(key, CXString("MRU9"), CXString("Plum"));
    EXPECT_EQ(customColours(), (std::vector<std::string>{"Lime", "Plum"}));
    // A key holding other values only, and no key at all.
    EXPECT_TRUE(user.DeleteUserValue(key, CXString("MRU0")));
    // With the last value gone the key itself may remain; the next two steps check that state and
    // the one without the key separately.
    EXPECT_TRUE(user.DeleteUserValue(key, CXString("MRU9")));
    EXPECT_TRUE(customColours().empty());
    EXPECT_TRUE(user.DeleteUserKey(key));
    EXPECT_TRUE(customColours().empty());
    EXPECT_EQ(PtPcPageMediaColor(m_provider.get()).BuildMediaColorList().size(), standard);
}

// The page's position and the sheet's value are checked in both directions. This works because the
// eight positions map one to one onto the values 6254 to 6261.
TEST(StapleTurnTest, LandscapePagePositionsTurnAQuarter)
{
    struct Case {
        const char* page;
        std::int32_t sheet;
    };
    const Case cases[] = {
        {"StapleTopLeft", 6255},   {"StapleTopRight", 6254},  {"StapleBottomLeft", 6257},
        {"StapleBottomRight", 6256}, {"StapleDualLeft", 6261}, {"StapleDualRight", 6259},
        {"StapleDualTop", 6258},   {"StapleDualBottom", 6260},
    };
    for (const Case& c : cases) {
        // The second argument is what comes back for a position without a turn. It is 1 here,
        // which is no expected value, so a position missing from the turn table fails instead of
        // passing by chance.
        EXPECT_EQ(PtPcStaple::TurnForLandscapePage(CXString(c.page), 1), c.sheet) << c.page;
        EXPECT_EQ(PtPcStaple::PagePositionOfLandscapeSheet(c.sheet), CXString(c.page)) << c.page;
    }
    // Positions without a turn keep their value; values without one name none.
    EXPECT_EQ(PtPcStaple::TurnForLandscapePage(CXString("StapleSaddle"), 6263), 6263);
    // The way back has no fallback argument; a value that no turned position uses gives an empty
    // name.
    EXPECT_EQ(PtPcStaple::PagePositionOfLandscapeSheet(6250), CXString());
}

// The provider completes an empty capabilities document, and the result is compared with what
// DeviceCapabilitiesW answers for the same printer.
TEST_F(ConvertersTest, CapabilitiesOfferFormsExtentsDuplexAndNUp)
{
    AttributeBytesIndexedList settings;
    SetOption(settings, PtPcIds::kJobType, kSecurePrintJobType);
    SetOption(settings, PtPcIds::kSides, kOneSided);
    std::vector<std::uint8_t> devmode = DevmodeWith(m_printer, settings);
    CComPtr<IXMLDOMDocument2> ticket = Ticket("");
    PrintTicketXmlDocument carrying(ticket);
    // CompletePrintCapabilities is handed no DEVMODE, so the settings travel inside the ticket as
    // a snapshot, which has to be added before the call.
    ASSERT_EQ(carrying.AddOrReplacePageDevmodeSnapshotInPrintTicket(Devmode(devmode)), S_OK);
    CComPtr<IXMLDOMDocument2> capabilities = Ticket("", "PrintCapabilities");
    ASSERT_EQ(m_provider->CompletePrintCapabilities(ticket, capabilities), S_OK);
    EXPECT_EQ(tavik::test::XmllintComplaints(Saved(capabilities)), "");

    EXPECT_FALSE(SelectAll(capabilities, "//psf:Feature[@name='psk:PageMediaSize']/psf:Option").empty());
    // A form reported twice would give two options of the same name, hence the exact count for A4.
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:PageMediaSize']/psf:Option[@name='psk:ISOA4']").size(),
              1u);
    const CXString name("converters");
    const DWORD minimum = static_cast<DWORD>(DeviceCapabilitiesW(name.c_str(), nullptr, DC_MINEXTENT, nullptr, nullptr));
    const DWORD maximum = static_cast<DWORD>(DeviceCapabilitiesW(name.c_str(), nullptr, DC_MAXEXTENT, nullptr, nullptr));
    // Gives -1 when the property is missing or declared more than once. No real bound can be -1,
    // as the extents are unsigned, so both cases fail the comparisons below.
    const auto bound = [&](const char* parameter, const char* property) {
        const auto found = SelectAll(capabilities, "//psf:ParameterDef[@name='psk:" + std::string(parameter) +
                                                       "']/psf:Property[@name='psf:" + property + "']/psf:Value");
        return found.size() == 1 ? std::stol(Text(found[0])) : -1L;
    };
    // The extents are tenths of a millimetre and the schema's bounds micrometres, hence the factor
    // 100: a side of 2970 becomes 297000. Width is again the low word and height the high one.
    EXPECT_EQ(bound("PageMediaSizePSWidth", "MinValue"), static_cast<long>(minimum & 0xFFFF) * 100);
    EXPECT_EQ(bound("PageMediaSizePSWidth", "MaxValue"), static_cast<long>(maximum & 0xFFFF) * 100);
    EXPECT_EQ(bound("PageMediaSizePSHeight", "MinValue"), static_cast<long>(minimum >> 16) * 100);
    EXPECT_EQ(bound("PageMediaSizePSHeight", "MaxValue"), static_cast<long>(maximum >> 16) * 100);
    // The custom size's offsets and orientation have to be declared along with its width and
    // height, each exactly once.
    for (const char* sibling : {"PageMediaSizePSWidthOffset", "PageMediaSizePSHeightOffset", "PageMediaSizePSOrientation"}) {
        EXPECT_EQ(SelectAll(capabilities, "//psf:ParameterDef[@name='psk:" + std::string(sibling) + "']").size(), 1u)
            << sibling;
    }
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobDuplexAllDocumentsContiguously']/psf:Option").size(),
              3u);
    EXPECT_EQ(SelectAll(capabilities, "//psf:Feature[@name='psk:JobNUpAllDocumentsContiguously']/psf:Option").size(),
              6u);
}

}  // namespace ptpcconverters_test
