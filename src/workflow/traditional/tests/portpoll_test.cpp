// The device sheets' watch over the printer's port: the poll of the message
// window on a clock the test moves, the model and pages made again for a new
// address, the window that waited for the check, and the closing check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/featureref/stringfeatureref.h"
#include "traditionalworkflowtesting.h"
#include "win/compropsheetrecorder.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace portpoll_test {

using namespace traditionalworkflowtesting;

constexpr int kDeviceBidi = 256;
constexpr int kDeviceAddress = 257;
constexpr int kBidiAuto = 7750;
constexpr int kBidiOff = 7751;
constexpr int kBidiManual = 7752;

class PortPollTest : public WorkflowPrinterTest {
protected:
    PortPollTest()
    {
        HeadlessUser::Reset();
        SetMessageClock([this] { return m_now; });
        m_provider.Kind(4).declare = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {kDeviceBidi, kDeviceAddress});
            caps.AddOptionsCapability(SettingIdentifier(F(kDeviceBidi)), Values({kBidiAuto, kBidiOff, kBidiManual}),
                                      false);
        };
        SetAddress("10.1.1.1");
    }
    ~PortPollTest() override
    {
        m_workflow.reset();
        SetMessageClock(nullptr);
        HeadlessUser::Reset();
    }
    void Open(std::int32_t kind)
    {
        m_workflow = MakeWorkflow(&m_provider);
        PROPSHEETUI_INFO info = m_sheet.MakeInfo();
        if (kind == 1) {
            m_workflow->DocumentPropertySheets(&info, 0);
        } else {
            m_workflow->DevicePropertySheets(&info, 0);
        }
        PumpThreadMessages(0);
    }
    // Moves the clock on and runs what fell due.
    void Advance(std::uint64_t milliseconds)
    {
        m_now += milliseconds;
        PumpThreadMessages(0);
    }
    std::size_t Pages() { return m_sheet.GetPagesUnder(m_workflow->m_hGroupParent).size(); }
    FeatureServices& Services() { return *m_workflow->m_pFeatureServices; }

    std::uint64_t m_now = 1000;
    FakeProvider m_provider{m_order};
    ComPropSheetRecorder m_sheet;
    std::unique_ptr<RecordingWorkflow> m_workflow;
};

TEST_F(PortPollTest, OnlyTheDeviceSheetsPollEveryHalfSecond)
{
    struct Case {
        std::int32_t kind;
        std::size_t rebuilds;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        Open(c.kind);
        const std::size_t made = m_made.size();
        SetAddress("10.2.2.2");
        Advance(499);
        EXPECT_EQ(m_made.size(), made) << c.kind;
        Advance(1);
        EXPECT_EQ(m_made.size(), made + c.rebuilds) << c.kind;
        // The new address is the one the next tick compares with.
        Advance(500);
        EXPECT_EQ(m_made.size(), made + c.rebuilds) << c.kind;
        if (c.kind == 2) {
            EXPECT_EQ(m_made.back().address, CXString("10.2.2.2"));
            // The pages of the new model hang under a new group.
            EXPECT_NE(Pages(), 0u);
        }
        m_workflow.reset();
        SetAddress("10.1.1.1");
    }
}

TEST_F(PortPollTest, TheWaitingWindowIsEnabledAtOnceOnAChangeElseOnTheSecondTick)
{
    const HWND sheetWindow = reinterpret_cast<HWND>(0x4711);
    struct Case {
        bool change;
        int ticksUntilEnabled;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        Open(2);
        SetForegroundWindow(sheetWindow);
        HeadlessUser::TakeWindowCalls();
        // Apply while the window watches the port: the sheet's window waits.
        m_workflow->m_pUIManager->PressButton(UIManager::kButtonApply);
        ASSERT_EQ(m_workflow->m_hDisabledWindow, sheetWindow) << c.change;
        EXPECT_FALSE(IsWindowEnabled(sheetWindow));
        if (c.change) {
            SetAddress("10.3.3.3");
        }
        int ticks = 0;
        while (!IsWindowEnabled(sheetWindow) && ticks < 5) {
            Advance(500);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksUntilEnabled) << c.change;
        EXPECT_EQ(m_workflow->m_hDisabledWindow, nullptr);
        std::vector<WindowCall::Kind> kinds;
        for (const WindowCall& call : HeadlessUser::TakeWindowCalls()) {
            if (call.window == sheetWindow) {
                kinds.push_back(call.kind);
            }
        }
        EXPECT_EQ(kinds, (std::vector<WindowCall::Kind>{WindowCall::Kind::kDisable, WindowCall::Kind::kEnable,
                                                         WindowCall::Kind::kActivate}))
            << c.change;
        m_workflow.reset();
        SetAddress("10.1.1.1");
    }
}

TEST_F(PortPollTest, TheClosingCheckStoresOrRebuildsByTheCommunicationChosen)
{
    struct Case {
        const char* name;
        int bidi;
        const char* modelAddress;  // the device address the model holds at close
        bool forced;
        bool switchedOff;
        bool remote;
        bool rebuilt;  // the port change ran: both models made again
        bool stored;   // the device settings were stored
    };
    const Case cases[] = {
        {"automatic, same address", kBidiAuto, "10.1.1.1", false, false, false, false, false},
        {"automatic, other address", kBidiAuto, "10.9.9.9", false, false, false, true, true},
        {"automatic, forced", kBidiAuto, "10.1.1.1", true, false, false, true, true},
        {"manual, same address", kBidiManual, "10.1.1.1", false, false, false, false, true},
        {"manual, other address", kBidiManual, "10.9.9.9", false, false, false, true, true},
        {"off, not configured", kBidiOff, "10.1.1.1", false, false, false, false, false},
        {"switched back on", kBidiManual, "10.1.1.1", false, true, false, true, true},
        {"remote connection", kBidiAuto, "10.9.9.9", false, false, true, false, false},
    };
    // The printer's first device sheets choose its model, which their
    // closing stores; the cases start from a printer that has one.
    Open(2);
    m_workflow.reset();
    for (const Case& c : cases) {
        Printer(m_printer).SetPrinterDataDword(CXString("RemotePrinterConnection"), c.remote ? 1 : 0);
        Open(2);
        Services().GetOptionFeature(SettingIdentifier(F(kDeviceBidi))).SetValue(ValueId(V(c.bidi)), true, false);
        Services().GetStringFeature(SettingIdentifier(F(kDeviceAddress))).SetValue(CXString(c.modelAddress));
        m_workflow->m_bPortChangeForced = c.forced;
        m_workflow->m_bBidiSwitchedOffByUser = c.switchedOff;
        Printer(m_printer).DeletePrinterData(CXString(DeviceSettingsManager::kDeviceSettingsValue));
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
        const std::size_t made = m_made.size();
        m_workflow.reset();

        EXPECT_EQ(m_made.size() > made, c.rebuilt) << c.name;
        ByteBuffer stored;
        EXPECT_EQ(Printer(m_printer).GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), stored),
                  c.stored)
            << c.name;
        EXPECT_EQ(Printer(m_printer).GetPrinterDataBytes(CXString("AdminDevDefaults"), stored), c.rebuilt) << c.name;
    }
}

}  // namespace portpoll_test
