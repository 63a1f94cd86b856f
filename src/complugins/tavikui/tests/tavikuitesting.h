// A printer of the system's driver as its installer leaves it, for the
// printer-event and device-capability tests: the driver's name and
// capabilities, the system's workflow plug-in, its configuration and set-up
// files and a product archive made by gcab in the driver folder; the
// process plays the spooler.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/tavikui/printerevents/tavikprinterevent.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/printerdriverdirectory.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace tavikuitesting {

namespace fs = std::filesystem;

constexpr const char* kEventPrinter = "Event Printer";

// The version-3 folder of the printer-driver directory, made.
inline std::string DriverFolder()
{
    char folder[4096] = {};
    DWORD needed = 0;
    EXPECT_TRUE(
        GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed));
    const std::string version3 = std::string(folder) + "/3";
    fs::create_directories(version3);
    return version3;
}

// The printer's published global default and its mark of installation.
inline void ExpectPublishedInstallationDefault(const Printer& printer)
{
    ByteBuffer published;
    ASSERT_TRUE(printer.GetPrinterInfo(8, published));
    XDevmode block(reinterpret_cast<DEVMODEW*>(published.GetData()));
    std::int32_t mark = 0;
    EXPECT_TRUE(block.GetLongValue(XDevmode::kEntryPublishedDefault, mark));
    EXPECT_EQ(mark, 1);
    std::int32_t icm = -1;
    EXPECT_TRUE(block.GetLongValue(XDevmode::kEntryIcmMethod, icm));
    EXPECT_EQ(icm, static_cast<std::int32_t>(reinterpret_cast<const DEVMODEW*>(published.GetData())->dmICMMethod));
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(printer.GetPrinterHandle(false)), 32);
}

class InstalledPrinterTest : public tavik::test::StateRootTest {
protected:
    InstalledPrinterTest() : m_printer(CXString(kEventPrinter))
    {
        m_driverFolder = DriverFolder();
        // What the installer leaves: the driver's name and capabilities,
        // the workflow plug-in, the configuration and set-up files and the
        // product archive.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        m_printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
        // A port of the documentation range: the capability caches are kept per port.
        m_printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.44"));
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
    ~InstalledPrinterTest() override { DriverLoadedContext::SetSpoolerContext(false); }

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

}  // namespace tavikuitesting
