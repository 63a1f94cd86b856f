// End to end against a loopback snmpd playing a Halcyon device: a data
// model populated as the job monitor populates it, with the device
// interface among its sources and the LAN-fax passcode probe installed; the
// job monitor's calls while the device goes away and comes back on the same
// port; and shutting the model down, which leaves no source thread behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/lanfaxpasscodeprobe.h"
#include "deviceinterfacetesting.h"
#include "deviceproduct.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "udpdevicepeer.h"

namespace deviceinterfacee2e_test {

using namespace deviceinterfacetesting;
using Clock = std::chrono::steady_clock;

constexpr tagFeatureEnum kJobList = F(866);
const SettingIdentifier kInstalledDisk(FeatureId("installable-options-actual-col"),
                                       FeatureId("installable-hard-drive-actual"));
const SettingIdentifier kInstalledPasscode(FeatureId("installable-options-actual-col"),
                                           FeatureId("tkdv-ui-installable-fax-passcode"));

std::size_t ThreadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// The thread count once threads that were joined have also left the task
// list: a joined thread can still be listed for a moment while the kernel
// reaps it, longer on a busy machine. Waits at most the tests' patience.
std::size_t ThreadCountAfterReaping(std::size_t expected)
{
    const auto until = std::chrono::steady_clock::now() + kPatience;
    std::size_t count = ThreadCount();
    while (count > expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = ThreadCount();
    }
    return count;
}

// The Halcyon device with the objects the installed model's
// auto-configuration asks for: a hard disk, and a LAN fax that takes
// passcodes.
std::unique_ptr<tavik::peers::SnmpdPeer> StartDevice()
{
    return std::make_unique<tavik::peers::SnmpdPeer>(
        std::vector<std::string>{std::string("sysObjectID .") + deviceproduct::kDeviceObjectIdentifier},
        HalcyonDeviceTable() + ".1.3.6.1.4.1.57319.5.1.0 string Hard disk installed\n"
                               ".1.3.6.1.4.1.57319.5.8.0 integer 1\n");
}

std::string OptionName(const Settings& settings, const SettingIdentifier& setting)
{
    ValueId value;
    settings.GetOptionValue(setting, value);
    return value.GetAsCpssString().ToUtf8();
}

// The printer of tavik-host's installed model with its port at the device,
// its device interface and model as the job monitor makes them.
class DeviceModelTest : public ::testing::Test {
protected:
    DeviceModelTest()
    {
        // The netkit defaults: a loaded machine answers late.
        SetSnmpTimings(1000, 2);
        OpenPrinterW(u"Tavik E2E Printer", &printer, nullptr);
        product = deviceproduct::InstalledProduct(printer, "Tavik E2E Printer");
        strings.SetProductData(&product);
        probe = std::make_unique<LanFaxPasscodeProbe::Installation>(product, "public");
    }
    ~DeviceModelTest() override
    {
        ShutDown();
        ClosePrinter(printer);
    }
    void Populate()
    {
        Printer(printer).SetCurrentPrinterIPOrHost(CXString::FromUtf8(agent->Address()));
        device = std::make_unique<DeviceInterface>("Tavik E2E Printer", CXString::FromUtf8(agent->Address()), printer,
                                                   DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, 3, &product, nullptr,
                                                   "public", "private", false);
        ASSERT_TRUE(device->IsValid());
        device->SetRefreshInterval(5000, 5000);
        model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(), strings,
                                                   &pageSizes, false, false);
        std::vector<DataSource*> sources{&productSource, device.get()};
        model->PopulateFromSourceData(sources, true);
        view = std::make_unique<ModelView>(*model);
    }
    void ShutDown()
    {
        if (model) {
            model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
        }
        view.reset();
        model.reset();
        device.reset();
    }
    tagValueEnum Connection() { return view->Connection(); }
    std::size_t Jobs() { return view->List(kJobList).GetNumItems(); }

    std::unique_ptr<tavik::peers::SnmpdPeer> agent = StartDevice();
    HANDLE printer = nullptr;
    ProductData product;
    ProductStringLoader strings;
    TestPageSizes pageSizes;
    deviceproduct::InstalledProductSource productSource;
    std::unique_ptr<LanFaxPasscodeProbe::Installation> probe;
    std::unique_ptr<DeviceInterface> device;
    std::unique_ptr<DataModelManager> model;
    std::unique_ptr<ModelView> view;
};

TEST_F(DeviceModelTest, APopulatedModelHoldsTheDriversFeaturesAndConstraintsAndTheDevicesStatusAndOptions)
{
    Populate();
    ASSERT_TRUE(PumpUntil([&] { return Connection() == kConnectedWithData; }));
    const Settings& defaults = model->GetDefaultSettingsRef().GetSettings(DataModelIds::DEFAULT_SETTINGS_ACTIVE);
    Settings& current = model->GetCurrentSettingsRef();
    // The passcode handler asked the device through the installed probe.
    EXPECT_EQ(OptionName(defaults, SettingIdentifier(FeatureId("tkdv-ui-installable-fax-passcode"))),
              "tkdv-ui-fax-passcode-enable");
    // The driver's own features and defaults for the installed model.
    EXPECT_EQ(OptionName(defaults, SettingIdentifier(FeatureId("tkdv-printer-controller-family"))), "tkdv-halcyon");
    CXString modelId;
    defaults.GetStringValue(SettingIdentifier(FeatureId("tkdv-printer-model-id")), modelId);
    EXPECT_EQ(modelId, CXString(kHalcyonModel));
    // The code-built constraints act on a live change: print preview stays off.
    const SettingIdentifier preview(FeatureId("tkdv-printpreview"));
    EXPECT_EQ(OptionName(current, preview), "tkdv-printpreview-off");
    current.SetOptionValue(preview, ValueId(FeatureId("tkdv-printpreview"), "tkdv-printpreview-on"));
    model->NotifyObservers();
    EXPECT_EQ(OptionName(current, preview), "tkdv-printpreview-off");

    EXPECT_EQ(device->GetModelName(), CXString(kHalcyonModel));
    EXPECT_EQ(device->GetDeviceObjectIdentifier(), CXString(deviceproduct::kDeviceObjectIdentifier));
    // The installed options, as the workflow asks for them.
    device->UpdateDataModelWithAutoConfigInfo();
    EXPECT_EQ(OptionName(current, kInstalledDisk), "installed");
    EXPECT_EQ(OptionName(current, kInstalledPasscode), "tkdv-ui-fax-passcode-enable");
    EXPECT_EQ(view->Alerts().size(), 2u);
    EXPECT_EQ(view->Supplies().size(), 3u);
    // The trays keep the names the device gave them; the fourth, whose name
    // is no keyword, is listed under its own name.
    const FeatureId trayName("tray-name");
    const std::vector<tagValueEnum> trays = view->TrayNames();
    ASSERT_EQ(trays.size(), 4u);
    EXPECT_EQ(std::vector<tagValueEnum>(trays.begin(), trays.begin() + 3),
              (std::vector<tagValueEnum>{ValueId(trayName, "tray-1").GetValueEnum(),
                                         ValueId(trayName, "bypass-tray").GetValueEnum(),
                                         ValueId(trayName, "tray-3").GetValueEnum()}));
    EXPECT_EQ(ValueId(trays[3]).GetDisplayString(), CXString("Output bin"));
}

TEST_F(DeviceModelTest, TheJobApiAnswersWhileTheDeviceGoesAwayAndComesBack)
{
    Populate();
    ASSERT_TRUE(PumpUntil([&] { return Connection() == kConnectedWithData && Jobs() == 3; }));
    EXPECT_TRUE(device->DoesPrinterTrackJobs());

    agent->Stop();
    // Each call ends within the SNMP time-outs; the job list stays as it was.
    // A forced refresh lets a status download already under way run out and
    // then makes its own, so it may take two downloads' time-outs (some 18 s
    // each against a device that went away, at these timings).
    const auto started = Clock::now();
    device->ForcedRefreshDeviceStatus();
    EXPECT_EQ(Connection(), kDisconnected);
    EXPECT_EQ(Jobs(), 3u);
    EXPECT_NE(device->DeleteActivePrintJob(3), 0);
    EXPECT_TRUE(device->DoesPrinterTrackJobs());
    JobStatus::_CompletedJob job;
    job.m_strClientJobId = "A1";
    EXPECT_FALSE(device->FindCompletedTamarackJob(job));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(60));
    EXPECT_EQ(Jobs(), 3u);

    agent->Restart();
    device->ForcedRefreshDeviceStatus();
    EXPECT_EQ(Connection(), kConnectedWithData);
    EXPECT_EQ(Jobs(), 3u);
    // The user's job 3, "Memo.odt", is cancelled and the device forgets it.
    EXPECT_EQ(device->DeleteActivePrintJob(3), 0);
    ASSERT_TRUE(PumpUntil([&] { return Jobs() == 2; }));
}

TEST_F(DeviceModelTest, ShuttingTheModelDownStopsEverySourceThreadAlsoWhileTheDeviceIsAway)
{
    const std::size_t baseline = ThreadCount();
    Populate();
    ASSERT_TRUE(PumpUntil([&] { return Connection() == kConnectedWithData; }));
    EXPECT_GT(ThreadCount(), baseline);
    ShutDown();
    EXPECT_EQ(ThreadCountAfterReaping(baseline), baseline);

    // Sources still waiting for a device that went away stop at once too.
    // Each request now waits a minute for its answer, so a shutdown that
    // waited for one under way would take that minute.
    constexpr auto kRequestTimeOut = std::chrono::seconds(60);
    SetSnmpTimings(std::chrono::milliseconds(kRequestTimeOut).count(), 0);
    // Once the status and the job sources have their first answers they
    // wait out their intervals, so that no request is under way while the
    // device goes.
    Populate();
    ASSERT_TRUE(PumpUntil([&] { return Connection() == kConnectedWithData && Jobs() == 3; }));
    // The device goes; its port takes requests and answers none.
    agent->Stop();
    auto away = std::make_unique<tavik::peers::UdpDevicePeer>(tavik::peers::UdpDevicePeer::Behaviour::kSilent,
                                                              agent->Port());
    // Asking again at once and again (1 ms apart): both send requests to
    // the device that is gone. A source sends one
    // request at a time and waits a minute for it, so two received are two
    // sources' requests under way.
    device->SetRefreshInterval(1, 1);
    ASSERT_TRUE(PumpUntil([&] { return away->Received() >= 2; }, kRequestTimeOut + kPatience));
    const auto started = Clock::now();
    ShutDown();
    // The stop ended both requests: well within one's time-out, however
    // busy the machine.
    EXPECT_LT(Clock::now() - started, kRequestTimeOut / 2);
    away.reset();  // and its thread
    EXPECT_EQ(ThreadCountAfterReaping(baseline), baseline);
}

}  // namespace deviceinterfacee2e_test
