// The device interface: construction for a detected device and without one,
// the job-control interface the job monitor calls, its events, and its
// shutdown stopping every source's threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/productidlists.h"
#include "deviceinterfacetesting.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/registrykeynames.h"
#include "udpdevicepeer.h"

namespace deviceinterface_test {

using namespace deviceinterfacetesting;
using tavik::peers::UdpDevicePeer;

// The threads of the process now.
std::size_t ThreadCount()
{
    // Linux lists one directory per thread of the process under this path, and the iterator leaves
    // out "." and "..". The number is a snapshot, so it is comparable only when no unrelated
    // threads come or go.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

class DeviceInterfaceTest : public ::testing::Test {
protected:
    // Runs before each test and leaves the pack repository empty, so no model is known at the
    // start. A test that wants a valid device has to call CatalogueDevice before it makes the
    // device interface.
    DeviceInterfaceTest()
    {
        SetSnmpTimings(500, 1);
        UseEmptyPackRepository();
        DescribeHalcyonProduct(printer.Product());
    }

    TestPrinter printer;
};

// What the job monitor sees of a device interface that found no device.
void ExpectInvalid(DeviceInterface& device)
{
    EXPECT_FALSE(device.IsValid());
    EXPECT_EQ(device.GetDeviceStatus(), nullptr);
    // Without a device the call gives -1, while a successful cancel gives 0.
    EXPECT_EQ(device.DeleteActivePrintJob(1), -1);
    EXPECT_FALSE(device.DoesPrinterTrackJobs());
    JobStatus::_CompletedJob job;
    job.m_strClientJobId = "7";
    EXPECT_FALSE(device.FindCompletedTamarackJob(job));
    // Nothing to refresh; the job source was never started.
    device.ForcedRefreshDeviceStatus();
    // SetRefreshInterval returns the interval that was in force before the call. The first call
    // gives the initial 3000 and the second gives the 5000 just set, so the value is remembered
    // even without a device. Because this changes the interval, the function can be used once per
    // device interface.
    EXPECT_EQ(device.SetRefreshInterval(5000, 5000), 3000);
    EXPECT_EQ(device.SetRefreshInterval(7000, 7000), 5000);
}

TEST_F(DeviceInterfaceTest, WithoutAnAddressOrQueriesNothingIsDetected)
{
    // The two rounds reach the same state by different routes: periodic refresh with an empty
    // port, and a usable address with queries forbidden.
    for (const auto bidi : {DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, DeviceInterface::BIDI_FLAG_NO_QUERIES}) {
        const CXString port = bidi == DeviceInterface::BIDI_FLAG_NO_QUERIES ? CXString("127.0.0.1") : CXString();
        auto device = MakeDeviceInterface(printer, port, bidi);
        ExpectInvalid(*device);
        EXPECT_EQ(device->GetProductDataState(), DeviceInterface::PRODUCT_DATA_NOT_ATTEMPTED);
        EXPECT_TRUE(device->GetModelName().IsEmpty());
        EXPECT_EQ(device->GetPort(), port);
        EXPECT_EQ(device->GetName(), CXString("Tavik Test Printer"));
    }
}

TEST_F(DeviceInterfaceTest, AFailedDetectionOrAnUnknownModelLeavesTheDeviceInterfaceInvalid)
{
    {
        // Nothing answers at the address.
        UdpDevicePeer silent(UdpDevicePeer::Behaviour::kSilent);
        auto device = MakeDeviceInterface(printer, CXString::FromUtf8(silent.Address()),
                                          DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
        ExpectInvalid(*device);
        // The state concerns the product data, not the network. The device was queried, as the
        // peer's count shows, but with no identification there was no model to look up, so the
        // state is the same as with no address.
        EXPECT_EQ(device->GetProductDataState(), DeviceInterface::PRODUCT_DATA_NOT_ATTEMPTED);
        EXPECT_GT(silent.Received(), 0);
    }
    {
        // The device answers, but the installed driver has no model for it.
        auto agent = StartHalcyonDevice();
        // CatalogueDevice is left out on purpose here. Detection succeeds and the model name and
        // object identifier are kept, but the product data cannot be set up, so the interface is
        // invalid and the state tells this case from a silent device.
        auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                          DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
        ExpectInvalid(*device);
        EXPECT_EQ(device->GetProductDataState(), DeviceInterface::PRODUCT_DATA_INITIALIZATION_FAILED);
        EXPECT_EQ(device->GetModelName(), CXString(kHalcyonModel));
        EXPECT_EQ(device->GetDeviceObjectIdentifier(), CXString(kHalcyonObjectId));
    }
}

TEST_F(DeviceInterfaceTest, ADetectedDeviceGetsAStatusSourceAndTheJobSourceOnlyWhenAskedFor)
{
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    // The values are binary 11 and 10, so they differ in bit 0 alone. The status source is
    // expected in both rounds and job tracking just in the first.
    for (const std::uint64_t options : {std::uint64_t(3), std::uint64_t(2)}) {
        auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                          DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, options);
        EXPECT_TRUE(device->IsValid());
        EXPECT_EQ(device->GetModelName(), CXString(kHalcyonModel));
        EXPECT_NE(dynamic_cast<DeviceStatusSNMP*>(device->GetDeviceStatus()), nullptr);
        // Bit 0 of the option bits starts the job source.
        EXPECT_EQ(device->DoesPrinterTrackJobs(), options == 3) << options;
        EXPECT_EQ(device->SetRefreshInterval(5000, 5000), 3000);
    }
}

TEST_F(DeviceInterfaceTest, AModelListedWithoutStatusGetsNoStatusSource)
{
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    // The device's identifier is the second of two, separated by a space, so a comparison with the
    // whole string would miss it. The list has to be written before the device interface is made,
    // because the choice of status source is checked right after that.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kNoStatusSource, CXString("XYZ9 ") + kHalcyonProductId);
    auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                      DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
    // A null status does not imply an invalid interface. This device is detected and valid, so
    // callers have to check the status pointer separately.
    EXPECT_TRUE(device->IsValid());
    EXPECT_EQ(device->GetDeviceStatus(), nullptr);
    EXPECT_EQ(device->SetRefreshInterval(4000, 4000), 3000);
}

TEST_F(DeviceInterfaceTest, APopulatedModelHoldsTheStatusAndTheJobsAndTheJobMonitorCancelsOne)
{
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                      DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
    auto model = PopulateModel({device.get()});
    ModelView view(*model);
    // The status arrives with the data model's own bidi event of population
    // or with the source's first refresh.
    ASSERT_TRUE(PumpUntil([&] { return view.Connection() == kConnectedWithData; }));
    // The location is compared with the text the SNMP peer serves, which shows that the model
    // holds data from the device and not just a connection state.
    EXPECT_EQ(view.Location(), CXString(tavik::peers::SnmpdPeer::kLocation));
    // The job list is waited for separately from the connection state. Its three entries have to
    // be present before a job is cancelled.
    ASSERT_TRUE(PumpUntil([&] { return view.List(F(866)).GetNumItems() == 3; }));

    const std::size_t before = agent->AcceptedSets().size();
    // Job 3 is the user's active "Memo.odt"; job 2, bob's, is not the
    // user's to cancel.
    EXPECT_EQ(device->DeleteActivePrintJob(2), JobStatus::kTerminateNotOwner);
    // The refusal for another user's job leaves the agent's count of accepted sets unchanged. The
    // cancel of job 3 has to raise it, by an amount the test leaves open.
    EXPECT_EQ(agent->AcceptedSets().size(), before);
    EXPECT_EQ(device->DeleteActivePrintJob(3), 0);
    EXPECT_GT(agent->AcceptedSets().size(), before);
    device->ForcedRefreshDeviceStatus();
    EXPECT_TRUE(device->GetDeviceStatus()->GetLastUpdateResult());
}

TEST_F(DeviceInterfaceTest, TheLanFaxEventWritesTheDevicesDirectoryServersIntoThePrintersStore)
{
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    const CXString address = CXString::FromUtf8(agent->Address());
    // The address is recorded in the printer before the event is sent, and the store below is
    // opened under a key made from the same address. In the next test, where the printer has no
    // address, the key is NO_PORT.
    Printer(printer.Handle()).SetCurrentPrinterIPOrHost(address);
    auto device = MakeDeviceInterface(printer, address, DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, 2);
    auto model = PopulateModel({device.get()});
    // The store is read right after this call with no event pumping, so the handler has to write
    // the values before ProcessEvent returns.
    model->GetFeatureServices().ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_OBTAIN_LANFAX_REGISTRY_VALUES)));

    const LowRightsStorage storage(printer.Handle(), CXString(), TavikUtilities::GetPrinterPortsKey(),
                                   TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(address, false),
                                   nullptr, 12);
    const CXString key = TavikUtilities::GetLanFaxKey();
    // Detection happens once, when the device interface is made; a device
    // that was not found has no status source to ask.
    ASSERT_NE(device->GetDeviceStatus(), nullptr) << "the device was not detected";
    const DeviceStatus::_LDAPData ldap = device->GetDeviceStatus()->GetLDAPData();
    // The expected values come from the status source itself, so this check is needed to rule out
    // a match between empty names.
    EXPECT_FALSE(ldap.m_strPrimaryHostName.IsEmpty());
    // The defaults "none" and -1 come back when a value is absent, so a value that was not written
    // shows up as a mismatch with the device's own data.
    EXPECT_EQ(storage.GetStringValue(key, "XLDAPPriHostName", "none"), ldap.m_strPrimaryHostName);
    EXPECT_EQ(storage.GetStringValue(key, "XLDAPDirRoot", "none"), ldap.m_strSearchRoot);
    EXPECT_EQ(storage.GetLongValue(key, "XLDAPPriPort", -1), ldap.m_iPrimaryPort);
    EXPECT_EQ(storage.GetLongValue(key, "XLDAPServerType", -1), ldap.m_iServerType);
}

TEST_F(DeviceInterfaceTest, WithoutADeviceTheLanFaxEventWritesNothing)
{
    auto device = MakeDeviceInterface(printer, CXString(), DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
    auto model = PopulateModel({device.get()});
    model->GetFeatureServices().ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_OBTAIN_LANFAX_REGISTRY_VALUES)));
    const LowRightsStorage storage(printer.Handle(), CXString(), TavikUtilities::GetPrinterPortsKey(),
                                   CXString("NO_PORT"), nullptr, 12);
    // The default of -1 coming back is the sign that the handler stored no value under this key.
    EXPECT_EQ(storage.GetLongValue(TavikUtilities::GetLanFaxKey(), "XLANFaxMem", -1), -1);
}

TEST_F(DeviceInterfaceTest, TheNamedPapersRequestForAStockLibraryLeavesNoOldFileWhenNoneCanBeFetched)
{
    auto device = MakeDeviceInterface(printer, CXString(), DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
    auto model = PopulateModel({device.get()});
    // TAVIK_ROOT has to be set in the environment, because getenv returns null otherwise and a
    // std::string cannot be built from that.
    const std::string path = std::string(std::getenv("TAVIK_ROOT")) + "/" + DeviceInterface::m_sStockLibraryFileName.ToUtf8();
    // The temporary stream closes at the end of this statement, so the old file is complete on
    // disk before the event is sent.
    std::ofstream(path) << "old";
    // The event carries a pointer to this string, so it has to be a named variable that lives
    // until ProcessEvent returns.
    CXString target = CXString::FromUtf8(path);
    model->GetFeatureServices().ProcessEvent(
        EventNotification(EventId(DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE), &target));
    // With no device there is nothing to fetch. The old file has to go all the same, or its
    // content could be taken for the stock library of the device.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DeviceInterfaceTest, NoThreadOutlivesTheDeviceInterface)
{
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    // Taken after the agent is started, so that any threads the fixture itself needs are part of
    // the baseline and are not blamed on the device interface.
    const std::size_t baseline = ThreadCount();
    {
        auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                          DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
        auto model = PopulateModel({device.get()});
        ModelView view(*model);
        // Waiting for data makes sure that the sources are really running. Without it, the counts
        // could agree simply because no thread had started yet.
        ASSERT_TRUE(PumpUntil([&] { return view.Connection() == kConnectedWithData; }));
        EXPECT_GT(ThreadCount(), baseline);
        // The data model's shut-down event stops every source's threads.
        model->GetFeatureServices().ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
        // The count is compared at once, while the device interface and the model both still
        // exist. The event therefore has to wait for the threads to end, and the destructors
        // cannot be what stopped them.
        EXPECT_EQ(ThreadCount(), baseline);
    }
    {
        // Without the event, the device interface's end stops them.
        auto device = MakeDeviceInterface(printer, CXString::FromUtf8(agent->Address()),
                                          DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
        auto model = PopulateModel({device.get()});
        // The device interface is destroyed while the model that was populated from it is still
        // alive, and no shut-down event has been sent, so its own end has to stop the threads.
        device.reset();
    }
    EXPECT_EQ(ThreadCount(), baseline);
}

}  // namespace deviceinterface_test
