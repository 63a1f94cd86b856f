// The printer events as the spooler raises them for a printer of the
// system's driver (its configuration file, set-up file and product archive
// in the driver folder, the system's workflow plug-in beside the program):
// installation runs both phases, an attributes change touches nothing, and
// deletions remove the printer's per-user keys.
#include "complugins/tavikui/tavikprinterevent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "complugins/tavikui/printereventsupport.h"
#include "complugins/workflowobjectwithreusabledatamodel.h"
#include "complugins/xdevmode.h"
#include "spooler/printerdriverdirectory.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace tavikprinterevent_test {

namespace fs = std::filesystem;

constexpr const char* kEventPrinter = "Event Printer";

class TavikPrinterEventTest : public tavik::test::StateRootTest {
protected:
    TavikPrinterEventTest() : m_printer(CXString(kEventPrinter))
    {
        char folder[4096] = {};
        DWORD needed = 0;
        EXPECT_TRUE(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder,
                                               &needed));
        m_driverFolder = std::string(folder) + "/3";
        fs::create_directories(m_driverFolder);
        // What the installer leaves: the driver's name and capabilities,
        // the workflow plug-in, the configuration and set-up files and the
        // product archive.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        m_printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
        Write("TavikDriverConfig.ini",
              "[Defs]\nA=1\nB\n"
              "[ModelNames]\nxModelName1=Tavik Other\nxModelName2=Tavik Colour PS\n"
              "[ModelIds]\nxModelId2=TKCPS\nxModelVersion2=7\n");
        Write("TavikPrinterSetup.ini", std::string("[") + kEventPrinter + "]\nPrinterProductUniqueId=ABCD\n");
        const std::string work = m_root + "/cabwork";
        fs::create_directories(work + "/ABCD");
        std::ofstream(work + "/ABCD/DCPVersion.txt") << "2.0.0.0\n";
        const auto made =
            tavik::test::RunTool("cd '" + work + "' && gcab -c -z '" + m_driverFolder + "/ABCD.cab' ABCD/DCPVersion.txt");
        EXPECT_EQ(made.exitCode, 0) << made.output;
        // The driver's name, as the printer's driver data holds it.
        const std::u16string driver = u"Tavik Colour PS";
        m_printer.SetPrinterDataExWrapper(
            CXString("PrinterDriverData"), CXString(PrintDriver::kDriverNameValue), REG_SZ,
            ByteBuffer(reinterpret_cast<const std::uint8_t*>(driver.c_str()), (driver.size() + 1) * 2));
        DriverLoadedContext::SetSpoolerContext(true);
    }
    ~TavikPrinterEventTest() override { DriverLoadedContext::SetSpoolerContext(false); }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_driverFolder + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    CXString DriverString(const char* name) const
    {
        return m_printer.GetPrinterDataString(CXString("PrinterDriverData"), CXString(name));
    }
    void Raise(std::uint32_t event)
    {
        WorkflowObjectWithReusableDataModel holder;
        TavikPrinterEvent::Handle(u"Event Printer", event, holder, nullptr);
    }

    Printer m_printer;
    std::string m_driverFolder;
};

TEST_F(TavikPrinterEventTest, InstallingThePrinterRunsBothPhases)
{
    Raise(TavikPrinterEvent::kInitialize);

    // Phase 1: the defaults section, the model id, the facts, the product.
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_TRUE(DriverString("B").IsEmpty());
    EXPECT_EQ(m_printer.GetPrinterDataStrings(CXString("Defs")), std::vector<CXString>{CXString("A")});
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "TKCPS");
    EXPECT_EQ(DriverString("xModelVersion").ToUtf8(), "7");
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("SinglePageKeepCollate")), 1u);
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("ForceClientSideRendering")), 1u);
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("XWorkflowDLL")), 3u);
    EXPECT_EQ(ProductData::GetDCPContentVersionFromPath(ProductData::GetPublicDCPFolderPath(true) + CXString("/ABCD"))
                  .ToUtf8(),
              "2.0.0.0");

    // Phase 2: the published default with its marks, and the state.
    ByteBuffer published;
    ASSERT_TRUE(m_printer.GetPrinterInfo(8, published));
    XDevmode block(reinterpret_cast<DEVMODEW*>(published.GetData()));
    std::int32_t mark = 0;
    ASSERT_TRUE(block.GetLongValue(XDevmode::kEntryPublishedDefault, mark));
    EXPECT_EQ(mark, 1);
    std::int32_t icm = -1;
    ASSERT_TRUE(block.GetLongValue(XDevmode::kEntryIcmMethod, icm));
    EXPECT_EQ(icm, static_cast<std::int32_t>(reinterpret_cast<const DEVMODEW*>(published.GetData())->dmICMMethod));
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(m_printer.GetPrinterHandle(false)), 32);
}

TEST_F(TavikPrinterEventTest, AnAttributesChangeTouchesNothing)
{
    const std::vector<CXString> before = m_printer.EnumPrinterDataEx(CXString("PrinterDriverData"));
    for (const std::uint32_t event : {0u, 7u, 8u, 10502u, 10503u, 4711u}) {
        SCOPED_TRACE(event);
        Raise(event);
        EXPECT_EQ(m_printer.EnumPrinterDataEx(CXString("PrinterDriverData")), before);
        ByteBuffer published;
        EXPECT_FALSE(m_printer.GetPrinterInfo(8, published));
    }
    EXPECT_FALSE(fs::exists(ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/ABCD"));
}

TEST_F(TavikPrinterEventTest, DeletionsDeleteTheKeysTheirEventNames)
{
    struct Case {
        std::uint32_t event;
        bool secondRootKeyGone;
    };
    for (const Case c : {Case{2, false}, Case{10, false}, Case{4, true}, Case{6, true}}) {
        SCOPED_TRACE(c.event);
        RegistryKey(8, CXString(kEventPrinter), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        RegistryKey(5, CXString(kEventPrinter), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        Raise(c.event);
        EXPECT_FALSE(RegistryKey(8, CXString(kEventPrinter), KEY_READ).IsOpen());
        EXPECT_EQ(RegistryKey(5, CXString(kEventPrinter), KEY_READ).IsOpen(), !c.secondRootKeyGone);
        // Nothing is installed by a deletion.
        EXPECT_TRUE(DriverString("xModelId").IsEmpty());
    }
}

TEST_F(TavikPrinterEventTest, AHiddenPrinterOrNoNameIsLeftAlone)
{
    WorkflowObjectWithReusableDataModel holder;
    TavikPrinterEvent::Handle(nullptr, 3, holder, nullptr);
    TavikPrinterEvent::Handle(u"{12345678-9abc-def0-1234-56789abcdef0}", 3, holder, nullptr);
    Printer hidden(CXString("{12345678-9abc-def0-1234-56789abcdef0}"));
    EXPECT_TRUE(hidden.EnumPrinterDataEx(CXString("PrinterDriverData")).empty());
}

TEST_F(TavikPrinterEventTest, ADriverOutsideTheModelTableEndsPhaseOneButNotTheEvent)
{
    Write("TavikDriverConfig.ini", "[Defs]\nA=1\n[ModelNames]\nxModelName1=Tavik Other\n");
    Raise(TavikPrinterEvent::kInitialize);
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_TRUE(DriverString("xModelId").IsEmpty());
    // Phase 1 stopped at the model table (state 2); phase 2 still ran.
    ByteBuffer published;
    EXPECT_TRUE(m_printer.GetPrinterInfo(8, published));
}

}  // namespace tavikprinterevent_test
