// The printer events as the spooler raises them for a printer of the
// system's driver (its configuration file, set-up file and product archive
// in the driver folder, the system's workflow plug-in beside the program):
// installation runs both phases, an attributes change touches nothing, and
// deletions remove the printer's per-user keys.
#include "complugins/tavikui/printerevents/tavikprinterevent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/printerdriverdirectory.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikportmonitor.h"
#include "toolbelt/user.h"
#include "spooler/printservices.h"
#include "spooler/printerhandle.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/xprocess.h"
#include "win/statedatabase.h"
#include "workflow/workflowbase/workflowbase.h"

namespace tavikprinterevent_test {

namespace fs = std::filesystem;

using tavikuitesting::kEventPrinter;
using TavikPrinterEventTest = tavikuitesting::InstalledPrinterTest;

TEST_F(TavikPrinterEventTest, InstallingThePrinterRunsBothPhases)
{
    Raise(TavikPrinterEvent::kInitialize);

    // Phase 1: the defaults section, the model id, the facts, the product.
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_TRUE(DriverString("B").IsEmpty());
    EXPECT_EQ(m_printer.GetPrinterDataStrings(CXString("Defs")), std::vector<CXString>{CXString("A")});
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "TKCPS");
    EXPECT_EQ(DriverString("xModelVersion").ToUtf8(), "7");
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("SinglePageKeepCollate")), 1u);
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("ForceClientSideRendering")), 1u);
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("XWorkflowDLL")), 3u);
    EXPECT_EQ(ProductData::GetDCPContentVersionFromPath(ProductData::GetPublicDCPFolderPath(true) + CXString("/ABCD"))
                  .ToUtf8(),
              "2.0.0.0");

    // Phase 2: the published default with its marks, and the state.
    tavikuitesting::ExpectPublishedInstallationDefault(m_printer);
}

TEST_F(TavikPrinterEventTest, AnAttributesChangeTouchesNothing)
{
    const std::vector<CXString> before = m_printer.EnumPrinterDataEx(CXString("PrinterDriverData"));
    for (const std::uint32_t event : {0u, 7u, 8u, 10502u, 10503u, 4711u}) {
        SCOPED_TRACE(event);
        Raise(event);
        EXPECT_EQ(m_printer.EnumPrinterDataEx(CXString("PrinterDriverData")), before);
        ByteBuffer published;
        EXPECT_FALSE(m_printer.GetPrinterInfo(8, published));
    }
    EXPECT_FALSE(fs::exists(ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/ABCD"));
}

TEST_F(TavikPrinterEventTest, DeletionsDeleteTheKeysTheirEventNames)
{
    struct Case {
        std::uint32_t event;
        bool secondRootKeyGone;
    };
    for (const Case c : {Case{2, false}, Case{10, false}, Case{4, true}, Case{6, true}}) {
        SCOPED_TRACE(c.event);
        RegistryKey(8, CXString(kEventPrinter), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        RegistryKey(5, CXString(kEventPrinter), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        Raise(c.event);
        EXPECT_FALSE(RegistryKey(8, CXString(kEventPrinter), KEY_READ).IsOpen());
        EXPECT_EQ(RegistryKey(5, CXString(kEventPrinter), KEY_READ).IsOpen(), !c.secondRootKeyGone);
        // Nothing is installed by a deletion.
        EXPECT_TRUE(DriverString("xModelId").IsEmpty());
    }
}

TEST_F(TavikPrinterEventTest, InstallationRegistersThePhoneBookTypesAndADeletionTakesThePrintersFaxDataAlong)
{
    const auto classesValue = [](const char* key) {
        return RegistryKey(10, CXString(key), KEY_READ).GetStringValue(CXString(), CXString("<none>")).ToUtf8();
    };
    // The phone-book editor among the driver's files, as the installation
    // leaves it: without it no document type names it.
    fs::create_directories(m_driverFolder);
    std::ofstream(m_driverFolder + "/dialbookC") << "#!/bin/sh\n";
    fs::permissions(m_driverFolder + "/dialbookC", fs::perms::owner_all);
    Raise(TavikPrinterEvent::kInitialize);
    EXPECT_EQ(classesValue(".tkb"), "TavikPhoneBook.Document");
    EXPECT_EQ(classesValue(".tkb2"), "TavikPhoneBookV2.Document");
    EXPECT_EQ(classesValue("TavikPhoneBookV2.Document\\shell\\open\\command"),
              "\"" + m_driverFolder + "/dialbookC\" -f \"%1\"");

    // What processes of low rights kept for this printer and for another.
    const fs::path lowIntegrity(User::GetBaseLowIntegrityFolderPathCreatedAtInstall().ToUtf8());
    fs::create_directories(lowIntegrity / kEventPrinter / "cache");
    std::ofstream(lowIntegrity / kEventPrinter / "cache" / "blob") << "x";
    fs::create_directories(lowIntegrity / "Other Printer");
    RegistryKey(3, CXString("PhoneBookAppHelpPath"), KEY_WRITE, true)
        .SetStringValue(CXString("HelpPath"), CXString("/opt/help"));
    Raise(TavikPrinterEvent::kDelete);
    EXPECT_FALSE(RegistryKey(3, CXString("PhoneBookAppHelpPath"), KEY_READ).IsOpen());
    EXPECT_FALSE(fs::exists(lowIntegrity / kEventPrinter));
    EXPECT_TRUE(fs::exists(lowIntegrity / "Other Printer"));
    // The document types stay for the other printers of the driver.
    EXPECT_EQ(classesValue(".tkb"), "TavikPhoneBook.Document");
}

TEST_F(TavikPrinterEventTest, AHiddenPrinterOrNoNameIsLeftAlone)
{
    WorkflowObjectWithReusableDataModel holder;
    TavikPrinterEvent::Handle(nullptr, 3, holder, nullptr);
    TavikPrinterEvent::Handle(u"{12345678-9abc-def0-1234-56789abcdef0}", 3, holder, nullptr);
    Printer hidden(CXString("{12345678-9abc-def0-1234-56789abcdef0}"));
    EXPECT_TRUE(hidden.EnumPrinterDataEx(CXString("PrinterDriverData")).empty());
}

TEST_F(TavikPrinterEventTest, ADriverOutsideTheModelTableEndsPhaseOneButNotTheEvent)
{
    Write("TavikDriverConfig.ini", "[Defs]\nA=1\n[ModelNames]\nxModelName1=Tavik Other\n");
    Raise(TavikPrinterEvent::kInitialize);
    EXPECT_EQ(DriverString("A").ToUtf8(), "1");
    EXPECT_TRUE(DriverString("xModelId").IsEmpty());
    // Phase 1 stopped at the model table (state 2); phase 2 still ran.
    ByteBuffer published;
    EXPECT_TRUE(m_printer.GetPrinterInfo(8, published));
}

// The stores a printer event may touch: a printer the print system knew
// and lost, with keys of its own, and a store that names no printer.
class PrinterEventStoresTest : public TavikPrinterEventTest {
protected:
    PrinterEventStoresTest()
    {
        // The print system keeps data of the gone printer but it has no driver.
        Printer(CXString(kGonePrinter)).SetPrinterDataDword(CXString("Left"), 1);
        for (const char* key : {kGonePrinter, kEventPrinter, "NamedSettings"}) {
            RegistryKey(8, CXString(key), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
            RegistryKey(5, CXString("Printers\\") + CXString(key) + CXString("\\Administrator"), KEY_ALL_ACCESS, true)
                .SetLongValue(CXString("A"), 1);
        }
        SeedLowRightsData();
    }

    // What the driver learnt of the device for its low-rights users.
    void SeedLowRightsData() const
    {
        LowRightsStorage(nullptr, CXString(kEventPrinter), CXString("PrinterPorts"), CXString("IP_192.0.2.44"), nullptr,
                         1)
            .SetLongValue(CXString("LANFax"), CXString("XLANFaxMem"), 64);
    }

    static bool UserKey(const char* key) { return RegistryKey(8, CXString(key), KEY_READ).IsOpen(); }
    static bool AdminKey(const char* key)
    {
        return RegistryKey(5, CXString("Printers\\") + CXString(key), KEY_READ).IsOpen();
    }
    bool HasLowRightsData() const
    {
        return LowRightsStorage(nullptr, CXString(kEventPrinter), CXString("PrinterPorts"), CXString("IP_192.0.2.44"),
                                nullptr, 1)
                   .GetLongValue(CXString("LANFax"), CXString("XLANFaxMem"), 0) == 64;
    }
    void SetFeatureKeywordSize() const
    {
        m_printer.SetPrinterDataDword(CXString("FeatureKeywordSize"), 2);
    }
    // A product pack unpacked before, of another version than the archive's.
    static void UnpackedBefore()
    {
        const std::string folder = ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/ABCD";
        fs::create_directories(folder);
        std::ofstream(folder + "/DCPVersion.txt") << "1.0.0.0\n";
    }
    static std::string ProductVersion()
    {
        return ProductData::GetDCPContentVersionFromPath(ProductData::GetPublicDCPFolderPath(true) + CXString("/ABCD"))
            .ToUtf8();
    }

    static constexpr const char* kGonePrinter = "Gone Printer";
};

TEST_F(PrinterEventStoresTest, ACacheRefreshOfAPrinterNeverSetUpHereRunsAsItsInstallationWithMirroringOn)
{
    Raise(TavikPrinterEvent::kCacheRefresh);
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "TKCPS");
    EXPECT_EQ(m_printer.GetPrinterDataDword(CXString(Printer::kMirroringEnabledValue)), 1u);
    tavikuitesting::ExpectPublishedInstallationDefault(m_printer);
    // As an installation: no client-side rendering forced, low-rights data kept.
    EXPECT_FALSE(m_printer.GetPrinterDataDword(CXString("EmfDespoolingSetting")).has_value());
    EXPECT_TRUE(HasLowRightsData());
}

TEST_F(PrinterEventStoresTest, ACacheRefreshPreparesTheConnectionAndSetsItUpOnlyWhenItsProductIsNotUnpacked)
{
    struct Case {
        const char* what;
        bool featureKeywords;
        bool mirrored;
        bool unpackedBefore;
        bool forcesClientRendering;
        const char* productVersion;  // empty: none
        bool collected;
    };
    const Case cases[] = {
        {"set up, product unpacked", true, false, true, true, "1.0.0.0", false},
        {"set up, product not unpacked", true, false, false, true, "2.0.0.0", true},
        {"never set up, data mirrored", false, true, false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_printer.DeletePrinterData(CXString("EmfDespoolingSetting"));
        m_printer.DeletePrinterData(CXString("FeatureKeywordSize"));
        fs::remove_all(ProductData::GetPublicDCPFolderPath(true).ToUtf8());
        SeedLowRightsData();
        RegistryKey(8, CXString(kGonePrinter), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        RegistryKey mirror(5, Printer::GetRegPathForMirroredPrinterData(m_printer.GetPrinterHandle(false)),
                           KEY_ALL_ACCESS, true);
        mirror.DeleteValue(CXString("FeatureKeywordSize"));
        if (c.featureKeywords) {
            SetFeatureKeywordSize();
        }
        if (c.mirrored) {
            mirror.SetLongValue(CXString("FeatureKeywordSize"), 2);
        }
        if (c.unpackedBefore) {
            UnpackedBefore();
        }

        Raise(TavikPrinterEvent::kCacheRefresh);

        EXPECT_EQ(m_printer.GetPrinterDataDword(CXString("EmfDespoolingSetting")),
                  c.forcesClientRendering ? std::optional<std::uint32_t>(0) : std::nullopt);
        EXPECT_EQ(ProductVersion(), c.productVersion);
        EXPECT_EQ(UserKey(kGonePrinter), !c.collected);
        // A refresh never installs the printer.
        EXPECT_TRUE(DriverString("xModelId").IsEmpty());
        EXPECT_FALSE(m_printer.GetPrinterDataDword(CXString(Printer::kMirroringEnabledValue)).has_value());
        EXPECT_EQ(HasLowRightsData(), !c.forcesClientRendering);
    }
}

TEST_F(PrinterEventStoresTest, EventsCollectOnlyTheKeysOfPrintersThePrintSystemNoLongerHas)
{
    struct Case {
        std::uint32_t event;
        bool eventPrinterKeysKept;
    };
    for (const Case c : {Case{3, true}, Case{4, false}, Case{7, true}}) {
        SCOPED_TRACE(c.event);
        for (const char* key : {kGonePrinter, kEventPrinter}) {
            RegistryKey(8, CXString(key), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
            RegistryKey(5, CXString("Printers\\") + CXString(key), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        }
        Raise(c.event);
        // Event 7 is not handled: it collects nothing.
        const bool collected = c.event != 7;
        EXPECT_EQ(UserKey(kGonePrinter), !collected);
        EXPECT_EQ(AdminKey(kGonePrinter), !collected);
        EXPECT_EQ(UserKey(kEventPrinter), c.eventPrinterKeysKept);
        EXPECT_EQ(AdminKey(kEventPrinter), c.eventPrinterKeysKept);
        // A store that names no printer is never collected.
        EXPECT_TRUE(UserKey("NamedSettings"));
        EXPECT_TRUE(AdminKey("NamedSettings"));
    }
}

TEST_F(PrinterEventStoresTest, DeletingAConnectionDropsItsLowRightsData)
{
    Raise(TavikPrinterEvent::kDeleteConnection);
    EXPECT_FALSE(HasLowRightsData());
    EXPECT_FALSE(UserKey(kEventPrinter));
}

TEST_F(TavikPrinterEventTest, InstallationChoosesThePrintProcessorBySystemDriverAndMachine)
{
    constexpr std::uint32_t kPs = 0x200 | 0x800 | 0x2;
    constexpr std::uint32_t kXps = 0x400 | 0x800 | 0x2;
    constexpr std::uint32_t kPdf = 0x80000 | 0x800 | 0x2;
    struct Case {
        const char* what;
        std::int32_t system;
        std::uint32_t capabilities;
        std::uint32_t driverProcessors;
        bool machineHasIt;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"driver and machine have it", 22, kPs, 0x10000, true, "winprint", "TavikV5Print"},
        {"the driver lacks it", 22, kPs, 0x1, true, "winprint", "winprint"},
        {"the machine lacks it", 22, kPs, 0x10000, false, "winprint", "winprint"},
        {"already in use", 22, kPs, 0x10000, true, "TavikV5Print", "TavikV5Print"},
        {"XPS driver, current system", 22, kXps, 0, false, "winprint", "winprint"},
        {"XPS driver, oldest system", 3, kXps, 0x10000, true, "winprint", "MS_XPS"},
        {"PDF driver, oldest system", 3, kPdf, 0, false, "winprint", "MS_XPS"},
        {"PostScript driver, oldest system", 3, kPs, 0x10000, true, "winprint", "TavikV5Print"},
    };
    const HANDLE handle = m_printer.GetPrinterHandle(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OperatingSystem::SetCurrentOS(c.system);
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capabilities);
        m_printer.SetPrinterDataDword(CXString("PrintProcessorInstalled"), c.driverProcessors);
        const CXString machineKey = CXString(Printer::kPrintProcessorsKey) + CXString("\\TavikV5Print");
        if (c.machineHasIt) {
            RegistryKey(3, machineKey, KEY_ALL_ACCESS, true);
        } else {
            RegistryKey(3, CXString(Printer::kPrintProcessorsKey), KEY_ALL_ACCESS, true)
                .DeleteKeyAndSubkeys(CXString("TavikV5Print"));
        }
        ASSERT_TRUE(SetPrinterPrintProcessorW(handle, CXString(c.before).c_str()));
        Raise(TavikPrinterEvent::kInitialize);
        EXPECT_EQ(CXString(GetPrinterPrintProcessorW(handle)).ToUtf8(), c.after);
        // Only the installation looks at the print processor.
        ASSERT_TRUE(SetPrinterPrintProcessorW(handle, CXString(c.before).c_str()));
        Raise(TavikPrinterEvent::kAddConnection);
        EXPECT_EQ(CXString(GetPrinterPrintProcessorW(handle)).ToUtf8(), c.before);
    }
    OperatingSystem::SetCurrentOS(22);
}

TEST_F(TavikPrinterEventTest, ThePortMonitorIsRegisteredByTheEventsThatSetAPrinterUp)
{
    struct Case {
        std::uint32_t event;
        bool spooler;
        bool admin;
        bool registered;
    };
    const Case cases[] = {
        {3, true, false, true},  {1, true, false, true},  {9, true, false, true},   {10500, true, false, true},
        {10504, true, false, true}, {10501, true, true, false}, {7, true, true, false}, {4, true, true, false},
        {3, false, true, true},  {3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << (c.spooler ? " in the spooler" : " elsewhere")
                                        << (c.admin ? " as administrator" : ""));
        std::u16string name = CXString(TavikPortMonitor::kMonitorName).Str();
        DeleteMonitorW(nullptr, nullptr, name.data());
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        User::SetThreadRunningAsAdmin(c.admin);
        Raise(c.event);
        User::ForgetThreadRunningAsAdmin();
        DriverLoadedContext::SetSpoolerContext(true);
        EXPECT_EQ(TavikPortMonitor::IsInstalledAndCurrent(), c.registered);
        EXPECT_EQ(CXString(GetMonitorModuleName(name)).ToUtf8(), c.registered ? TavikPortMonitor::kMonitorModule : "");
    }
}

TEST_F(TavikPrinterEventTest, ANewConnectionStartsFromThePrintersDefaultAndKeepsTheUsersDefaults)
{
    Raise(TavikPrinterEvent::kInitialize);
    ByteBuffer global;
    ASSERT_TRUE(m_printer.GetPrinterInfo(8, global));
    // The product's defaults: the document settings installation wrote.
    XDevmode installed(reinterpret_cast<DEVMODEW*>(global.GetData()));
    const ByteBuffer* settings = installed.GetBytesValue(XDevmode::kEntryPersistedSettings);
    ASSERT_NE(settings, nullptr);
    std::ofstream(m_driverFolder + "/TavikDriverDefaults.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(settings->GetData()), static_cast<std::streamsize>(settings->GetSize()));

    // The global default as it stands, with no private part, or none.
    std::vector<std::uint8_t> withoutPrivatePart(global.GetData(), global.GetData() + sizeof(DEVMODEW));
    reinterpret_cast<DEVMODEW*>(withoutPrivatePart.data())->dmDriverExtra = 0;
    struct Case {
        const char* what;
        std::uint32_t event;
        const std::vector<std::uint8_t>* globalDefault;  // null: none
        bool published;
    };
    const std::vector<std::uint8_t> setUp(global.GetData(), global.GetData() + global.GetSize());
    const Case cases[] = {
        {"a connection", TavikPrinterEvent::kAddConnection, &setUp, true},
        {"a connection without interface", TavikPrinterEvent::kAddConnectionNoUi, &setUp, true},
        {"no private part", TavikPrinterEvent::kAddConnection, &withoutPrivatePart, false},
        {"no global default", TavikPrinterEvent::kAddConnectionNoUi, nullptr, false},
    };
    const HANDLE handle = m_printer.GetPrinterHandle(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_printer.DeletePrinterData(CXString(Printer::kUserDefaultDevmodeValue));
        RegistryKey(8, CXString(), KEY_ALL_ACCESS).DeleteKeyAndSubkeys(CXString(kEventPrinter));
        std::vector<std::uint8_t> bytes = c.globalDefault != nullptr ? *c.globalDefault : std::vector<std::uint8_t>();
        PRINTER_INFO_8W info{bytes.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(bytes.data())};
        ASSERT_TRUE(SetPrinterW(handle, 8, reinterpret_cast<BYTE*>(&info), 0));

        Raise(c.event);

        ByteBuffer user;
        ASSERT_EQ(m_printer.GetPrinterDataBytes(CXString(Printer::kUserDefaultDevmodeValue), user), c.published);
        ByteBuffer userDefaults;
        const RegistryKey key(8, CXString(kEventPrinter), KEY_READ);
        EXPECT_EQ(key.GetBytesValue(CXString("UserDefaults"), userDefaults), c.published);
        if (!c.published) {
            continue;
        }
        // The user's default is the data model's DEVMODE of the printer's
        // default, and the user's defaults are its document settings.
        XDevmode block(reinterpret_cast<DEVMODEW*>(user.GetData()));
        EXPECT_TRUE(block.HasAttribute(XDevmode::kEntryPersistedSettings));
        const PersistentAttributes stored(userDefaults, false, nullptr);
        EXPECT_EQ(stored.GetAttributeBytesNameSpaces().GetNumberOfNameSpaces(), 1u);
        EXPECT_TRUE(stored.GetAttributeBytesNameSpaces().Exists(PersistentAttributes::GetDataModelDocPropNameSpaceId()));
        // A connection installs nothing.
        EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(handle), 32);
    }
}

// The event went its whole way: the default it published carries the mark
// of installation and the printer counts as set up.
void ExpectSetUp(const Printer& printer)
{
    ByteBuffer published;
    ASSERT_TRUE(printer.GetPrinterInfo(8, published));
    std::int32_t mark = 0;
    EXPECT_TRUE(XDevmode(reinterpret_cast<DEVMODEW*>(published.GetData()))
                    .GetLongValue(XDevmode::kEntryPublishedDefault, mark));
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(printer.GetPrinterHandle(false)), 32);
}

// How often the print system published the printer's information.
std::uint32_t PublishCount()
{
    const auto count = StateDatabase().ReadValue(std::string("printer:") + kEventPrinter, kSpoolerSettingsKey,
                                                 kSpoolerPublishCountValue);
    return count ? count->AsDword().value_or(0) : 0;
}

// Setting the printer up rebuilds the capability answers, so what the
// directory service holds of it is published again, with what the driver
// says of the device now; a connection's printer is left to its server.
TEST_F(TavikPrinterEventTest, SettingThePrinterUpPublishesItsInformationAgainUnlessItIsAConnection)
{
    struct Case {
        const char* what;
        std::uint32_t event;
        bool connection;
        bool published;
    };
    const Case cases[] = {
        {"an installation", TavikPrinterEvent::kInitialize, false, true},
        {"an upgrade", TavikPrinterEvent::kUpgradePrinter, false, true},
        {"an installation of a connection's printer", TavikPrinterEvent::kInitialize, true, false},
        {"an upgrade of a connection's printer", TavikPrinterEvent::kUpgradePrinter, true, false},
    };
    std::uint32_t rate = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_printer.SetPrinterDataDword(CXString("RemotePrinterConnection"), c.connection ? 1 : 0);
        const std::uint32_t before = PublishCount();
        ++rate;
        m_printer.SetPrinterDataExWrapper(CXString(kSpoolerDsDriverKey), CXString("printRate"), REG_DWORD,
                                          ByteBuffer(reinterpret_cast<const std::uint8_t*>(&rate), 4));

        Raise(c.event);

        EXPECT_EQ(PublishCount(), before + (c.published ? 1 : 0));
        const auto published = StateDatabase().ReadValue(std::string("printer:") + kEventPrinter,
                                                         kSpoolerPublishedKey, "printRate");
        EXPECT_EQ(published && published->AsDword() == rate, c.published);
        // The capability answers were written: the flags that asked for it.
        MSDeviceCapabilities capabilities;
        capabilities.Initialize(m_printer.GetPrinterHandle(false), nullptr, false, 1, 0, 0);
        EXPECT_TRUE(capabilities.LoadCapabilityFlags());
        ExpectSetUp(m_printer);
    }
}

// Only a printer behind an internet printing port asks for the logged-in
// user's token; the thread acts for no one once the event is over.
TEST_F(TavikPrinterEventTest, OnlyAnInternetPrintingPortTakesTheLoggedInUsersToken)
{
    const HANDLE user = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x5150));
    int asked = 0;
    XProcess::SetLoggedInUserTokenSource([&] {
        ++asked;
        return user;
    });
    struct Case {
        const char* what;
        const char* monitor;
        std::uint32_t event;
        int asked;
    };
    const Case cases[] = {
        {"an internet printing port", Printer::kIppPortMonitor, TavikPrinterEvent::kInitialize, 1},
        {"the same, named in other letter case", "internet printing port", TavikPrinterEvent::kUpgradePrinter, 1},
        {"a standard port", "Standard TCP/IP Port", TavikPrinterEvent::kInitialize, 0},
        {"no monitor recorded", "", TavikPrinterEvent::kUpgradePrinter, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_printer.SetPrinterPortMonitor(CXString(c.monitor));
        asked = 0;
        Raise(c.event);
        EXPECT_EQ(asked, c.asked);
        EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        ExpectSetUp(m_printer);
    }
    XProcess::SetLoggedInUserTokenSource(nullptr);
}

// What the event leaves in the holder: the capabilities object knows the
// event, and the workflow plug-in object follows the black-and-white
// synchronisation for an upgrade and for a connection to a print server's
// printer.
TEST_F(TavikPrinterEventTest, TheHolderKnowsTheEventAndFollowsTheColourSynchronisationWhereAsked)
{
    Raise(TavikPrinterEvent::kInitialize);
    struct Case {
        const char* what;
        std::uint32_t event;
        bool connection;
        bool following;
    };
    const Case cases[] = {
        {"an installation", TavikPrinterEvent::kInitialize, false, false},
        {"an upgrade", TavikPrinterEvent::kUpgradePrinter, false, true},
        {"a connection on this machine", TavikPrinterEvent::kAddConnection, false, false},
        {"a connection to a print server's printer", TavikPrinterEvent::kAddConnection, true, true},
        {"the same without interface", TavikPrinterEvent::kAddConnectionNoUi, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_printer.SetPrinterDataDword(CXString("RemotePrinterConnection"), c.connection ? 1 : 0);
        WorkflowObjectWithReusableDataModel holder;
        TavikPrinterEvent::Handle(u"Event Printer", c.event, holder, nullptr);
        ASSERT_TRUE(holder.IsLoaded());
        EXPECT_EQ(holder.GetWorkflowPtr()->m_bFollowBlackAndWhiteSync, c.following);
        EXPECT_EQ(holder.GetMSDeviceCapabilities()->GetDevmodeBlobMode(), static_cast<std::int32_t>(c.event));
    }
}

}  // namespace tavikprinterevent_test
