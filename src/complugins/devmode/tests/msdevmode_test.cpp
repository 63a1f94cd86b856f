/*
 * Checks two ways of reading and writing DEVMODE settings: directly at known offsets in the core's
 * private part, and through a core-helper interface played here by a fake. A test gives a printer
 * a capability word, builds a DEVMODE in a byte vector, wraps it in a layer, then looks at
 * returned values, changed bytes and thrown exceptions. The layers work in place on the test's
 * buffer, so raw pointers into it show what a call wrote. Value mapping and its exceptions come
 * from the shared base class, and the later tests put both layers on one buffer to make them read
 * each other's writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "tavik/fakeprintcorehelper.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace msdevmode_test {

using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;
using tavik::test::FakePrintCoreHelper;

// A printer as its driver's capability word describes it.
struct PrinterKind {
    const char* name;
    std::uint32_t capability;  // PDL bits | colour class | base-driver bits
    CoreLayout layout;
    std::vector<std::string> printerOptions;  // the other core's option words, in order
};

// The terms follow the order given at the capability field: 0x200 for the language, 0x800 for
// colour (0x1000 for mono), 0x2 for the base driver, which makes 0xA02. The option list stays
// empty because it describes the other core's words.
const PrinterKind kPostScriptColour = {"PostScript colour", 0x200 | 0x800 | 0x2, CoreLayout::PostScript, {}};
const PrinterKind kPostScriptMono = {"PostScript mono", 0x200 | 0x1000 | 0x2, CoreLayout::PostScript, {}};
// The order of the options matters, since their words are found by position. ColorMode is third
// here, at index 2, and the colour mode test looks for its word at kOptions + 2 * 4 = kOptions +
// 8.
const PrinterKind kPcl6Colour = {"PCL 6 colour", 0x40 | 0x800 | 0x1, CoreLayout::Unidrv,
                                 {"TvkTrueTypeFontDlOption", "TvkEdgeToEdge", "ColorMode", "TvkHalftone"}};
const PrinterKind kPcl5Mono = {"PCL 5 mono", 0x80 | 0x1000 | 0x1, CoreLayout::Unidrv,
                               {"GraphicsMode", "TvkTrueTypeFontDlOption", "TvkEdgeToEdge", "TvkHalftone"}};

// Views the vector's own storage, with no copy. The pointer holds only as long as the vector does
// not reallocate, so the tests build a buffer once and afterwards change bytes without changing
// its size.
DEVMODEW* AsDevmode(std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<DEVMODEW*>(bytes.data());
}

// Keeps the order of the list, so comparing two results checks the sequence of features as well as
// their presence.
std::vector<std::int32_t> Features(const MsDevmodeBase& layer)
{
    std::vector<std::int32_t> features;
    for (const MsDevmodeFeatureRow& row : layer.GetFeatureList()) {
        features.push_back(row.feature);
    }
    return features;
}

class MsDevmodeTest : public tavik::test::StateRootTest {
protected:
    // Writes the capability before handing out the handle, because a layer picks its feature list
    // and tables by that word. The Printer object stays in the fixture, so a test may use the
    // handle until its end.
    HANDLE MakePrinter(const PrinterKind& kind)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString(kind.name)));
        m_printers.back()->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kind.capability);
        return m_printers.back()->GetPrinterHandle(false);
    }
    // Held by pointer so that a second MakePrinter call, which may grow the vector, leaves earlier
    // Printer objects where they are. As a fixture member it outlives the layers, which are locals
    // of the test bodies.
    std::vector<std::unique_ptr<Printer>> m_printers;
};

// ---- The feature list ----

TEST_F(MsDevmodeTest, APrintersFeatureListFollowsItsDriver)
{
    // The two expected lists differ in content and not just in order: 4 and 24 to 29 appear for
    // the PostScript printer alone, while 15, 16, 30 and 32 to 35 appear for the PCL 6 one alone.
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl6(MakePrinter(kPcl6Colour), AsDevmode(bytes), 0);
    EXPECT_EQ(Features(pcl6), (std::vector<std::int32_t>{23, 10, 19, 20, 21, 3, 30, 11, 8, 5, 6, 9, 15, 16, 12, 13, 14,
                                                         7, 17, 32, 35, 33, 34}));
    // The same feature number can have a different row per printer. Feature 3 has the keyword
    // "Orientation" here and "%Orientation" on the PostScript printer, so a row must be looked up
    // through the layer of the printer concerned.
    EXPECT_STREQ(pcl6.FindFeatureListEntry(3)->coreKeyword, "Orientation");
    EXPECT_EQ(pcl6.FindFeatureListEntry(9)->propertySheetItem, 6);

    std::vector<std::uint8_t> ps = DevmodeBuilder(CoreLayout::PostScript).Build();
    MsDevmodeUsingReverseEngineering mono(MakePrinter(kPostScriptMono), AsDevmode(ps), 0);
    EXPECT_EQ(Features(mono), (std::vector<std::int32_t>{23, 10, 19, 20, 21, 3, 24, 27, 28, 25, 26, 29, 11, 8, 5, 6,
                                                         4, 9, 12, 13, 14, 7, 17}));
    EXPECT_STREQ(mono.FindFeatureListEntry(3)->coreKeyword, "%Orientation");
    EXPECT_EQ(mono.FindFeatureListEntry(9)->propertySheetItem, 0);
}

TEST_F(MsDevmodeTest, TheResolutionTableFollowsTheLanguageAndTheBaseDriver)
{
    struct Case {
        std::uint32_t capability;
        const char* optionOf600;  // null: no table
    };
    // The last three rows share 0x400 | 0x800 and differ in the base-driver bit alone: 0x8 gives
    // the "Res600x600" table, 0x4 the "600x600dpi" one and 0x1 none. With 0x40 as the language,
    // the same 0x1 does have a table, so neither part of the word decides by itself.
    const std::vector<Case> cases = {
        {0x200 | 0x800 | 0x2, "600x600dpi"}, {0x40 | 0x800 | 0x1, "Res600x600"}, {0x400 | 0x800 | 0x8, "Res600x600"},
        {0x400 | 0x800 | 0x4, "600x600dpi"}, {0x400 | 0x800 | 0x1, nullptr},
    };
    for (const Case& c : cases) {
        Printer printer(CXString("Resolution printer"));
        // Set before the layer is built in every round, since the resolution table is chosen from
        // this word.
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
        MsDevmodeUsingReverseEngineering layer(printer.GetPrinterHandle(false), AsDevmode(bytes), 0);
        const MsDevmodeValueRow* table = layer.GetDmValueTable_Helper(8);
        if (c.optionOf600 == nullptr) {
            EXPECT_EQ(table, nullptr) << std::hex << c.capability;
            continue;
        }
        // An ASSERT, because the next check reads row 0 through this pointer and a null would
        // crash the test program instead of failing the test.
        ASSERT_NE(table, nullptr) << std::hex << c.capability;
        EXPECT_STREQ(table[0].option, c.optionOf600) << std::hex << c.capability;
    }
}

// ---- Mapping and public fields ----

TEST_F(MsDevmodeTest, ValuesMapByTheFirstMatchingRow)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    MsDevmodeUsingReverseEngineering ps(MakePrinter(kPostScriptColour), AsDevmode(bytes), 0);
    std::vector<std::uint8_t> other = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl(MakePrinter(kPcl6Colour), AsDevmode(other), 0);

    // 5971 and 5972 both stand for DEVMODE value 1. Reading 1 gives the first such row, 5971, so a
    // stored 5972 comes back as 5971: the mapping does not round-trip for later rows.
    EXPECT_EQ(ps.GetDmValue(9, 1), 5971);
    EXPECT_EQ(ps.GetMsDmValueFromValueEnum_Helper(9, 5972), 1);
    EXPECT_EQ(ps.GetDmValue(10, 4), 5420);  // an unknown value reads as the default
    EXPECT_EQ(ps.GetMsDmValueFromValueEnum_Helper(10, 5421), 2);
    EXPECT_EQ(pcl.GetMsDmValueFromValueEnum_Helper(10, 5421), 2);
    // A resolution travels as one number with two 16-bit halves: 2400 << 16 is 157286400, plus
    // 1200 in the low half makes 157287600.
    EXPECT_EQ(ps.GetDmValue(8, (2400 << 16) | 1200), 5023);
    EXPECT_EQ(ps.GetDmValue(5, 77), 77);  // an integer feature passes through
    EXPECT_EQ(ps.GetFeatureValueFromIPrintCoreHelperValue_Helper(21, "backtofront", 1), 5121);
    EXPECT_STREQ(ps.GetIPrintCoreHelperValueFromFeatureValue_Helper(3, 5012, 1), "RotatedLandscape");
    // The last argument tells what kind of number is passed. With 0 it is the DEVMODE's own value,
    // here 3 as dmDuplex stores it; with 1, as in the call before, it is a value enum such as
    // 5012.
    EXPECT_STREQ(pcl.GetIPrintCoreHelperValueFromFeatureValue_Helper(10, 3, 0), "HORIZONTAL");
    bool found = false;
    // The alternative default is a value enum (5172), while the plain default two lines down is a
    // DEVMODE value (3). The two are not interchangeable.
    EXPECT_EQ(ps.GetMsOptionFeatureAltDefault(25, found), 5172);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.GetMsOptionFeatureDefault(25, found), 3);
    // A feature outside the printer's list is reported through the flag, with 0 as the result and
    // no exception. Callers have to look at the flag, since 0 alone does not tell the cases apart.
    EXPECT_EQ(ps.GetMsOptionFeatureDefault(30, found), 0);  // not this printer's
    EXPECT_FALSE(found);

    ps.SetPublicDevmodeValue(AsDevmode(bytes), 9, 5972, 1);
    EXPECT_EQ(AsDevmode(bytes)->dmColor, 1);
    // One enum fills two fields: 5024 is split into 600 for dmPrintQuality and 1200 for
    // dmYResolution.
    ps.SetPublicDevmodeValue(AsDevmode(bytes), 8, 5024, 1);
    EXPECT_EQ(AsDevmode(bytes)->dmPrintQuality, 600);
    EXPECT_EQ(AsDevmode(bytes)->dmYResolution, 1200);
    EXPECT_NE(AsDevmode(bytes)->dmFields & (DM_PRINTQUALITY | DM_YRESOLUTION), 0u);
}

TEST_F(MsDevmodeTest, MappingFailuresThrowNamedExceptionsAndWriteNothing)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    MsDevmodeUsingReverseEngineering ps(MakePrinter(kPostScriptColour), AsDevmode(bytes), 0);
    // A copy of the whole buffer, compared after the last failing call, so a byte changed by one
    // of the failures in between shows up.
    const std::vector<std::uint8_t> before = bytes;
    using tavik::test::ExpectTavikThrow;
    // The expected origin is the base class although the object is the offsets layer: the mapping
    // code is shared, so its exceptions name the base in both layers.
    const char* source = "complugins/devmode/msdevmodebase";
    // Features 18 and 22 never enter a list; 30 is not this printer's.
    for (const std::int32_t feature : {18, 22, 30}) {
        // Both directions of the mapping begin with the table lookup, which is why they fail with
        // the same exception and the same function name.
        ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { ps.GetDmValue(feature, 0); }, source, 0,
                                                            "MsDevmodeBase::GetDmValueTable_Helper");
        ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { ps.GetMsDmValueFromValueEnum_Helper(feature, 0); },
                                                            source, 0, "MsDevmodeBase::GetDmValueTable_Helper");
    }
    // 5970 is a value of feature 34 and not of duplex. The enum is mapped before the field is
    // touched, so the failure leaves dmDuplex and dmFields as they were.
    ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { ps.SetPublicDevmodeValue(AsDevmode(bytes), 10, 5970, 1); }, source, 0,
        "MsDevmodeBase::GetMsDmValueFromValueEnum_Helper");
    ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { ps.GetFeatureValueFromIPrintCoreHelperValue_Helper(8, "4800x4800dpi", 1); }, source, 0,
        "MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper");
    ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { ps.GetIPrintCoreHelperValueFromFeatureValue_Helper(9, 5970, 1); }, source, 0,
        "MsDevmodeBase::GetIPrintCoreHelperValueFromFeatureValue_Helper");
    // A null string is told apart from an unknown one: it raises the argument exception, not the
    // mapping failure expected for "4800x4800dpi".
    ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>(
        [&] { ps.GetFeatureValueFromIPrintCoreHelperValue_Helper(21, nullptr, 1); }, source, 0,
        "MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper");
    bool found = true;
    // Feature 5 takes plain integers and has no rows to pick a default from, so this throws. That
    // differs from feature 30 in the mapping test, which is not in the list and merely clears the
    // flag.
    ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { ps.GetMsOptionFeatureDefault(5, found); }, source, 0,
                                                        "MsDevmodeBase::GetMsOptionFeatureDefaultValue");
    EXPECT_EQ(bytes, before);
}

TEST_F(MsDevmodeTest, ANumberThatASixteenBitFieldCannotHoldIsNotWritten)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    MsDevmodeUsingReverseEngineering ps(MakePrinter(kPostScriptColour), AsDevmode(bytes), 0);
    // Copies is first written with a value that fits, so the snapshot below already holds 3 and
    // the effects of a normal write. A rejected number must then leave exactly this state.
    ps.SetPublicDevmodeValue(AsDevmode(bytes), 5, 3, 0);
    const std::vector<std::uint8_t> before = bytes;
    // Cut to 16 bits these would turn into believable but wrong values: 70000 into 4464, 50000
    // into -15536, 32768 into -32768 and -32769 into 32767. The call ignores them without
    // throwing.
    for (const std::int32_t copies : {70000, 50000, 32768, -32769}) {
        ps.SetPublicDevmodeValue(AsDevmode(bytes), 5, copies, 0);
        ps.SetPublicDevmodeValue(AsDevmode(bytes), 4, copies, 0);
        EXPECT_EQ(bytes, before) << copies;
    }
    // The largest value a signed 16-bit field holds is still accepted, which fixes the limit
    // between 32767 and 32768.
    ps.SetPublicDevmodeValue(AsDevmode(bytes), 5, 32767, 0);
    EXPECT_EQ(AsDevmode(bytes)->dmCopies, 32767);
}

TEST_F(MsDevmodeTest, ScaleIsNotWrittenForAPclPrinterAndShortPublicPartsAreLeftAlone)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl(MakePrinter(kPcl6Colour), AsDevmode(bytes), 0);
    // Emptied first, so a DM_SCALE bit seen afterwards could come from nowhere but the call under
    // test.
    AsDevmode(bytes)->dmFields = 0;
    // Feature 4 is not in a PCL printer's list. The request is dropped without an exception: 50 is
    // not stored and the builder's 100 stays.
    pcl.SetPublicDevmodeValue(AsDevmode(bytes), 4, 50, 0);
    EXPECT_EQ(AsDevmode(bytes)->dmScale, 100);
    EXPECT_EQ(AsDevmode(bytes)->dmFields & DM_SCALE, 0u);

    std::vector<std::uint8_t> shortPart = DevmodeBuilder().DmSize(156).Public([](DEVMODEW& dm) {
        for (std::size_t i = 0; i < 32; ++i) {
            dm.dmDeviceName[i] = u'N';
        }
    }).Build();
    // Building the layer is the whole action here. The name fills all 32 characters with no
    // terminator, and with a public part of 156 bytes, short of a full DEVMODEW's 220, the
    // constructor must not overwrite the last one.
    MsDevmodeUsingReverseEngineering ps(MakePrinter(kPostScriptColour), AsDevmode(shortPart), 0);
    EXPECT_EQ(AsDevmode(shortPart)->dmDeviceName[31], u'N');
}

// ---- The direct layer ----

TEST_F(MsDevmodeTest, ThePostScriptRotatedLandscapeLivesInTheCoresFlags)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    MsDevmodeUsingReverseEngineering ps(MakePrinter(kPostScriptColour), AsDevmode(bytes), 0);
    // dmOrientation knows portrait and landscape only, so the rotated form needs two places: the
    // public field becomes 2 and a bit in the core's flags marks the rotation.
    ps.SetMsFeatureValue(3, 5012, 1);
    EXPECT_EQ(AsDevmode(bytes)->dmOrientation, 2);
    // 220 is the size of a full DEVMODEW, which the builder puts before the private part, so this
    // points at the core's first byte. It looks into the live buffer and shows later writes too.
    const std::uint8_t* core = bytes.data() + 220;
    EXPECT_NE(core[PsCoreDevmode::kFlags + 1] & 0x02, 0);
    EXPECT_EQ(ps.GetMsFeatureValue(3, 1), 5012);
    // Without the enum flag the rotated form reads as 3, a value that exists only in the feature's
    // table; dmOrientation itself still holds 2.
    EXPECT_EQ(ps.GetMsFeatureValue(3, 0), 3);
    // Leaving the rotated form has to clear the bit as well. If it stayed set, the next read would
    // still report 5012.
    ps.SetMsFeatureValue(3, 5011, 1);
    EXPECT_EQ(core[PsCoreDevmode::kFlags + 1] & 0x02, 0);
    EXPECT_EQ(ps.GetMsFeatureValue(3, 1), 5011);
}

TEST_F(MsDevmodeTest, ABookletLayoutSurvivesNupGoingBackToOneUp)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl(MakePrinter(kPcl6Colour), AsDevmode(bytes), 0);
    std::uint8_t* layout = bytes.data() + 220 + UnidrvCoreDevmode::kLayout;
    // One byte serves two features. 6 means booklet and reads as 5111 for feature 20, but also as
    // one-up, 7240, for feature 19.
    layout[0] = 6;
    EXPECT_EQ(pcl.GetMsFeatureValue(19, 1), 7240);
    EXPECT_EQ(pcl.GetMsFeatureValue(20, 1), 5111);
    // Writing one-up normally means 0 in this byte, which would switch the booklet off. Since 6
    // already reads as 7240, the write leaves it alone.
    pcl.SetMsFeatureValue(19, 7240, 1);
    EXPECT_EQ(layout[0], 6);
    // Switching the booklet off falls back to one-up: 6 becomes 0. The value 2 set next is a plain
    // n-up layout, and the same call then changes nothing.
    pcl.SetMsFeatureValue(20, 5110, 1);
    EXPECT_EQ(layout[0], 0);
    pcl.SetMsFeatureValue(19, 7242, 1);
    EXPECT_EQ(layout[0], 2);
    pcl.SetMsFeatureValue(20, 5110, 1);  // not a booklet: nothing to undo
    EXPECT_EQ(layout[0], 2);
}

TEST_F(MsDevmodeTest, PrivateSettingsOutsideTheCoresPartThrow)
{
    using tavik::test::ExpectTavikThrow;
    const char* source = "complugins/devmode/msdevmodeusingreverseengineering";
    const char* getHelper = "MsDevmodeUsingReverseEngineering::GetMsPrivateDmFeatureValue_Helper";
    const char* setHelper = "MsDevmodeUsingReverseEngineering::SetMsPrivateDmFeatureValue_Helper";

    // A private part of 10 bytes: no private setting, but public ones work.
    std::vector<std::uint8_t> tiny = DevmodeBuilder(CoreLayout::Unidrv).DmDriverExtra(10).Build();
    MsDevmodeUsingReverseEngineering small(MakePrinter(kPcl6Colour), AsDevmode(tiny), 0);
    // When the core's part is too small, the private size counts as 0 rather than 10. Private
    // offsets are then refused even where they would lie within the ten bytes.
    EXPECT_EQ(small.GetPrivateSize(), 0u);
    for (const std::int32_t feature : {19, 20, 21, 23, 30, 32, 33, 34, 35}) {
        ExpectTavikThrow<ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds>(
            [&] { small.GetMsFeatureValue(feature, 0); }, source, 0, getHelper);
    }
    // Copies and this printer's orientation are kept in the public part, so they need no private
    // bytes and keep working.
    small.SetMsFeatureValue(5, 4, 0);
    EXPECT_EQ(small.GetMsFeatureValue(5, 0), 4);
    EXPECT_EQ(small.GetMsFeatureValue(3, 1), 5010);

    // The PostScript-only words asked of the other core's DEVMODE.
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl(MakePrinter(kPcl5Mono), AsDevmode(bytes), 0);
    // These features get as far as the private-word helpers and fail on the offset there, hence
    // the helper names in the expected exceptions.
    for (const std::int32_t feature : {24, 25, 29}) {
        ExpectTavikThrow<ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds>([&] { pcl.GetMsFeatureValue(feature, 0); },
                                                                            source, 0, getHelper);
        ExpectTavikThrow<ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds>(
            [&] { pcl.SetMsFeatureValue(feature, 1, 0); }, source, 0, setHelper);
    }
    // These are turned down earlier, in the get and set methods themselves, and so raise a
    // different exception from 24, 25 and 29. Code that catches one kind does not cover the other.
    for (const std::int32_t feature : {26, 27, 28}) {
        ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { pcl.GetMsFeatureValue(feature, 0); }, source, 0,
                                                            "MsDevmodeUsingReverseEngineering::GetMsFeatureValue");
        ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { pcl.SetMsFeatureValue(feature, 1, 0); }, source, 0,
                                                            "MsDevmodeUsingReverseEngineering::SetMsFeatureValue");
    }
    std::vector<std::uint8_t> ps = DevmodeBuilder().Build();
    MsDevmodeUsingReverseEngineering post(MakePrinter(kPostScriptMono), AsDevmode(ps), 0);
    // The reverse case: 30 is listed for PCL printers alone, and 22 is the other core's quality
    // word, which the PostScript core does not have.
    for (const std::int32_t feature : {22, 30}) {
        ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>([&] { post.GetMsFeatureValue(feature, 0); }, source, 0,
                                                            "MsDevmodeUsingReverseEngineering::GetMsFeatureValue");
    }
}

TEST_F(MsDevmodeTest, TheOtherCoresQualityAndColourModeWords)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    MsDevmodeUsingReverseEngineering pcl(MakePrinter(kPcl6Colour), AsDevmode(bytes), 0);
    std::uint8_t* core = bytes.data() + 220;
    // The quality word is filled in two 16-bit halves, at kQuality and kQuality + 2. Together they
    // make 0xFFFFFFFF, which the getter returns as the signed number -1.
    pcl.SetMsPrivateDmFeatureValue_Helper(UnidrvCoreDevmode::kQuality, 0, 0xFFFF);
    pcl.SetMsPrivateDmFeatureValue_Helper(UnidrvCoreDevmode::kQuality + 2, 0, 0xFFFF);
    EXPECT_EQ(pcl.GetMsFeatureValue(22, 0), -1);

    // Monochrome through the colour printing mode also sets dmColor, and
    // only dmColor: dmFields stays.
    AsDevmode(bytes)->dmColor = 2;
    // DM_COLOR is taken out beforehand, so the later comparison would notice if the write to the
    // printing mode switched it on.
    const DWORD fields = AsDevmode(bytes)->dmFields & ~DM_COLOR;
    AsDevmode(bytes)->dmFields = fields;
    pcl.SetMsFeatureValue(34, 5972, 1);
    // Third four-byte option word, the place of ColorMode in the printer's option list. It holds
    // the option's index: 0 after the monochrome value 5972 and 1 after the colour value 5970,
    // with dmColor following as 1 and 2.
    EXPECT_EQ(core[UnidrvCoreDevmode::kOptions + 8], 0);
    EXPECT_EQ(AsDevmode(bytes)->dmColor, 1);
    EXPECT_EQ(AsDevmode(bytes)->dmFields, fields);
    pcl.SetMsFeatureValue(34, 5970, 1);
    EXPECT_EQ(core[UnidrvCoreDevmode::kOptions + 8], 1);
    EXPECT_EQ(AsDevmode(bytes)->dmColor, 2);
}

// ---- The core-helper layer ----

struct PaperFields {
    SHORT size, width, length;
    std::u16string form;
    DWORD bits;
    // Compares member by member, so a single changed character of the form name or one changed
    // paper bit makes two snapshots unequal.
    friend bool operator==(const PaperFields&, const PaperFields&) = default;
};

PaperFields PaperOf(const DEVMODEW* dm)
{
    WCHAR form[32];
    std::memcpy(form, dm->dmFormName, sizeof form);
    // The length is given explicitly to keep all 32 characters, including whatever follows the
    // terminator. The other bits of dmFields are masked out, because writing unrelated settings
    // may change them.
    return {dm->dmPaperSize, dm->dmPaperWidth, dm->dmPaperLength, std::u16string(form, 32),
            dm->dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME)};
}

TEST_F(MsDevmodeTest, ACoreThatLacksAdvancedPrintingFeaturesPrunesTheList)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
    FakePrintCoreHelper core(FakePrintCoreHelper::Core::Unidrv, kPcl6Colour.printerOptions);
    // Forgotten before the layer is built, so the layer never meets a core that still offers the
    // keyword.
    core.Forget("%MetafileSpooling");
    MsDevmodeUsingIPrintCoreHelper layer(MakePrinter(kPcl6Colour), &core, AsDevmode(bytes), AsDevmode(bytes), 0);
    const std::vector<std::int32_t> features = Features(layer);
    for (const std::int32_t gone : {19, 20, 21, 23}) {
        EXPECT_EQ(std::count(features.begin(), features.end(), gone), 0) << gone;
        // Reading and writing a pruned feature differ: a read quietly gives 0, while a write
        // throws from the table lookup. The value 5121 is therefore never examined, and it does
        // not matter that it belongs to feature 21 alone.
        EXPECT_EQ(layer.GetMsFeatureValue(gone, 1), 0) << gone;
        tavik::test::ExpectTavikThrow<ExceptionMicrosoftFeatureNotFound>(
            [&] { layer.SetMsFeatureValue(gone, 5121, 1); }, "complugins/devmode/msdevmodebase", 0,
            "MsDevmodeBase::GetDmValueTable_Helper");
    }

    // A PostScript core keeps n-up and booklet; one without "%Negative" loses it.
    std::vector<std::uint8_t> ps = DevmodeBuilder().Build();
    FakePrintCoreHelper psCore(FakePrintCoreHelper::Core::PostScript);
    psCore.Forget("%MetafileSpooling");
    psCore.Forget("%Negative");
    MsDevmodeUsingIPrintCoreHelper psLayer(MakePrinter(kPostScriptMono), &psCore, AsDevmode(ps), AsDevmode(ps), 0);
    const std::vector<std::int32_t> psFeatures = Features(psLayer);
    EXPECT_EQ(std::count(psFeatures.begin(), psFeatures.end(), 19), 1);
    EXPECT_EQ(std::count(psFeatures.begin(), psFeatures.end(), 21), 0);
    EXPECT_EQ(std::count(psFeatures.begin(), psFeatures.end(), 28), 0);
}

TEST_F(MsDevmodeTest, CoreAnswersOutsideTheTableThrowAndEmptyOnesGiveTheDefault)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Public([](DEVMODEW& dm) {
        dm.dmPrintQuality = 4800;
        dm.dmYResolution = 4800;
    }).Build();
    FakePrintCoreHelper core(FakePrintCoreHelper::Core::PostScript);
    MsDevmodeUsingIPrintCoreHelper layer(MakePrinter(kPostScriptColour), &core, AsDevmode(bytes), AsDevmode(bytes), 0);
    // The fake answers nothing for 4800 dpi: the default row.
    EXPECT_EQ(layer.GetMsFeatureValue(8, 1), 5023);

    // Reports success with a keyword that has no row in the resolution table. An empty answer, as
    // in the case above, falls back to the default row, but a real answer that cannot be mapped
    // must throw instead of being hidden behind a default.
    class OddCore : public FakePrintCoreHelper {
    public:
        OddCore() : FakePrintCoreHelper(Core::PostScript) {}
        HRESULT GetOption(const DEVMODEW*, DWORD, LPCSTR, LPCSTR* option) override
        {
            *option = "4800x4800dpi";
            return S_OK;
        }
    } odd;
    MsDevmodeUsingIPrintCoreHelper oddLayer(MakePrinter(kPostScriptColour), &odd, AsDevmode(bytes), AsDevmode(bytes), 0);
    tavik::test::ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { oddLayer.GetMsFeatureValue(8, 1); }, "complugins/devmode/msdevmodebase", 0,
        "MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper");
}

TEST_F(MsDevmodeTest, WithUsageCode3PublicFieldsComeFromTheDevmode)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    FakePrintCoreHelper core(FakePrintCoreHelper::Core::PostScript);
    MsDevmodeUsingIPrintCoreHelper layer(MakePrinter(kPostScriptColour), &core, AsDevmode(bytes), AsDevmode(bytes), 3);
    // Counted after construction, so calls made while building the layer do not disturb the
    // comparison.
    const int before = core.Calls();
    AsDevmode(bytes)->dmDuplex = 3;
    EXPECT_EQ(layer.GetMsFeatureValue(10, 1), 5422);
    EXPECT_EQ(core.Calls(), before);
    // Feature 21 has no public field, so even with usage code 3 it costs one core call, unlike
    // duplex, which was read from dmDuplex as 3 and mapped to 5422.
    EXPECT_EQ(layer.GetMsFeatureValue(21, 1), 5120);
    EXPECT_EQ(core.Calls(), before + 1);
}

// ---- Both layers agree ----

// The values to try of a feature: every row of its table, or a few integers.
std::vector<std::pair<std::int32_t, std::int32_t>> ValuesToTry(const MsDevmodeFeatureRow& row)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> values;  // (value, as-value-enum flag)
    // Without a table the numbers are used as they are, with flag 0. They are small enough for the
    // 16-bit public fields, where a larger number would be dropped.
    if (row.valueTable == nullptr) {
        for (const std::int32_t value : {1, 3, 77}) {
            values.emplace_back(value, 0);
        }
        return values;
    }
    // The table has no stored length; a row with a null display ends it. Rows that share a DEVMODE
    // value are included, so callers must expect a different enum back for the later ones.
    for (const MsDevmodeValueRow* value = row.valueTable; value->display != nullptr; ++value) {
        values.emplace_back(value->valueEnum, 1);
    }
    return values;
}

TEST_F(MsDevmodeTest, ADevmodeBelowThePublicSizeIsNotHandedToTheCore)
{
    // The core's part would start at dmSize, over the public fields: the
    // core's flags word would land on dmSize and dmDriverExtra themselves.
    for (const WORD dmSize : {WORD{0}, WORD{64}, WORD{sizeof(DEVMODEW) - 2}}) {
        std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
        DEVMODEW* dm = AsDevmode(bytes);
        dm->dmSize = dmSize;
        const WORD extra = dm->dmDriverExtra;
        FakePrintCoreHelper core(FakePrintCoreHelper::Core::PostScript);
        MsDevmodeUsingIPrintCoreHelper layer(MakePrinter(kPostScriptColour), &core, dm, dm, 0);
        // Walks a copy of the list, so the loop does not depend on the layer's own list staying
        // untouched while settings are written.
        for (const MsDevmodeFeatureRow& row : std::vector<MsDevmodeFeatureRow>(layer.GetFeatureList())) {
            layer.SetMsFeatureValue(row.feature, layer.GetMsFeatureValue(row.feature, 1), 1);
        }
        // The count runs from the fake's creation, so a call from the layer's constructor would
        // fail this as well as one from a getter or setter.
        EXPECT_EQ(core.Calls(), 0) << dmSize;
        EXPECT_EQ(dm->dmSize, dmSize);
        EXPECT_EQ(dm->dmDriverExtra, extra) << dmSize;
    }
}

TEST_F(MsDevmodeTest, BothLayersAgreeOnEveryFeatureOfFourPrinters)
{
    for (const PrinterKind* kind : {&kPostScriptColour, &kPostScriptMono, &kPcl6Colour, &kPcl5Mono}) {
        HANDLE printer = MakePrinter(*kind);
        std::vector<std::uint8_t> bytes = DevmodeBuilder(kind->layout).Build();
        // As the DEVMODE came, before any core-helper call.
        const PaperFields paper = PaperOf(AsDevmode(bytes));
        const FakePrintCoreHelper::Core coreKind =
            kind->layout == CoreLayout::PostScript ? FakePrintCoreHelper::Core::PostScript : FakePrintCoreHelper::Core::Unidrv;
        FakePrintCoreHelper core(coreKind, kind->printerOptions);
        // Switched on before the helper layer exists, so the paper check after construction covers
        // the constructor's core calls too. The helper layer has to put the paper fields back
        // after the core has disturbed them.
        core.ScribbleOnPaperFields(true);
        MsDevmodeUsingIPrintCoreHelper helper(printer, &core, AsDevmode(bytes), AsDevmode(bytes), 0);
        // Both layers sit on the same bytes. Nothing is copied between them, so a value written by
        // one is visible to the other at once.
        MsDevmodeUsingReverseEngineering direct(printer, AsDevmode(bytes), 0);
        // An ASSERT, because the loop below takes its features from one layer and asks both about
        // them.
        ASSERT_EQ(Features(helper), Features(direct)) << kind->name;
        EXPECT_EQ(PaperOf(AsDevmode(bytes)), paper) << kind->name;

        for (const MsDevmodeFeatureRow& row : direct.GetFeatureList()) {
            const std::int32_t f = row.feature;
            const std::string where = std::string(kind->name) + ", feature " + std::to_string(f);
            EXPECT_EQ(helper.GetMsFeatureValue(f, 1), direct.GetMsFeatureValue(f, 1)) << where << " as found";
            for (const auto& [value, flag] : ValuesToTry(row)) {
                const std::string what = where + ", value " + std::to_string(value);
                // The value as it reads back: the first row of its DEVMODE value.
                const bool readOnly = f >= 12 && f <= 14;
                // Maps the enum to its DEVMODE value and back to get what a read can return: for
                // feature 9, 5972 becomes 1 and then 5971. Plain integers are expected back
                // unchanged.
                const std::int32_t expected =
                    flag == 1 ? direct.GetDmValue(f, direct.GetMsDmValueFromValueEnum_Helper(f, value)) : value;
                helper.SetMsFeatureValue(f, value, flag);
                EXPECT_EQ(direct.GetMsFeatureValue(f, flag), helper.GetMsFeatureValue(f, flag)) << what << " by helper";
                // Features 12 to 14 do not take the written value, and 19 and 20 depend on each
                // other through their shared word. For these the test asks just that both layers
                // give the same answer.
                if (!readOnly && f != 19 && f != 20) {
                    EXPECT_EQ(direct.GetMsFeatureValue(f, flag), expected) << what << " by helper";
                }
                EXPECT_EQ(PaperOf(AsDevmode(bytes)), paper) << what;

                direct.SetMsFeatureValue(f, value, flag);
                EXPECT_EQ(helper.GetMsFeatureValue(f, flag), direct.GetMsFeatureValue(f, flag)) << what << " directly";
                if (!readOnly && f != 19 && f != 20) {
                    EXPECT_EQ(helper.GetMsFeatureValue(f, flag), expected) << what << " directly";
                }
                EXPECT_EQ(PaperOf(AsDevmode(bytes)), paper) << what;
            }
        }
        // N-up and booklet share one word: both layers keep them apart alike.
        for (MsDevmodeBase* writer : std::vector<MsDevmodeBase*>{&helper, &direct}) {
            // The booklet is switched on first, since one-up alone would not show whether it
            // survives. Writing 7240 keeps it, and writing 7243 replaces it, so feature 20 then
            // reads 5110.
            writer->SetMsFeatureValue(20, 5111, 1);
            writer->SetMsFeatureValue(19, 7240, 1);
            EXPECT_EQ(helper.GetMsFeatureValue(20, 1), 5111) << kind->name;
            EXPECT_EQ(direct.GetMsFeatureValue(20, 1), 5111) << kind->name;
            writer->SetMsFeatureValue(19, 7243, 1);
            EXPECT_EQ(helper.GetMsFeatureValue(19, 1), 7243) << kind->name;
            EXPECT_EQ(direct.GetMsFeatureValue(20, 1), 5110) << kind->name;
        }
    }
}

}  // namespace msdevmode_test

namespace msdevmode_test {

TEST_F(MsDevmodeTest, TheOffsetsLayerKeepsWhetherTheCoresPartIsOfTheCoresForm)
{
    struct Case {
        const char* what;
        const PrinterKind* kind;
        DevmodeBuilder builder;
        bool valid;
        // The size word as found in the core's part. It is still reported when it does not match
        // the expected size, such as 168 in place of 160, and is 0 when the part has no room for
        // it.
        std::uint16_t word;
    };
    const std::vector<Case> cases = {
        {"PostScript", &kPostScriptColour, DevmodeBuilder(), true, 160},
        {"PostScript, another size", &kPostScriptColour, DevmodeBuilder().OffsetAt114(168), false, 168},
        {"PostScript, no room for the word", &kPostScriptColour, DevmodeBuilder().DmDriverExtra(116), false, 0},
        {"other core", &kPcl6Colour, DevmodeBuilder(CoreLayout::Unidrv), true, 80},
        {"other core, another size", &kPcl6Colour, DevmodeBuilder(CoreLayout::Unidrv).OffsetAt8(88), false, 88},
        {"other core, no room for the word", &kPcl6Colour, DevmodeBuilder(CoreLayout::Unidrv).DmDriverExtra(10),
         false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.builder.Build();
        // The third argument comes back as the usage code and the fourth as the flag; they are
        // checked in the invalid cases too.
        MsDevmodeUsingReverseEngineering layer(MakePrinter(*c.kind), AsDevmode(bytes), 5, 1);
        EXPECT_EQ(layer.IsCorePartValid(), c.valid) << c.what;
        EXPECT_EQ(layer.GetCoreSizeWord(), c.word) << c.what;
        // The address is dmSize bytes into the buffer whether or not the part is valid, so callers
        // have to ask IsCorePartValid before relying on what lies there.
        EXPECT_EQ(layer.GetCorePart(), bytes.data() + AsDevmode(bytes)->dmSize) << c.what;
        EXPECT_EQ(layer.GetUsageCode(), 5);
        EXPECT_EQ(layer.GetFlag(), 1);
    }
}

}  // namespace msdevmode_test
