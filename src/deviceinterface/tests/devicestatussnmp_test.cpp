// The SNMP status source against fixture devices of each controller family
// served by a real snmpd: what each gives as alerts, supplies, trays,
// location and directory record in the data model, how the readers treat
// odd answers, and what a device that does not answer leaves in place.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/productidlists.h"
#include "netkit/simpleoid.h"
#include "statusmodeltesting.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/textresourceloader.h"
#include "udpdevicepeer.h"

namespace devicestatussnmp_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::UdpDevicePeer;

constexpr tagFeatureEnum kMediaTypeFeature = F(175);
constexpr tagFeatureEnum kMediaColorFeature = F(174);
constexpr tagFeatureEnum kSavedJobDiskFeature = F(274);

// A status source the test places at a device and downloads on its own thread.
class TestableStatus : public DeviceStatusSNMP {
public:
    TestableStatus() : DeviceStatusSNMP(nullptr, "1.3.6.1.4.1.57319.1.1", "public", kQueryStatus) {}
    ~TestableStatus() override { ShutDownThreads(); }

    void Place(const std::string& address, const ProductData& product)
    {
        m_strAddress = CXString::FromUtf8(address);
        m_productData.CopyFromAnother(product, false, false);
    }
    bool Download()
    {
        const bool result = Update();
        OwnedCriticalResource lock(m_dataLock);
        m_bLastDownloadResult = result;
        return result;
    }
    void Attach(DataModelManager& model)
    {
        UpdateDataModel(&model.GetFeatureServices(), &model.GetFeatureServices(), &model.GetCapabilitiesRef());
        IntegrateSourceData(model);
    }
    std::vector<_AlertInfo> Alerts() { return Locked(m_vAlerts); }
    std::vector<_TrayState> Trays() { return Locked(m_vTrays); }
    // Black, cyan, magenta, yellow.
    std::array<std::int32_t, 4> Levels()
    {
        OwnedCriticalResource lock(m_dataLock);
        return {m_iBlackLevel, m_iCyanLevel, m_iMagentaLevel, m_iYellowLevel};
    }
    _LDAPData Ldap() { return Locked(m_ldapData); }
    bool LdapRead() { return Locked(m_bLDAPDataRead); }
    tagValueEnum SavedJobDisk() { return Locked(m_veSavedJobDiskState); }
    CXString StoredLocation() { return Locked(m_strLocation); }
    bool Success() const { return m_bSuccess; }
    void SetSuccess(bool success) { m_bSuccess = success; }
    bool Changed() { return Locked(m_bChanged); }
    void ClearChanged()
    {
        OwnedCriticalResource lock(m_dataLock);
        m_bChanged = false;
    }

    using DeviceStatusSNMP::GetHalcyon4TrayStatus;
    using DeviceStatusSNMP::GetHalcyonProductionStatus;
    using DeviceStatusSNMP::GetTamarackStatusStrings;
    using DeviceStatusSNMP::GetTamarackTrayStatus;
    using DeviceStatusSNMP::GetTonerLevels;

private:
    template <class T>
    T Locked(const T& member)
    {
        OwnedCriticalResource lock(m_dataLock);
        return member;
    }
};

// Counts deliveries of setting changes to the status settings.
class ChangeCounter : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++deliveries; }
    int deliveries = 0;
};

class SnmpStatusTest : public ::testing::Test {
protected:
    SnmpStatusTest() { SetSnmpTimings(1000, 1); }

    // Serves the table as the device and makes the product one of the family.
    void UseDevice(const std::string& table, std::int32_t family, const char* suppliesLayout, double platform = 3.0)
    {
        agent = &FixtureAgent(table);
        product.SetControllerFamily(family);
        product.SetInfo(18, suppliesLayout);
        product.SetPlatformVersion(platform);
        product.SetPrinterProductUniqueId("TST1");
        status.Place(agent->Address(), product);
    }
    void Apply()
    {
        status.Attach(*model);
        ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
    }
    tagValueEnum TrayColor(unsigned int tray)
    {
        return ModelView::Option(view.Tray(tray), SettingIdentifier(F(210), kMediaColorFeature));
    }
    std::string TraySize(unsigned int tray)
    {
        return ValueId(ModelView::Option(view.Tray(tray), kTraySizeOption)).GetValueName().ToUtf8();
    }
    tagValueEnum TrayMediaType(unsigned int tray) { return ModelView::Option(view.Tray(tray), kTrayMediaType); }

    TestPageSizes pageSizes;
    std::unique_ptr<DataModelManager> model = MakeDataModel(&pageSizes);
    ModelView view{*model};
    TestPrinter printer;
    ProductData& product = printer.Product();
    tavik::peers::SnmpdPeer* agent = nullptr;
    TestableStatus status;
};

std::string Lines(const std::vector<std::string>& lines)
{
    std::string table;
    for (const std::string& line : lines) {
        table += line + "\n";
    }
    return table;
}

std::string Integer(const std::string& name, std::int64_t value)
{
    return name + " integer " + std::to_string(value);
}

std::string Text(const std::string& name, const std::string& value)
{
    return name + " string " + value;
}

std::string InputColumn(int column, int tray)
{
    return ".1.3.6.1.2.1.43.8.2.1." + std::to_string(column) + ".1." + std::to_string(tray);
}

void OnThreadOfItsOwn(const std::function<void()>& work)
{
    std::thread(work).join();
}

TEST_F(SnmpStatusTest, AHalcyonDeviceGivesItsStatusToTheDataModelInOneBundle)
{
    UseDevice(FixtureText("halcyon-status.snmp"), kHalcyon, "ColorKCMY_Order");
    ChangeCounter changes;
    for (const tagFeatureEnum feature : {kAlerts, kSupplies, kTrays, kLocation}) {
        view.Services().RegisterObserver(changes, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                         SettingIdentifier(feature), 26018);
    }
    // Downloaded on a thread of the source's own, as every refresh is.
    status.Initialize(ThreadedBidi::_TerminationMode(2), CXString::FromUtf8(agent->Address()), &product, false);
    status.Attach(*model);
    EXPECT_EQ(changes.deliveries, 1);

    EXPECT_EQ(view.Connection(), kConnectedWithData);
    EXPECT_EQ(view.Alerts(),
              (std::vector<AlertRow>{{kWarning, "Toner low", ""}, {kCritical, "Paper jam in tray 2", ""}}));
    // Magenta has no capacity: not reported.
    EXPECT_EQ(view.Supplies(), (std::vector<SupplyRow>{{kCyan, 25}, {kYellow, 29}, {kBlack, 80}}));
    EXPECT_EQ(view.Location(), CXString(tavik::peers::SnmpdPeer::kLocation));

    // The fourth tray's name, "Output bin", is no keyword: it is listed
    // under the device's own name.
    const std::vector<tagValueEnum> trays = view.TrayNames();
    ASSERT_EQ(trays.size(), 4u);
    EXPECT_EQ(std::vector<tagValueEnum>(trays.begin(), trays.begin() + 3),
              (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("bypass-tray"), TrayValue("tray-3")}));
    EXPECT_EQ(ValueId(trays[3]).GetDisplayString(), CXString("Output bin"));
    EXPECT_EQ(ModelView::Option(view.Tray(0), SettingIdentifier(kTrayStatus)), StatusValue("ready"));
    EXPECT_EQ(ModelView::Integer(view.Tray(0), F(195)), 50);
    EXPECT_EQ(TrayMediaType(0), ValueOf(kMediaTypeFeature, "stationery"));
    EXPECT_EQ(TraySize(0), "iso-a4");
    EXPECT_EQ(TrayColor(0), ValueOf(kMediaColorFeature, "white"));
    EXPECT_EQ(ModelView::Option(view.Tray(1), SettingIdentifier(kTrayStatus)), StatusValue("low"));
    EXPECT_EQ(ModelView::Integer(view.Tray(1), F(195)), 10);
    EXPECT_EQ(TrayMediaType(1), ValueOf(kMediaTypeFeature, "labels"));
    EXPECT_EQ(TraySize(1), "na-letter");
    EXPECT_EQ(TrayColor(1), ValueOf(kMediaColorFeature, "no-color"));
    EXPECT_EQ(ModelView::Option(view.Tray(2), SettingIdentifier(kTrayStatus)), StatusValue("not-ready"));
    EXPECT_EQ(ModelView::Integer(view.Tray(2), F(195)), -2);
    EXPECT_EQ(ModelView::Option(view.Tray(2), kTraySizeOption), kUnspecified);
    EXPECT_FALSE(view.Tray(2).GetOptionFeatureFromContext(kTrayMediaType).IsSpecified());
    // Only Quilln devices report a media weight.
    EXPECT_EQ(status.Trays()[0].m_iMediaWeight, 0);
    EXPECT_TRUE(status.GetBidiSuccessStatus());
}

// Every tray the device reports is listed: one whose name no keyword of the
// naming rules matches under its own name ("Fach 1", the fourth tray's
// "Output bin"), one named by a value the rules enter at run time ("Tray 9")
// under that value; also where the model's tray names are fewer, and with
// the download on a thread of its own, whose dictionary is not the model's.
TEST_F(SnmpStatusTest, EveryTrayTheDeviceReportsIsListedWithItsOwnNameWhereNoKeywordMatches)
{
    std::string table = FixtureText("halcyon-status.snmp");
    table += Text(InputColumn(13, 1), "Fach 1") + "\n" + Text(InputColumn(13, 3), "Tray 9") + "\n";
    UseDevice(table, kHalcyon, "ColorKCMY_Order");
    model->GetCapabilitiesRef().AddOptionsCapability(SettingIdentifier(kTrays, kTrayName),
                                                     {ValueId(TrayValue("tray-1")), ValueId(TrayValue("bypass-tray"))},
                                                     false);
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        bool downloaded = false;
        OnThreadOfItsOwn([&] { downloaded = status.Download(); });
        ASSERT_TRUE(downloaded);
        if (refresh == 1) {
            EXPECT_FALSE(status.Changed()) << "the same trays again are no change";
        }
        Apply();
        std::vector<std::string> names;
        for (const tagValueEnum tray : view.TrayNames()) {
            const ValueId value(tray);
            const CXString& shown =
                value.IsDynamicallyGeneratedAttributeId() ? value.GetDisplayString() : value.GetValueName();
            names.push_back(shown.ToUtf8());
        }
        ASSERT_EQ(names, (std::vector<std::string>{"Fach 1", "bypass-tray", "tray-9", "Output bin"}));
        EXPECT_EQ(ModelView::Option(view.Tray(0), SettingIdentifier(kTrayStatus)), StatusValue("ready"));
        EXPECT_EQ(TraySize(0), "iso-a4");
        EXPECT_EQ(ValueId(view.TrayNames()[2]).GetValueName(), CXString("tray-9"));
    }
}

TEST_F(SnmpStatusTest, ObeliskAndLudgateDevicesReadAsHalcyonWithoutItsNotReadyStates)
{
    for (const std::int32_t family : {kObelisk, kLudgate}) {
        TestableStatus device;
        UseDevice(FixtureText("halcyon-status.snmp"), family, "ColorKCMY_Order");
        device.Place(agent->Address(), product);
        ASSERT_TRUE(device.Download()) << family;
        const std::vector<DeviceStatus::_TrayState> trays = device.Trays();
        ASSERT_EQ(trays.size(), 4u) << family;
        EXPECT_EQ(trays[3].m_strTrayName, CXString("Output bin")) << family;
        // Status 20 of the third tray is not a not-ready state here.
        EXPECT_EQ(trays[2].m_veTrayStatus, StatusValue("ready")) << family;
        EXPECT_EQ(device.Alerts().size(), 2u) << family;
        EXPECT_EQ(device.StoredLocation(), CXString(tavik::peers::SnmpdPeer::kLocation)) << family;
    }
}

TEST_F(SnmpStatusTest, ATamarackDeviceGivesItsLocalizedAlertsPrivateLevelsAndTrays)
{
    UseDevice(FixtureText("tamarack-status.snmp"), kTamarack, "ColorCMYK _Order", 3.7);
    ASSERT_TRUE(status.Download());
    Apply();
    EXPECT_EQ(view.Alerts(), (std::vector<AlertRow>{
                                 {kWarning, "Toner low \u2013 10 % left", "http://device/alerts/3"},
                                 {kInfo, TextResourceLoader::LoadStringW(DeviceStatusSNMP::kNoDetailText).ToUtf8(), ""},
                                 {kCritical, "Paper jam", "http://device/alerts/7"},
                             }));
    EXPECT_EQ(view.Supplies(), (std::vector<SupplyRow>{{kCyan, 60}, {kMagenta, 50}, {kYellow, 40}, {kBlack, 70}}));
    EXPECT_EQ(view.Location(), CXString(tavik::peers::SnmpdPeer::kLocation));
    ASSERT_EQ(view.TrayNames(), (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("bypass-tray")}));
    // Level 50 means low; a media type the device does not know is plain paper.
    EXPECT_EQ(ModelView::Option(view.Tray(0), SettingIdentifier(kTrayStatus)), StatusValue("low"));
    EXPECT_EQ(ModelView::Integer(view.Tray(0), F(195)), -5);
    EXPECT_EQ(TrayMediaType(0), ValueOf(kMediaTypeFeature, "stationery"));
    EXPECT_EQ(status.Trays()[0].m_strMediaName, CXString("Plain Paper"));
    EXPECT_EQ(TraySize(0), "iso-a4");
    EXPECT_EQ(ModelView::Option(view.Tray(1), SettingIdentifier(kTrayStatus)), StatusValue("not-ready"));
    EXPECT_EQ(ModelView::Integer(view.Tray(1), F(195)), 0);
    // Envelopes are not among the media types of this model: the device's
    // own word for them is.
    EXPECT_EQ(status.Trays()[1].m_veMediaType, ValueOf(kMediaTypeFeature, "envelope"));
    EXPECT_EQ(ValueId(TrayMediaType(1)).GetValueName(), CXString("Envelope"));
    EXPECT_EQ(ModelView::Option(view.Tray(1), kTraySizeOption), kUnspecified);
    // Tamarack devices announce no directory servers.
    EXPECT_FALSE(status.GetLDAPServerData());
}

TEST_F(SnmpStatusTest, AQuillnDeviceTellsItsStateThroughTheHostResourcesAndItsPaperByName)
{
    UseDevice(FixtureText("quilln-status.snmp"), kQuilln, "MonoSingleBlack");
    ASSERT_TRUE(status.Download());
    Apply();
    // Down, and jammed.
    EXPECT_EQ(view.Alerts(), (std::vector<AlertRow>{{kCritical, "", ""}, {kCritical, "", ""}}));
    EXPECT_EQ(view.Supplies(), (std::vector<SupplyRow>{{kBlack, 33}}));
    EXPECT_EQ(view.Location(), CXString());  // never asked for
    ASSERT_EQ(view.TrayNames(), (std::vector<tagValueEnum>{TrayValue("tray-2")}));
    EXPECT_EQ(ModelView::Option(view.Tray(0), SettingIdentifier(kTrayStatus)), StatusValue("not-ready"));
    EXPECT_EQ(ModelView::Integer(view.Tray(0), F(195)), 75);
    EXPECT_EQ(TrayMediaType(0), ValueOf(kMediaTypeFeature, "stationery"));
    EXPECT_EQ(TrayColor(0), ValueOf(kMediaColorFeature, "system-default"));
    std::int32_t weight = 0;
    view.Tray(0).GetIntegerFeatureFromContext(SettingIdentifier(F(210), F(179))).GetValue(weight, kAssert);
    EXPECT_EQ(weight, 120);
    EXPECT_EQ(status.Trays()[0].m_strMediaName, CXString("stationery"));
    EXPECT_EQ(status.SavedJobDisk(), kUnspecified);
    EXPECT_FALSE(status.GetLDAPServerData());
}

TEST_F(SnmpStatusTest, ABasaltDeviceAddsItsTwoBlacksAndUsesItsOwnMediaNames)
{
    UseDevice(FixtureText("basalt-status.snmp"), kBasalt, "Basalt_YMCKK");
    ASSERT_TRUE(status.Download());
    Apply();
    EXPECT_EQ(view.Alerts(), (std::vector<AlertRow>{{kWarning, "Waste toner almost full", ""}}));
    // Blacks 30 and 50 of 100 each; yellow's level is negative.
    EXPECT_EQ(view.Supplies(), (std::vector<SupplyRow>{{kCyan, 11}, {kMagenta, 12}, {kYellow, 0}, {kBlack, 40}}));
    ASSERT_EQ(view.TrayNames(), (std::vector<tagValueEnum>{TrayValue("tray-1")}));
    EXPECT_EQ(ModelView::Option(view.Tray(0), SettingIdentifier(kTrayStatus)), StatusValue("empty"));
    EXPECT_EQ(TrayMediaType(0), ValueOf(kMediaTypeFeature, "cardstock-lightweight-glossy"));
    EXPECT_EQ(status.SavedJobDisk(), kUnspecified);  // Basalt devices are not asked
}

TEST_F(SnmpStatusTest, TheDirectoryRecordComesFromThePrivateObjects)
{
    UseDevice(FixtureText("halcyon-status.snmp"), kHalcyon, "ColorKCMY_Order");
    // Before any download the family is not known yet: the read goes ahead.
    ASSERT_TRUE(status.GetLDAPServerData());
    const DeviceStatus::_LDAPData ldap = status.Ldap();
    EXPECT_TRUE(status.LdapRead());
    EXPECT_EQ(ldap.m_strPrimaryIP, CXString("192.168.1.20"));
    EXPECT_EQ(ldap.m_iPrimaryPort, 636);
    EXPECT_EQ(ldap.m_strBackupIP, CXString("0.0.0.0"));
    EXPECT_EQ(ldap.m_iBackupPort, 389);
    EXPECT_EQ(ldap.m_iServerFlag, 1 + 4);  // a primary address and host name
    EXPECT_EQ(ldap.m_strPrimaryHostName, CXString("ldap.example.com"));
    EXPECT_EQ(ldap.m_strSearchRoot, CXString("dc=example,dc=com"));
    // "Exchange": attributes 80 and on.
    EXPECT_EQ(ldap.m_iServerType, 4);
    EXPECT_EQ(ldap.m_strNameAttribute, CXString("displayName"));
    EXPECT_EQ(ldap.m_strEmailAttribute, CXString("mail"));
    EXPECT_EQ(ldap.m_strFaxAttribute, CXString("facsimileTelephoneNumber"));
    EXPECT_EQ(ldap.m_strPhoneAttribute, CXString("telephoneNumber"));
    EXPECT_EQ(ldap.m_strAddressAttribute, CXString("streetAddress"));
    EXPECT_EQ(ldap.m_strLoginNameAttribute, CXString("sAMAccountName"));
    EXPECT_EQ(ldap.m_strOfficeAttribute, CXString());
    EXPECT_EQ(ldap.m_iFaxMemory, 64);

    // Without the fax device the memory is 0; each read starts afresh.
    std::string table = FixtureText("halcyon-status.snmp");
    table.replace(table.find(".1.3.6.1.4.1.57319.8.52.2.120"), 29, ".1.3.6.1.4.1.57319.8.52.2.121");
    agent->ReplaceFixtureTable(table + Text(".1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.382.11", "nds") + "\n");
    ASSERT_TRUE(status.GetLDAPServerData());
    EXPECT_EQ(status.Ldap().m_iFaxMemory, 0);
    EXPECT_EQ(status.Ldap().m_iServerType, 3);
    EXPECT_EQ(status.Ldap().m_strPhoneAttribute, CXString());  // index 63 has no name

    // A device without these objects: defaults, and still true.
    agent->ReplaceFixtureTable("");
    ASSERT_TRUE(status.GetLDAPServerData());
    EXPECT_EQ(status.Ldap().m_iPrimaryPort, 0);
    EXPECT_EQ(status.Ldap().m_iServerType, 5);
    EXPECT_EQ(status.Ldap().m_iServerFlag, 0);
    EXPECT_EQ(status.Ldap().m_strNameAttribute, CXString("cn"));

    TestableStatus unplaced;
    EXPECT_FALSE(unplaced.GetLDAPServerData());
    EXPECT_EQ(unplaced.Ldap().m_iPrimaryPort, 389);
}

TEST_F(SnmpStatusTest, ADeviceThatStopsAnsweringLeavesTheLastStatusAndIsTraced)
{
    UseDevice(FixtureText("halcyon-status.snmp"), kHalcyon, "ColorKCMY_Order");
    ASSERT_TRUE(status.Download());
    Apply();
    const std::vector<AlertRow> alerts = view.Alerts();
    const std::vector<SupplyRow> supplies = view.Supplies();
    const std::vector<tagValueEnum> trays = view.TrayNames();
    SetSnmpTimings(50, 0);
    for (const auto behaviour : {UdpDevicePeer::Behaviour::kSilent, UdpDevicePeer::Behaviour::kGarbage}) {
        UdpDevicePeer device(behaviour);
        status.Place(device.Address(), product);
        TraceCapture trace;
        EXPECT_FALSE(status.Download());
        EXPECT_TRUE(Traced(trace, "DeviceStatusSNMP: the status of " + device.Address() + " was not read"));
        ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
        EXPECT_EQ(view.Connection(), kDisconnected);
        EXPECT_EQ(view.Alerts(), alerts);
        EXPECT_EQ(view.Supplies(), supplies);
        EXPECT_EQ(view.TrayNames(), trays);
        EXPECT_EQ(view.Location(), CXString(tavik::peers::SnmpdPeer::kLocation));
        EXPECT_GT(device.Received(), 0);
    }
}

TEST_F(SnmpStatusTest, AModelThatReportsNoStatusIsNeverAsked)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true).SetStringValue(ProductIdLists::kNoStatus,
                                                                                      "NOST");
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    product.SetControllerFamily(kHalcyon);
    product.SetPrinterProductUniqueId("NOST");
    status.Place(device.Address(), product);
    status.SetSuccess(true);
    EXPECT_FALSE(status.Download());
    EXPECT_EQ(device.Received(), 0);
    EXPECT_TRUE(status.Success());  // left as it was
}

TEST_F(SnmpStatusTest, ATamarackDeviceWithoutStatusRowsTellsItsAlertsByThePrinterMib)
{
    // The demo's device: no private status rows, a warning and a critical
    // jam in the Printer MIB's alert table.
    UseDevice(Lines({
                  Integer(".1.3.6.1.2.1.43.18.1.1.2.1.1", 4),
                  Integer(".1.3.6.1.2.1.43.18.1.1.2.1.2", 3),
                  Text(".1.3.6.1.2.1.43.18.1.1.8.1.1", "Toner low"),
                  Text(".1.3.6.1.2.1.43.18.1.1.8.1.2", "Paper jam in tray 2"),
              }),
              kTamarack, "TamarackBW", 3.7);
    std::vector<DeviceStatus::_AlertInfo> alerts;
    ASSERT_TRUE(status.GetTamarackStatusStrings(alerts));
    std::vector<std::pair<tagValueEnum, std::string>> got;
    for (const auto& alert : alerts) {
        got.emplace_back(alert.m_veSeverity, alert.m_strDetailedText.ToUtf8());
    }
    EXPECT_EQ(got, (std::vector<std::pair<tagValueEnum, std::string>>{{kWarning, "Toner low"},
                                                                     {kCritical, "Paper jam in tray 2"}}));
}

TEST_F(SnmpStatusTest, AlertReadersTreatEmptyAndUnsureTablesAsTheyShould)
{
    // A Tamarack device without status rows: one blank alert.
    UseDevice("", kTamarack, "TamarackBW", 3.7);
    std::vector<DeviceStatus::_AlertInfo> alerts;
    ASSERT_TRUE(status.GetTamarackStatusStrings(alerts));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].m_veSeverity, kInfo);
    EXPECT_EQ(alerts[0].m_strDetailedText, CXString());
    EXPECT_EQ(alerts[0].m_strUri, CXString("blank"));

    // Only "other" alerts: they, then the host resources' state and one alert per error bit.
    agent->ReplaceFixtureTable(Lines({
        Integer(".1.3.6.1.2.1.43.18.1.1.2.1.4", 1),
        Text(".1.3.6.1.2.1.43.18.1.1.8.1.4", "Cover open soon"),
        Integer(".1.3.6.1.2.1.25.3.2.1.5.1", 3),
        Integer(".1.3.6.1.2.1.25.3.5.1.1.1", 4),
        ".1.3.6.1.2.1.25.3.5.1.2.1 octet 12 80",  // offline, noToner; inputTrayMissing
    }));
    alerts.clear();
    ASSERT_TRUE(status.GetHalcyonProductionStatus(alerts));
    std::vector<std::pair<tagValueEnum, std::string>> got;
    for (const auto& alert : alerts) {
        got.emplace_back(alert.m_veSeverity, alert.m_strDetailedText.ToUtf8());
    }
    EXPECT_EQ(got, (std::vector<std::pair<tagValueEnum, std::string>>{
                       {kInfo, "Cover open soon"}, {kWarning, ""}, {kCritical, ""}, {kWarning, ""}, {kWarning, ""}}));

    // A text longer than its record is cut, never more.
    const std::string longText(300, 'x');
    agent->ReplaceFixtureTable(Lines({Integer(".1.3.6.1.2.1.43.18.1.1.2.1.1", 3),
                                      Text(".1.3.6.1.2.1.43.18.1.1.8.1.1", longText)}));
    alerts.clear();
    ASSERT_TRUE(status.GetHalcyonProductionStatus(alerts));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].m_strDetailedText, CXString(std::string(SimpleOID::kMaxValueLength, 'x').c_str()));
}

TEST_F(SnmpStatusTest, SuppliesFollowTheLayoutOfTheProduct)
{
    struct LayoutCase {
        const char* layout;
        std::vector<std::pair<int, std::pair<int, int>>> supplies;  // index: capacity, level
        bool read;
        std::array<std::int32_t, 4> levels;  // black, cyan, magenta, yellow
    };
    const std::vector<LayoutCase> cases = {
        {"MonoSingleBlack", {{1, {200, 50}}}, true, {25, -1, -1, -1}},
        {"MonoSingleBlack", {{1, {100, 0}}}, true, {0, -1, -1, -1}},
        {"SpecialCaseMonoDoubleBlack", {{3, {100, 20}}, {4, {100, 30}}}, true, {25, -1, -1, -1}},
        {"ColorKKCMY_Order", {{1, {100, 10}}, {2, {100, -3}}, {3, {10, 5}}, {4, {0, 7}}, {5, {100, -2}}}, true,
         {10, 50, -1, 0}},
        {"ColorKYMC_Order", {{1, {100, 100}}, {2, {200, 50}}, {3, {100, 1}}, {4, {3, 1}}}, true, {100, 33, 1, 25}},
        {"ColorCMYK _Order", {{1, {100, 1}}, {2, {100, 2}}, {3, {100, 3}}, {4, {100, 4}}}, true, {4, 1, 2, 3}},
        {"ColorOnOff", {{1, {0, 80}}, {2, {0, -3}}, {3, {0, 0}}, {4, {0, 55}}}, true, {5001, -3, 0, 5001}},
        {"MonoOnOff", {{1, {0, -3}}}, true, {-3, -1, -1, -1}},
        {"StatusButNoToner", {{1, {100, 10}}}, true, {-1, -1, -1, -1}},
        {"NoMoreStatus", {{1, {100, 10}}}, false, {-1, -1, -1, -1}},
        {"", {{1, {100, 10}}}, false, {-1, -1, -1, -1}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<std::string> lines;
        for (const auto& [index, values] : c.supplies) {
            lines.push_back(Integer(".1.3.6.1.2.1.43.11.1.1.8.1." + std::to_string(index), values.first));
            lines.push_back(Integer(".1.3.6.1.2.1.43.11.1.1.9.1." + std::to_string(index), values.second));
        }
        TestableStatus device;
        UseDevice(Lines(lines), kHalcyon, c.layout);
        device.Place(agent->Address(), product);
        EXPECT_EQ(device.GetTonerLevels(), c.read) << c.layout;
        EXPECT_EQ(device.Levels(), c.levels) << c.layout;
    }
}

TEST_F(SnmpStatusTest, TamarackSuppliesFallBackToThePrinterMibBelowPlatform32OrWhenAllPrivateLevelsAre0)
{
    const std::vector<std::string> printerMib = {
        Integer(".1.3.6.1.2.1.43.11.1.1.8.1.1", 100), Integer(".1.3.6.1.2.1.43.11.1.1.9.1.1", -3),
        Integer(".1.3.6.1.2.1.43.11.1.1.8.1.2", 100), Integer(".1.3.6.1.2.1.43.11.1.1.9.1.2", -2),
        Integer(".1.3.6.1.2.1.43.11.1.1.8.1.3", 0),   Integer(".1.3.6.1.2.1.43.11.1.1.9.1.3", 5),
        Integer(".1.3.6.1.2.1.43.11.1.1.8.1.4", 200), Integer(".1.3.6.1.2.1.43.11.1.1.9.1.4", 150),
    };
    std::vector<std::string> zeroPrivate = printerMib;
    for (const char* colour : {"5207", "5208", "5209", "5210"}) {
        zeroPrivate.push_back(Integer(std::string(".1.3.6.1.4.1.57319.8.53.13.2.1.6.1.251.") + colour, 0));
    }
    for (const auto& [lines, platform] :
         std::vector<std::pair<std::vector<std::string>, double>>{{printerMib, 3.1}, {zeroPrivate, 3.7}}) {
        TestableStatus device;
        UseDevice(Lines(lines), kTamarack, "ColorTamarack", platform);
        device.Place(agent->Address(), product);
        device.Download();  // no trays: the download as a whole fails
        // Supply 1 cyan, 2 magenta, 3 yellow (no capacity), 4 black.
        EXPECT_EQ(device.Levels(), (std::array<std::int32_t, 4>{75, -3, 0, -1})) << platform;
    }
}

TEST_F(SnmpStatusTest, TraysAreReadFromTheInputTableUpToTheNinth)
{
    std::vector<std::string> lines;
    // Capacity and level of trays 1 to 10; tray 4 has status 17, tray 5 no capacity.
    const std::pair<int, int> levels[] = {{500, 50}, {500, 100}, {100, 29}, {100, 90}, {0, 10},
                                          {100, -3}, {100, 0},   {100, 14}, {100, 15}, {100, 50}};
    for (int tray = 1; tray <= 10; ++tray) {
        lines.push_back(Integer(InputColumn(11, tray), tray == 4 ? 17 : 0));
        lines.push_back(Text(InputColumn(13, tray), "Tray 1"));
        lines.push_back(Integer(InputColumn(9, tray), levels[tray - 1].first));
        lines.push_back(Integer(InputColumn(10, tray), levels[tray - 1].second));
        lines.push_back(Integer(InputColumn(7, tray), 210000));
        lines.push_back(Integer(InputColumn(6, tray), tray == 2 ? 0 : 297000));
    }
    UseDevice(Lines(lines), kHalcyon, "MonoSingleBlack");
    status.Download();
    std::vector<DeviceStatus::_TrayState> trays = status.Trays();
    ASSERT_EQ(trays.size(), 9u);  // the tenth is never asked for
    const std::int32_t expectedLevels[] = {10, 20, 28, 90, -2, -3, 0, 14, 15};
    const char* expectedStatus[] = {"low", "ready", "ready", "not-ready", "ready", "ready", "empty", "low", "ready"};
    for (std::size_t i = 0; i < trays.size(); ++i) {
        EXPECT_EQ(trays[i].m_iLevel, expectedLevels[i]) << i;
        EXPECT_EQ(trays[i].m_veTrayStatus, StatusValue(expectedStatus[i])) << i;
    }
    EXPECT_EQ(trays[1].m_veMediaSize, kUnspecified);  // a dimension of 0
    EXPECT_EQ(trays[0].m_veMediaSize, DeviceStatus::_TrayState::kNaLetter);

    // A Tamarack tray keeps its size with one special dimension.
    agent->ReplaceFixtureTable(Lines({Integer(InputColumn(11, 1), 0), Integer(InputColumn(10, 1), 7),
                                      Integer(InputColumn(7, 1), -2), Integer(InputColumn(6, 1), 2794)}));
    trays.clear();
    ASSERT_TRUE(status.GetTamarackTrayStatus(trays));
    ASSERT_EQ(trays.size(), 1u);
    EXPECT_EQ(trays[0].m_veTrayId, kUnspecified);  // kept without a name
    EXPECT_EQ(trays[0].m_veTrayStatus, StatusValue("ready"));
    EXPECT_EQ(trays[0].m_iLevel, -3);
    EXPECT_EQ(trays[0].m_veMediaSize, DeviceStatus::_TrayState::kNaLetter);

    // No answer to the first probe: nothing read.
    agent->ReplaceFixtureTable("");
    trays.clear();
    EXPECT_FALSE(status.GetHalcyon4TrayStatus(trays));
}

TEST_F(SnmpStatusTest, AnUnchangedAnswerDoesNotSetTheChangedFlag)
{
    UseDevice(FixtureText("halcyon-status.snmp"), kHalcyon, "ColorKCMY_Order");
    ASSERT_TRUE(status.Download());
    status.ClearChanged();
    ASSERT_TRUE(status.Download());
    EXPECT_FALSE(status.Changed());
    std::string table = FixtureText("halcyon-status.snmp");
    table.replace(table.find("string Toner low"), 16, "string Toner out");
    agent->ReplaceFixtureTable(table);
    ASSERT_TRUE(status.Download());
    EXPECT_TRUE(status.Changed());
    EXPECT_EQ(status.Alerts()[0].m_strDetailedText, CXString("Toner out"));
}

TEST_F(SnmpStatusTest, TheSavedJobDiskStateFollowsTheDevicesNumber)
{
    struct DiskCase {
        std::int32_t family;
        std::int64_t number;
        const char* keyword;  // null: unspecified
    };
    const std::vector<DiskCase> cases = {
        {kHalcyon, 0, "disk-space-too-low"}, {kHalcyon, 1, "disk-space-too-low"},
        {kHalcyon, 3, "disk-space-warning"}, {kLudgate, 4, "disk-space-ample"},
        {kHalcyon, -1, "disk-space-ample"},  // taken unsigned
        {kTamarack, 0, "disk-space-ample"},  // never asked
        {kQuilln, 4, nullptr},               {kBasalt, 4, nullptr},
    };
    FixtureAgent("");  // the agent belongs to the main thread, whose end it shares
    // The vocabulary of this build lacks the disk values: a thread of its own gets them.
    OnThreadOfItsOwn([&] {
        for (const char* keyword : {"disk-space-too-low", "disk-space-warning", "disk-space-ample"}) {
            ValueId::GetValueIdForStringValueHelper(FeatureId(kSavedJobDiskFeature), keyword, nullptr);
        }
        for (const DiskCase& c : cases) {
            UseDevice(Lines({Integer(".1.3.6.1.4.1.57319.8.74.6.2.1.7.22.600.348.1", c.number)}), c.family,
                      "StatusButNoToner", 3.7);
            TestableStatus device;
            device.Place(agent->Address(), product);
            device.Download();
            const tagValueEnum expected =
                c.keyword == nullptr ? kUnspecified : ValueOf(kSavedJobDiskFeature, c.keyword);
            EXPECT_EQ(device.SavedJobDisk(), expected) << c.family << " " << c.number;
        }
    });
}

}  // namespace devicestatussnmp_test
