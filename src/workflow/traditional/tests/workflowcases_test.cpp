// Case tables of the universal workflow's answers: where the document
// settings come from, the help the sheets link to, and the data-model
// information kept for the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tavik/recordingintegrator.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "traditionalworkflowtesting.h"

namespace workflowcases_test {

using namespace traditionalworkflowtesting;

// Writes a driver data value the way a REG_SZ is stored: the text's bytes followed by two zero
// bytes as terminator. The length 2 is spelled out because a length measured from the literal
// would stop at its first zero.
void SetDriverText(HANDLE printer, const char* name, const char* text)
{
    ByteBuffer bytes{CXString(text)};
    bytes.Append("\0\0", 2);
    Printer(printer).SetPrinterDataExWrapper(CXString("PrinterDriverData"), CXString(name), REG_SZ, bytes);
}

// Fixture for the case tables. The tests change settings that belong to the process and not to one
// workflow, so the destructor puts back the default context, the interface language, the thread's
// administrator state and the operating system; otherwise the next test in the same run would
// start from the last row's values.
class WorkflowCasesTest : public WorkflowPrinterTest {
protected:
    ~WorkflowCasesTest() override
    {
        Application::SetDefaultDriverDefaultsContext(Application::EXPLORER_CONTEXT_APPLICATION);
        TextResourceLoader::SetCurrentUserUILanguage(CXString());
        User::SetThreadRunningAsAdmin(false);
        OperatingSystem::SetCurrentOS(m_os);
    }
    // Read while the fixture is constructed, before a test body can call SetCurrentOS, so the
    // destructor has the value from before the test to restore.
    const std::int32_t m_os = OperatingSystem::GetCurrentOS();
    FakeProvider m_provider{m_order};
};

// Each row stores its inputs on the same printer and asks a new workflow for the source. Contexts
// 2 and 3 answer 0 in these rows whatever defaults exist. Context 0 is the administrator's and
// context 1 the user's: with only the administrator's defaults stored, the first answers 0 and the
// second 2.
TEST_F(WorkflowCasesTest, TheDocumentSettingsSourceFollowsTheContextAndTheDefaultsFound)
{
    struct Case {
        const char* name;
        std::int32_t context;
        // A changed model outranks stored defaults: the administrator's row with administrator
        // defaults and the user's row with user defaults both answer 1 instead of 0.
        bool modelChanged;
        bool adminDefaults;
        bool userDefaults;
        // Staleness counts for the universal product alone. With the stale flag at 1 in context 0
        // the answer is 0 when this is true, but 1 when it is false, as if no flag were there.
        bool universal;       // the device feature "xProdUID" is the universal product
        int staleFlag;        // "xAdminDocDefaultsAreStale"; -1 absent
        int defaultHash;      // "xDefaultDevmodeHash"; -1 absent
        std::int32_t source;  // 0 the DEVMODE, 1 nowhere, 2 the administrator's defaults
    };
    const Case cases[] = {
        {"application", 2, false, true, true, false, -1, -1, 0},
        {"explorer defaults", 3, false, false, false, false, -1, -1, 0},
        {"administrator, defaults", 0, false, true, false, false, -1, -1, 0},
        {"administrator, none", 0, false, false, false, false, -1, -1, 1},
        {"administrator, model changed", 0, true, true, false, false, -1, -1, 1},
        {"administrator, stale flag", 0, false, false, false, true, 1, -1, 0},
        // No global default DEVMODE hashes to 0: stale unless 0 was stored.
        {"administrator, hash differs", 0, false, false, false, true, -1, -1, 0},
        {"administrator, hash same", 0, false, false, false, true, -1, 0, 1},
        {"administrator, not universal", 0, false, false, false, false, 1, -1, 1},
        {"user, user defaults", 1, false, true, true, false, -1, -1, 0},
        {"user, administrator's", 1, false, true, false, false, -1, -1, 2},
        {"user, none", 1, false, false, false, false, -1, -1, 1},
        {"user, stale", 1, false, false, false, true, 1, -1, 2},
        {"user, model changed", 1, true, false, true, false, -1, -1, 1},
    };
    for (const Case& c : cases) {
        Application::SetDefaultDriverDefaultsContext(c.context);
        Printer printer(m_printer);
        // The printer outlives the rows, so the three optional values are removed first. Without
        // this, the flag stored by "administrator, stale flag" would still be there for
        // "administrator, hash differs", which has to find staleness without it.
        printer.DeletePrinterData(CXString("AdminDocDefaults"));
        printer.DeletePrinterData(CXString("xAdminDocDefaultsAreStale"));
        printer.DeletePrinterData(CXString("xDefaultDevmodeHash"));
        if (c.adminDefaults) {
            printer.SetPrinterDataBytes(CXString("AdminDocDefaults"), ByteBuffer(CXString("defaults")));
        }
        if (c.staleFlag >= 0) {
            printer.SetPrinterDataDword(CXString("xAdminDocDefaultsAreStale"), c.staleFlag);
        }
        // Absent and 0 are different inputs here, hence -1 as the marker for absent: a stored 0
        // matches the present hash and answers 1, while no stored hash counts as stale and answers
        // 0.
        if (c.defaultHash >= 0) {
            printer.SetPrinterDataDword(CXString("xDefaultDevmodeHash"), c.defaultHash);
        }
        // Written for both outcomes, because this value is not among those deleted above and would
        // otherwise keep the previous row's product.
        SetDriverText(m_printer, "xProdUID", c.universal ? "UNIV" : "TVK9");
        auto workflow = MakeWorkflow(&m_provider);
        // Stands in for the key the workflow reads user defaults from. The key itself persists
        // between rows, so its value is deleted before the row decides whether to set it.
        auto userKey = std::make_unique<RegistryKey>(3, CXString("Software\\Tavik\\CasesUser"), KEY_ALL_ACCESS, true);
        userKey->DeleteValue(CXString("UserDefaults"));
        if (c.userDefaults) {
            userKey->SetLongValue(CXString("UserDefaults"), 1);
        }
        // Replaces the workflow's reading key after initialization and hands over ownership;
        // userKey is empty from here on.
        workflow->m_pReadingKey = std::move(userKey);
        workflow->m_bModelChanged = c.modelChanged;
        EXPECT_EQ(workflow->GetDocumentSettingsSource(), c.source) << c.name;
        // The flag is set just for the question above and cleared again, so the workflow is not
        // destroyed with a changed model pending.
        workflow->m_bModelChanged = false;
    }
}

// The universal product with no stored hash is stale, as in the "hash differs" row above. Both
// passes therefore answer 0; the difference is the side effect, since the flag is written as 1
// when the thread runs as administrator and stays unwritten otherwise.
TEST_F(WorkflowCasesTest, StalenessFoundByAnAdministratorIsWrittenDown)
{
    Application::SetDefaultDriverDefaultsContext(0);
    SetDriverText(m_printer, "xProdUID", "UNIV");
    for (const bool admin : {false, true}) {
        User::SetThreadRunningAsAdmin(admin);
        // Each pass must find the staleness itself and not read a flag left on the printer.
        Printer(m_printer).DeletePrinterData(CXString("xAdminDocDefaultsAreStale"));
        auto workflow = MakeWorkflow(&m_provider);
        EXPECT_EQ(workflow->GetDocumentSettingsSource(), 0) << admin;
        // value_or(0) treats a missing flag like 0, which is what the pass without administrator
        // rights expects.
        EXPECT_EQ(Printer(m_printer).GetPrinterDataDword(CXString("xAdminDocDefaultsAreStale")).value_or(0),
                  admin ? 1u : 0u);
    }
}

// Rows differ in which folders exist, whether a network folder is configured and which language is
// asked for. A language without a folder falls back to English: "fr-fr" with only "en-us" made
// gives the "en-us" path. The "%s" in the expected paths is literal, the place of the page's file
// name, and must come back unfilled.
TEST_F(WorkflowCasesTest, HelpIsTheProductsOwnTheNetworksTheUsersOrTheWebsInTheUsersLanguage)
{
    const std::string userHelp = User(CXString("PrinterDriver")).GetUserApplicationDirectory().ToUtf8() +
                                 "/Tavik/DriverHelp/TKD/";
    const std::string network = m_root + "/network-help";
    struct Case {
        const char* name;
        std::vector<std::string> folders;  // made before the question
        // A marker, not a path: if it holds text, the test stores the path in network as the
        // user's setting.
        const char* networkFolder;
        const char* language;
        std::string expected;
    };
    const std::string web = "https://help.tavik.example/cgi-bin/printer.pl?APP=upd&Page=color&Model=TKD&"
                            "PgName=driverhelp&FileName=%s&Language=";
    const Case cases[] = {
        {"user's folder, own language", {userHelp + "de-de", userHelp + "en-us"}, "", "de-de",
         userHelp + "de-de/%s.html"},
        {"user's folder, English fallback", {userHelp + "en-us"}, "", "fr-fr", userHelp + "en-us/%s.html"},
        {"network folder", {network + "/TKD/en-us"}, "network", "en-us", network + "/TKD/en-us/%s.html"},
        {"network folder without the language", {network + "/TKD"}, "network", "en-us", ""},
        {"the web", {}, "", "pt-br", web + "pt-br"},
        // Parts of the address are encoded whole: a language cannot add a part.
        {"the web, encoded", {}, "", "x&Page=evil", web + "x%26Page%3Devil"},
    };
    for (const Case& c : cases) {
        // Help is chosen by which folders exist, so folders made for an earlier row have to go
        // before this row's are created.
        std::filesystem::remove_all(userHelp);
        std::filesystem::remove_all(network);
        for (const std::string& folder : c.folders) {
            std::filesystem::create_directories(folder);
        }
        User user(CXString("PrinterDriver"));
        // Written in each row, also when no network folder is wanted, so that the path from an
        // earlier network row does not decide the web rows.
        user.StoreUserDataStringInRegistry(CXString("Configuration"), CXString("HelpFileUNCPath"),
                                           std::string(c.networkFolder).empty() ? CXString()
                                                                                : CXString::FromUtf8(network));
        TextResourceLoader::SetCurrentUserUILanguage(CXString(c.language));
        auto workflow = MakeWorkflow(&m_provider);
        CXString path;
        CXString networkFolder;
        workflow->GetHelpFolderPath(path, networkFolder);
        EXPECT_EQ(path.ToUtf8(), c.expected) << c.name;
    }
}

// A provider whose stored information is of the printer's present options.
class CurrentOptionsProvider : public FakeProvider {
public:
    using FakeProvider::FakeProvider;
    // With the provider always agreeing, a "not current" answer from the workflow must come from
    // its own look at the stored entries.
    std::int32_t AreDataModelInfoNuggetsCurrent(HANDLE) override { return 1; }
};

// A product that declares bundled help is served from its folder in the public pack directory,
// with the same fallback to English. The last row shows that the folder alone is not enough:
// "it-it" exists, but a declaration of blanks leads to the web address.
TEST_F(WorkflowCasesTest, TheProductsOwnHelpLiesInThePublicPackFolder)
{
    const std::string own = ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/TKD/";
    struct Case {
        const char* name;
        const char* bundled;
        std::vector<std::string> folders;
        std::string expected;
    };
    const Case cases[] = {
        {"own help, the user's language", "yes", {own + "it-it", own + "en-us"}, own + "it-it/%s.html"},
        {"own help, English", "yes", {own + "en-us"}, own + "en-us/%s.html"},
        // Own help without a folder for it is no help: the web is not asked.
        {"own help missing", "yes", {}, ""},
        {"blank is no own help", "  ", {own + "it-it"},
         "https://help.tavik.example/cgi-bin/printer.pl?APP=upd&Page=color&Model=TKD&PgName=driverhelp&"
         "FileName=%s&Language=it-it"},
    };
    TextResourceLoader::SetCurrentUserUILanguage(CXString("it-it"));
    for (const Case& c : cases) {
        std::filesystem::remove_all(own);
        for (const std::string& folder : c.folders) {
            std::filesystem::create_directories(folder);
        }
        auto workflow = MakeWorkflow(&m_provider);
        // Set on the workflow's product data after initialization and before the question, since
        // the help path is worked out from it during the call.
        workflow->m_productData.SetInfo("BUNDLED_HELP", c.bundled);
        CXString path;
        CXString network;
        workflow->GetHelpFolderPath(path, network);
        EXPECT_EQ(path.ToUtf8(), c.expected) << c.name;
    }
}

// Building the full model leaves a complete set of information stored for the printer. The test
// reads single entries from it, then stores the set again with one entry left out and expects the
// answer to change from 1 to -1.
TEST_F(WorkflowCasesTest, TheDataModelInformationIsKeptWholeOrNotCurrent)
{
    // The information is kept per port.
    SetAddress("10.4.4.4");
    CurrentOptionsProvider provider(m_order);
    auto workflow = MakeWorkflow(&provider);
    workflow->InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
    ASSERT_EQ(workflow->AreDataModelInfoNuggetsCurrent(m_printer), 1);
    bool found = false;
    // Without a passcode feature the job passcode's characters are digits.
    EXPECT_EQ(workflow->GetDataModelInfoNuggetString(m_printer, 4, &found), CXString("0123456789"));
    EXPECT_TRUE(found);
    // found is still true from entry 4, so the check below also shows that the call resets it for
    // an entry that does not exist.
    workflow->GetDataModelInfoNuggetString(m_printer, 13, &found);
    EXPECT_FALSE(found);

    // Information without one of its twelve entries is not current.
    for (const std::int32_t missing : {12, 1}) {
        // Stores the whole set again, because the previous pass left one with an entry missing.
        workflow->SaveDataModelInfoNuggets(m_printer);
        ByteBuffer stored;
        provider.GetDataModelInfoNuggets(m_printer, stored);
        const AttributeBytesRawList all(stored);
        AttributeBytesRawList kept;
        for (const AttributeBytes& entry : all.GetEntries()) {
            // The cast relies on the entries of this list being keyed by feature id; the base id
            // type is what the list hands out.
            if (static_cast<const AttributeBytesFeatureId&>(entry.GetAttributeBytesId()).GetFeatureId() != missing) {
                kept.AddAttributeBytes(AttributeBytes(entry));
            }
        }
        // Proves that exactly one entry was dropped. If the id were absent or present twice, the
        // -1 below would not show what a single missing entry does.
        ASSERT_EQ(kept.GetNumberOfAttributeBytes() + 1, all.GetNumberOfAttributeBytes());
        // Goes straight to the provider: the workflow's own save would write the full set again.
        provider.SaveDataModelInfoNuggets(m_printer, kept.GetAttributeBytesRawListState());
        EXPECT_EQ(workflow->AreDataModelInfoNuggetsCurrent(m_printer), -1) << missing;
    }
}

// The two values are found independently. In the last row the operating system 30 is unspecified
// (5001), yet the capability bits 0xC still give the driver base 7394.
TEST_F(WorkflowCasesTest, TheOperatingSystemAndTheDriverBaseHaveTheirValues)
{
    struct Case {
        std::int32_t os;
        // Bit 0x200 stays set in all rows, as in the fixture, so that the driver shares a printer
        // language with the catalogued devices; the low bits alone vary and select the base value.
        std::uint32_t capabilities;
        int osValue;
        int baseValue;
    };
    const Case cases[] = {
        {3, 0x200 | 0x2, 7331, 7393},
        {14, 0x200 | 0x1, 11210, 7391},
        {29, 0x200 | 0xC, 7334, 7394},
        // Kinds outside the table, and a driver no base bit names, are unspecified.
        {2, 0x200, 5001, 5001},
        {30, 0x200 | 0xC, 5001, 7394},
    };
    for (const Case& c : cases) {
        // Both inputs are set before the workflow is made, so the new model is built from them.
        OperatingSystem::SetCurrentOS(c.os);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capabilities);
        auto workflow = MakeWorkflow(&m_provider);
        workflow->InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
        DataModelManager& model = *workflow->m_pDataModelManager;
        EXPECT_EQ(Current(model, SettingIdentifier(F(230))), c.osValue) << c.os;
        EXPECT_EQ(Current(model, SettingIdentifier(F(232))), c.baseValue) << c.capabilities;
    }
}

// 8840 is the family model used when the stored choice is missing or unusable. A stored 8843 is
// kept, while a stored 8841 ends at 8840, the same as storing nothing.
TEST_F(WorkflowCasesTest, AModelThatCannotBeLoadedFallsBackToTheFamilyModel)
{
    struct Case {
        const char* name;
        int stored;  // the universal model in the device settings; 0 none
        int chosen;
    };
    const Case cases[] = {
        {"nothing stored", 0, 8840},
        {"an installed model", 8843, 8843},
        // Device settings of another process may hold what no dictionary knows.
        {"a value no dictionary knows", 8841, 8840},
    };
    for (const Case& c : cases) {
        Printer(m_printer).DeletePrinterData(CXString(DeviceSettingsManager::kDeviceSettingsValue));
        if (c.stored != 0) {
            std::vector<AttributeBytes> entries;
            // Feature 574 carries the universal model in the device settings.
            entries.push_back(OptionEntry(574, c.stored));
            StoreDeviceSettings(std::move(entries));
        }
        auto workflow = MakeWorkflow(&m_provider);
        workflow->InitializeProductData();
        EXPECT_EQ(workflow->m_strChosenModel, ValueId(V(c.chosen)).GetDisplayString()) << c.name;
        // Holds for the fallback rows too: falling back has to end with a loaded, validated
        // product and not just a different name.
        EXPECT_TRUE(workflow->m_productData.IsValidated()) << c.name;
    }
}

// A failed look must not be remembered. The same workflow looks three times while the catalogue
// has no model, then the model is added and the next GetProductDataObj call has to load it without
// a new initialization. The three ways of adding it check that the change is noticed wherever it
// was made.
TEST_F(WorkflowCasesTest, AProductCataloguedAfterLooksThatFoundNoneIsLoadedAtTheNextLook)
{
    const CXString models = CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogModelsKey;
    // Removes both models the fixture installed, and the one an earlier row added back. The
    // product entries stay; without a model naming them they are not found.
    const auto uncatalogue = [&] {
        RegistryKey catalogue(3, models, KEY_ALL_ACCESS);
        catalogue.DeleteValue(CXString("tkdv-upd-family_m"));
        catalogue.DeleteValue(CXString("tkdv-upd-family_d"));
    };
    struct Case {
        const char* name;
        std::function<void()> catalogue;
    };
    const Case cases[] = {
        {"by this thread", [] { InstallCatalogueModel("tkdv-upd-family_m", "UNIV", 0x200); }},
        {"by another thread",
         [] { std::thread([] { InstallCatalogueModel("tkdv-upd-family_m", "UNIV", 0x200); }).join(); }},
        {"by another process",
         [] {
             // The child shares no memory with the test after the fork, so the workflow can learn
             // of the model only through the stored registry. The child leaves by _exit, also on
             // an exception, so it neither runs the parent's exit handlers nor continues with the
             // remaining tests.
             const pid_t child = ::fork();
             if (child == 0) {
                 try {
                     InstallCatalogueModel("tkdv-upd-family_m", "UNIV", 0x200);
                 } catch (...) {
                     ::_exit(1);
                 }
                 ::_exit(0);
             }
             int status = 0;
             ASSERT_EQ(::waitpid(child, &status, 0), child);
             // The exit status is the child's only report: 0 when the model was installed, 1 when
             // that threw.
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         }},
    };
    for (const Case& c : cases) {
        uncatalogue();
        auto workflow = MakeWorkflow(&m_provider);
        for (int look = 0; look < 3; ++look) {
            EXPECT_FALSE(workflow->GetProductDataObj()->IsInitialized()) << c.name << ", look " << look;
            EXPECT_EQ(workflow->m_strChosenModel, ValueId(V(8840)).GetDisplayString()) << c.name;
            // While no product is loaded the language check counts as failed, although the driver
            // itself has its language bit set.
            EXPECT_TRUE(workflow->m_bPdlMismatch) << c.name;
        }
        c.catalogue();
        const ProductData& product = *workflow->GetProductDataObj();
        EXPECT_TRUE(product.IsInitialized()) << c.name;
        EXPECT_TRUE(product.IsValidated()) << c.name;
        EXPECT_EQ(product.GetPrinterProductUniqueId(), CXString("UNIV")) << c.name;
        // The device languages come from the catalogue entry, 0x200 as installed, and so must be
        // refreshed by the same late load.
        EXPECT_EQ(workflow->m_nDevicePdls, 0x200u) << c.name;
    }
}

// The workflow integrating through a recorder of its constraints.
class FreezingWorkflow : public RecordingWorkflow {
public:
    using RecordingWorkflow::RecordingWorkflow;
    // Puts a recorder between the workflow and the real integrator, so constraints can be
    // inspected after the model is built. A further integration replaces the recorder and its
    // record.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        recorder = std::make_unique<tavik::test::RecordingIntegrator>(integrator);
        RecordingWorkflow::IntegrateSourceData(*recorder);
    }
    // The features the recorded constraints' targets name.
    std::vector<int> TargetFeatures() const
    {
        std::vector<int> targets;
        for (const auto& definition : recorder->Constraints().m_added) {
            std::vector<FeatureId> features;
            definition->GetTargetCondition().GetParticipatingFeatureIds(features);
            for (const FeatureId& feature : features) {
                targets.push_back(feature.GetFeatureEnum());
            }
        }
        return targets;
    }
    // A member of the derived class, so it is destroyed before the base workflow's destructor
    // runs; nothing in that teardown may still reach through it.
    std::unique_ptr<tavik::test::RecordingIntegrator> recorder;
};

// The same enforced settings are given to document sheets (kind 1) and device sheets (kind 2). The
// device features must be constraint targets for kind 2 and absent for kind 1; the job features
// must be absent for both.
TEST_F(WorkflowCasesTest, OnlyTheDeviceSheetsFreezeTheConfiguredDeviceSettings)
{
    // Two device settings and one job setting configured by the administrator.
    const std::pair<const char*, const char*> items[] = {
        {"SavedSettings", "Enabled"}, {"DeviceCommunication", "DisableBiDi"}, {"DraftMode", "EnableDraftMode"}};
    for (const auto& [key, value] : items) {
        RegistryKey item(3, CXString(CommonConfigurationDataManager::kSettingsKey) + "\\Common\\" + key,
                         KEY_ALL_ACCESS, true);
        item.SetStringValue(CommonConfigurationDataManager::kValueName, CXString(value));
        item.SetStringValue(CommonConfigurationDataManager::kEnforcementName, CXString("EnforcedSetting"));
        item.SetLongValue(CommonConfigurationDataManager::kFlagName, 0);
    }
    const auto contains = [](const std::vector<int>& list, int feature) {
        return std::find(list.begin(), list.end(), feature) != list.end();
    };
    for (const std::int32_t kind : {1, 2}) {
        // Built by hand because MakeWorkflow initializes at once, and here the sheet kind has to
        // be set before InitializeForPrinter.
        FreezingWorkflow workflow(&m_provider);
        workflow.SetPropertySheetKind(kind);
        workflow.InitializeForPrinter(m_printer);
        workflow.InstantiateDatamodel(kind == 1 ? DM_MODE_DOCUMENT : DM_MODE_DEVICE, WF_DM_FULLBLOWN);
        // Shows that integration took place; TargetFeatures dereferences the recorder without a
        // check.
        ASSERT_NE(workflow.recorder, nullptr);
        const std::vector<int> targets = workflow.TargetFeatures();
        for (const int device : {1062, 1043, 256}) {
            EXPECT_EQ(contains(targets, device), kind == 2) << kind << " " << device;
        }
        // A job setting is never frozen.
        EXPECT_FALSE(contains(targets, 150)) << kind;
        EXPECT_FALSE(contains(targets, 54)) << kind;
        // The recorder goes with this object: no closing check over it.
        workflow.m_bClosingChecksDone = true;
    }
    // Removes the administrator's settings so that they do not configure later models.
    RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("CommonConfiguration");
}

// The path to the account file is an administrator's setting. When it is accepted, the model
// offers one option per id in the file; otherwise both features that depend on the file are
// unsupported.
TEST_F(WorkflowCasesTest, AccountIdsComeOnlyFromAnAbsolutePathToARegularFile)
{
    const std::string good = m_root + "/accounts.xml";
    // The unnamed stream is closed at the end of this statement, so the two ids are on disk before
    // anything reads the file.
    std::ofstream(good) << "<account-ids><account-id>1001</account-id><account-id>Lab 7</account-id></account-ids>";
    const std::string link = m_root + "/accounts-link.xml";
    std::filesystem::create_symlink(good, link);
    // A folder with the same extension as the good file, so the name cannot be what gets it
    // refused.
    std::filesystem::create_directories(m_root + "/folder.xml");
    struct Case {
        const char* name;
        std::string path;
        std::size_t ids;  // the account ids offered; 0: the file features are gone
    };
    const Case cases[] = {
        {"absolute regular file", good, 2},
        {"relative path", "accounts.xml", 0},
        // Read through a link as the toolbelt reads it; only writes refuse links.
        {"a link to a regular file", link, 2},
        {"a folder", m_root + "/folder.xml", 0},
        {"missing", m_root + "/missing.xml", 0},
    };
    for (const Case& c : cases) {
        // All rows write to this one key, each overwriting the path before it, and a new workflow
        // then builds its model from the current path.
        RegistryKey item(3, CXString(CommonConfigurationDataManager::kSettingsKey) + "\\Common\\AccountIDSource",
                         KEY_ALL_ACCESS, true);
        item.SetStringValue(CommonConfigurationDataManager::kValueName, CXString::FromUtf8(c.path));
        item.SetStringValue(CommonConfigurationDataManager::kEnforcementName, CXString("Default"));
        auto workflow = MakeWorkflow(&m_provider);
        workflow->InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
        DataModelManager& model = *workflow->m_pDataModelManager;
        EXPECT_EQ(IsSupported(model, SettingIdentifier(F(1112))), c.ids != 0) << c.name;
        EXPECT_EQ(IsSupported(model, SettingIdentifier(F(1113))), c.ids != 0) << c.name;
        // Options are counted only where the feature exists; for the good file the two ids give
        // two options.
        if (c.ids != 0) {
            EXPECT_EQ(Options(model, SettingIdentifier(F(1112))).size(), c.ids) << c.name;
        }
    }
    RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("CommonConfiguration");
}

}  // namespace workflowcases_test
