// Closing a printer's property sheets applies the device-configuration
// updates that arrived meanwhile ("DCP_Updates_Present"): its first byte
// chooses this printer alone, quietly or with the progress window, or this
// printer and the other local printers of its driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "tavik/devmodebuilder.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "tavikuitesting.h"
#include "toolbelt/activityindicator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/compstui.h"
#include "win/hresult.h"
#include "win/oemuipsparam.h"
#include "workflow/workflowbase/workflowbase.h"

namespace tavikuisheets_test {

class TavikUiSheetsTest : public tavikuitesting::InstalledPrinterTest {
protected:
    TavikUiSheetsTest() : m_ui(new TavikUI) { CActivityIndicator::TakeShown(); }
    ~TavikUiSheetsTest() override { m_ui->Release(); }

    // A local printer of a driver, as its installer leaves it.
    static void AddPrinter(const char* name, const char16_t* driver, bool remote = false)
    {
        const Printer printer{CXString(name)};
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
        const std::u16string text(driver);
        printer.SetPrinterDataExWrapper(
            CXString("PrinterDriverData"), CXString(PrintDriver::kDriverNameValue), REG_SZ,
            ByteBuffer(reinterpret_cast<const std::uint8_t*>(text.c_str()), (text.size() + 1) * 2));
        if (remote) {
            printer.SetPrinterDataDword(CXString("RemotePrinterConnection"), 1);
        }
        printer.SetPrinterDataDword(CXString(PrintDriver::kInstallationStateValue), 4);
    }
    // Phase 2 ran for the printer: it published its default, state 32.
    static bool Updated(const char* name)
    {
        const Printer printer{CXString(name)};
        ByteBuffer published;
        return printer.GetPrinterInfo(8, published) &&
               PrintDriver::GetInstallationStateFromHandle(printer.GetPrinterHandle(false)) == 32;
    }

    HRESULT CloseDocumentSheets()
    {
        OEMUIPSPARAM parameters{};
        parameters.cbSize = sizeof parameters;
        parameters.hPrinter = m_printer.GetPrinterHandle(false);
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.Version = 0x100;
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
        return m_ui->DocumentPropertySheets(&info, 0);
    }

    TavikUI* m_ui;
};

TEST_F(TavikUiSheetsTest, PendingUpdatesReachThePrintersTheirModeNames)
{
    const std::u16string driver = u"Tavik Colour PS";
    const struct {
        std::uint8_t mode;
        const char* sibling;  // a local printer of the same driver
        bool siblingUpdated;
        std::vector<std::string> shown;
    } cases[] = {
        {2, "Sibling Updated", true,
         {"start Device Compatibility Pack Update", "text Updating Event Printer (1 of 2)",
          "text Updating Sibling Updated (2 of 2)", "stop"}},
        {3, "Sibling Quiet", false, {}},
        {1, "Sibling Shown", false,
         {"start Device Compatibility Pack Update", "text Updating Event Printer (1 of 1)", "stop"}},
    };
    // Printers the siblings' mode leaves alone: another driver whose name
    // holds "Tavik" too, and a connection of the same driver to a server.
    AddPrinter("Other Driver", u"Tavik Mono PCL");
    AddPrinter("\\\\far\\Connected", driver.c_str(), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AddPrinter(c.sibling, driver.c_str());
        m_printer.SetPrinterDataDword(CXString(PrintDriver::kInstallationStateValue), 4);
        const std::uint8_t mode[] = {c.mode};
        ASSERT_TRUE(m_printer.SetPrinterDataBytes(CXString(DCPUpdateHandler::kUpdatesPresentValue),
                                                  ByteBuffer(mode, sizeof mode)));
        EXPECT_EQ(CloseDocumentSheets(), S_OK);
        EXPECT_TRUE(Updated("Event Printer"));
        EXPECT_EQ(Updated(c.sibling), c.siblingUpdated);
        EXPECT_EQ(CActivityIndicator::TakeShown(), c.shown);
        ByteBuffer left;
        EXPECT_FALSE(m_printer.GetPrinterDataBytes(CXString(DCPUpdateHandler::kUpdatesPresentValue), left));
    }
    EXPECT_FALSE(Updated("Other Driver"));
    EXPECT_FALSE(Updated("\\\\far\\Connected"));

    // Without the value, closing the sheets updates nothing.
    m_printer.SetPrinterDataDword(CXString(PrintDriver::kInstallationStateValue), 4);
    EXPECT_EQ(CloseDocumentSheets(), S_OK);
    EXPECT_FALSE(Updated("Event Printer"));
    EXPECT_TRUE(CActivityIndicator::TakeShown().empty());
}

// Opening the document sheets builds their own feature manager over the
// DEVMODE they show; it tells whether the advanced printing features are
// offered, which the LAN fax feature's printer context follows.
TEST_F(TavikUiSheetsTest, OpeningTheDocumentSheetsBuildsTheirFeatureManager)
{
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().StringEntry(2, u"writer.exe").Build();
    OEMUIPSPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.hPrinter = m_printer.GetPrinterHandle(false);
    parameters.pPublicDM = reinterpret_cast<DEVMODEW*>(bytes.data());
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    info.Version = 0x100;
    info.Reason = PROPSHEETUI_REASON_INIT;
    info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
    ASSERT_EQ(m_ui->DocumentPropertySheets(&info, 0), S_OK);

    WorkflowObjectWithReusableDataModel& holder = m_ui->GetPropertySheetHolder();
    MsFeatureManager* manager = holder.GetMsFeatureManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(holder.GetWorkflowPtr()->m_pMsFeatureManager, manager);
    ASSERT_NE(manager->GetAccessLayer(), nullptr);
    EXPECT_EQ(manager->GetAccessLayer()->GetDevmode(), parameters.pPublicDM);
    // Without the core helper the layer reads the DEVMODE itself, which
    // offers every item, the advanced printing features among them.
    const LanFaxVerticalFeature* fax = holder.GetLanFaxVerticalFeature();
    ASSERT_NE(fax, nullptr);
    EXPECT_TRUE(fax->IsPrinterContext());
    EXPECT_EQ(fax->GetProductData(), holder.GetBoundProductData());

    // A DEVMODE whose private block cannot be read opens no sheets.
    std::vector<std::uint8_t> fresh = tavik::test::DevmodeBuilder().Fresh().Build();
    parameters.pPublicDM = reinterpret_cast<DEVMODEW*>(fresh.data());
    EXPECT_EQ(m_ui->DocumentPropertySheets(&info, 0), E_FAIL);
    EXPECT_EQ(holder.GetMsFeatureManager(), manager) << "the manager before is kept";
}

// The device sheets publish what the directory shows of the printer when
// they open, and the spooler republishes it when they close.
TEST_F(TavikUiSheetsTest, DeviceSheetsPublishTheCapabilitiesAndRepublishOnClosing)
{
    OEMUIPSPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.hPrinter = m_printer.GetPrinterHandle(false);
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    info.Version = 0x100;
    info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
    const auto publications = [&] {
        ByteBuffer count;
        if (!m_printer.GetPrinterDataEx(CXString("Printer"), CXString("PublishCount"), count) ||
            count.GetSize() != 4) {
            return 0u;
        }
        std::uint32_t value = 0;
        std::memcpy(&value, count.GetData(), 4);
        return value;
    };
    // The first opening builds the data model and with it the caches the
    // answers are published from.
    for (std::uint32_t round = 1; round <= 2; ++round) {
        info.Reason = PROPSHEETUI_REASON_INIT;
        ASSERT_EQ(m_ui->DevicePropertySheets(&info, 0), S_OK) << "round " << round;
        if (round == 2) {
            const std::vector<CXString> written = m_printer.EnumPrinterDataEx(CXString("DsDriver"));
            EXPECT_NE(std::find(written.begin(), written.end(), CXString("printBinNames")), written.end());
            EXPECT_NE(std::find(written.begin(), written.end(), CXString("printMediaReady")), written.end());
        }
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        ASSERT_EQ(m_ui->DevicePropertySheets(&info, 0), S_OK) << "round " << round;
        EXPECT_EQ(publications(), round);
    }
    // The published record is what the driver left.
    EXPECT_EQ(m_printer.EnumPrinterDataEx(CXString("Printer\\Published")),
              m_printer.EnumPrinterDataEx(CXString("DsDriver")));
    EXPECT_FALSE(m_printer.EnumPrinterDataEx(CXString("DsDriver")).empty());
}

// The core's parameter block of the document pages lives only while they
// are open: closing them lets go of it, so that later pages never reach
// the items of a block the core has freed.
TEST_F(TavikUiSheetsTest, ClosingTheDocumentSheetsLetsGoOfTheCoresParameters)
{
    OEMCUIPPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.hPrinter = m_printer.GetPrinterHandle(false);
    ASSERT_EQ(m_ui->CommonUIProp(OEMCUIP_DOCPROP, &parameters), S_OK);
    ASSERT_EQ(m_ui->GetSavedCommonUiParam(), &parameters);
    ASSERT_EQ(CloseDocumentSheets(), S_OK);
    EXPECT_EQ(m_ui->GetSavedCommonUiParam(), nullptr);
}

// The working holder's watermark and LAN fax features keep the data model
// they were given; closing either sheets makes them forget it, so nothing
// points into a model that is gone.
TEST_F(TavikUiSheetsTest, ClosingTheSheetsMakesTheFeaturesForgetTheirDataModel)
{
    for (const bool device : {false, true}) {
        WorkflowObjectWithReusableDataModel& holder = m_ui->GetWorkingHolder();
        WatermarkVerticalFeature* watermark = holder.MakeWatermarkVerticalFeature();
        LanFaxVerticalFeature* fax = holder.MakeLanFaxVerticalFeature();
        const HANDLE handle = m_printer.GetPrinterHandle(false);
        {
            MSDeviceCapabilities capabilities;
            capabilities.Initialize(handle, nullptr, false, 1, 0, 0);
            ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle,
                                                &capabilities);
            devcapsdevicemodel::DevcapsModel model({watermark, fax}, services);
            ASSERT_TRUE(watermark->HoldsDataModelPointers());
            ASSERT_TRUE(fax->HoldsDataModelPointers());
        }
        if (device) {
            OEMUIPSPARAM parameters{};
            parameters.cbSize = sizeof parameters;
            parameters.hPrinter = handle;
            PROPSHEETUI_INFO info{};
            info.cbSize = sizeof info;
            info.Version = 0x100;
            info.Reason = PROPSHEETUI_REASON_DESTROY;
            info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
            ASSERT_EQ(m_ui->DevicePropertySheets(&info, 0), S_OK);
        } else {
            ASSERT_EQ(CloseDocumentSheets(), S_OK);
        }
        EXPECT_FALSE(watermark->HoldsDataModelPointers()) << "device " << device;
        EXPECT_FALSE(fax->HoldsDataModelPointers()) << "device " << device;
    }
}

}  // namespace tavikuisheets_test
