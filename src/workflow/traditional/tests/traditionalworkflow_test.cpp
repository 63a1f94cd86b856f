#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "traditionalworkflowtesting.h"
#include "workflow/workflowbase/miscdriverfeaturedatasource.h"
#include "workflow/workflowbase/rotateimage180handler.h"

namespace traditionalworkflow_test {

using namespace traditionalworkflowtesting;

constexpr int kDeviceBidi = 256;
constexpr int kReadCommunity = 259;
constexpr int kWriteCommunity = 260;
constexpr int kUniversalModels = 574;
constexpr int kBidiAuto = 7750;
constexpr int kBidiOff = 7751;
constexpr int kFamilyModel = 8840;
constexpr int kOtherModel = 8843;

// What a collected list holds, by name: the provider's sources by kind,
// the pages', the device interface, the workflow's own two and itself.
std::vector<std::string> Describe(const std::vector<DataSource*>& sources, const WorkflowBase& workflow)
{
    std::vector<std::string> names;
    for (DataSource* source : sources) {
        if (auto* noting = dynamic_cast<NotingSource*>(source)) {
            names.push_back(noting->name);
        } else if (dynamic_cast<DeviceInterface*>(source) != nullptr) {
            names.push_back("device interface");
        } else if (dynamic_cast<MiscDriverFeatureDataSource*>(source) != nullptr) {
            names.push_back("miscellaneous features");
        } else if (dynamic_cast<RotateImage180Handler*>(source) != nullptr) {
            names.push_back("rotate-180");
        } else if (dynamic_cast<const WorkflowBase*>(source) == &workflow) {
            names.push_back("workflow");
        } else {
            names.push_back("?");
        }
    }
    return names;
}

TEST_F(WorkflowPrinterTest, EachLevelTakesItsSourcesInOrderAndTheSavedSettingsLast)
{
    const std::vector<std::string> all = {"device interface", "kind 4", "kind 1", "kind 2", "kind 3", "kind 10",
                                          "kind 5", "kind 11", "kind 9", "kind 0", "kind 6", "pages",
                                          "miscellaneous features", "rotate-180", "workflow", "kind 7"};
    const std::vector<std::string> deviceCapabilities = {
        "device interface", "kind 4", "kind 1", "kind 9", "pages", "miscellaneous features", "rotate-180",
        "workflow"};
    struct Case {
        std::uint32_t level;
        const std::vector<std::string>& sources;
        int saved;
    };
    for (const Case& c : {Case{WF_DM_NONE, all, 0}, Case{WF_DM_DEVICECAPABILITIESONLY, deviceCapabilities, 1},
                          Case{WF_DM_FULLBLOWN, all, 1}, Case{WF_DM_FULLBLOWN_WITH_UI, all, 1}}) {
        m_order.clear();
        FakeProvider provider(m_order);
        auto workflow = MakeWorkflow(&provider);
        auto* pages = new FakeUIManager(m_order);
        workflow->m_pUIManager = pages;
        workflow->InstantiateDatamodel(DM_MODE_DEVICE, c.level);
        ASSERT_NE(workflow->m_pDataModelManager, nullptr) << c.level;
        EXPECT_EQ(workflow->GetRequestedLevel(), c.level);
        ASSERT_EQ(workflow->collected.size(), 1u) << c.level;
        EXPECT_EQ(Describe(workflow->collected.front(), *workflow), c.sources) << c.level;
        // The model integrated the sources in that order.
        std::vector<std::string> noted;
        for (const std::string& name : c.sources) {
            if (name != "miscellaneous features" && name != "rotate-180" && name != "workflow") {
                noted.push_back(name);
            }
        }
        EXPECT_EQ(m_order, noted) << c.level;
        EXPECT_EQ(workflow->saved, c.saved) << "level " << c.level;
    }
}

TEST_F(WorkflowPrinterTest, ASecondInstantiationKeepsTheModelItHas)
{
    FakeProvider provider(m_order);
    auto workflow = MakeWorkflow(&provider);
    const std::int64_t started = TavikUtilities::GetProcmonDiagnosticCounter(1);
    const std::int64_t ended = TavikUtilities::GetProcmonDiagnosticCounter(2);
    workflow->InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
    DataModelManager* model = workflow->m_pDataModelManager;
    DeviceInterface* device = workflow->m_pDeviceInterface;
    ASSERT_NE(model, nullptr);
    ASSERT_NE(device, nullptr);
    workflow->InstantiateDatamodel(DM_MODE_DOCUMENT, WF_DM_DEVICECAPABILITIESONLY);
    EXPECT_EQ(workflow->m_pDataModelManager, model);
    EXPECT_EQ(workflow->m_pDeviceInterface, device);
    EXPECT_EQ(workflow->collected.size(), 1u);
    EXPECT_EQ(provider.provided, 1);
    EXPECT_EQ(m_made.size(), 1u);
    EXPECT_EQ(workflow->GetRequestedLevel(), static_cast<std::uint32_t>(WF_DM_FULLBLOWN));
    // Both requests were counted at their start and at their end.
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(1) - started, 2000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(2) - ended, 2000);
}

TEST_F(WorkflowPrinterTest, AnInvalidPrinterBuildsTheModelWithoutADeviceInterface)
{
    for (HANDLE printer : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        m_order.clear();
        FakeProvider provider(m_order);
        RecordingWorkflow workflow(&provider);
        workflow.InitializeForPrinter(printer);
        EXPECT_TRUE(workflow.m_strPrinterName.IsEmpty());
        workflow.InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
        EXPECT_NE(workflow.m_pDataModelManager, nullptr);
        EXPECT_EQ(workflow.m_pDeviceInterface, nullptr);
        EXPECT_TRUE(m_made.empty());
        ASSERT_FALSE(m_order.empty());
        EXPECT_EQ(m_order.front(), "kind 4");
    }
}

TEST_F(WorkflowPrinterTest, AnUnreadablePrinterNameLeavesItEmptyAndTheModelIsBuilt)
{
    FakeProvider provider(m_order);
    RecordingWorkflow workflow(&provider);
    HANDLE unknown = reinterpret_cast<HANDLE>(0x7777);
    EXPECT_NO_THROW(workflow.InitializeForPrinter(unknown));
    EXPECT_TRUE(workflow.m_strPrinterName.IsEmpty());
    EXPECT_EQ(workflow.GetDriverCapabilities(unknown), 0u);
    workflow.InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
    EXPECT_NE(workflow.m_pDataModelManager, nullptr);
    ASSERT_EQ(m_made.size(), 1u);
    EXPECT_TRUE(m_made.front().printerName.IsEmpty());
    EXPECT_TRUE(m_made.front().address.IsEmpty());
    EXPECT_EQ(m_made.front().bidiFlag, 0);
}

// ---- The device interface's arguments ----

struct DeviceCase {
    const char* name;
    bool universal;  // else a traditional workflow
    DataModelModeEnum mode;
    std::uint32_t level;
    int storedBidi;   // 0: none stored
    int storedModel;  // 0: none stored
    bool storedCommunities;
    bool configuredOff;
    const char* address;
    // Expected.
    int bidiFlag;
    const char* addressPassed;
    bool communities;
    bool queriesWanted;
};

class DeviceInterfaceArgumentsTest : public WorkflowPrinterTest {
protected:
    void Configure(const DeviceCase& c)
    {
        SetAddress(c.address);
        std::vector<AttributeBytes> settings;
        if (c.storedBidi != 0) {
            settings.push_back(OptionEntry(kDeviceBidi, c.storedBidi));
        }
        if (c.storedModel != 0) {
            settings.push_back(OptionEntry(kUniversalModels, c.storedModel));
        }
        if (c.storedCommunities) {
            settings.push_back(StringEntry(kReadCommunity, "tvk-read-49c1"));
            settings.push_back(StringEntry(kWriteCommunity, "tvk-write-7d02"));
        }
        if (!settings.empty()) {
            StoreDeviceSettings(std::move(settings));
        }
        if (c.configuredOff) {
            RegistryKey key(3,
                            CXString(CommonConfigurationDataManager::kSettingsKey) + "\\" +
                                CommonConfigurationDataManager::kCommonSet + "\\DeviceCommunication",
                            KEY_ALL_ACCESS, true);
            key.SetStringValue(CommonConfigurationDataManager::kValueName, "DisableBiDi");
        }
    }
};

TEST_F(DeviceInterfaceArgumentsTest, TheDeviceIsAskedOnlyWhenCommunicationIsOnAndAnAddressIsKnown)
{
    const std::vector<DeviceCase> cases = {
        // name, universal, mode, level, bidi, model, communities, configured off, address;
        // flag, address passed, communities, queries wanted
        {"device settings, full with sheets", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN_WITH_UI, kBidiAuto, 0, true,
         false, "10.1.2.3", 1, "10.1.2.3", true, true},
        {"device settings, full", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN, kBidiAuto, 0, true, false, "10.1.2.3", 2,
         "10.1.2.3", true, true},
        {"device capabilities only", true, DM_MODE_DEVICE, WF_DM_DEVICECAPABILITIESONLY, kBidiAuto, 0, true, false,
         "10.1.2.3", 1, "10.1.2.3", true, true},
        {"stored off", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN, kBidiOff, 0, true, false, "10.1.2.3", 0, "10.1.2.3",
         false, false},
        {"configured off", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN, kBidiAuto, 0, true, true, "10.1.2.3", 0,
         "10.1.2.3", false, false},
        {"document settings of the family model", true, DM_MODE_DOCUMENT, WF_DM_FULLBLOWN, kBidiAuto, kFamilyModel,
         true, false, "10.1.2.3", 0, "", false, true},
        {"document settings of a chosen model", true, DM_MODE_DOCUMENT, WF_DM_FULLBLOWN, kBidiAuto, kOtherModel, true,
         false, "10.1.2.3", 2, "10.1.2.3", true, true},
        {"both settings, universal", true, DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN, kBidiAuto, kOtherModel, true,
         false, "10.1.2.3", 0, "", false, true},
        {"both settings, traditional", false, DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN, kBidiAuto, kFamilyModel, true,
         false, "10.1.2.3", 2, "10.1.2.3", true, true},
        {"no address", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN, kBidiAuto, 0, true, false, "", 0, "", false, true},
        {"no device settings", true, DM_MODE_DEVICE, WF_DM_FULLBLOWN, 0, 0, false, false, "10.1.2.3", 2, "10.1.2.3",
         false, true},
    };
    for (const DeviceCase& c : cases) {
        m_made.clear();
        m_order.clear();
        Configure(c);
        FakeProvider provider(m_order);
        std::unique_ptr<TraditionalWorkflow> workflow;
        if (c.universal) {
            workflow = std::make_unique<UniversalWorkflow>(&provider);
        } else {
            workflow = std::make_unique<TraditionalWorkflow>(&provider);
        }
        workflow->InitializeForPrinter(m_printer);
        workflow->InstantiateDatamodel(c.mode, c.level);
        ASSERT_EQ(m_made.size(), 1u) << c.name;
        const DeviceInterfaceArguments& made = m_made.front();
        EXPECT_EQ(made.printerName, CXString(kPrinterName)) << c.name;
        EXPECT_EQ(made.printer, m_printer) << c.name;
        EXPECT_EQ(made.bidiFlag, c.bidiFlag) << c.name;
        EXPECT_EQ(made.optionBits, 2u) << c.name;
        EXPECT_EQ(made.productData, &workflow->m_productData) << c.name;
        EXPECT_EQ(made.address, CXString(c.addressPassed)) << c.name;
        EXPECT_EQ(made.readCommunity, CXString(c.communities ? "tvk-read-49c1" : "")) << c.name;
        EXPECT_EQ(made.writeCommunity, CXString(c.communities ? "tvk-write-7d02" : "")) << c.name;
        EXPECT_EQ(made.queriesWanted, c.queriesWanted) << c.name;
        EXPECT_EQ(workflow->m_pDeviceInterface != nullptr, true) << c.name;
        RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("CommonConfiguration");
        Printer(m_printer).DeletePrinterData(DeviceSettingsManager::kDeviceSettingsValue);
    }
}

TEST_F(DeviceInterfaceArgumentsTest, WithoutDeviceSettingsTheCommunitiesComeFromTheAdministratorsDeviceDefaults)
{
    SetAddress("10.1.2.3");
    AttributeBytesRawList defaults;
    defaults.AddAttributeBytes(StringEntry(kReadCommunity, "tvk-admin-read"));
    defaults.AddAttributeBytes(StringEntry(kWriteCommunity, "tvk-admin-write"));
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(AttributeBytesNameSpacesId(2), defaults);
    const struct {
        const char* name;
        ByteBuffer stored;
        const char* read;
        const char* write;
    } cases[] = {
        {"the defaults", PersistentAttributes(nameSpaces).GetPersistentAttributesState(), "tvk-admin-read",
         "tvk-admin-write"},
        {"defaults that do not read", ByteBuffer(CXString("not a document")), "", ""},
    };
    for (const auto& c : cases) {
        m_made.clear();
        Printer(m_printer).SetPrinterDataBytes("AdminDevDefaults", c.stored);
        UniversalWorkflow workflow(nullptr);
        workflow.InitializeForPrinter(m_printer);
        workflow.InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
        ASSERT_EQ(m_made.size(), 1u) << c.name;
        EXPECT_EQ(m_made.front().readCommunity, CXString(c.read)) << c.name;
        EXPECT_EQ(m_made.front().writeCommunity, CXString(c.write)) << c.name;
        EXPECT_EQ(m_made.front().bidiFlag, 2) << c.name;
    }
}

TEST_F(WorkflowPrinterTest, TheDeviceSettingsWrittenBackKeepWhatTheModelHasNoCapabilityFor)
{
    // The device reported an accounting system among its installed options
    // and a setting of its own that this printer's model does not offer.
    constexpr int kInstalledOptions = 926;
    constexpr int kAccountingSystem = 239;
    constexpr int kNetworkAccounting = 7622;
    constexpr int kUserId = 244;
    AttributeBytesRawList installed;
    installed.AddAttributeBytes(OptionEntry(kAccountingSystem, kNetworkAccounting));
    std::vector<AttributeBytes> reported;
    reported.emplace_back(std::make_unique<AttributeBytesFeatureId>(kInstalledOptions),
                          std::make_unique<AttributeBytesListValue>(0, installed));
    reported.push_back(StringEntry(kUserId, "device-user"));
    // A collection of which the model knows no member.
    constexpr int kDirectory = 1030;
    constexpr int kDirectoryHost = 388;
    AttributeBytesRawList directory;
    directory.AddAttributeBytes(StringEntry(kDirectoryHost, "ldap.example.test"));
    reported.emplace_back(std::make_unique<AttributeBytesFeatureId>(kDirectory),
                          std::make_unique<AttributeBytesListValue>(0, directory));
    StoreDeviceSettings(std::move(reported));

    // A print-time model of the document reads and writes them back.
    FakeProvider provider(m_order);
    UniversalWorkflow workflow(&provider);
    workflow.InitializeForPrinter(m_printer);
    workflow.InstantiateDatamodel(DM_MODE_DOCUMENT, WF_DM_FULLBLOWN);
    ASSERT_FALSE(workflow.m_pDataModelManager->GetCapabilitiesIntegrator().IsFeatureSupported(
        SettingIdentifier(static_cast<tagFeatureEnum>(kInstalledOptions), static_cast<tagFeatureEnum>(kAccountingSystem)),
        true, true));

    const DeviceSettingsManager stored{Printer(m_printer)};
    bool found = false;
    const std::unique_ptr<AttributeBytesIndexedList> options =
        stored.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kInstalledOptions));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetOptionValue(AttributeBytesFeatureId(kAccountingSystem), &found), kNetworkAccounting);
    EXPECT_TRUE(found);
    EXPECT_EQ(stored.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kUserId)), CXString("device-user"));
    ASSERT_FALSE(workflow.m_pDataModelManager->GetCapabilitiesIntegrator().IsFeatureSupported(
        SettingIdentifier(static_cast<tagFeatureEnum>(kDirectory), static_cast<tagFeatureEnum>(kDirectoryHost)), true,
        true));
    const std::unique_ptr<AttributeBytesIndexedList> host =
        stored.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kDirectory));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetStringValue(AttributeBytesFeatureId(kDirectoryHost)), CXString("ldap.example.test"));
    Printer(m_printer).DeletePrinterData(DeviceSettingsManager::kDeviceSettingsValue);
}

TEST_F(WorkflowPrinterTest, TheConfigurationModelNameCarriesTheDriversLanguage)
{
    const std::string iniFolder = PrintDriver::GetTavikDriverDataFilePathFromHandle(m_printer).ToUtf8();
    std::filesystem::create_directories(iniFolder);
    // No catalogue model: the universal workflow keeps the model name given.
    RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("ProductCatalog");
    struct Case {
        const char* model;
        std::uint32_t capabilities;
        const char* iniProductId;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Tavik 5200", 0x200 | 0x40, "", "Tavik 5200 PS"},
        {"Tavik 5200", 0x40 | 0x400, "", "Tavik 5200 PCL6"},
        {"Tavik 5200", 0x400 | 0x80000, "", "Tavik 5200 XPS"},
        {"Tavik 5200", 0x80000, "", "Tavik 5200 PDF"},
        {"Tavik 5200", 0x80, "", "Tavik 5200"},
        {"tkdv-upd-family_m", 0x200, "", "tkdv-upd-family_m"},
        {"Tavik 5200", 0x200, "UNIV", "Tavik 5200"},
    };
    for (const Case& c : cases) {
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capabilities);
        std::ofstream(iniFolder + "/" + Printer::kSetupFileName)
            << "[Tavik Workflow Printer]\nPrinterProductUniqueId=" << c.iniProductId << "\n";
        UniversalWorkflow workflow(nullptr);
        workflow.InitializeForPrinter(m_printer);
        workflow.m_productData.SetModelName(c.model);
        EXPECT_EQ(workflow.GetConfigurationModelName(), CXString(c.expected)) << c.model << " " << c.capabilities;
    }
}

// ---- What the provider's sources are and stay ----

TEST_F(WorkflowPrinterTest, TheProvidersSourcesStayTheProvidersAndOutliveNoModel)
{
    FakeProvider provider(m_order);
    {
        auto workflow = MakeWorkflow(&provider);
        workflow->m_pUIManager = new FakeUIManager(m_order);
        workflow->InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN_WITH_UI);
        ASSERT_NE(workflow->m_pDataModelManager, nullptr);
    }
    // The workflow went with its model, its pages and its device interface;
    // every source of the provider is alive and can take part in the next model.
    for (const auto& source : provider.sources) {
        EXPECT_FALSE(source->destroyed) << source->name;
    }
    m_order.clear();
    auto again = MakeWorkflow(&provider);
    again->InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
    EXPECT_EQ(std::count(m_order.begin(), m_order.end(), "kind 7"), 1);
}

TEST(TraditionalWorkflow, TheWorkflowTypesAndTheUniversalMembersStartEmpty)
{
    TraditionalWorkflow traditional(nullptr);
    UniversalWorkflow universal(nullptr);
    EXPECT_EQ(traditional.GetWorkFlowType(), 1);
    EXPECT_EQ(universal.GetWorkFlowType(), 3);
    EXPECT_TRUE(universal.m_strChosenModel.IsEmpty());
    EXPECT_FALSE(universal.m_bPdlMismatch);
    EXPECT_EQ(universal.m_nDevicePdls, 0u);
    EXPECT_EQ(universal.m_nFirstTryDevicePdls, 0u);
    EXPECT_EQ(universal.m_nDriverPdls, 0u);
    EXPECT_FALSE(universal.m_bModelReinitialised);
    EXPECT_NE(universal.m_pReadingKey, nullptr);
    EXPECT_EQ(universal.m_pUserKey, nullptr);
    EXPECT_FALSE(universal.m_bClosingChecksDone);
    EXPECT_EQ(universal.m_deviceSettings.GetNumberOfAttributeBytes(), 0u);
    // The export of the workflow as a data source writes nothing.
    AttributeBytesNameSpacesId nameSpace(1);
    AttributeBytesRawList list;
    EXPECT_FALSE(universal.ExportSettings(nameSpace, list));
}

}  // namespace traditionalworkflow_test
