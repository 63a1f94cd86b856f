// The tracker's link to its printer and device on the user-interface
// thread's loop, against the demo's Halcyon device on a real snmpd: the
// device interface's threads feed the data model while the loop runs the
// Listener's posts, the activity and connection timers and a pop-up's fade
// on a sped-up message clock; the device going away and coming back reaches
// the tracker as connection changes; the tracker goes while its device's
// threads still run; a device of the web service is asked for its jobs once
// per interval of the message clock, and at once for a job handed over.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "deviceproduct.h"
#include "httppeer.h"
#include "jobmonitor/shell/trackerloop.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/trackermessages.h"
#include "snmpdpeer.h"
#include "spooler/printerhandle.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace trackerlink_test {

using tavik::peers::HttpPeer;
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

// A message clock the test moves on by hand: each move makes the waits on
// it look again.
class HandClock {
public:
    HandClock() { SetMessageClock([this] { return m_now.load(); }); }
    ~HandClock() { SetMessageClock(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    void Move(std::uint64_t milliseconds)
    {
        m_now += milliseconds;
        MessageClockMoved();
    }

private:
    std::atomic<std::uint64_t> m_now{5000000};
};

// A device of the web service: an snmpd that names it and an HTTP server
// on the TCP port of the agent's number. Another program may hold that TCP
// port: the device then starts again on another.
struct WebServiceDevice {
    WebServiceDevice()
    {
        for (int attempt = 0; attempt < 5 && http == nullptr; ++attempt) {
            snmp = std::make_unique<SnmpdPeer>(
                std::vector<std::string>{std::string("sysObjectID .") + deviceproduct::kDeviceObjectIdentifier},
                DemoDeviceTable());
            const std::string address = snmp->Address();
            const auto port = static_cast<unsigned short>(std::stoi(address.substr(address.find(':') + 1)));
            try {
                http = std::make_unique<HttpPeer>(std::vector<HttpPeer::Route>{}, false, port);
            } catch (const std::runtime_error&) {
                snmp.reset();
            }
        }
    }
    std::unique_ptr<SnmpdPeer> snmp;
    std::unique_ptr<HttpPeer> http;
};

// The job queries the device has had since the first of the requests.
std::size_t JobQueries(const HttpPeer& http, std::size_t first)
{
    const std::vector<std::string> requests = http.Requests();
    std::size_t count = 0;
    for (std::size_t i = first; i < requests.size(); ++i) {
        count += requests[i].rfind("/get-jobs", 0) == 0 ? 1 : 0;
    }
    return count;
}

// The requests the device has had, one a line, for a failure's message.
std::string RequestLines(const HttpPeer& http)
{
    std::string lines;
    for (const std::string& request : http.Requests()) {
        lines += request.substr(0, request.find('?')) + "\n";
    }
    return lines;
}

// Pumps the tracker's messages for a while of real time, as its loop would.
void PumpFor(std::chrono::milliseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        PumpThreadMessages(5);
    }
}

// Pumps until the condition holds, half a minute of real time at most.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
        PumpFor(std::chrono::milliseconds(20));
    }
    return done();
}

// Moves the clock on by 10 s in quarter seconds, the tracker's messages
// pumped after each step.
void TenSecondsOfTheClock(HandClock& clock)
{
    for (int step = 0; step < 40; ++step) {
        clock.Move(250);
        PumpFor(std::chrono::milliseconds(20));
    }
}

TEST_F(TrackerLinkTest, AWebServiceDeviceIsAskedForJobsOncePerIntervalAndAtOnceForAJobHandedOver)
{
    // The device's web service: the model's product information says so.
    RegistryKey(3,
                CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" +
                    deviceproduct::kProductId + "\\" + ProductData::kInformationKey,
                KEY_ALL_ACCESS, true)
        .SetStringValue(CXString("TKDS_SUPPORT"), CXString("1"));
    WebServiceDevice device;
    ASSERT_NE(device.http, nullptr) << "no port for the device's web service";
    HttpPeer& http = *device.http;
    const CXString address = CXString::FromUtf8(device.snmp->Address());
    HttpPeer::Route status("/get-printer-attributes");
    status.body = "<GetPrinterElementsResponse/>";
    // However the device answers the job query: an empty list, an error, nothing.
    const struct {
        const char* name;
        HttpPeer::Route jobs;
    } answers[] = {
        {"an empty list", [] { HttpPeer::Route r("/get-jobs"); r.body = "<GetPrintJobsResponse/>"; return r; }()},
        {"an error", [] { HttpPeer::Route r("/get-jobs"); r.status = 500; r.body = "no"; return r; }()},
        {"nothing", [] { HttpPeer::Route r("/get-jobs"); r.refuse = true; return r; }()},
    };
    for (const auto& answer : answers) {
        HandClock clock;
        http.ReplaceRoutes({status, answer.jobs});
        const std::size_t first = http.Requests().size();
        auto tracker = std::make_unique<TrackerDlg>(nullptr);
        ASSERT_TRUE(tracker->OpenPrinterInterface(CXString("Office"), address)) << answer.name;
        // Connected: the normal interval, asked of every source.
        EXPECT_EQ(tracker->GetRefreshIntervals(), (std::pair<std::int32_t, std::int32_t>{30000, 30000}))
            << answer.name;
        ASSERT_TRUE(PumpUntil([&] { return JobQueries(http, first) != 0; })) << answer.name;
        ASSERT_EQ(JobQueries(http, first), 1u) << answer.name << "\n" << RequestLines(http);

        // Nothing watched: 10 s of the clock bring no second query.
        TenSecondsOfTheClock(clock);
        EXPECT_EQ(JobQueries(http, first), 1u) << answer.name << "\n" << RequestLines(http);

        // A job handed over is asked for at once: the clock stands still
        // until the query has come.
        tracker->AddWatchedJob(CXString("Report.pdf"), CXString("J-1"), CXString());
        EXPECT_EQ(tracker->GetRefreshIntervals(), (std::pair<std::int32_t, std::int32_t>{5000, 5000}))
            << answer.name;
        ASSERT_TRUE(PumpUntil([&] { return JobQueries(http, first) != 1; })) << answer.name;
        ASSERT_EQ(JobQueries(http, first), 2u) << answer.name << "\n" << RequestLines(http);

        // Watched: at most three in 10 s of the clock, the first included,
        // and asked again while the job is watched.
        TenSecondsOfTheClock(clock);
        EXPECT_LE(JobQueries(http, first), 4u) << answer.name << "\n" << RequestLines(http);
        TenSecondsOfTheClock(clock);
        EXPECT_GE(JobQueries(http, first), 3u) << answer.name << "\n" << RequestLines(http);
        tracker.reset();
    }
}

}  // namespace trackerlink_test
