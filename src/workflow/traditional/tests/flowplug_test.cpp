// The workflow plug-in as its callers meet it: the library's exports as nm
// lists them (the refresh of the installed models beside the object's
// table), the object its export hands out and takes back (freed whole,
// as AddressSanitizer checks), and the plug-ins' loader choosing it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobject.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "spooler/printerhandle.h"
#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "win/statedatabase.h"
#include "workflow/workflowbase/workflowbase.h"

namespace flowplug_test {

std::string PluginPath(const char* context = "C")
{
    return (GetThisModuleFolder() + "libflowplug" + context + ".so").ToUtf8();
}

// The library, loaded as the plug-ins load it, with its two exports.
class FlowplugTest : public tavik::test::StateRootTest {
protected:
    FlowplugTest()
    {
        m_module = ::dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_module != nullptr) {
            m_get = reinterpret_cast<GetWorkflowObjectFunction>(::dlsym(m_module, "GetWorkflowObject"));
            m_release = reinterpret_cast<ReleaseWorkflowObjectFunction>(::dlsym(m_module, "ReleaseWorkflowObject"));
        }
    }
    ~FlowplugTest() override
    {
        if (m_printer != nullptr) {
            ForgetWorkflowModules();
            ClosePrinter(m_printer);
        }
        if (m_module != nullptr) {
            ::dlclose(m_module);
        }
    }

    // A printer whose workflow plug-in is this one, with the plug-ins'
    // module store empty; closed and emptied again when the test ends.
    HANDLE OpenUniversalPrinter(const char16_t* name)
    {
        ForgetWorkflowModules();
        OpenPrinterW(name, &m_printer, nullptr);
        Printer(m_printer).SetPrinterDataDword("XWorkflowDLL", 3);
        return m_printer;
    }
    static void ForgetWorkflowModules()
    {
        for (std::int32_t type = 1; type <= 3; ++type) {
            StoreWorkflowModuleHandle(type, nullptr);
        }
    }

    void* m_module = nullptr;
    HANDLE m_printer = nullptr;
    GetWorkflowObjectFunction m_get = nullptr;
    ReleaseWorkflowObjectFunction m_release = nullptr;
};

TEST_F(FlowplugTest, TheLibraryExportsExactlyItsThreeEntryPointsUnmangled)
{
    ASSERT_TRUE(tavik::test::RequireTool("nm"));
    const tavik::test::ToolResult listed = tavik::test::RunTool("nm -D --defined-only '" + PluginPath() + "'");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    std::set<std::string> unmangled;
    std::istringstream lines(listed.output);
    for (std::string address, type, name; lines >> address >> type >> name;) {
        if (name.rfind("_Z", 0) != 0) {
            unmangled.insert(type + " " + name);
        }
    }
    EXPECT_EQ(unmangled, (std::set<std::string>{"T GetWorkflowObject", "T RefreshInstalledDriverModels",
                                                "T ReleaseWorkflowObject"}));
    // Nothing of this system's own leaves the library: what else is listed
    // are the standard library's template instances.
    const tavik::test::ToolResult demangled = tavik::test::RunTool("nm -DC --defined-only '" + PluginPath() + "'");
    std::istringstream names(demangled.output);
    for (std::string line; std::getline(names, line);) {
        const std::string name = line.substr(std::min(line.size(), std::size_t{19}));
        EXPECT_TRUE(name == "GetWorkflowObject" || name == "ReleaseWorkflowObject" ||
                    name == "RefreshInstalledDriverModels" ||
                    name.find("std::") != std::string::npos)
            << line;
    }
    // The per-context names are the one library.
    for (const char* context : {"H", "I"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(PluginPath(context))) << context;
        EXPECT_TRUE(std::filesystem::equivalent(PluginPath(context), PluginPath())) << context;
    }
}

TEST_F(FlowplugTest, TheObjectIsHandedOutAsItsWorkflowBaseAndTakenBackWhole)
{
    ASSERT_NE(m_module, nullptr) << ::dlerror();
    ASSERT_NE(m_get, nullptr);
    ASSERT_NE(m_release, nullptr);
    m_release(nullptr);

    WorkflowBase* workflow = m_get(nullptr);
    ASSERT_NE(workflow, nullptr);
    EXPECT_EQ(workflow->GetWorkFlowType(), 3);
    EXPECT_EQ(workflow->m_pDataSourceProvider, nullptr);
    EXPECT_EQ(workflow->m_nPropertySheetKind, 1);
    EXPECT_EQ(workflow->m_eExplorerContext, Application::EXPLORER_CONTEXT_APPLICATION);
    // A part of the whole object, which starts with its data-source part.
    EXPECT_NE(dynamic_cast<void*>(workflow), static_cast<void*>(workflow));
    m_release(workflow);

    auto* provider = reinterpret_cast<DataSourceProvider*>(0x60);
    WorkflowBase* provided = m_get(provider);
    EXPECT_EQ(provided->GetDataSourceProvider(), provider);
    m_release(provided);
}

std::string DumpStateDatabase()
{
    // Every table's rows, in a fixed order, as python3's sqlite3 reads them.
    const tavik::test::TemporaryFolder folder("tavik-statedump");
    const std::string script = folder.Path() + "/dump.py";
    std::ofstream(script) << "import sqlite3, sys\n"
                             "c = sqlite3.connect(sys.argv[1])\n"
                             "for (t,) in c.execute(\"select name from sqlite_master where type='table' order by name\"):\n"
                             "    for r in c.execute('select * from \"%s\" order by 1, 2, 3' % t):\n"
                             "        print(t, repr(r))\n";
    const tavik::test::ToolResult dump =
        tavik::test::RunTool("python3 '" + script + "' '" + StateDatabase().GetPath() + "'");
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    return dump.output;
}

TEST_F(FlowplugTest, AnObjectWhoseModelWasNeverBuiltLeavesTheStateDatabaseAlone)
{
    ASSERT_TRUE(tavik::test::RequireTool("python3"));
    ASSERT_NE(m_get, nullptr);
    HANDLE printer = nullptr;
    OpenPrinterW(u"Untouched", &printer, nullptr);
    Printer(printer).SetPrinterDataDword("XWorkflowDLL", 3);
    const std::string before = DumpStateDatabase();
    ASSERT_NE(before.find("XWorkflowDLL"), std::string::npos) << before;

    WorkflowBase* workflow = m_get(nullptr);
    workflow->InitializeForPrinter(printer);
    EXPECT_EQ(workflow->m_strPrinterName, CXString("Untouched"));
    m_release(workflow);

    EXPECT_EQ(DumpStateDatabase(), before);
    ClosePrinter(printer);
}

TEST_F(FlowplugTest, ThePluginsLoaderTakesThisPluginForTypeThree)
{
    HANDLE printer = OpenUniversalPrinter(u"Universal");
    WorkflowObject wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    EXPECT_EQ(wrapper.GetWorkFlowType(), 3);
    EXPECT_EQ(wrapper.GetWorkflowPtr()->GetPrinterHandle(), printer);
    EXPECT_EQ(wrapper.GetWorkflowPtr()->m_strPrinterName, CXString("Universal"));
}

TEST_F(FlowplugTest, TheWrappersDeviceSettingsReachThePrintersStore)
{
    HANDLE printer = OpenUniversalPrinter(u"Settings");
    AttributeBytesRawList settings;
    settings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(422),
                                              std::make_unique<AttributeBytesIntegerValue>(4233, true)));
    WorkflowObject wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    wrapper.CacheDeviceSettingWithDatamodelData(settings.GetAttributeBytesRawListState());
    EXPECT_EQ(DeviceSettingsManager(Printer(printer)).GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)),
              4233);
    wrapper.CacheDeviceSettingWithDatamodelData(ByteBuffer());
    ByteBuffer stored;
    EXPECT_FALSE(Printer(printer).GetPrinterDataBytes(DeviceSettingsManager::kDeviceSettingsValue, stored));
}

}  // namespace flowplug_test
