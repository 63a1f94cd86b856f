#include "datamodel/datamodeldll/dllmain.h"

#include <dlfcn.h>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "utilitiesstaticlib/dlldelayloader.h"
#include "utilitiesstaticlib/moduletimingrecord.h"

// The core library binds the utility library directly.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltH.so", false};

namespace {

HINSTANCE g_module = nullptr;

// Process attach, once the library's statics are built.
__attribute__((constructor(400))) void OnLibraryLoaded()
{
    Dl_info self{};
    HINSTANCE module = nullptr;
    if (::dladdr(reinterpret_cast<void*>(&OnLibraryLoaded), &self) != 0) {
        module = self.dli_fbase;
    }
    DllMain(module, DLL_PROCESS_ATTACH, nullptr);
}

// Process detach, when the library is unloaded.
__attribute__((destructor(400))) void OnLibraryUnloaded()
{
    DllMain(g_module, DLL_PROCESS_DETACH, nullptr);
}

}  // namespace

HINSTANCE GetKeystoneModuleHandle()
{
    return g_module;
}

BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        g_module = module;
        ModuleTimingRecord::Instance().StampAttach();
        DllDelayLoader::Instance().SetReady();
        break;
    case DLL_PROCESS_DETACH:
        // Only a module that was attached has a stay to close.
        if (ModuleTimingRecord::Instance().IsAttached()) {
            ModuleTimingRecord::Instance().StampDetach();
        }
        break;
    case DLL_THREAD_DETACH:
        CoreDllPerThreadStorage::FreeCurrentThreadStorage();
        break;
    default:
        break;
    }
    return TRUE;
}
