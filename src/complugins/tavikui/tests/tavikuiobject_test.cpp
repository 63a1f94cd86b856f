// The TavikUI object's printer events, device capabilities and job
// attributes as the core user-interface driver calls them, on a printer of
// the system's driver: installation through PrinterEvent, then capability
// queries through the object's cache, and the job attributes of a DEVMODE.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiescachefront.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilityelements.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/xdevmode.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "tavik/devmodebuilder.h"
#include "tavikuitesting.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/persistentattributes.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/xmlconfigfilemanager.h"
#include "win/printoem.h"
#include "uicore/uicoredriver.h"
#include "win/attributeinfo.h"
#include "win/devicecapabilities.h"
#include "win/hresult.h"

namespace tavikuiobject_test {

constexpr DWORD kNone = 0xFFFFFFFFu;

class TavikUiObjectTest : public tavikuitesting::InstalledPrinterTest {
protected:
    TavikUiObjectTest() : m_ui(new TavikUI)
    {
        DeviceCapabilitesInMemoryCache::GetInstance().Clear();
        TavikUtilities::SetOccurrenceClock([this] { return m_now; });
    }
    ~TavikUiObjectTest() override
    {
        m_ui->Release();
        TavikUtilities::SetOccurrenceClock({});
    }

    HRESULT Ask(WORD capability, void* output, DWORD previous, DWORD& result)
    {
        result = previous;
        return m_ui->DeviceCapabilities(nullptr, m_printer.GetPrinterHandle(false), nullptr, capability, output,
                                        nullptr, nullptr, previous, &result);
    }

    TavikUI* m_ui;
    std::uint64_t m_now = 5000000;
};

TEST_F(TavikUiObjectTest, PrinterEventThreeInstallsThePrinterAndSevenTouchesNothing)
{
    ASSERT_EQ(m_ui->PrinterEvent(const_cast<WCHAR*>(u"Event Printer"), 3, 0, 0), S_OK);
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "TKCPS");
    tavikuitesting::ExpectPublishedInstallationDefault(m_printer);

    const std::vector<CXString> before = m_printer.EnumPrinterDataEx(CXString("PrinterDriverData"));
    ASSERT_EQ(m_ui->PrinterEvent(const_cast<WCHAR*>(u"Event Printer"), 7, 0, 0), S_OK);
    EXPECT_EQ(m_printer.EnumPrinterDataEx(CXString("PrinterDriverData")), before);
}

TEST_F(TavikUiObjectTest, BeforeInstallationListsGetRoomAndBuffersNoAnswer)
{
    m_printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, 4);
    struct Case {
        WORD capability;
        bool buffer;
        HRESULT code;
        DWORD result;
    };
    const Case cases[] = {
        {DC_PAPERS, false, S_OK, 374},     {DC_PAPERS, true, E_NOTIMPL, kNone},
        {DC_PAPERNAMES, false, S_OK, 374}, {DC_BINS, false, S_OK, 64},
        {DC_DUPLEX, false, E_NOTIMPL, kNone}, {DCX_PRIVATEVERSION, false, S_OK, 2},
        {0xF123, false, E_NOTIMPL, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capability);
        std::array<std::uint8_t, 64 * 1024> buffer{};
        DWORD result = 0;
        EXPECT_EQ(Ask(c.capability, c.buffer ? buffer.data() : nullptr, kNone, result), c.code);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(TavikUiObjectTest, AnInstalledPrintersPaperNamesAreAskedOnceWithinTheInterval)
{
    ASSERT_EQ(m_ui->PrinterEvent(const_cast<WCHAR*>(u"Event Printer"), 3, 0, 0), S_OK);
    DWORD count = 0;
    // The capability answers the printer's data model leaves in its data,
    // built as tavik-host devcaps builds them.
    {
        MSDeviceCapabilities builder;
        builder.Initialize(m_printer.GetPrinterHandle(false), nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr,
                                            m_printer.GetPrinterHandle(false), &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    ASSERT_TRUE(SUCCEEDED(Ask(DC_PAPERNAMES, nullptr, kNone, count)));
    ASSERT_GT(count, 0u);
    ASSERT_LT(count, 1000u);
    const std::int64_t hits = TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kHitCounter);
    const std::int64_t uncached =
        TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kUncachedCounter);
    m_now += 1000;
    std::vector<char16_t> names(count * 64 + 64, u'#');
    DWORD answered = 0;
    ASSERT_TRUE(SUCCEEDED(Ask(DC_PAPERNAMES, names.data(), count, answered)));
    // The size query may promise more room than the names take.
    ASSERT_GT(answered, 0u);
    ASSERT_LE(answered, count);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kHitCounter), hits + 1);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kUncachedCounter), uncached);
    EXPECT_NE(names[0], u'#');
    EXPECT_EQ(names[answered * 64], u'#') << "nothing past the names";
    // The version is the plug-in's whatever the state.
    DWORD version = 0;
    EXPECT_EQ(Ask(DCX_PRIVATEVERSION, nullptr, kNone, version), S_OK);
    EXPECT_EQ(version, 2u);
}

// A printer that holds no current data-model information (no installation
// event stored its device's settings, as with tavik-host devcaps) makes the
// plug-in rebuild the answers from its own model, which knows nothing of the
// device's trays and resolutions: it still answers the bins and resolutions
// the device's model left in the printer's data.
TEST_F(TavikUiObjectTest, ThePluginAnswersTheBinsAndResolutionsTheDevicesModelLeft)
{
    // The plug-in's count of data-model rebuilds.
    constexpr std::uint32_t kRebuildCounter = 66;
    const std::int64_t rebuilds = TavikUtilities::GetProcmonDiagnosticCounter(kRebuildCounter);
    {
        MSDeviceCapabilities builder;
        builder.Initialize(m_printer.GetPrinterHandle(false), nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr,
                                            m_printer.GetPrinterHandle(false), &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    struct Case {
        WORD capability;
        std::vector<std::int32_t> expected;  // 32-bit words as answered
    };
    const Case cases[] = {
        // Automatic, top, middle and the bypass tray.
        {DCX_BINVALUES, {7165, 7147, 7149, 7151}},
        {DC_ENUMRESOLUTIONS, {600, 600, 1200, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capability);
        // Room for 64 elements of two words each.
        std::vector<std::int32_t> words(128, -7);
        DWORD answered = 0;
        ASSERT_TRUE(SUCCEEDED(Ask(c.capability, words.data(), 64, answered)));
        const std::size_t perElement = c.capability == DC_ENUMRESOLUTIONS ? 2 : 1;
        ASSERT_LE(answered * perElement, words.size());
        words.resize(answered * perElement);
        EXPECT_EQ(words, c.expected);
    }
    // The bins' numbers, as the device's model gave them.
    std::vector<std::uint16_t> bins(64, 0);
    DWORD count = 0;
    ASSERT_TRUE(SUCCEEDED(Ask(DC_BINS, bins.data(), 64, count)));
    bins.resize(count);
    EXPECT_EQ(bins, (std::vector<std::uint16_t>{15, 1, 3, 4}));
    EXPECT_GT(TavikUtilities::GetProcmonDiagnosticCounter(kRebuildCounter), rebuilds) << "the plug-in rebuilt";
}

// The administrator's configuration reaches a merged DEVMODE once: the
// first merge after a pause fetches it (recording its hash and telling the
// print-ticket providers), folds it into the private settings and stamps
// the hash; a later merge finds it applied.
TEST_F(TavikUiObjectTest, AMergeFoldsNewAdministratorConfigurationIntoThePrivateSettings)
{
    ASSERT_EQ(m_ui->PrinterEvent(const_cast<WCHAR*>(u"Event Printer"), 3, 0, 0), S_OK);
    ByteBuffer published;
    ASSERT_TRUE(m_printer.GetPrinterInfo(8, published));
    RegistryKey item(3,
                     CXString(CommonConfigurationDataManager::kSettingsKey) + "\\" +
                         CommonConfigurationDataManager::kCommonSet + "\\Color",
                     KEY_ALL_ACCESS, true);
    item.SetStringValue(CommonConfigurationDataManager::kValueName, CXString("Monochrome"));
    item.SetStringValue(CommonConfigurationDataManager::kEnforcementName, CXString("EnforcedSetting"));
    const CXString generationValue(Printer::kCacheGenerationValue);
    const std::uint32_t generation = m_printer.GetPrinterDataDword(generationValue).value_or(0);

    const auto merge = [&] {
        std::vector<std::uint8_t> input(published.GetData(), published.GetData() + published.GetSize());
        std::vector<std::uint8_t> output = input;
        OEMDMPARAM param{};
        param.hPrinter = m_printer.GetPrinterHandle(false);
        param.pPublicDMIn = reinterpret_cast<DEVMODEW*>(input.data());
        param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(output.data());
        param.pOEMDMIn = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMIn);
        param.pOEMDMOut = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMOut);
        EXPECT_EQ(m_ui->DevMode(OEMDM_MERGE, &param), S_OK);
        return output;
    };
    std::vector<std::uint8_t> merged = merge();
    const std::uint32_t hash = XMLConfigFileManager::GetHashValueFromRegistery();
    EXPECT_NE(hash, 0u);
    EXPECT_EQ(m_printer.GetPrinterDataDword(generationValue).value_or(0), generation + 1);
    XDevmode reader(reinterpret_cast<DEVMODEW*>(merged.data()));
    std::int32_t stamped = 0;
    EXPECT_TRUE(reader.GetLongValue(XDevmode::kEntryCommonConfigHash, stamped));
    EXPECT_EQ(static_cast<std::uint32_t>(stamped), hash);
    EXPECT_EQ(reader.GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(115)), 5971);
    EXPECT_FALSE(reader.IsOemDevmodeDamaged());

    // Nothing new: the providers are not told again.
    merge();
    EXPECT_EQ(m_printer.GetPrinterDataDword(generationValue).value_or(0), generation + 1);
}

TEST_F(TavikUiObjectTest, TheJobAttributesFollowTheDevmodesLayout)
{
    struct Case {
        std::int32_t layout;
        std::int32_t outlines;
        DWORD jobPages;
        DWORD border;
    };
    for (const Case c : {Case{7242, 7610, 4, BORDER_PRINT}, Case{7242, 7611, 4, NO_BORDER_PRINT},
                         Case{7240, 7610, 1, NO_BORDER_PRINT}}) {
        SCOPED_TRACE(c.layout * 10000 + c.outlines);
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
        auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
        {
            XDevmode block(devmode);
            AttributeBytesIndexedList settings;
            for (const auto& [feature, value] : {std::pair{215, c.layout}, std::pair{217, c.outlines}}) {
                settings.SetAttributeBytes(
                    AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                   std::make_unique<AttributeBytesOptionValue>(
                                       std::make_unique<AttributeBytesValueId>(value), true)));
            }
            block.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), settings);
        }
        ATTRIBUTE_INFO_1 info{};
        info.dwJobNumberOfCopies = 2;
        ASSERT_EQ(m_ui->QueryJobAttributes(m_printer.GetPrinterHandle(false), devmode, 1,
                                           reinterpret_cast<BYTE*>(&info)),
                  S_OK);
        EXPECT_EQ(info.dwJobNumberOfPagesPerSide, c.jobPages);
        EXPECT_EQ(info.dwDrvNumberOfPagesPerSide, c.jobPages) << "the PostScript driver lays them out";
        EXPECT_EQ(info.dwNupBorderFlags, c.border);
        EXPECT_EQ(info.dwDrvNumberOfCopies, 2u);
    }
    ATTRIBUTE_INFO_1 info{};
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    EXPECT_EQ(m_ui->QueryJobAttributes(nullptr, devmode, 1, reinterpret_cast<BYTE*>(&info)), E_NOTIMPL);
    EXPECT_EQ(m_ui->QueryJobAttributes(INVALID_HANDLE_VALUE, devmode, 1, reinterpret_cast<BYTE*>(&info)), E_NOTIMPL);
    EXPECT_EQ(m_ui->QueryJobAttributes(m_printer.GetPrinterHandle(false), devmode, 0, reinterpret_cast<BYTE*>(&info)),
              E_FAIL);
    EXPECT_EQ(m_ui->QueryJobAttributes(m_printer.GetPrinterHandle(false), devmode, 1, nullptr), E_FAIL);
    devmode->dmSize = 100;
    EXPECT_EQ(m_ui->QueryJobAttributes(m_printer.GetPrinterHandle(false), devmode, 1, reinterpret_cast<BYTE*>(&info)),
              E_FAIL)
        << "a DEVMODE too short for its fields";
}

}  // namespace tavikuiobject_test

namespace tavikuiobject_test {

// The same through the core user-interface driver stand-in and the built
// module, as the spooler's printer event reaches the driver.
std::string BuiltPanels()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

class TavikUiThroughTheCoreDriverTest : public tavikuitesting::InstalledPrinterTest {};

TEST_F(TavikUiThroughTheCoreDriverTest, TheInitialisationEventReachesTheModuleAndInstallsThePrinter)
{
    std::string error;
    std::unique_ptr<UiCoreDriver> driver = UiCoreDriver::Load(BuiltPanels(), error);
    ASSERT_NE(driver, nullptr) << error;
    driver->Serve(u"Event Printer");
    ASSERT_EQ(driver->PrinterEvent(u"Event Printer", 3), S_OK);
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_EQ(m_printer.GetPrinterDataStrings(CXString("Defs")), std::vector<CXString>{CXString("A")});
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "TKCPS");
    tavikuitesting::ExpectPublishedInstallationDefault(m_printer);
    // The plug-in's own version number through the print system.
    EXPECT_EQ(DeviceCapabilitiesW(u"Event Printer", nullptr, DCX_PRIVATEVERSION, nullptr, nullptr), 2);

    // Deleting the printer's connection removes the user's key only.
    RegistryKey(8, CXString("Event Printer"), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
    RegistryKey(5, CXString("Event Printer"), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
    ASSERT_EQ(driver->PrinterEvent(u"Event Printer", 2), S_OK);
    EXPECT_FALSE(RegistryKey(8, CXString("Event Printer"), KEY_READ).IsOpen());
    EXPECT_TRUE(RegistryKey(5, CXString("Event Printer"), KEY_READ).IsOpen());
    ASSERT_EQ(driver->PrinterEvent(u"Event Printer", 4), S_OK);
    EXPECT_FALSE(RegistryKey(5, CXString("Event Printer"), KEY_READ).IsOpen());
}

}  // namespace tavikuiobject_test
