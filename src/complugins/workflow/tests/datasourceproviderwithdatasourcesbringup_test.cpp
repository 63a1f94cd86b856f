// The provider's bring-up of a data model over the fake workflow plug-ins
// (tests/fakeworkflow, of workflow type 1): which set-up the
// administrator's configuration gives, the saved settings and device capabilities it
// binds, the load it asks of the workflow object, and which of its
// failures it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/workflow/tests/workflowtesting.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/throwexception.h"
#include "workflow/workflowbase/workflowbase.h"

namespace datasourceproviderwithdatasourcesbringup_test {

// Given to each bring-up in these tests. It comes back as the capabilities' caller mode and as
// "mode 1" in the log line the first test looks for, so a new value needs that literal changed
// too.
constexpr std::int32_t kAnswerMode = 1;
const char* const kReport = "Exception thrown while instantiating a DataModel and updating devmode.";

// Writes one item of the administrator's common configuration.
void Configure(const char* key, const char* value)
{
    // Each configuration item is a key of its own below the common set, and its text sits under
    // the fixed value name. "JobType" is therefore the last part of the key path, not a value
    // name.
    RegistryKey item(3,
                     CXString(CommonConfigurationDataManager::kSettingsKey) + CXString("\\") +
                         CXString(CommonConfigurationDataManager::kCommonSet) + CXString("\\") + CXString(key),
                     KEY_ALL_ACCESS, true);
    item.SetStringValue(CommonConfigurationDataManager::kValueName, value);
}

// A wrapper whose saved-settings look-up, the bring-up's first step after
// loading, fails with a message of the test's when told to.
class FailingWrapper : public WorkflowObjectWithReusableDataModel {
public:
    // With m_failure empty this is the base look-up, so one wrapper can be prepared normally and
    // made to fail later.
    SavedSettingsMgr* GetSavedSettingsMgr() override
    {
        if (!m_failure.empty()) {
            ThrowTavikException<ExceptionPrinterFailure>("bringup_test", __LINE__, CXString("FailingWrapper"),
                                                      CXString::FromUtf8(m_failure));
        }
        return WorkflowObjectWithReusableDataModel::GetSavedSettingsMgr();
    }
    std::string m_failure;
};

class BringUpTest : public workflowtesting::WorkflowTest {
protected:
    ~BringUpTest() override
    {
        // These flags are static state of OperatingSystem, not of the fixture. The last reporting
        // case leaves the low-permissions flag set, and without this reset it could reach tests
        // that run afterwards.
        OperatingSystem::SetThreadWithLowPermissions(false);
        OperatingSystem::SetTerminalServerPrintServiceProcess(false);
    }

    // The wrapper set up as the print-time validation sets it up: the
    // DEVMODE attached, the services made, a feature manager built.
    ApplicationFeatureServices* Prepare(WorkflowObjectWithReusableDataModel& wrapper, HANDLE printer)
    {
        // EXPECT rather than ASSERT, because a fatal assertion needs a void function and this one
        // returns the services. A failed load is therefore recorded and the steps below still run.
        EXPECT_TRUE(wrapper.LoadWorkflowObject(printer));
        ApplicationFeatureServices* services =
            wrapper.GetOrCreateApplicationFeatureServices(printer, Devmode(), wrapper.GetMSDeviceCapabilities());
        wrapper.CreateMsFeatureManagerFromDevmode(printer, Devmode(), 3, nullptr, services);
        return services;
    }
    // A view into m_devmode, not a copy. Resizing the vector would leave earlier pointers
    // dangling.
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(m_devmode.data()); }
    // Compares whole lines, so suffixes count: a settings load asked to write the DEVMODE logs
    // "own manager write" and does not match "own manager".
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> log = Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    static std::size_t Reports(const tavik::test::TraceCapture& trace)
    {
        // Looks for the report anywhere in a line, so text that the trace puts around it does not
        // matter.
        return static_cast<std::size_t>(std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& l) {
            return l.find(kReport) != std::string::npos;
        }));
    }

    // String entry 2 holds the application name that the saved settings are expected to take over.
    // GoogleTest makes a new fixture for each test, so each starts from a fresh block.
    std::vector<std::uint8_t> m_devmode = tavik::test::DevmodeBuilder().StringEntry(2, u"app.exe").Build();
};

TEST_F(BringUpTest, TheCommonConfigurationDecidesTheSetUp)
{
    struct Case {
        const char* what;
        std::u16string plugin;
        bool configured;
        bool setUp;
    };
    // The order matters: Configure's value is not removed between cases, so the unconfigured case
    // has to run first.
    const Case cases[] = {
        {"type 1, nothing configured", workflowtesting::kPivot, false, false},
        {"type 1, configured", workflowtesting::kPivot, true, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.configured) {
            Configure("JobType", "SecurePrintJobType");
        }
        // The counter gives each case its own printer, "Bring Up 1" and then "Bring Up 2".
        HANDLE printer = MakePrinter("Bring Up " + std::to_string(++number), {c.plugin});
        WorkflowObjectWithReusableDataModel wrapper;
        ApplicationFeatureServices* services = Prepare(wrapper, printer);
        EXPECT_TRUE(wrapper.PrepDataSourcesInstantiateDataModelAndUpdateDevmode(wrapper, printer, kAnswerMode, services,
                                                                                false));
        WorkflowBase* workflow = wrapper.GetWorkflowPtr();
        // The user interface manager is the sign of the set-up. Without configuration it stays
        // null, yet the bring-up still returns true and the settings load is still expected.
        EXPECT_EQ(workflow->m_pUIManager != nullptr, c.setUp);
        // The full model with its user interface, the DEVMODE not written.
        EXPECT_TRUE(Logged("load-settings level 3 mode 1 own manager"));
        EXPECT_EQ(wrapper.GetOwningThread(), std::this_thread::get_id());
        // The device capabilities answer in the given mode, with the type.
        MSDeviceCapabilities* capabilities = wrapper.GetMSDeviceCapabilities();
        EXPECT_EQ(capabilities->GetBoundPrinter(), printer);
        EXPECT_EQ(capabilities->GetCallerMode(), kAnswerMode);
        EXPECT_EQ(capabilities->GetSecondaryMode(), wrapper.GetWorkFlowType());
    }
}

TEST_F(BringUpTest, TheSavedSettingsAreMadeForTheApplicationAndMarkedWhenAsked)
{
    HANDLE printer = MakePrinter("Bring Up Saved", {workflowtesting::kPivot});
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "marked" : "not marked");
        WorkflowObjectWithReusableDataModel wrapper;
        ApplicationFeatureServices* services = Prepare(wrapper, printer);
        // Preparation alone makes no saved settings, so the manager found after the call comes
        // from the bring-up.
        ASSERT_EQ(wrapper.GetSavedSettingsMgr(), nullptr);
        EXPECT_TRUE(
            wrapper.PrepDataSourcesInstantiateDataModelAndUpdateDevmode(wrapper, printer, kAnswerMode, services, mark));
        SavedSettingsMgr* saved = wrapper.GetSavedSettingsMgr();
        ASSERT_NE(saved, nullptr);
        // Compares pointers: the workflow object must hold the wrapper's own manager, not an equal
        // one.
        EXPECT_EQ(wrapper.GetWorkflowPtr()->m_pSavedSettingsMgr, saved);
        EXPECT_EQ(saved->GetApplicationName(), CXString("app.exe"));
        EXPECT_EQ(saved->AreApplicationDefaultsSuppressed(), mark);
        EXPECT_EQ(saved->AreDevmodeSettingsPresent(), mark);
    }
}

TEST_F(BringUpTest, WithoutAWorkflowObjectNothingIsBuiltAndTheFailureIsReportedOnce)
{
    // No plug-in is given, so there is no workflow object to load. Prepare is left out because it
    // expects the load to succeed, and the services are passed as null.
    HANDLE printer = MakePrinter("Bring Up Without Workflow", {});
    WorkflowObjectWithReusableDataModel wrapper;
    const tavik::test::TraceCapture trace;
    EXPECT_FALSE(wrapper.PrepDataSourcesInstantiateDataModelAndUpdateDevmode(wrapper, printer, kAnswerMode, nullptr,
                                                                             false));
    EXPECT_EQ(Reports(trace), 1u);
    EXPECT_EQ(wrapper.GetSavedSettingsMgr(), nullptr);
}

TEST_F(BringUpTest, LowPermissionThreadsAndDeniedAccessInATerminalServersPrintServiceAreNotReported)
{
    struct Case {
        const char* what;
        bool lowPermissions;
        bool printService;
        const char* message;
        bool reported;
    };
    // Low permissions silence the report whatever the message. The print service silences it just
    // for denied access, matched without regard to case and within longer text: "ACCESS IS DENIED
    // here" counts, "the store is damaged" does not.
    const Case cases[] = {
        {"an ordinary failure", false, false, "the store is damaged", true},
        {"denied access outside a terminal server", false, false, "Access is denied", true},
        {"denied access in a terminal server's print service", false, true, "ACCESS IS DENIED here", false},
        {"another failure in a terminal server's print service", false, true, "the store is damaged", true},
        {"a thread with low permissions", true, false, "the store is damaged", false},
    };
    HANDLE printer = MakePrinter("Bring Up Reports", {workflowtesting::kPivot});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are set in each pass, so no case inherits the previous one's.
        OperatingSystem::SetThreadWithLowPermissions(c.lowPermissions);
        OperatingSystem::SetTerminalServerPrintServiceProcess(c.printService);
        FailingWrapper wrapper;
        ApplicationFeatureServices* services = Prepare(wrapper, printer);
        // Set after Prepare, so that the preparation succeeds and the exception arises inside the
        // bring-up.
        wrapper.m_failure = c.message;
        // A new capture for each case keeps the count at 0 or 1 instead of adding up over the
        // loop.
        const tavik::test::TraceCapture trace;
        // The result is false in every case; the flags and the message decide just whether the
        // failure is reported.
        EXPECT_FALSE(wrapper.PrepDataSourcesInstantiateDataModelAndUpdateDevmode(wrapper, printer, kAnswerMode,
                                                                                 services, false));
        EXPECT_EQ(Reports(trace), c.reported ? 1u : 0u);
        wrapper.m_failure.clear();
    }
}

}  // namespace datasourceproviderwithdatasourcesbringup_test
