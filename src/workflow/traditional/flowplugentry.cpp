// The workflow plug-in's entry: its three exports and the work it does when
// it is loaded. Only the plug-in's library carries this file.
#include <dlfcn.h>

#include "utilitiesstaticlib/dlldelayloader.h"
#include "utilitiesstaticlib/moduletimingrecord.h"
#include "workflow/traditional/traditionalworkflow.h"

// The plug-in binds the utility library directly.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltC.so", false};

namespace {

HINSTANCE g_flowplugModule = nullptr;

// The process-attach work: the module handle is kept, the attach time
// stamped and the delay-load locator may act; detach stamps the detach time
// of a module that was attached. There are no thread notifications to answer.
BOOL FlowplugDllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_flowplugModule = module;
        ModuleTimingRecord::Instance().StampAttach();
        DllDelayLoader::Instance().SetReady();
    } else if (reason == DLL_PROCESS_DETACH && ModuleTimingRecord::Instance().IsAttached()) {
        ModuleTimingRecord::Instance().StampDetach();
    }
    return TRUE;
}

// Runs when the library is loaded, once its statics are built.
__attribute__((constructor(400))) void OnFlowplugLoaded()
{
    Dl_info self{};
    HINSTANCE module = nullptr;
    if (::dladdr(reinterpret_cast<void*>(&OnFlowplugLoaded), &self) != 0) {
        module = self.dli_fbase;
    }
    FlowplugDllMain(module, DLL_PROCESS_ATTACH, nullptr);
}

// Runs when the library is unloaded.
__attribute__((destructor(400))) void OnFlowplugUnloaded()
{
    FlowplugDllMain(g_flowplugModule, DLL_PROCESS_DETACH, nullptr);
}

}  // namespace

// A new universal workflow, handed out as its WorkflowBase part; the
// argument becomes its data-source provider. Nothing is caught: a failed
// allocation goes to the caller.
extern "C" __attribute__((visibility("default"))) WorkflowBase* GetWorkflowObject(void* provider)
{
    return new UniversalWorkflow(static_cast<DataSourceProvider*>(provider));
}

// Beside the table, which no operation can join: the object is one this
// module made, so a UniversalWorkflow; nothing for null.
extern "C" __attribute__((visibility("default"))) void RefreshInstalledDriverModels(WorkflowBase* workflow,
                                                                                    FeatureServices* services,
                                                                                    std::int32_t reserved)
{
    if (workflow != nullptr) {
        static_cast<UniversalWorkflow*>(workflow)->RefreshInstalledDriverModels(services, reserved);
    }
}

// Destroys the whole object through the WorkflowBase part; nothing for null.
extern "C" __attribute__((visibility("default"))) void ReleaseWorkflowObject(WorkflowBase* workflow)
{
    delete workflow;
}
