/*
 * Checks how a printer's workflow plug-in is chosen and loaded, and how WorkflowObject wraps the
 * object that plug-in makes. Each printer is set up with a list of dependent files. The loader
 * turns that list, or a type recorded earlier under XWorkflowDLL, into a type number, fills the
 * module slot of that type and asks the library for an object. The tests then compare the recorded
 * type, the slot and the log written by the fake plug-in, whose exact order shows when the library
 * was loaded and unloaded and when objects were made and released. Slots are reached through free
 * functions and outlast a WorkflowObject, so a test checks the slot apart from the object that
 * used it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobject.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"
#include "win/statedatabase.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/workflow/tests/workflowtesting.h"

namespace workflow_test {

using workflowtesting::kFlow;
using workflowtesting::kPivot;
using workflowtesting::kRelay;
using workflowtesting::WorkflowTest;

TEST_F(WorkflowTest, TheTypeComesFromTheDependentFilesTypeOneFirst)
{
    // The type 1 file stands last and in capitals, yet it wins over kFlow before it: neither the
    // order of the list nor the letter case decides.
    HANDLE printer = MakePrinter("Chooser", {u"tavikui.dll", kFlow, u"LIBPIVOTPLUGC.SO"});
    EXPECT_EQ(DetermineWorkflowTypeFromDriverFiles(printer), 1);
    // Working out the type also writes it to the printer's data. It has to be a DWORD, because a
    // value of another registry type does not count as recorded when the printer is loaded.
    const auto recorded = RecordedType("Chooser");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->type, StateValueType::kDword);
    EXPECT_EQ(recorded->AsDword(), 1u);

    // With no known file the answer is 0 and nothing is written, so the printer does not end up
    // with a recorded 0 that a later load would take for its type.
    HANDLE none = MakePrinter("Nothing known", {u"tavikui.dll"});
    EXPECT_EQ(DetermineWorkflowTypeFromDriverFiles(none), 0);
    EXPECT_FALSE(RecordedType("Nothing known"));
    EXPECT_EQ(DetermineWorkflowTypeFromDriverFiles(nullptr), 0);
    // The way back from type to file name. A number without a plug-in, such as 7, gives an empty
    // string instead of failing.
    EXPECT_EQ(GetWorkflowModuleFileName(3), CXString("libflowplugC.so"));
    EXPECT_EQ(GetWorkflowModuleFileName(7), CXString());
}

// Two printers of one type share the module but not the object: the slot of type 1 is filled by
// the first load and found filled by the second.
TEST_F(WorkflowTest, TheChosenPluginIsLoadedOnceForTwoPrinters)
{
    // This printer lists both plug-ins, so type 1 has to win here as well. The type 3 slot,
    // checked further down, stays empty although kFlow is listed.
    HANDLE first = MakePrinter("First", {kPivot, kFlow});
    HANDLE second = MakePrinter("Second", {kPivot});
    WorkflowObject a;
    WorkflowObject b;
    ASSERT_TRUE(a.LoadWorkflowObject(first));
    ASSERT_TRUE(b.LoadWorkflowObject(second));
    EXPECT_EQ(a.GetWorkFlowType(), 1);
    EXPECT_NE(a.GetWorkflowPtr(), b.GetWorkflowPtr());
    EXPECT_NE(GetWorkflowModuleHandle(1), nullptr);
    EXPECT_EQ(GetWorkflowModuleHandle(3), nullptr);
    // One load entry followed by two creations. A second load entry would mean that the slot was
    // not consulted for the second printer.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(first), Created(second)}));
    // Nobody asked for this printer's type directly, so the DWORD found here was recorded by
    // LoadWorkflowObject itself.
    EXPECT_EQ(RecordedType("Second")->AsDword(), 1u);
}

// The recorded text 3 is not converted to a number. The loader treats it as missing, works out
// type 1 from kPivot and replaces the text with a DWORD 1.
TEST_F(WorkflowTest, ARecordedTypeOfAnotherRegistryTypeIsOverwritten)
{
    HANDLE printer = MakePrinter("Stringly", {kPivot});
    StateDatabase().WriteValue("printer:Stringly", "PrinterDriverData", "XWorkflowDLL", StateValue::String(u"3"));
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
    EXPECT_EQ(RecordedType("Stringly")->type, StateValueType::kDword);
    EXPECT_EQ(RecordedType("Stringly")->AsDword(), 1u);
}

// A DWORD is believed even when no plug-in belongs to it. The load fails for 7 and does not fall
// back on the file list, although kPivot alone would have given type 1.
TEST_F(WorkflowTest, AnUnknownRecordedTypeLoadsNothingAndStays)
{
    HANDLE printer = MakePrinter("Seven", {kPivot});
    Printer(printer).SetPrinterDataDword("XWorkflowDLL", 7);
    WorkflowObject workflow;
    EXPECT_FALSE(workflow.LoadWorkflowObject(printer));
    EXPECT_EQ(RecordedType("Seven")->AsDword(), 7u);
    // An empty log shows that the failure came before the library was opened, not after a load
    // that was undone.
    EXPECT_TRUE(Log().empty());
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { workflow.GetWorkflowPtr(); }, "complugins/workflow/workflowobject", 0, "WorkflowObject::GetWorkflowPtr");
}

// When the type is recorded and its slot is filled, neither the file list nor the library file is
// needed. The printer's list is empty, so a loader that looked there would find no type and fail.
TEST_F(WorkflowTest, AStoredModuleIsUsedWithoutListingOrLoading)
{
    // Type 3's slot holds a module already (here the fake, loaded once).
    HANDLE printer = MakePrinter("Stored", {});
    Printer(printer).SetPrinterDataDword("XWorkflowDLL", 3);
    // This is the file of type 1, put into the slot of type 3 below. A slot is keyed by the type
    // number alone and does not check which file its module came from.
    HMODULE module = LoadLibraryInModuleContext(GetThisModuleFolder() + GetWorkflowModuleFileName(1));
    ASSERT_NE(module, nullptr);
    StoreWorkflowModuleHandle(3, module);
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
    // The load entry comes from the test's own call above; the wrapper added nothing but the
    // creation.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(printer)}));
    EXPECT_EQ(GetWorkflowModuleHandle(3), module);
}

TEST_F(WorkflowTest, NoObjectLeavesNoModuleAndAnEmptySlot)
{
    // The type is not handed to the loader, which works it out from the file. It tells the test
    // which slot to look at afterwards.
    struct Case {
        const char* name;
        std::u16string file;
        std::int32_t type;
        const char* nullObject;
    };
    for (const Case& c : {Case{"a null object", kPivot, 1, "1"}, Case{"no export", kRelay, 2, nullptr}}) {
        // Scoped to one turn of the loop, so the null-object setting of the first case does not
        // carry over into the second.
        tavik::test::ScopedEnvironment nullObject("TAVIK_FAKE_WORKFLOW_NULL", c.nullObject);
        // Each turn starts with a fresh log. Without this the second case would read load, unload,
        // load, unload and fail the comparison.
        std::remove((m_root + "/fakeworkflow.log").c_str());
        HANDLE printer = MakePrinter(std::string("Empty ") + c.name, {c.file});
        // Starts as something other than null, so the null check after the call can pass only if
        // the loader writes to this parameter on failure.
        HMODULE module = reinterpret_cast<HMODULE>(0x1);
        WorkflowBase* object = nullptr;
        LoadWorkflowObjectForPrinter(printer, module, object);
        EXPECT_EQ(object, nullptr) << c.name;
        EXPECT_EQ(module, nullptr) << c.name;
        EXPECT_EQ(GetWorkflowModuleHandle(c.type), nullptr) << c.name;
        // The one reference the load took is gone: the library is unloaded.
        EXPECT_EQ(Log(), (std::vector<std::string>{"load", "unload"})) << c.name;
    }
}

// A loaded wrapper keeps its object until Release, and Release lets go of the object but leaves
// the module in its slot for the next load.
TEST_F(WorkflowTest, ReleaseAndReloadOpenNothingTwice)
{
    HANDLE first = MakePrinter("Reloaded", {kPivot});
    HANDLE second = MakePrinter("Other", {kPivot});
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(first));
    // The call succeeds without switching printers. A caller that wants the other printer's object
    // has to call Release first.
    ASSERT_TRUE(workflow.LoadWorkflowObject(second));  // keeps the first printer's object
    EXPECT_EQ(workflow.GetPrinterHandle(), first);
    workflow.Release();
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { workflow.GetWorkflowPtr(); }, "complugins/workflow/workflowobject", 0, "WorkflowObject::GetWorkflowPtr");
    ASSERT_TRUE(workflow.LoadWorkflowObject(second));
    // The second object must be gone before the slot is emptied below, since the code that
    // releases it lives in the library being unloaded.
    workflow.Release();
    // Five entries for two objects: the load of the second printer adds a creation but no load, as
    // the slot still holds the module.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(first), "release", Created(second), "release"}));
    // The store held the only reference: freeing it unloads the library.
    StoreWorkflowModuleHandle(1, nullptr);
    EXPECT_EQ(Log().back(), "unload");
}

// A method called without an object throws an exception carrying that method's own name, so the
// caller can tell which call came too early. With an object the same calls go through.
TEST_F(WorkflowTest, TheWrapperForwardsOrRefusesWithoutAnObject)
{
    WorkflowObject empty;
    using Call = std::function<void(WorkflowObject&)>;
    // Each name is what the exception must report for the call beside it. The table runs twice,
    // first on the empty wrapper and then on the loaded one.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"WorkflowObject::UpdateRegistryWithDataModelData", [](WorkflowObject& w) { w.UpdateRegistryWithDataModelData(true); }},
        {"WorkflowObject::CacheDeviceSettingWithDatamodelData",
         [](WorkflowObject& w) { w.CacheDeviceSettingWithDatamodelData(ByteBuffer(std::size_t{3})); }},
        {"WorkflowObject::UpdatePublicAndPrivateDevmodeWithDataModelData",
         [](WorkflowObject& w) { w.UpdatePublicAndPrivateDevmodeWithDataModelData(); }},
        {"WorkflowObject::GetProductDataObj", [](WorkflowObject& w) { w.GetProductDataObj(); }},
        {"WorkflowObject::GetWorkFlowType", [](WorkflowObject& w) { w.GetWorkFlowType(); }},
        {"WorkflowObject::SetDataSourceProviderPtr", [](WorkflowObject& w) { w.SetDataSourceProviderPtr(nullptr); }},
    };
    for (const auto& entry : calls) {
        const char* method = entry.first;
        const Call& call = entry.second;
        tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>([&] { call(empty); },
                                                                             "complugins/workflow/workflowobject", 0, method);
    }
    HANDLE printer = MakePrinter("Forwarded", {kPivot});
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
    for (const auto& [method, call] : calls) {
        call(workflow);
    }
    // Not the address of a real provider. The setter is expected to store the pointer and the
    // getter to hand it back unchanged.
    auto* provider = reinterpret_cast<DataSourceProviderWithDataSources*>(0x10);
    workflow.SetDataSourceProviderPtr(provider);
    EXPECT_EQ(workflow.GetWorkflowPtr()->GetDataSourceProviderPtr(), provider);
    // Three of the six calls leave a line in the log. The true and the 3 are the flag and the
    // buffer size from the table, which shows that the arguments arrive.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(printer), "update-registry true",
                                               "cache-device-settings 3", "update-devmode"}));
}

TEST_F(WorkflowTest, TheSettersAndTheModelCallsReachTheObjectOrRefuseWithoutOne)
{
    WorkflowObject empty;
    using Call = std::function<void(WorkflowObject&)>;
    // This table serves the refusals alone. With an object loaded, the same six methods are called
    // one by one below, because their effects show in different places: a field, the requested
    // level or the log.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"WorkflowObject::SetApplicationFeatureServicesBase",
         [](WorkflowObject& w) { w.SetApplicationFeatureServicesBase(nullptr); }},
        {"WorkflowObject::SetMsFeatureManager", [](WorkflowObject& w) { w.SetMsFeatureManager(nullptr); }},
        {"WorkflowObject::SetUserPrivileges", [](WorkflowObject& w) { w.SetUserPrivileges(1); }},
        {"WorkflowObject::InstantiateDatamodel",
         [](WorkflowObject& w) { w.InstantiateDatamodel(DataModelIds::DM_MODE_DEVICE, WF_DM_FULLBLOWN); }},
        {"WorkflowObject::LoadSettingsInitializeDataModelAndWriteDevmode",
         [](WorkflowObject& w) { w.LoadSettingsInitializeDataModelAndWriteDevmode(nullptr, 0, 0, false, false); }},
        {"WorkflowObject::LoadCommonlyUsedFeaturesFromXmlConfigFile",
         [](WorkflowObject& w) { w.LoadCommonlyUsedFeaturesFromXmlConfigFile(0); }},
    };
    for (const auto& [method, call] : calls) {
        tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>([&] { call(empty); },
                                                                             "complugins/workflow/workflowobject", 0, method);
    }

    HANDLE printer = MakePrinter("Handed", {kPivot});
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
    // Taken once to look past the wrapper at the fields the setters write. It stays valid because
    // nothing below releases or reloads the wrapper.
    WorkflowBase* object = workflow.GetWorkflowPtr();

    auto* services = reinterpret_cast<ApplicationFeatureServicesBase*>(0x20);
    workflow.SetApplicationFeatureServicesBase(services);
    EXPECT_EQ(object->m_pApplicationFeatureServices, services);
    // A privilege value of 2 sets the flag and 0 clears it again, so a later call can take back an
    // earlier refusal of permission.
    workflow.SetUserPrivileges(2);
    EXPECT_TRUE(object->m_bNoPermission);
    workflow.SetUserPrivileges(0);
    EXPECT_FALSE(object->m_bNoPermission);

    // Without a feature manager only the device mode builds a model; the
    // document modes refuse and leave the requested level as it was.
    workflow.InstantiateDatamodel(DataModelIds::DM_MODE_DEVICE, WF_DM_DEVICECAPABILITIESONLY);
    EXPECT_EQ(object->GetRequestedLevel(), static_cast<std::uint32_t>(WF_DM_DEVICECAPABILITIESONLY));
    for (const DataModelIds::DataModelModeEnum mode : {DataModelIds::DM_MODE_DOCUMENT,
                                                       DataModelIds::DM_MODE_DOC_AND_DEVICE}) {
        // The exception type is the one used for a missing object, although an object is loaded. A
        // caller cannot tell the two cases apart by the type.
        tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
            [&] { workflow.InstantiateDatamodel(mode, WF_DM_FULLBLOWN); }, "complugins/workflow/workflowobject", 0,
            "WorkflowObject::InstantiateDatamodel");
    }
    // The level is still the one of the device call. Storing the new level before checking for the
    // manager would leave WF_DM_FULLBLOWN here.
    EXPECT_EQ(object->GetRequestedLevel(), static_cast<std::uint32_t>(WF_DM_DEVICECAPABILITIESONLY));

    auto* manager = reinterpret_cast<MsFeatureManager*>(0x30);
    workflow.SetMsFeatureManager(manager);
    EXPECT_EQ(object->m_pMsFeatureManager, manager);
    // The same document mode that was refused above now passes and moves the level to
    // WF_DM_FULLBLOWN; the manager pointer is what changed.
    workflow.InstantiateDatamodel(DataModelIds::DM_MODE_DOCUMENT, WF_DM_FULLBLOWN);
    EXPECT_EQ(object->GetRequestedLevel(), static_cast<std::uint32_t>(WF_DM_FULLBLOWN));

    // The settings load always runs in mode 1, and the commonly used
    // features always with the filter 1.
    workflow.LoadSettingsInitializeDataModelAndWriteDevmode(manager, WF_DM_FULLBLOWN, 7, true, false);
    // Traced in the log: the manager set above with the flags true and false gives "own manager
    // admin", null with false and true gives "other manager write". The 7 and the -3 do not show
    // up, as both lines say mode 1.
    workflow.LoadSettingsInitializeDataModelAndWriteDevmode(nullptr, WF_DM_FULLBLOWN, -3, false, true);
    EXPECT_TRUE(workflow.LoadCommonlyUsedFeaturesFromXmlConfigFile(0));
    EXPECT_TRUE(workflow.LoadCommonlyUsedFeaturesFromXmlConfigFile(5));
    const std::string level = std::to_string(WF_DM_FULLBLOWN);
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(printer),
                                               "load-settings level " + level + " mode 1 own manager admin",
                                               "load-settings level " + level + " mode 1 other manager write",
                                               "commonly-used 1", "commonly-used 1"}));
    // The made-up addresses are taken out before the wrapper goes, so that the teardown does not
    // meet them.
    workflow.SetMsFeatureManager(nullptr);
    workflow.SetApplicationFeatureServicesBase(nullptr);
}

// What a failing Release leaves behind depends on the exception. One kind ends inside the wrapper
// and the module stays; the other reaches the caller after the module has been freed.
TEST_F(WorkflowTest, AFailingReleaseFreesTheModuleOnlyForAForeignException)
{
    HANDLE printer = MakePrinter("Failing", {kPivot});
    {
        tavik::test::ScopedEnvironment throws("TAVIK_FAKE_WORKFLOW_RELEASE_THROWS", "tavik");
        WorkflowObject workflow;
        ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
        // The call returns normally although the plug-in threw. The wrapper counts as unloaded,
        // and the filled slot can serve the next load.
        workflow.Release();
        EXPECT_FALSE(workflow.IsLoaded());
        EXPECT_NE(GetWorkflowModuleHandle(1), nullptr);
    }
    {
        tavik::test::ScopedEnvironment throws("TAVIK_FAKE_WORKFLOW_RELEASE_THROWS", "other");
        WorkflowObject workflow;
        ASSERT_TRUE(workflow.LoadWorkflowObject(printer));
        // The type of the foreign exception is kept on its way through the wrapper, so a caller
        // can still catch it as std::runtime_error.
        EXPECT_THROW(workflow.Release(), std::runtime_error);
        // The module is gone and the store no longer holds it.
        EXPECT_EQ(GetWorkflowModuleHandle(1), nullptr);
        EXPECT_EQ(Log().back(), "unload");
        // The object pointer was dropped even though Release threw; keeping it would leave a
        // pointer into a library that is no longer loaded.
        tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
            [&] { workflow.GetWorkflowPtr(); }, "complugins/workflow/workflowobject", 0, "WorkflowObject::GetWorkflowPtr");
    }
}

TEST_F(WorkflowTest, OnlyFilesOfThisModulesFolderLoad)
{
    const CXString folder = GetThisModuleFolder();
    // Checked before the first character is read. The folder brings its own closing separator, as
    // file names are appended straight to it below.
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[0], u'/');
    HMODULE beside = LoadLibraryInModuleContext(folder + GetWorkflowModuleFileName(1));
    EXPECT_NE(beside, nullptr);
    // Gives back the reference taken by the load above, so this test leaves no module open.
    FreeLibrary(beside);
    // The last path goes through a parent folder before it names the very file that loaded above.
    const std::vector<CXString> refused = {
        CXString("libpivotplugC.so"),                    // relative
        folder + "jobdatamodule/libjobdatamodule.so",    // a sub-folder
        CXString("/usr/lib/libpivotplugC.so"),           // another folder
        folder + "../bin/" + GetWorkflowModuleFileName(1),
    };
    for (const CXString& path : refused) {
        // Cleared on each turn, so a code left over from the path before cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryInModuleContext(path), nullptr) << path.ToUtf8();
        // Access denied, not a missing file: the code reports that the path broke the folder rule,
        // not that a search came up empty.
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << path.ToUtf8();
    }
}

}  // namespace workflow_test
