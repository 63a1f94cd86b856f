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
#include "tavikuitesting.h"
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

using tavikuitesting::kEventPrinter;
using TavikPrinterEventTest = tavikuitesting::InstalledPrinterTest;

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
    tavikuitesting::ExpectPublishedInstallationDefault(m_printer);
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
