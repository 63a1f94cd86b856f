// The user-interface plug-in module's entry and exports: the start and stop
// of the module, DllGetClassObject, DllCanUnloadNow and the print-time
// validation that the print-ticket provider and the rendering plug-in call
// by name.
#include <dlfcn.h>

#include <new>

#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/tavikui/ioemcf.h"
#include "complugins/tavikui/tavikuiclassids.h"
#include "complugins/tavikui/tavikuimodule.h"
#include "complugins/tavikui/tavikuivalidation.h"
#include "utilitiesstaticlib/dlldelayloader.h"
#include "utilitiesstaticlib/moduletimingrecord.h"
#include "win/hresult.h"
#include "win/printcorehelper.h"

// The plug-in binds the utility library directly.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltC.so", false};

namespace {

// Process attach stores the module handle, stamps the attach time and lets
// the delay-load locator act; detach stamps the detach time of a module
// that was attached (the locator itself may already be gone then). The activation context that the platform's
// isolation-aware window calls make from the module's manifest has no
// counterpart here, so detach has nothing to release; thread attach and
// detach do nothing.
BOOL TavikUiDllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        TavikUiModule::SetModuleHandle(module);
        // The print-time prompts' dialog templates are this module's, under
        // the handle the prompts look them up by (the loader's handle of the
        // module, not its load address).
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
        // This module's device-capability answers go through the
        // user-interface plug-in's dispatcher.
        MSDeviceCapabilities::SetAnswersThroughHandler(true);
        ModuleTimingRecord::Instance().StampAttach();
        DllDelayLoader::Instance().SetReady();
    } else if (reason == DLL_PROCESS_DETACH && ModuleTimingRecord::Instance().IsAttached()) {
        ModuleTimingRecord::Instance().StampDetach();
    }
    return TRUE;
}

// Runs when the library is loaded, once its statics are built.
__attribute__((constructor(400))) void OnTavikUiLoaded()
{
    Dl_info self{};
    HINSTANCE module = nullptr;
    if (::dladdr(reinterpret_cast<void*>(&OnTavikUiLoaded), &self) != 0) {
        module = self.dli_fbase;
    }
    TavikUiDllMain(module, DLL_PROCESS_ATTACH, nullptr);
}

// Runs when the library is unloaded.
__attribute__((destructor(400))) void OnTavikUiUnloaded()
{
    TavikUiDllMain(TavikUiModule::GetModuleHandle(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!TavikUiIsServedClass(clsid)) {
        if (object != nullptr) {
            *object = nullptr;
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = new (std::nothrow) IOemCF;
    if (factory == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return TavikUiModule::CanUnloadNow();
}

extern "C" __attribute__((visibility("default"))) WorkflowObjectWithReusableDataModel*
TavikUiInstantiateDataModelAndValidatePrintTimeDevmode(HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* coreHelper)
{
    return InstantiateDataModelAndValidatePrintTimeDevmode(printer, devmode, coreHelper);
}
