// OK, Apply and Cancel on the headless sheets: the document settings written
// into the job's private block (read back by python3's struct and zlib), the
// application-defaults entries, a settings list the block cannot hold, and
// the device settings written to the printer data and the override file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "tavik/outsidetool.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/telemetryutil.h"
#include "traditionalworkflowtesting.h"
#include "win/compropsheetrecorder.h"
#include "win/promptservice.h"

namespace sheetbuttons_test {

using namespace traditionalworkflowtesting;

constexpr int kUiOkOrApplyResult = 545;
constexpr int kSettingsMode = 797;
constexpr int kAppDefaultsContext = 9777;
constexpr int kUserDefaultsContext = 9776;
constexpr int kOverride = 487;
constexpr int kOverrideLocation = 488;
constexpr int kOverrideEnabled = 8625;
constexpr int kOverrideDisabled = 8626;

// What python3 finds in a private block: "ok", then the keys in order.
std::string ReadBlock(const std::uint8_t* block)
{
    const std::string program =
        "import struct, sys, zlib\n"
        "b = open(sys.argv[1], 'rb').read()\n"
        "crc, count = struct.unpack_from('<IH', b, 56)\n"
        "assert crc == zlib.crc32(b[60:60 + 5896]), 'crc'\n"
        "at, keys = 62, []\n"
        "for i in range(count):\n"
        "    key, size = struct.unpack_from('<HH', b, at)\n"
        "    keys.append(key)\n"
        "    at += 4 + size\n"
        "assert at <= 60 + 5896, 'entries overflow'\n"
        "assert keys == sorted(keys), 'order'\n"
        "print('ok', *keys)\n";
    std::string output = tavik::test::Python3Output(program, std::string(reinterpret_cast<const char*>(block), 5956));
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

class SheetButtonsTest : public SheetsTest {
protected:
    std::string ResultName()
    {
        return Services().GetOptionFeature(SettingIdentifier(F(kUiOkOrApplyResult))).GetValue().GetValueName().ToUtf8();
    }
    // The printer data value's list of the name space; empty when absent.
    static std::size_t NameSpaceSize(const ByteBuffer& state, int nameSpace)
    {
        AttributeBytesRawList list;
        const PersistentAttributes stored(state, true, nullptr);
        if (!stored.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(nameSpace), list)) {
            return 0;
        }
        return list.GetNumberOfAttributeBytes();
    }
};

TEST_F(SheetButtonsTest, DocumentOkWritesTheSettingsAndResealsTheBlock)
{
    Open(1);
    ASSERT_EQ(ReadBlock(Block()), "ok 2");
    Press(UIManager::kButtonOk);

    // Entry 1 and its hash entry join the application's name, in key order,
    // under a CRC python3's zlib agrees with.
    EXPECT_EQ(ReadBlock(Block()), "ok 1 2 23");
    EXPECT_EQ(ResultName(), "tkdv-ui-ok-or-apply-accepted");
    EXPECT_TRUE(m_sheet.HasResult());
    EXPECT_EQ(m_sheet.GetResult(), static_cast<ULONG_PTR>(CPSUI_OK));
    EXPECT_EQ(m_shutDowns.count, 1);
    // Outside the application-defaults context the defaults' entries stay away.
    XDevmode reread;
    ASSERT_TRUE(reread.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
    reread.ReadOemDevmode();
    EXPECT_TRUE(reread.HasAttribute(XDevmode::kEntryPersistedSettings));
    EXPECT_FALSE(reread.HasAttribute(XDevmode::kEntryDefaultsApplication));
    EXPECT_FALSE(reread.HasAttribute(XDevmode::kEntryAppDefaultsHash));
}

TEST_F(SheetButtonsTest, ApplyWritesTheSettingsButSendsNoShutDown)
{
    Open(1);
    Press(UIManager::kButtonApply);
    EXPECT_EQ(ReadBlock(Block()), "ok 1 2 23");
    EXPECT_EQ(m_shutDowns.count, 0);
    Press(UIManager::kButtonCancel);
    EXPECT_EQ(m_shutDowns.count, 1);
}

TEST_F(SheetButtonsTest, TheSettingsModeDecidesTheDefaultsEntries)
{
    struct Case {
        int mode;
        const char* keys;
    };
    // The application-defaults context copies the application's name into
    // entry 6 and its stored hash into entry 12; a defaults context of the
    // administrator or the user drops the application's name.
    for (const Case& c : {Case{kAppDefaultsContext, "ok 1 2 6 12 23"}, Case{kUserDefaultsContext, "ok 1 23"}}) {
        Open(1);
        SavedSettingsMgr saved(CXString("report.exe"), m_printer, 3, false);
        RegistryKey(SavedSettingsMgr::kCurrentUserRoot,
                    saved.StorePath(SavedSettingsMgr::kApplicationDefaultsKey), KEY_ALL_ACCESS, true)
            .SetLongValue(saved.GetApplicationName() + SavedSettingsMgr::kHashSuffix, 0x1234567);
        m_workflow->m_pSavedSettingsMgr = &saved;
        Services().GetOptionFeature(SettingIdentifier(F(kSettingsMode))).SetValue(ValueId(V(c.mode)), true, false);
        Press(UIManager::kButtonOk);
        EXPECT_EQ(ReadBlock(Block()), c.keys) << c.mode;
        if (c.mode == kAppDefaultsContext) {
            XDevmode reread;
            ASSERT_TRUE(reread.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
            reread.ReadOemDevmode();
            CXString application;
            reread.GetStringValue(XDevmode::kEntryDefaultsApplication, application);
            EXPECT_EQ(application, CXString("report.exe"));
            const ByteBuffer* hash = reread.GetBytesValue(XDevmode::kEntryAppDefaultsHash);
            ASSERT_NE(hash, nullptr);
            ASSERT_EQ(hash->GetSize(), 4u);
            std::int32_t value = 0;
            std::memcpy(&value, hash->GetData(), 4);
            EXPECT_EQ(value, 0x1234567);
        }
        m_workflow->m_pSavedSettingsMgr = nullptr;
        m_workflow.reset();
    }
}

TEST_F(SheetButtonsTest, SettingsTheBlockCannotHoldLeaveTheDevmodeAsItWas)
{
    // Another entry takes most of the block: entry 1 with its hash entry no
    // longer fits beside it.
    Open(1, tavik::test::DevmodeBuilder()
                .StringEntry(XDevmode::kEntryApplicationName, u"report.exe")
                .Entry(30, std::vector<std::uint8_t>(5700, 0x5A)));
    ASSERT_EQ(ReadBlock(Block()), "ok 2 30");
    const std::vector<std::uint8_t> before = m_devmode;
    Press(UIManager::kButtonOk);
    EXPECT_EQ(m_devmode, before);
    EXPECT_EQ(ResultName(), "tkdv-ui-ok-or-apply-rejected-too-much-devmode-data");
    EXPECT_FALSE(m_sheet.HasResult());
    // The direct write says so as well.
    EXPECT_FALSE(m_workflow->UpdateDevmodeWithDataModelData(ValueId(V(5001))));
    XDevmode other;
    std::vector<std::uint8_t> copy = before;
    ASSERT_TRUE(other.AttachDevmode(reinterpret_cast<DEVMODEW*>(copy.data())));
    EXPECT_FALSE(m_workflow->UpdateXDevmodeWithDataModelData(other));
    EXPECT_EQ(copy, before);
}

TEST_F(SheetButtonsTest, AFeatureManagerWritesThePublicPartOnlyWhenTheBlockTakesTheSettings)
{
    constexpr int kMsOrientation = 3;
    constexpr int kMsLandscape = 5011;
    constexpr SHORT kDevmodeLandscape = 2;
    struct Case {
        const char* name;
        std::size_t otherEntry;  // bytes of another entry already in the block
        bool written;
    };
    // The block that takes the settings gets the landscape page in the public
    // part as well; one that cannot leaves every byte as it was, public part
    // included, however the model's pages were changed.
    for (const Case& c : {Case{"fits", 16, true}, Case{"too large", 5700, false}}) {
        m_builder = tavik::test::DevmodeBuilder()
                        .StringEntry(XDevmode::kEntryApplicationName, u"report.exe")
                        .Entry(30, std::vector<std::uint8_t>(c.otherEntry, 0x5A));
        m_devmode = m_builder.Build();
        m_workflow = MakeWorkflow(&m_provider);
        ASSERT_TRUE(m_workflow->m_xDevmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
        ApplicationFeatureServices application(nullptr, nullptr, reinterpret_cast<DEVMODEW*>(m_devmode.data()),
                                               m_printer, nullptr);
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, m_printer, &m_workflow->m_xDevmode, 0, nullptr, &application);
        ASSERT_NE(manager, nullptr);
        m_workflow->m_pMsFeatureManager = manager.get();
        m_workflow->m_pApplicationFeatureServices = &application;
        // The manager declares the public part's features to the sheets' model.
        auto* pages = m_workflow->MakeUIManager(0, 0, 0);
        pages->AddPageDataSource(manager.get());
        m_workflow->m_pUIManager = pages;
        ComPropSheetRecorder sheet;
        PROPSHEETUI_INFO info = sheet.MakeInfo();
        m_workflow->DocumentPropertySheets(&info, 0);
        ASSERT_NE(m_workflow->m_pFeatureServices, nullptr) << c.name;
        const DEVMODEW* devmode = reinterpret_cast<const DEVMODEW*>(m_devmode.data());
        ASSERT_NE(devmode->dmOrientation, kDevmodeLandscape) << c.name;
        Services().GetOptionFeature(SettingIdentifier(F(kMsOrientation))).SetValue(ValueId(V(kMsLandscape)), true,
                                                                                  false);
        const std::vector<std::uint8_t> before = m_devmode;

        Press(UIManager::kButtonOk);
        if (c.written) {
            EXPECT_EQ(devmode->dmOrientation, kDevmodeLandscape) << c.name;
            EXPECT_EQ(ResultName(), "tkdv-ui-ok-or-apply-accepted") << c.name;
            EXPECT_EQ(manager->m_iSheetResult, UIManager::kButtonOk) << c.name;
            EXPECT_TRUE(sheet.HasResult()) << c.name;
        } else {
            EXPECT_EQ(m_devmode, before) << c.name;
            EXPECT_EQ(ResultName(), "tkdv-ui-ok-or-apply-rejected-too-much-devmode-data") << c.name;
            EXPECT_FALSE(sheet.HasResult()) << c.name;
            // The sheets stay open: the manager hears of no ending.
            EXPECT_EQ(manager->m_iSheetResult, -1) << c.name;
            // Written directly, the public and private parts refuse together.
            EXPECT_FALSE(m_workflow->UpdatePublicAndPrivateDevmodeWithDataModelData()) << c.name;
            EXPECT_EQ(m_devmode, before) << c.name;
        }
        m_workflow->m_pMsFeatureManager = nullptr;
        m_workflow->m_pApplicationFeatureServices = nullptr;
        m_workflow.reset();
    }
}

// Device sheets over a model that offers the override of the defaults.
class DeviceSheetButtonsTest : public SheetButtonsTest {
protected:
    DeviceSheetButtonsTest()
    {
        m_provider.Kind(4).declare = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {kOverride, kOverrideLocation, 259, 260});
            caps.AddOptionsCapability(SettingIdentifier(F(kOverride)), Values({kOverrideEnabled, kOverrideDisabled}),
                                      false);
        };
        // The administrator's document defaults, namespace 1.
        AttributeBytesRawList documentDefaults;
        documentDefaults.AddAttributeBytes(OptionEntry(3, 5011));
        AttributeBytesNameSpaces nameSpaces;
        nameSpaces.SetNameSpaceAttributes(AttributeBytesNameSpacesId(1), documentDefaults);
        Printer(m_printer).SetPrinterDataBytes(CXString("AdminDocDefaults"),
                                               PersistentAttributes(nameSpaces).GetPersistentAttributesState());
    }
};

TEST_F(DeviceSheetButtonsTest, OkWritesTheDeviceDefaultsAndTheOverrideFileWithBothNameSpaces)
{
    struct Case {
        int override;
        bool path;
        std::size_t fileDocumentEntries;
    };
    for (const Case& c : {Case{kOverrideEnabled, true, 1}, Case{kOverrideDisabled, true, 0},
                          Case{kOverrideEnabled, false, 0}}) {
        const std::string file =
            m_root + "/defaults-" + std::to_string(c.override) + (c.path ? "-path" : "-none") + ".bin";
        Open(2);
        Services().GetOptionFeature(SettingIdentifier(F(kOverride))).SetValue(ValueId(V(c.override)), true, false);
        Services().GetStringFeature(SettingIdentifier(F(kOverrideLocation)))
            .SetValue(c.path ? CXString::FromUtf8(file) : CXString());
        Press(UIManager::kButtonOk);

        const ByteBuffer stored = PrinterData("AdminDevDefaults");
        ASSERT_NE(stored.GetSize(), 0u);
        EXPECT_NE(NameSpaceSize(stored, 2), 0u);
        EXPECT_EQ(NameSpaceSize(stored, 1), 0u);
        EXPECT_EQ(std::filesystem::exists(file), c.path) << c.override;
        if (c.path) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const ByteBuffer written(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            EXPECT_NE(NameSpaceSize(written, 2), 0u);
            EXPECT_EQ(NameSpaceSize(written, 1), c.fileDocumentEntries) << c.override;
            struct stat status {};
            ASSERT_EQ(::stat(file.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        }
        // The override is a one-time step.
        EXPECT_EQ(Current(*m_workflow->m_pDataModelManager, SettingIdentifier(F(kOverride))), kOverrideDisabled);
        CXString location("unchanged");
        Services().GetStringFeature(SettingIdentifier(F(kOverrideLocation)))
            .GetValue(location, static_cast<UnsupportedFeatureAssertEnum>(4));
        EXPECT_TRUE(location.IsEmpty());
        m_workflow.reset();
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
    }
}

TEST_F(DeviceSheetButtonsTest, AnOverridePathThatIsNoPlainAbsoluteFileIsRefusedAndShown)
{
    const std::string target = m_root + "/elsewhere.bin";
    std::ofstream(target) << "keep";
    const std::string link = m_root + "/link.bin";
    std::filesystem::create_symlink(target, link);
    for (const std::string& path : {std::string("relative/defaults.bin"), link, m_root}) {
        PromptService::Reset();
        Open(2);
        Services().GetOptionFeature(SettingIdentifier(F(kOverride))).SetValue(ValueId(V(kOverrideEnabled)), true,
                                                                              false);
        Services().GetStringFeature(SettingIdentifier(F(kOverrideLocation))).SetValue(CXString::FromUtf8(path));
        Press(UIManager::kButtonOk);
        // The printer data is written; the file is not, and the person is told.
        EXPECT_NE(PrinterData("AdminDevDefaults").GetSize(), 0u) << path;
        const std::vector<MessageBoxShown> shown = PromptService::TakeMessageBoxes();
        ASSERT_EQ(shown.size(), 1u) << path;
        EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
        m_workflow.reset();
    }
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
    EXPECT_FALSE(std::filesystem::exists(m_root + "/relative"));
}

TEST_F(DeviceSheetButtonsTest, TheCommunityNamesOfTheDeviceDefaultsNeverReachTheTrace)
{
    const std::string file = m_root + "/defaults.bin";
    Open(2);
    Services().GetStringFeature(SettingIdentifier(F(259))).SetValue(CXString("read-Qx7"));
    Services().GetStringFeature(SettingIdentifier(F(260))).SetValue(CXString("write-Zk9"));
    Services().GetOptionFeature(SettingIdentifier(F(kOverride))).SetValue(ValueId(V(kOverrideEnabled)), true, false);
    Services().GetStringFeature(SettingIdentifier(F(kOverrideLocation))).SetValue(CXString::FromUtf8(file));
    {
        const tavik::test::TraceCapture traces;
        Press(UIManager::kButtonOk);
        m_workflow.reset();
        ASSERT_FALSE(traces.lines.empty());
        for (const std::string& line : traces.lines) {
            EXPECT_EQ(line.find("read-Qx7"), std::string::npos) << line;
            EXPECT_EQ(line.find("write-Zk9"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(DeviceSheetButtonsTest, CancelMakesEveryLaterRegistryUpdateWriteNothing)
{
    Open(2);
    Printer(m_printer).DeletePrinterData(CXString(DeviceSettingsManager::kDeviceSettingsValue));
    Press(UIManager::kButtonCancel);
    EXPECT_EQ(m_shutDowns.count, 1);
    EXPECT_TRUE(m_workflow->m_bDeviceSheetCancelled);
    for (const bool argument : {true, false}) {
        m_workflow->UpdateRegistryWithDataModelData(argument);
        EXPECT_EQ(PrinterData("AdminDevDefaults").GetSize(), 0u);
        EXPECT_EQ(PrinterData(DeviceSettingsManager::kDeviceSettingsValue).GetSize(), 0u);
    }
}

// The usage records written, as python3's json reads them: one line per
// record, its property names joined by commas.
std::string UsageRecords()
{
    std::ifstream in(TelemetryUtil::GetSinkPath(), std::ios::binary);
    const std::string lines{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string output = tavik::test::Python3Output("import json, sys\n"
                                                    "for line in open(sys.argv[1], encoding='utf-8'):\n"
                                                    "    p = json.loads(line)['properties']\n"
                                                    "    print(','.join('%s=%s' % (k, p[k]) if k == 'UserAction' else k"
                                                    " for k in sorted(p)))\n",
                                                    lines);
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

TEST_F(SheetButtonsTest, TheUsageRecordOfAnOptOutCarriesOnlyTheOptOut)
{
    constexpr int kShare = 1154;
    constexpr int kEnabled = 11287;
    constexpr int kDisabled = 11288;
    struct Case {
        const char* name;
        std::int32_t kind;
        int stored;
        int chosen;
        std::int32_t button;
        const char* records;
    };
    const Case cases[] = {
        {"opt-out on the device sheets", 2, kEnabled, kDisabled, UIManager::kButtonOk, "UserAction=Opt Out"},
        {"opt-in on the device sheets", 2, kDisabled, kEnabled, UIManager::kButtonOk,
         "ClientAppLang,ProductModel,RunContext,UserAction=Opt In,UserType\nClientAppLang,ProductModel,RunContext,UserType"},
        {"document OK", 1, kEnabled, kEnabled, UIManager::kButtonOk, "ClientAppLang,ProductModel,RunContext,UserType"},
        {"document Apply", 1, kEnabled, kEnabled, UIManager::kButtonApply, ""},
        {"sharing off stays off", 2, kDisabled, kDisabled, UIManager::kButtonOk, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(TelemetryUtil::GetSinkPath());
        std::vector<AttributeBytes> entries;
        entries.push_back(OptionEntry(kShare, c.stored));
        StoreDeviceSettings(std::move(entries));
        Open(c.kind);
        Services().GetOptionFeature(SettingIdentifier(F(kShare))).SetValue(ValueId(V(c.chosen)), true, false);
        Press(c.button);
        EXPECT_EQ(UsageRecords(), c.records) << c.name;
        m_workflow.reset();
    }
}

}  // namespace sheetbuttons_test
