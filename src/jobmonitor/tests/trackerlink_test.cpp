// The tracker's link to its printer and device on the user-interface
// thread's loop, against the demo's Halcyon device on a real snmpd: the
// device interface's threads feed the data model while the loop runs the
// Listener's posts, the activity and connection timers and a pop-up's fade
// on a sped-up message clock; the device going away and coming back reaches
// the tracker as connection changes; the tracker goes while its device's
// threads still run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "deviceproduct.h"
#include "jobmonitor/trackerdlg.h"
#include "jobmonitor/trackerloop.h"
#include "jobmonitor/trackermessages.h"
#include "snmpdpeer.h"
#include "spooler/printerhandle.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/messagewindow.h"

namespace trackerlink_test {

using tavik::peers::SnmpdPeer;

constexpr int kClockRate = 20;
// A minute of real time on that clock: what each step may take at most.
constexpr UINT kStepBound = 60000 * kClockRate;

std::string DemoDeviceTable()
{
    std::ifstream in(TAVIK_DEMO_DEVICE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the loop until a condition holds: it is looked at on the loop's
// thread after every trace line (whichever thread wrote it) and every Look,
// and the run ends after the bound of the message clock at the latest.
class LoopWaiter {
public:
    explicit LoopWaiter(TrackerLoop& loop) : m_loop(loop)
    {
        m_window = CreateMessageOnlyWindow(u"waiter", [this](HWND, UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_TIMER && wParam == kBoundTimer) {
                m_timedOut = true;
                m_loop.Quit();
            } else if (message == WM_APP && m_done && m_done()) {
                m_loop.Quit();
            }
            return LRESULT(0);
        });
        TavikTrace::SetSink([this](const std::string& line) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_lines.push_back(line);
            }
            PostMessageW(m_window, WM_APP, 0, 0);
        });
    }
    ~LoopWaiter()
    {
        TavikTrace::SetSink(nullptr);
        DestroyWindow(m_window);
    }
    LoopWaiter(const LoopWaiter&) = delete;
    LoopWaiter& operator=(const LoopWaiter&) = delete;

    void Look() { PostMessageW(m_window, WM_APP, 0, 0); }
    // How many lines were traced; whether one from that count on holds the text.
    std::size_t TracedCount() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.size();
    }
    bool TracedSince(std::size_t from, const std::string& text) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = from; i < m_lines.size(); ++i) {
            if (m_lines[i].find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The lines traced, one a line, for a failure's message.
    std::string Lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& line : m_lines) {
            text += line + "\n";
        }
        return text;
    }
    bool RunUntil(std::function<bool()> done, UINT boundMilliseconds)
    {
        m_done = std::move(done);
        m_timedOut = false;
        if (!m_done()) {
            SetTimer(m_window, kBoundTimer, boundMilliseconds, nullptr);
            m_loop.Run();
            KillTimer(m_window, kBoundTimer);
        }
        m_done = nullptr;
        return !m_timedOut;
    }

private:
    static constexpr UINT_PTR kBoundTimer = 1;
    TrackerLoop& m_loop;
    HWND m_window = nullptr;
    std::function<bool()> m_done;
    bool m_timedOut = false;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class TrackerLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The demo's model serves the device, as tavik-host device ...
        // install catalogues it, with its supplies' order.
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
        const ProductData product = deviceproduct::InstalledProduct(printer, CXString("Office"));
        ClosePrinter(printer);
        RegistryKey(3,
                    CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" +
                        deviceproduct::kProductId + "\\" + ProductData::kInformationKey,
                    KEY_ALL_ACCESS, true)
            .SetStringValue(CXString("18"), product.GetInfo(18));
        TrackerLoop::InstallMessageClock(kClockRate);
    }
    void TearDown() override { TrackerLoop::InstallMessageClock(1); }
};

TEST_F(TrackerLinkTest, TheDevicesThreadsFeedTheTrackerOnTheLoopWhileAPopUpFades)
{
    SnmpdPeer device({std::string("sysObjectID .") + deviceproduct::kDeviceObjectIdentifier}, DemoDeviceTable());
    TrackerLoop loop(kClockRate);
    LoopWaiter waiter(loop);
    // Declared after the waiter: the tracker, and its device's threads, go
    // before the trace sink does.
    auto tracker = std::make_unique<TrackerDlg>(nullptr);
    tracker->SetModelObserver([&](TrackerDlg::ModelChange) { waiter.Look(); });
    ASSERT_TRUE(tracker->OpenPrinterInterface(CXString("Office"), CXString::FromUtf8(device.Address())));

    // The device's data, read while the model was built: connected with
    // data, and no activity window (one that showed closes after its 2 s).
    const auto settled = [&] {
        return tracker->GetConnection() == CXString("device-connection-connected-with-data") &&
               !tracker->IsActivityWindowUp();
    };
    ASSERT_TRUE(waiter.RunUntil(settled, kStepBound)) << waiter.Lines();

    // A pop-up fades on its timers while the device goes away and the
    // tracker asks for its status again.
    std::size_t mark = waiter.TracedCount();
    tracker->ShowNotification(CXString("Your document has printed."), CXString("Report.pdf"), CXString(), CXString(),
                              1);
    ASSERT_TRUE(tracker->IsPopupOpen());
    // One short try a request while the device is away: the unanswered
    // status requests take a quarter of a second each, not three seconds.
    RegistryKey netkit(3, CXString("Software\\Tavik\\netkit"), KEY_ALL_ACCESS, true);
    netkit.SetLongValue("SnmpTimeout", 250);
    netkit.SetLongValue("SnmpRetries", 0);
    device.Stop();
    PostMessageW(tracker->GetDialog(), WM_COMMAND, kTrackerRefreshCommand, 0);
    ASSERT_TRUE(waiter.RunUntil(
        [&] {
            return !tracker->IsPopupOpen() &&
                   waiter.TracedSince(mark, "the device's connection is device-connection-disconnected");
        },
        kStepBound)) << waiter.Lines();
    EXPECT_TRUE(tracker->IsActivityWindowUp());

    // Back again, asked with the usual patience: connected, and the
    // activity window closes.
    netkit.DeleteValue("SnmpTimeout");
    netkit.DeleteValue("SnmpRetries");
    mark = waiter.TracedCount();
    device.Restart();
    PostMessageW(tracker->GetDialog(), WM_COMMAND, kTrackerRefreshCommand, 0);
    ASSERT_TRUE(waiter.RunUntil(settled, kStepBound)) << waiter.Lines();
    EXPECT_TRUE(waiter.TracedSince(mark, "the activity window closed")) << waiter.Lines();

    // Gone with a refresh under way.
    PostMessageW(tracker->GetDialog(), WM_COMMAND, kTrackerRefreshCommand, 0);
    PumpThreadMessages(0);
    tracker.reset();
}

}  // namespace trackerlink_test
