// The device status model: how it is written into the data model, what a
// failed download changes, and its cache block.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/settings.h"
#include "deviceinterface/devicestatus.h"
#include "statusmodeltesting.h"
#include "toolbelt/iobserver.h"

namespace devicestatus_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;

// A status source whose downloads return what the test prepared.
class ScriptedStatus : public DeviceStatus {
public:
    ScriptedStatus() : DeviceStatus(0) {}
    ~ScriptedStatus() override { ShutDownThreads(); }

    bool Update() override
    {
        if (holdDownloads) {
            WaitForAnyEvent({&release, &m_stopEvent}, INFINITE);
        }
        ++downloads;
        OwnedCriticalResource lock(m_dataLock);
        if (!answers) {
            return false;
        }
        Take(next);
        m_bChanged = true;
        m_bSuccess = true;
        return true;
    }
    bool GetLDAPServerData() override { return false; }

    // The model as it stands, and a way to set it as a download would.
    struct Model {
        std::vector<_AlertInfo> alerts;
        std::int32_t cyan = -1, magenta = -1, yellow = -1, black = -1;
        std::vector<_TrayState> trays;
        CXString location;
        tagValueEnum savedJobDisk = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        bool withLdap = false;
        _LDAPData ldap;
        ByteBuffer rawAnswer;
    };
    void Take(const Model& model)
    {
        m_vAlerts = model.alerts;
        m_iCyanLevel = model.cyan;
        m_iMagentaLevel = model.magenta;
        m_iYellowLevel = model.yellow;
        m_iBlackLevel = model.black;
        m_vTrays = model.trays;
        m_strLocation = model.location;
        m_veSavedJobDiskState = model.savedJobDisk;
        m_bLDAPDataRead = model.withLdap;
        m_ldapData = model.ldap;
        m_rawServiceAnswer = model.rawAnswer;
    }
    Model Current() const
    {
        Model model;
        model.alerts = m_vAlerts;
        model.cyan = m_iCyanLevel;
        model.magenta = m_iMagentaLevel;
        model.yellow = m_iYellowLevel;
        model.black = m_iBlackLevel;
        model.trays = m_vTrays;
        model.location = m_strLocation;
        model.savedJobDisk = m_veSavedJobDiskState;
        model.withLdap = m_bLDAPDataRead;
        model.ldap = m_ldapData;
        model.rawAnswer = m_rawServiceAnswer;
        return model;
    }
    // As a download that answered (or did not) would leave the source; an
    // answer that differs from the model held sets the changed flag.
    void Downloaded(bool answered, bool differs = true)
    {
        OwnedCriticalResource lock(m_dataLock);
        if (answered) {
            Take(next);
            m_bChanged = m_bChanged || differs;
            m_bSuccess = true;
        }
        m_bLastDownloadResult = answered;
    }
    void SetProduct(ProductData& product) { m_productData.CopyFromAnother(product, false, false); }
    void SetSuccess(bool success) { m_bSuccess = success; }
    void Attach(DataModelManager& model)
    {
        UpdateDataModel(&model.GetFeatureServices(), &model.GetFeatureServices(), &model.GetCapabilitiesRef());
        IntegrateSourceData(model);
    }
    using ThreadedBidi::ShutDownThreads;

    Model next;
    bool answers = true;
    // Downloads wait for the release while held.
    bool holdDownloads = false;
    ManualResetEvent release;
    std::atomic<int> downloads{0};
};

// Counts the announcements of a finished status update.
class UpdateListener : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++heard; }
    int heard = 0;
};

DeviceStatus::_TrayState Tray(const char* name, const char* status, std::int32_t level)
{
    DeviceStatus::_TrayState tray;
    tray.m_veTrayId = TrayValue(name);
    tray.m_veTrayStatus = StatusValue(status);
    tray.m_iLevel = level;
    tray.m_veMediaSize = kUnspecified;
    return tray;
}

class ModelTest : public ::testing::Test {
protected:
    ModelTest()
    {
        model->RegisterObserver(listener, EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE), 26023);
    }
    // What the tests' downloads answer.
    static ScriptedStatus::Model Answer()
    {
        ScriptedStatus::Model answer;
        DeviceStatus::_AlertInfo jam;
        jam.m_veSeverity = kCritical;
        jam.m_strDetailedText = "Paper jam";
        jam.m_strUri = "http://device/jam";
        answer.alerts = {jam, jam};
        answer.alerts[1].m_strDetailedText = "Door open";
        answer.cyan = 40;
        answer.yellow = 10;
        answer.black = 80;
        answer.trays = {Tray("tray-1", "ready", 70), Tray("tray-2", "empty", 0)};
        answer.location = "Room 7";
        return answer;
    }

    FeatureServices& Services() { return model->GetFeatureServices(); }
    ListOfValuesRef List(tagFeatureEnum feature) { return view.List(feature); }
    tagValueEnum Connection() { return view.Connection(); }
    CXString Location() { return view.Location(); }
    tagValueEnum Option(ListOfFeaturesRef item, const SettingIdentifier& path) { return ModelView::Option(item, path); }
    std::int32_t Integer(ListOfFeaturesRef item, tagFeatureEnum feature) { return ModelView::Integer(item, feature); }
    std::vector<tagValueEnum> TrayNames() { return view.TrayNames(); }

    TestPageSizes pageSizes;
    ProductData printerProduct;
    std::unique_ptr<DataModelManager> model = MakeDataModel(&pageSizes);
    ModelView view{*model};
    UpdateListener listener;
};

// A model with one status source attached.
class StatusTest : public ModelTest {
protected:
    StatusTest()
    {
        status.next = Answer();
        status.Attach(*model);
    }
    void Apply(bool answered, bool differs = true)
    {
        status.Downloaded(answered, differs);
        ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
    }

    ScriptedStatus status;
};

TEST_F(StatusTest, AnAnswerIsWrittenAsConnectionAlertsSuppliesTraysAndLocation)
{
    Apply(true);
    EXPECT_EQ(Connection(), kConnectedWithData);
    ListOfValuesRef alerts = List(kAlerts);
    ASSERT_EQ(alerts.GetNumItems(), 2u);
    CXString text;
    alerts.GetListOfFeatures(1).GetStringFeature(FeatureId(F(882))).GetValue(text, kAssert);
    EXPECT_EQ(text, CXString("Door open"));
    EXPECT_EQ(Option(alerts.GetListOfFeatures(0), SettingIdentifier(F(883))), kCritical);

    // Cyan 40, magenta not reported, yellow 10, black 80.
    ListOfValuesRef supplies = List(kSupplies);
    ASSERT_EQ(supplies.GetNumItems(), 3u);
    const tagValueEnum colorants[] = {kCyan, kYellow, kBlack};
    const std::int32_t levels[] = {40, 10, 80};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(Option(supplies.GetListOfFeatures(i), SettingIdentifier(F(889))), colorants[i]);
        EXPECT_EQ(Integer(supplies.GetListOfFeatures(i), F(891)), levels[i]);
    }

    EXPECT_EQ(TrayNames(), (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("tray-2")}));
    ListOfFeaturesRef second = List(kTrays).GetListOfFeatures(1);
    EXPECT_EQ(Integer(List(kTrays).GetListOfFeatures(0), F(195)), 70);
    EXPECT_EQ(Option(second, SettingIdentifier(F(196))), StatusValue("empty"));
    EXPECT_EQ(Location(), CXString("Room 7"));
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(StatusTest, AnUnchangedModelIsNotWrittenAgain)
{
    Apply(true);
    Services().GetStringFeature(SettingIdentifier(kLocation)).SetValue("moved");
    EXPECT_TRUE(status.UpdateDataModelWithCachedBidiInfo());
    EXPECT_EQ(Location(), CXString("moved"));
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(StatusTest, AFailedDownloadShowsTheDeviceDisconnectedAndKeepsTheRest)
{
    Apply(true);
    status.next.alerts.clear();
    status.next.location = "elsewhere";
    Apply(false);
    EXPECT_EQ(Connection(), kDisconnected);
    EXPECT_EQ(List(kAlerts).GetNumItems(), 2u);
    EXPECT_EQ(List(kSupplies).GetNumItems(), 3u);
    EXPECT_EQ(Location(), CXString("Room 7"));
    EXPECT_EQ(listener.heard, 1);

    // The next good answer rewrites everything, even when it is the same as before.
    Services().GetStringFeature(SettingIdentifier(kLocation)).SetValue("moved");
    List(kAlerts).DeleteAllItems();
    status.next.location = "Room 7";
    Apply(true, false);
    EXPECT_EQ(Connection(), kConnectedWithData);
    EXPECT_EQ(Location(), CXString("Room 7"));
    EXPECT_EQ(List(kAlerts).GetNumItems(), 0u);  // the answer had no alerts
    EXPECT_EQ(listener.heard, 2);

    // Without a failure in between, the same answer writes nothing.
    Services().GetStringFeature(SettingIdentifier(kLocation)).SetValue("moved");
    Apply(true, false);
    EXPECT_EQ(Location(), CXString("moved"));
}

TEST_F(StatusTest, AnExistingSuppliesListIsNeverRewritten)
{
    Apply(true);
    status.next.cyan = 5;
    status.next.magenta = 6;
    Apply(true);
    ListOfValuesRef supplies = List(kSupplies);
    ASSERT_EQ(supplies.GetNumItems(), 3u);
    EXPECT_EQ(Integer(supplies.GetListOfFeatures(0), F(891)), 40);
}

TEST_F(StatusTest, TrayItemsThatNoTrayNamesAreDeletedOnlyWhenTheCountsDiffer)
{
    // Five items for three trays: the two without a tray go.
    ListOfValuesRef trays = List(kTrays);
    for (const char* name : {"tray-1", "tray-3", "tray-2", "tray-4", "bypass-tray"}) {
        trays.GetListOfFeatures(trays.GetNumItems())
            .GetOptionFeature(FeatureId(kTrayName))
            .SetValue(ValueId(TrayValue(name)), true, false);
    }
    status.next.trays = {Tray("tray-1", "ready", 1), Tray("tray-2", "low", 2), Tray("bypass-tray", "ready", 3)};
    Apply(true);
    EXPECT_EQ(TrayNames(),
              (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("tray-2"), TrayValue("bypass-tray")}));
    EXPECT_EQ(Integer(List(kTrays).GetListOfFeatures(1), F(195)), 2);

    // Three items for three trays are kept, even with names no tray has.
    status.next.trays = {Tray("tray-3", "ready", 4), Tray("tray-4", "ready", 5), Tray("tray-2", "empty", 6)};
    Apply(true);
    EXPECT_EQ(TrayNames(),
              (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("tray-2"), TrayValue("bypass-tray")}));
    EXPECT_EQ(Integer(List(kTrays).GetListOfFeatures(1), F(195)), 6);
    EXPECT_EQ(Integer(List(kTrays).GetListOfFeatures(0), F(195)), 1);  // no tray: left as it was
}

// A tray named by the device's own words is left out of the cache block: a
// list the cache made lacks it, and the next download adds it (the tray
// list of a process that started from the cache never showed it).
TEST_F(StatusTest, ATrayTheCacheLeftOutIsListedOnceADownloadBringsIt)
{
    DeviceStatus::_TrayState bin = Tray("tray-1", "empty", 0);
    bin.m_veTrayId = kUnspecified;  // given from its name when the model is written
    bin.m_strTrayName = "Output bin";
    bin.m_bNamedByDevice = true;
    ScriptedStatus earlier;
    earlier.next = Answer();
    earlier.next.trays.push_back(bin);
    earlier.Downloaded(true);
    ByteBuffer block;
    ASSERT_TRUE(earlier.ProvideCacheDataBytes(block));

    ASSERT_TRUE(status.UnpackCachedDataBytes(block));
    ASSERT_TRUE(status.UpdateDataModelWithCachedBidiInfo());
    EXPECT_EQ(TrayNames(), (std::vector<tagValueEnum>{TrayValue("tray-1"), TrayValue("tray-2")}));

    status.next.trays.push_back(bin);
    status.next.trays.back().m_iLevel = 7;
    Apply(true);
    const std::vector<tagValueEnum> names = TrayNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(ValueId(names[2]).GetDisplayString(), CXString("Output bin"));
    EXPECT_EQ(Integer(List(kTrays).GetListOfFeatures(2), F(195)), 7);

    // Listed once: the next download adds no second item.
    Apply(true);
    EXPECT_EQ(TrayNames(), names);
}

TEST_F(StatusTest, TheTraysMediaIsWrittenIntoTheEffectiveMedia)
{
    const SettingIdentifier mediaType(F(477), F(210), F(175));
    const SettingIdentifier sizeOption(F(477), F(210), F(168));
    DeviceStatus::_TrayState unknownSize = Tray("tray-1", "ready", 1);
    DeviceStatus::_TrayState a4 = Tray("tray-2", "ready", 2);
    a4.m_veMediaSize = DeviceStatus::_TrayState::kNaLetter;
    a4.m_iFirstDimension = 210000;
    a4.m_iSecondDimension = 297000;
    a4.m_uiDimensionUnit = 0;
    a4.m_veMediaColor = kUnspecified;  // written: only 0 is left out
    a4.m_iMediaWeight = 80;
    DeviceStatus::_TrayState letter = Tray("tray-3", "ready", 3);
    letter.m_veMediaSize = DeviceStatus::_TrayState::kNaLetter;
    letter.m_iFirstDimension = 85000;  // 8.5 in, in ten-thousandths
    letter.m_iSecondDimension = 110000;
    letter.m_uiDimensionUnit = 1;
    letter.m_veMediaColor = V(0);
    status.next.trays = {unknownSize, a4, letter};
    Apply(true);

    ListOfValuesRef trays = List(kTrays);
    ASSERT_EQ(trays.GetNumItems(), 3u);
    // No page size is asked for a tray of unknown size.
    ASSERT_EQ(pageSizes.asked.size(), 2u);
    EXPECT_EQ(pageSizes.asked[0].first, Dimension(210000, DU_MICROMETRES));
    EXPECT_EQ(pageSizes.asked[1].first, Dimension(8.5, DU_INCHES));
    EXPECT_EQ(pageSizes.asked[1].second, Dimension(11, DU_INCHES));
    EXPECT_EQ(Option(trays.GetListOfFeatures(0), sizeOption), kUnspecified);
    EXPECT_EQ(ValueId(Option(trays.GetListOfFeatures(1), sizeOption)).GetValueName(), CXString("iso-a4"));
    EXPECT_EQ(ValueId(Option(trays.GetListOfFeatures(2), sizeOption)).GetValueName(), CXString("na-letter"));

    // An unspecified media type without a name stays unspecified.
    EXPECT_FALSE(trays.GetListOfFeatures(0).GetOptionFeatureFromContext(mediaType).IsSpecified());
    // A media color of 5001 is written, one of 0 is not.
    const auto colorState = [this](std::uint32_t item) {
        ValueId color;
        return model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(kTrays, item, F(210), F(174)), color);
    };
    EXPECT_NE(colorState(1), SETTING_ABSENT);
    EXPECT_EQ(colorState(2), SETTING_ABSENT);
    std::int32_t weight = 0;
    trays.GetListOfFeatures(1).GetIntegerFeatureFromContext(SettingIdentifier(F(210), F(179))).GetValue(weight, kAssert);
    EXPECT_EQ(weight, 80);
}

TEST_F(StatusTest, AMediaNameIsLookedUpAsAMediaTypeKeyword)
{
    const SettingIdentifier mediaType(F(477), F(210), F(175));
    DeviceStatus::_TrayState tray = Tray("tray-1", "ready", 1);
    tray.m_strMediaName = "stationery";
    status.next.trays = {tray};
    Apply(true);
    const ValueId written(Option(List(kTrays).GetListOfFeatures(0), mediaType));
    EXPECT_EQ(written.GetValueName(), CXString("stationery"));
}

TEST_F(StatusTest, TheCacheBlockCarriesTheWholeModelAndReadsBackIntoAnotherSource)
{
    status.next.withLdap = true;
    status.next.ldap.m_iPrimaryPort = 636;
    status.next.ldap.m_strLoginNameAttribute = "uid";
    status.next.ldap.m_strSearchRoot = "dc=example";
    status.next.trays[0].m_strMediaName = "stationery";
    status.next.trays[0].m_iMediaWeight = 90;
    status.Downloaded(true);
    ByteBuffer block;
    ASSERT_TRUE(status.ProvideCacheDataBytes(block));

    ScriptedStatus restored;
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    const ScriptedStatus::Model got = restored.Current();
    ASSERT_EQ(got.alerts.size(), 2u);
    EXPECT_EQ(got.alerts[1].m_strDetailedText, CXString("Door open"));
    EXPECT_EQ(got.alerts[0].m_strUri, CXString("http://device/jam"));
    EXPECT_EQ(got.cyan, 40);
    EXPECT_EQ(got.magenta, -1);
    ASSERT_EQ(got.trays.size(), 2u);
    EXPECT_EQ(got.trays[0].m_strMediaName, CXString("stationery"));
    EXPECT_EQ(got.trays[0].m_iMediaWeight, 90);
    EXPECT_EQ(got.trays[1].m_veTrayStatus, StatusValue("empty"));
    EXPECT_EQ(got.location, CXString("Room 7"));
    EXPECT_EQ(got.ldap.m_iPrimaryPort, 636);
    EXPECT_EQ(got.ldap.m_strLoginNameAttribute, CXString("uid"));
    EXPECT_EQ(got.ldap.m_strSearchRoot, CXString("dc=example"));
    EXPECT_FALSE(got.withLdap);  // the flag is not carried back

    // Without a successful download nothing is cached.
    restored.SetSuccess(false);
    ByteBuffer none(4);
    EXPECT_FALSE(restored.ProvideCacheDataBytes(none));
    EXPECT_EQ(none.GetSize(), 0u);
}

TEST_F(StatusTest, ABlockWithoutLdapDataEndsWithTheMarkerAndTheLocation)
{
    status.next.alerts.clear();
    status.next.trays.clear();
    status.Downloaded(true);
    ByteBuffer block;
    ASSERT_TRUE(status.ProvideCacheDataBytes(block));
    // Version, alert count, seven integers, tray count, marker, location.
    std::size_t cursor = 0;
    std::vector<ByteBuffer> items;
    while (cursor < block.GetSize()) {
        items.emplace_back().initializeFromByteStream(block, cursor);
    }
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].getAsIntValue(), 2);
    EXPECT_EQ(items[10].getAsIntValue(), 0);
    EXPECT_EQ(items[11].getAsStringValue(), CXString("Room 7"));

    ScriptedStatus restored;
    restored.next.withLdap = true;
    restored.next.ldap.m_strSearchRoot = "kept";
    restored.Downloaded(true);
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    EXPECT_EQ(restored.Current().ldap.m_strSearchRoot, CXString("kept"));
}

TEST_F(StatusTest, ADamagedBlockIsRefusedAndChangesNothing)
{
    status.Downloaded(true);
    ByteBuffer good;
    ASSERT_TRUE(status.ProvideCacheDataBytes(good));

    std::vector<std::pair<std::string, ByteBuffer>> damaged;
    for (std::size_t keep = 0; keep < good.GetSize(); keep += 3) {
        damaged.emplace_back("cut at " + std::to_string(keep), ByteBuffer(good.GetData(), keep));
    }
    const auto patched = [&good](std::size_t at, std::int32_t value) {
        ByteBuffer copy = good;
        const ByteBuffer bytes = ByteBuffer::createFromIntValue(value);
        for (std::size_t i = 0; i < 4; ++i) {
            copy[at + i] = bytes[i];
        }
        return copy;
    };
    // Items: version at 4, the alert count at 12.
    damaged.emplace_back("version 3", patched(4, 3));
    damaged.emplace_back("version 1 without the web service", patched(4, 1));
    damaged.emplace_back("a huge alert count", patched(12, 0x7FFFFFFF));
    damaged.emplace_back("a negative alert count", patched(12, -1));
    damaged.emplace_back("an unknown severity", patched(20, 999999));

    ScriptedStatus target;
    target.next.location = "untouched";
    target.next.cyan = 12;
    target.Downloaded(true);
    for (auto& [name, block] : damaged) {
        EXPECT_FALSE(target.UnpackCachedDataBytes(block)) << name;
        EXPECT_EQ(target.Current().location, CXString("untouched")) << name;
        EXPECT_EQ(target.Current().cyan, 12) << name;
        EXPECT_TRUE(target.Current().alerts.empty()) << name;
    }
}

TEST_F(StatusTest, AWebServiceDeviceKeepsAndCachesTheRawAnswer)
{
    printerProduct.SetInfo("TKDS_SUPPORT", "1");
    ScriptedStatus web;
    web.SetProduct(printerProduct);
    web.Attach(*model);
    // No answer yet: nothing is written.
    EXPECT_FALSE(web.UpdateDataModelWithCachedBidiInfo());
    EXPECT_NE(Connection(), kConnectedWithData);

    web.next.rawAnswer = ByteBuffer(CXString("<tkdf/>"));
    web.Downloaded(true);
    ASSERT_TRUE(web.UpdateDataModelWithBidiInfo());
    EXPECT_EQ(Connection(), kConnectedWithData);
    EXPECT_EQ(listener.heard, 1);

    ByteBuffer block;
    ASSERT_TRUE(web.ProvideCacheDataBytes(block));
    ScriptedStatus restored;
    restored.SetProduct(printerProduct);
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    EXPECT_EQ(restored.Current().rawAnswer, ByteBuffer(CXString("<tkdf/>")));
    // The same block means nothing to a device without the web service.
    ScriptedStatus snmp;
    EXPECT_FALSE(snmp.UnpackCachedDataBytes(block));
}

TEST_F(ModelTest, ADownloadReachesTheDataModelOnTheOwnersThreadAndANewStartRestoresItFromTheCache)
{
    TestPrinter printer;
    const CXString address = "10.0.0.7";
    {
        ScriptedStatus first;
        first.next = Answer();
        first.Initialize(ThreadedBidi::_TerminationMode(5), address, &printer.Product(), false);
        first.Attach(*model);
        ASSERT_TRUE(PumpUntil([&] { return Location() == CXString("Room 7"); }));
        EXPECT_EQ(Connection(), kConnectedWithData);
        EXPECT_EQ(List(kTrays).GetNumItems(), 2u);
        ASSERT_TRUE(PumpUntil([&] { return printer.CachedBlock("10.0.0.7", 1, "XDeviceStatus").GetSize() > 0; }));
    }
    Services().GetStringFeature(SettingIdentifier(kLocation)).SetValue("moved");
    List(kTrays).DeleteAllItems();

    // The device has not answered yet: the cached model serves at once.
    ScriptedStatus second;
    second.holdDownloads = true;
    second.answers = false;
    second.Initialize(ThreadedBidi::_TerminationMode(5), address, &printer.Product(), false);
    second.Attach(*model);
    EXPECT_EQ(Location(), CXString("Room 7"));
    EXPECT_EQ(List(kTrays).GetNumItems(), 2u);
    EXPECT_EQ(second.downloads.load(), 0);
    // Then the download fails: only the connection changes.
    second.release.Set();
    ASSERT_TRUE(PumpUntil([&] { return Connection() == kDisconnected; }));
    EXPECT_EQ(Location(), CXString("Room 7"));
}

TEST_F(StatusTest, GetTrayByIdFindsTheFirstTrayWithThatId)
{
    status.next.trays = {Tray("tray-1", "ready", 1), Tray("tray-2", "low", 2), Tray("tray-2", "empty", 3)};
    status.Downloaded(true);
    ASSERT_NE(status.GetTrayById(TrayValue("tray-2")), nullptr);
    EXPECT_EQ(status.GetTrayById(TrayValue("tray-2"))->m_iLevel, 2);
    EXPECT_EQ(status.GetTrayById(TrayValue("bypass-tray")), nullptr);
}

}  // namespace devicestatus_test
