// The generators' shared snippet helpers: a feature's snippet from the
// product's commands or the built-in table, and the driver-information
// comments.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/statedatabase.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace xpsinsertioncodesnippets_test {

using namespace renpstest;

// Takes the bytes up to the terminating zero and leaves the zero out, so a command stored through
// this adds no stray byte to the text the tests compare. The text must not be null, because its
// length is measured.
ByteBuffer Bytes(const char* text)
{
    return ByteBuffer(reinterpret_cast<const std::uint8_t*>(text), std::char_traits<char>::length(text));
}

constexpr std::int32_t kTonerSaver = XpsIds::kTonerSaver;
// Snippets are added at this injection point and read back from the same one, so a snippet put
// anywhere else would show up as an empty result.
constexpr std::int32_t kIndex = 16;  // PSINJECT_BEGINSETUP

// The Standard row carries quotes around the 0 and a backslash followed by the letter n, two
// characters rather than a line feed, so it exercises both conversions. No case below picks the
// None value, so its code in a result would mean the wrong row was matched.
const XPSInsertionCode::FeatureSnippetRow kTonerRows[] = {
    {XpsIds::kTonerStandard, "TonerSaver", "Standard", "<</TonerSaver \"0\">> setpagedevice\\n% standard"},
    {XpsIds::kTonerNone, "TonerSaver", "None", "1 dict dup /TonerSaver 1 put setpagedevice"},
};

// Each case starts from its own settings, product and list, so a command registered for one case
// cannot leak into the next.
TEST(XpsInsertionCodeSnippets, AFeatureTakesTheProductsCommandsElseItsTableRow)
{
    // Product commands are filed under the dictionary's names, not under the names in the table
    // rows, so the lookup keys and the expected headings are both built from these two strings.
    const std::string keyword = FeatureId(static_cast<DataModelIds::tagFeatureEnum>(kTonerSaver)).GetUniqueName().ToUtf8();
    const std::string standard =
        ValueId(static_cast<DataModelIds::tagValueEnum>(XpsIds::kTonerStandard)).GetValueName().ToUtf8();
    ASSERT_FALSE(keyword.empty());
    // With an empty option name the option's command would be registered under the same key as the
    // feature-wide one, and the cases could no longer tell them apart.
    ASSERT_FALSE(standard.empty());
    struct Case {
        const char* name;
        std::int32_t value;
        bool useProduct;
        // For a table row, 0 wraps the code in a featurebegin block, 1 gives the code alone and 2
        // gives nothing. Product commands come out wrapped under both 0 and 1.
        std::int32_t wrapMode;
        // Null registers no command, which differs from registering an empty one.
        const char* featureCommand;  // the product's command for the feature alone
        const char* optionCommand;   // and for the job's option
        std::string expected;
    };
    // The tab stands before the first line of code only. The line feed made from the backslash and
    // n therefore puts "% standard" at the start of its line.
    const std::string tableRowWrapped =
        "\nfeaturebegin{\n%%BeginFeature: *TonerSaver Standard\n\t<</TonerSaver 0>> setpagedevice\n% "
        "standard\n%%EndFeature\n}featurecleanup\n";
    // When both product commands exist, the feature-wide block comes first with nothing after the
    // keyword's space, then the option's block. A product without commands falls back to the table
    // even when its use is asked for, and a registered command is ignored when its use is not.
    const std::vector<Case> cases = {
        {"wrapped table row, quotes gone and backslash n a line feed", XpsIds::kTonerStandard, false, 0, nullptr,
         nullptr, tableRowWrapped},
        {"the table row's code alone", XpsIds::kTonerStandard, false, 1, nullptr, nullptr,
         "<</TonerSaver 0>> setpagedevice\n% standard"},
        {"an unknown wrap mode gives nothing", XpsIds::kTonerStandard, false, 2, nullptr, nullptr, ""},
        {"no row for the value", XpsIds::kUnspecified, false, 0, nullptr, nullptr, ""},
        {"without product commands the table serves", XpsIds::kTonerStandard, true, 0, nullptr, nullptr,
         tableRowWrapped},
        {"the product's commands win over the table", XpsIds::kTonerStandard, true, 1, "feature-wide",
         "option-code",
         "\nfeaturebegin{\n%%BeginFeature: *" + keyword + " \n\tfeature-wide\n%%EndFeature\n}featurecleanup\n" +
             "\nfeaturebegin{\n%%BeginFeature: *" + keyword + " " + standard +
             "\n\toption-code\n%%EndFeature\n}featurecleanup\n"},
        {"the option's command alone", XpsIds::kTonerStandard, true, 0, nullptr, "option-code",
         "\nfeaturebegin{\n%%BeginFeature: *" + keyword + " " + standard +
             "\n\toption-code\n%%EndFeature\n}featurecleanup\n"},
        {"product commands are passed over when asked not to use them", XpsIds::kTonerStandard, false, 1,
         "feature-wide", "option-code", "<</TonerSaver 0>> setpagedevice\n% standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListReader settings;
        // The kUnspecified case leaves the option out of the settings altogether, rather than
        // storing it with that value.
        if (c.value != XpsIds::kUnspecified) {
            SetOption(settings.list, kTonerSaver, c.value);
        }
        ProductData product;
        if (c.featureCommand != nullptr) {
            product.SetPDLCommand(CXString(keyword.c_str()), CXString(), 3, Bytes(c.featureCommand));
        }
        if (c.optionCommand != nullptr) {
            product.SetPDLCommand(CXString(keyword.c_str()), CXString(standard.c_str()), 3, Bytes(c.optionCommand));
        }
        XPSInsertionCode code(nullptr);
        // GetProductData returns the override before it looks at the workflow object, which is why
        // a null workflow is enough here. The pointer is borrowed, so the product is declared
        // before the code that uses it.
        code.m_pProductOverride = &product;
        PdlInsertionList list;
        // Snippets go in between this call and FinishBuild, and the list is read only after that.
        list.SetState(PdlInsertionList::kStateBuilding);
        code.AddFeatureSnippet(c.useProduct, c.wrapMode, settings, kTonerSaver, kTonerRows, list, kIndex);
        list.FinishBuild();
        EXPECT_EQ(Written(list, kIndex), c.expected);
    }
}

TEST(XpsInsertionCodeSnippets, AFeatureWideCommandIsNotAskedForAnOptionWithoutAName)
{
    // The job's option is a value the dictionary has no name for: the
    // product is not asked at all, so the table's row serves.
    const std::int32_t unnamed = XpsIds::kFirstRunTimeValue + 4000;
    const std::string keyword = FeatureId(static_cast<DataModelIds::tagFeatureEnum>(kTonerSaver)).GetUniqueName().ToUtf8();
    // The row is keyed by the same unnamed value, so the table has a match to offer. Had the
    // product been asked, its "feature-wide" text would appear in the result instead of
    // "odd-code".
    const XPSInsertionCode::FeatureSnippetRow rows[] = {{unnamed, "TonerSaver", "Odd", "odd-code"}};
    ListReader settings;
    SetOption(settings.list, kTonerSaver, unnamed);
    ProductData product;
    product.SetPDLCommand(CXString(keyword.c_str()), CXString(), 3, Bytes("feature-wide"));
    XPSInsertionCode code(nullptr);
    code.m_pProductOverride = &product;
    PdlInsertionList list;
    list.SetState(PdlInsertionList::kStateBuilding);
    code.AddFeatureSnippet(true, 1, settings, kTonerSaver, rows, list, kIndex);
    list.FinishBuild();
    EXPECT_EQ(Written(list, kIndex), "odd-code");
}

// Sets up a printer with a stored driver name and version, a devmode made by the loaded driver,
// and a product with an id and a version, which are the sources the driver comments draw on. The
// devmode bytes are declared before the settings and the manager, so they are destroyed after
// both.
class DriverInfoTest : public tavik::test::StateRootTest {
protected:
    DriverInfoTest()
    {
        OpenPrinterW(u"Tavik Driver Info", &m_printer, nullptr);
        Printer printer(m_printer);
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        // The key repeats the name the printer was opened with. If the two differed, the driver
        // name and version would be stored for another printer.
        const std::string hive = "printer:" + CXString(u"Tavik Driver Info").ToUtf8();
        // The line break inside the name is deliberate: the expected comment reads "Tavik
        // PSInjected", with both break characters dropped.
        StateDatabase().WriteValue(hive, "PrinterDriverData", PrintDriver::kDriverNameValue,
                                   StateValue::String(u"Tavik PS\r\nInjected"));
        StateDatabase().WriteValue(hive, "PrinterDriverData", PrintDriver::kDriverVersionValue,
                                   StateValue::String(u"6.3.0.124"));
        std::string error;
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
        EXPECT_TRUE(m_driver->MakeDeviceDevmode(m_printer, {}, m_devmodeBytes, error)) << error;
        // This points into m_devmodeBytes, so the two colour fields are changed in place before
        // the settings and the manager are built from them. They come back as ICMM=1 and ICMI=3 in
        // the page setup line.
        auto* dm = reinterpret_cast<DEVMODEW*>(m_devmodeBytes.data());
        dm->dmICMMethod = 1;
        dm->dmICMIntent = 3;
        m_settings = std::make_unique<XDevmode>(dm);
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
        m_product.SetPrinterProductUniqueId(CXString("HLC5"));
        // Joined to the product id by a space, this gives "%%DCPVer: HLC5 5.0.12".
        m_product.SetInfo(CXString("DCPVERSION"), CXString("5.0.12"));
    }
    ~DriverInfoTest() override { ClosePrinter(m_printer); }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
    std::vector<std::uint8_t> m_devmodeBytes;
    std::unique_ptr<XDevmode> m_settings;
    std::unique_ptr<MsFeatureManager> m_manager;
    ProductData m_product;
};

TEST_F(DriverInfoTest, TheCommentsNameDriverProductBuildSystemAndDataType)
{
    XPSInsertionCode code(nullptr);
    code.m_pProductOverride = &m_product;
    PdlInsertionList list;
    list.SetState(PdlInsertionList::kStateBuilding);
    code.AddDriverInfoComments(m_printer, list, *m_manager);
    list.FinishBuild();
    // The comparison covers the whole text, so it fixes the order of the comments as well as their
    // wording. It also shows that no tray block is written while m_pServices is unset.
    const std::string expected =
        std::string("%%DriverName: Tavik PSInjected\n%%DriverLanguage: English\n") +
        "%%DCPVer: HLC5 5.0.12\n" + "%%DriverBuildVer: 6.3.0.124\n%%" + XPSInsertionCode::kDefaultCopyrightNotice +
        "\n%%" + XPSInsertionCode::kDefaultTrademarkNotice + "\n" + "%%RenOSVer: " +
        OperatingSystem::GetDisplayableOsVersion().ToUtf8() + "\n%%DataType: RAW\n";
    EXPECT_EQ(Written(list, PSINJECT_COMMENTS), expected) << "a name from the printer data cannot start a line of its own";
    // The colour-management line stands at every page setup.
    for (std::uint32_t page : {1u, 2u, 5u}) {
        EXPECT_EQ(Written(list, PSINJECT_BEGINPAGESETUP, page), "%Tvk ICMM=1, ICMI=3\r\n") << page;
    }
}

TEST_F(DriverInfoTest, TheTrayMappingBlockListsEveryEntryUnderItsName)
{
    // The braces zero the whole record first, so fields not set here hold zero rather than
    // leftover stack data.
    auto bin = [](std::uint16_t id, std::int32_t tray, const char* name) {
        _tag_InputBinRec record{};
        record.binId = id;
        record.trayValue = tray;
        SetDevCapsName(record.name, sizeof record.name, CXString(name));
        return record;
    };
    const std::string dashes(64, '-');
    struct Case {
        const char* name;
        const char* mappingName;
        std::string heading;
    };
    // An empty mapping name changes only the heading; both entries are still expected below it.
    for (const Case& c : {Case{"named", "Office", "Office"}, Case{"unnamed", "", "No tray mapping enabled"}}) {
        SCOPED_TRACE(c.name);
        ApplicationFeatureServices services(nullptr, nullptr, nullptr, m_printer, nullptr);
        ASSERT_TRUE(services.SetTrayMappings(CXString(c.mappingName), {bin(261, 7147, "Top"), bin(262, 7153, "One")}));
        XPSInsertionCode code(nullptr);
        code.m_pProductOverride = &m_product;
        // This is what brings in the tray block, as AddDriverInfoComments gets no services
        // argument of its own.
        code.m_pServices = &services;
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        code.AddDriverInfoComments(m_printer, list, *m_manager);
        list.FinishBuild();
        const std::string written = Written(list, PSINJECT_COMMENTS);
        // The entry lines use DescribeTrayMapping's own output, so this checks their place and
        // framing, not their wording.
        const std::string block = "\r\n%%" + dashes + "\r\n%%Tray Mapping Driver Emulation: " + c.heading + "\r\n" +
                                  "%%  " + services.DescribeTrayMapping(261).ToUtf8() + "\r\n" + "%%  " +
                                  services.DescribeTrayMapping(262).ToUtf8() + "\r\n" + "%%" + dashes + "\r\n\r\n";
        // The sizes are unsigned: if the text were shorter than the block, the subtraction below
        // would wrap and substr would throw instead of reporting a plain failure.
        ASSERT_GE(written.size(), block.size());
        EXPECT_EQ(written.substr(written.size() - block.size()), block);
        // Since the block was built from the same descriptions, this separate check is needed to
        // show that they carry the tray's name.
        EXPECT_NE(services.DescribeTrayMapping(261).ToUtf8().find("Top"), std::string::npos);
    }
}

}  // namespace xpsinsertioncodesnippets_test
