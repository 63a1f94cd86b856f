/*
 * Checks how MsDevmodeValueMapper turns feature and value numbers into DEVMODE contents, for paper
 * sizes, single features, the two colour modes and whole saved lists. The mapper writes through a
 * layer and an XDevmode that share one byte buffer, so the tests judge a write by reading that
 * buffer. UsePostScript builds buffer, printer, layer, XDevmode and mapper in that order, since
 * the later ones point at the earlier ones. The colour test builds its own set around a fake core
 * helper, because it must also see which options reach the core.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/devmode/msdevmodevaluemapper.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "tavik/fakeprintcorehelper.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"

namespace msdevmodevaluemapper_test {

using namespace DataModelIds;
using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;
using tavik::test::FakePrintCoreHelper;

// Method name expected in both paper exceptions, the one for the size data and the one for the
// form name.
const char* const kPaperWrite = "MsDevmodeValueMapper::SetMsPaperSizeFeaturesCurrentValues";

// A view of the vector's storage, which goes stale once the vector is assigned or resized.
DEVMODEW* AsDevmode(std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<DEVMODEW*>(bytes.data());
}

std::string FormName(const DEVMODEW& dm)
{
    // Stops at CCHFORMNAME as well as at a zero, since a name that fills the whole field has no
    // terminator.
    std::size_t length = 0;
    while (length < CCHFORMNAME && dm.dmFormName[length] != 0) {
        ++length;
    }
    return CXString(dm.dmFormName, length).ToUtf8();
}

// One printer of a kind, a DEVMODE for it, the direct layer and the mapper.
class MapperTest : public tavik::test::StateRootTest {
protected:
    // Printers are added and not removed before the fixture ends, so those behind earlier handles
    // still exist when a test runs UsePostScript once for each case.
    HANDLE MakePrinter(const char* name, std::uint32_t capability)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString(name)));
        m_printers.back()->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        return m_printers.back()->GetPrinterHandle(false);
    }
    // A PostScript colour printer and its DEVMODE, the mapper without services.
    void UsePostScript(const DevmodeBuilder& builder = DevmodeBuilder(CoreLayout::PostScript))
    {
        // Replacing the buffer invalidates the pointers held by the layer, XDevmode and mapper of
        // an earlier call. All three are therefore rebuilt below, and the old ones must not be
        // used in between.
        m_bytes = builder.Build();
        m_printer = MakePrinter("Mapper PostScript", 0x200 | 0x800 | 0x2);
        m_layer = std::make_unique<MsDevmodeUsingReverseEngineering>(m_printer, AsDevmode(m_bytes), 0);
        m_devmode = std::make_unique<XDevmode>(AsDevmode(m_bytes));
        m_mapper = std::make_unique<MsDevmodeValueMapper>(m_layer.get(), m_devmode.get(), nullptr);
    }
    // Looks the buffer up at each call. A reference kept across UsePostScript would point at the
    // old bytes.
    DEVMODEW& Dm() { return *AsDevmode(m_bytes); }

    std::vector<std::unique_ptr<Printer>> m_printers;
    std::vector<std::uint8_t> m_bytes;
    HANDLE m_printer = nullptr;
    std::unique_ptr<MsDevmodeBase> m_layer;
    std::unique_ptr<XDevmode> m_devmode;
    // Declared after the layer, the XDevmode and the bytes it depends on, so it is destroyed
    // before them.
    std::unique_ptr<MsDevmodeValueMapper> m_mapper;
};

// ---- The paper write ----

TEST_F(MapperTest, PaperWriteChecksComeBeforeAnyFieldChanges)
{
    // No row breaks both the size rule and the name rule, so the test does not fix which of the
    // two checks runs first.
    struct Case {
        int paper;
        // Tenths of a millimetre, as in the DEVMODE: 2100 x 2970 is A4.
        std::int16_t width;
        std::int16_t length;
        // The field holds 32 characters: 31 and a terminator fit, while 32 leave no room for it.
        std::size_t nameLength;
        int refused;  // 0 accepted, 1 the size data, 2 the form name
    };
    const Case cases[] = {
        {0, 2100, 0, 4, 1},    // no paper number needs both sides
        {0, 0, 2970, 4, 1},
        {0, 0, 0, 4, 1},
        {9, 2100, 0, 4, 1},    // a paper number takes both sides or none
        {9, 0, 0, 4, 0},
        {9, 2100, 2970, 4, 0},
        {0, 2100, 2970, 4, 0},
        {9, 0, 0, 31, 0},
        {9, 0, 0, 32, 2},      // the form name needs its terminator
        {0, 2100, 2970, 40, 2},
    };
    for (const Case& c : cases) {
        // Starts each row from a fresh DEVMODE, so an accepted write cannot carry over into the
        // comparison of the next row.
        UsePostScript();
        const std::vector<std::uint8_t> before = m_bytes;
        const CXString name(std::string(c.nameLength, 'F').c_str());
        const auto write = [&] {
            m_mapper->SetMsPaperSizeFeaturesCurrentValues(PAGE_SIZE_TYPE_TAVIK_STANDARD, c.paper, c.width, c.length,
                                                          name, false);
        };
        if (c.refused == 1) {
            tavik::test::ExpectTavikThrow<ExceptionInvalidPaperSizeData>(write, "msdevmodevaluemapper", 0, kPaperWrite);
        } else if (c.refused == 2) {
            tavik::test::ExpectTavikThrow<ExceptionInvalidFormName>(write, "msdevmodevaluemapper", 0, kPaperWrite);
        } else {
            write();
            EXPECT_EQ(Dm().dmPaperSize, c.paper) << c.paper << " " << c.width << "x" << c.length;
            continue;
        }
        // Reached by the refused rows alone. Comparing the whole buffer, private part included,
        // shows that the checks ran before the first store.
        EXPECT_EQ(m_bytes, before) << c.paper << " " << c.width << "x" << c.length << " " << c.nameLength;
    }
}

TEST_F(MapperTest, PaperWriteKeepsTheFieldsConsistent)
{
    // The two side bits go together: each row expects both set or both clear.
    constexpr DWORD kSides = DM_PAPERLENGTH | DM_PAPERWIDTH;
    struct Case {
        const char* what;
        bool customBefore;  // the DEVMODE holds 256 with both side bits
        PageSizeTypeEnum type;
        int paper;
        std::int16_t width;
        std::int16_t length;
        int paperAfter;
        DWORD bitsSet;
        DWORD bitsClear;
        const char* formAfter;
    };
    // 256 is the DEVMODE's number for a user-defined paper. Writing paper 1 over it keeps 256 and
    // describes the paper by its sides, 2159 x 2794, with the paper bit clear. Writing paper 1 to
    // a DEVMODE that already holds Letter keeps the number 1 with the paper bit set and the side
    // bits clear.
    const Case cases[] = {
        {"Letter over a custom size stays custom", true, PAGE_SIZE_TYPE_TAVIK_STANDARD, 1, 2159, 2794, 256, kSides,
         DM_FORMNAME | DM_PAPERSIZE, ""},
        {"a size from dimensions is custom", false, PAGE_SIZE_TYPE_TRANSIENT, 0, 1000, 2000, 256, kSides,
         DM_FORMNAME | DM_PAPERSIZE, ""},
        {"another named paper takes the form name", false, PAGE_SIZE_TYPE_TAVIK_STANDARD, 9, 2100, 2970, 9,
         DM_PAPERSIZE | DM_FORMNAME, kSides, "A4 Form"},
        {"the same paper keeps the form name", false, PAGE_SIZE_TYPE_TAVIK_STANDARD, 1, 2159, 2794, 1, DM_PAPERSIZE,
         kSides, "Letter"},
        {"a named custom size keeps its sides and drops another paper's name", false, PAGE_SIZE_TYPE_TAVIK_CUSTOM,
         10005, 1000, 2000, 10005, DM_PAPERSIZE | kSides, DM_FORMNAME, ""},
    };
    for (const Case& c : cases) {
        DevmodeBuilder builder(CoreLayout::PostScript);
        if (c.customBefore) {
            builder.Public([](DEVMODEW& dm) {
                dm.dmPaperSize = 256;
                dm.dmPaperWidth = 1000;
                dm.dmPaperLength = 1500;
                dm.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
            });
        }
        UsePostScript(builder);
        // The same form name is passed in each row but is stored in the A4 row alone. The Letter
        // row keeps the name already there, and the other three end with an empty one.
        m_mapper->SetMsPaperSize(c.type, c.paper, c.width, c.length, CXString("A4 Form"));
        EXPECT_EQ(Dm().dmPaperSize, c.paperAfter) << c.what;
        // Width and length are stored even where the side bits end up clear, so a reader has to go
        // by dmFields to know whether they count.
        EXPECT_EQ(Dm().dmPaperWidth, c.width) << c.what;
        EXPECT_EQ(Dm().dmPaperLength, c.length) << c.what;
        EXPECT_EQ(Dm().dmFields & c.bitsSet, c.bitsSet) << c.what;
        EXPECT_EQ(Dm().dmFields & c.bitsClear, 0u) << c.what;
        EXPECT_EQ(FormName(Dm()), c.formAfter) << c.what;
    }
}

// ---- Writes through the layer ----

TEST_F(MapperTest, AShortPrivatePartFailsWithTheLayersExceptionAndIsNotWrittenPast)
{
    // The DEVMODE's private part ends before the output format word
    // (offset 124); the bytes after it belong to no one.
    UsePostScript(DevmodeBuilder(CoreLayout::PostScript).NoBlock().DmDriverExtra(120).Bytes(
        [](std::vector<std::uint8_t>& bytes) { std::fill(bytes.begin() + 220 + 120, bytes.end(), 0xA5); }));
    // The public part is 220 bytes and the private part claims 120, so it ends at 340, while the
    // output format word starts at 220 + 124 = 344. The buffer must reach past that word, or the
    // comparison below could not show a stray write.
    ASSERT_GT(m_bytes.size(), 220u + 128u);
    const std::vector<std::uint8_t> before = m_bytes;
    // The limit is the size the DEVMODE claims, not the memory that happens to follow it.
    EXPECT_THROW(m_mapper->SetMsOptionFeatureValue(24, 5163), ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds);
    EXPECT_EQ(m_bytes, before);
    // Public fields still go in.
    m_mapper->SetMsFeatureValue(5, 7);
    EXPECT_EQ(Dm().dmCopies, 7);
}

TEST_F(MapperTest, ABinWithoutServicesOrTrayIsNoValue)
{
    // UsePostScript gives the mapper null services, so nothing can translate bin 15. The mapper
    // must then throw and not hand back the raw number.
    UsePostScript();
    tavik::test::ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { m_mapper->GetValuEnumFromMsInputBinId(15); }, "msdevmodevaluemapper", 0,
        "MsDevmodeValueMapper::GetValuEnumFromMsInputBinId");
}

// ---- The two colour modes ----

TEST_F(MapperTest, TheColourModeAndThePclColourPrintingModeFollowEachOther)
{
    // The core's option and dmColor have to agree: 24bpp goes with 2, and both Mono and CustomMono
    // go with 1, whether the write came through feature 9 or feature 34.
    struct Case {
        const char* what;
        std::int32_t feature;
        std::int32_t value;
        // Changes the outcome just for monochrome (5971) with toner saver 7060, where CustomMono
        // replaces Mono. With 7061, or with colour, the flag has no effect.
        bool customHalftoning;
        std::int32_t tonerSaver;  // 0: not in the document properties
        std::string colorMode;    // the core's "ColorMode" option written
        short dmColor;
    };
    const Case cases[] = {
        {"colour mode colour", 9, 5970, false, 0, "24bpp", 2},
        {"colour mode monochrome", 9, 5971, false, 0, "Mono", 1},
        {"colour mode monochrome-custom", 9, 5972, false, 0, "CustomMono", 1},
        {"monochrome with custom halftoning and the standard toner saver", 9, 5971, true, 7060, "CustomMono", 1},
        {"monochrome with custom halftoning and another toner saver", 9, 5971, true, 7061, "Mono", 1},
        {"colour stays colour under custom halftoning", 9, 5970, true, 7060, "24bpp", 2},
        {"printing mode monochrome-custom sets monochrome", 34, 5972, false, 0, "CustomMono", 1},
        {"printing mode colour sets colour", 34, 5970, false, 0, "24bpp", 2},
    };
    for (const Case& c : cases) {
        // dmColor starts as the opposite of the expected value, 1 where 2 is expected and 2 where
        // 1 is, so a write that leaves the field alone fails the check.
        std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv)
                                              .Public([&](DEVMODEW& dm) { dm.dmColor = c.dmColor == 2 ? 1 : 2; })
                                              .Build();
        const HANDLE printer = MakePrinter("Mapper PCL 6 colour", 0x40 | 0x800 | 0x1);
        FakePrintCoreHelper core(FakePrintCoreHelper::Core::Unidrv,
                                 {"TvkTrueTypeFontDlOption", "TvkEdgeToEdge", "ColorMode", "TvkHalftone"});
        // The same buffer is passed for both DEVMODE arguments, so the result lands in the bytes
        // read below whichever one the layer uses.
        MsDevmodeUsingIPrintCoreHelper layer(printer, &core, AsDevmode(bytes), AsDevmode(bytes), 0);
        XDevmode devmode(AsDevmode(bytes));
        // A case with 0 stores no property list at all, which differs from a list that holds
        // feature 150 with some value. The list goes into the DEVMODE before the write, because
        // the outcome of the write depends on it.
        if (c.tonerSaver != 0) {
            AttributeBytesIndexedList properties;
            properties.SetAttributeBytes(
                AttributeBytes(std::make_unique<AttributeBytesFeatureId>(150),
                               std::make_unique<AttributeBytesOptionValue>(
                                   std::make_unique<AttributeBytesValueId>(c.tonerSaver), true)));
            devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), properties);
        }
        ProductData product;
        product.SetDriverSupportsPCL5CustomHalftoning(c.customHalftoning);
        ApplicationFeatureServices services(&product, nullptr, nullptr, printer, nullptr);
        MsDevmodeValueMapper mapper(&layer, &devmode, &services);
        mapper.SetMsOptionFeatureValue(c.feature, c.value);
        ASSERT_FALSE(core.StoredOptions().empty()) << c.what;
        std::string written;
        // Runs to the end without stopping at a match, so if the option were listed twice the
        // later entry would count.
        for (const auto& [feature, option] : core.StoredOptions()) {
            if (feature == "ColorMode") {
                written = option;
            }
        }
        EXPECT_EQ(written, c.colorMode) << c.what;
        EXPECT_EQ(AsDevmode(bytes)->dmColor, c.dmColor) << c.what;
    }
}

// ---- A saved list into the DEVMODE ----

AttributeBytes OptionEntry(std::int32_t feature, std::int32_t value)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(value),
                                                                      true));
}

// For features whose value is a plain number. Copies, feature 5, hold 3 itself, where orientation
// in OptionEntry holds the value id 5011. In both helpers the entry takes ownership of the parts
// it is built from.
AttributeBytes IntegerEntry(std::int32_t feature, std::int32_t value)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesIntegerValue>(value, true));
}

// The saved settings as a reader over a list.
class SavedList : public AttributeBytesReader {
public:
    // Takes the list by value and moves it in, so a list passed with std::move is spent
    // afterwards.
    explicit SavedList(AttributeBytesIndexedList list) : m_list(std::move(list)) {}
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_list; }
    void Dump() const override {}

private:
    AttributeBytesIndexedList m_list;
};

// Traced for the first row: 5011 gives dmOrientation 2, the integer 3 gives dmCopies 3 and 5422
// gives dmDuplex 3. In the last row the write stops at a value it cannot map: the orientation
// already stored stays 2, the copies value 4 is not reached, and no exception comes out. Nothing
// is rolled back, so a caller can be left with part of the list written.
TEST_F(MapperTest, ASavedListWritesWhatItHoldsAndStopsAtAValueWithoutAField)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> options;
        std::vector<std::pair<int, int>> integers;
        // Kind 0 lets the public fields be written here; kind 2 leaves them as they were.
        std::int32_t kind;
        short orientation;
        short copies;
        short duplex;
    };
    const Case cases[] = {
        {"orientation, copies and sides", {{3, 5011}, {46, 5422}}, {{5, 3}}, 0, 2, 3, 3},
        {"a list without copies leaves them", {{3, 5011}}, {}, 0, 2, 1, 1},
        {"private settings only leave the public fields", {{3, 5011}, {46, 5422}}, {{5, 3}}, 2, 1, 1, 1},
        // Orientation comes first in the list; the unknown sides value ends the write.
        {"a value the DEVMODE cannot hold ends the write", {{3, 5011}, {46, 5001}, {11, 9999}}, {{5, 4}}, 0, 2, 1, 1},
    };
    for (const Case& c : cases) {
        // Gives each row a DEVMODE with orientation, copies and duplex all 1, so a 1 in the table
        // means the field was left alone.
        UsePostScript();
        AttributeBytesIndexedList list;
        for (const auto& [feature, value] : c.options) {
            list.SetAttributeBytes(OptionEntry(feature, value));
        }
        for (const auto& [feature, value] : c.integers) {
            list.SetAttributeBytes(IntegerEntry(feature, value));
        }
        SavedList saved(std::move(list));
        m_mapper->GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode(saved, c.kind);
        EXPECT_EQ(Dm().dmOrientation, c.orientation) << c.what;
        EXPECT_EQ(Dm().dmCopies, c.copies) << c.what;
        EXPECT_EQ(Dm().dmDuplex, c.duplex) << c.what;
    }
}

}  // namespace msdevmodevaluemapper_test
