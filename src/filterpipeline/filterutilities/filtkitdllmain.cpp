#include "filterpipeline/filterutilities/filtkitdllmain.h"

#include <dlfcn.h>

#include "utilitiesstaticlib/dlldelayloader.h"
#include "utilitiesstaticlib/moduletimingrecord.h"

// filtkit binds the utility library directly.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltH.so", false};

namespace {

HINSTANCE g_filtkitModule = nullptr;
bool g_filtkitAttached = false;

// Process attach, once the library's statics are built.
__attribute__((constructor(400))) void OnFiltkitLoaded()
{
    Dl_info self{};
    HINSTANCE module = nullptr;
    if (::dladdr(reinterpret_cast<void*>(&OnFiltkitLoaded), &self) != 0) {
        module = self.dli_fbase;
    }
    FiltkitDllMain(module, DLL_PROCESS_ATTACH, nullptr);
}

// Process detach, when the library is unloaded.
__attribute__((destructor(400))) void OnFiltkitUnloaded()
{
    FiltkitDllMain(g_filtkitModule, DLL_PROCESS_DETACH, nullptr);
}

}  // namespace

HINSTANCE GetFiltkitModuleHandle()
{
    return g_filtkitModule;
}

bool IsFiltkitModuleAttached()
{
    return g_filtkitAttached;
}

BOOL FiltkitDllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if ((reason & 0xFFFF) == DLL_PROCESS_ATTACH) {
        g_filtkitModule = module;
        g_filtkitAttached = true;
        ModuleTimingRecord::Instance().StampAttach();
        DllDelayLoader::Instance().SetReady();
    } else if ((reason & 0xFFFF) == DLL_PROCESS_DETACH && ModuleTimingRecord::Instance().IsAttached()) {
        ModuleTimingRecord::Instance().StampDetach();
    }
    return TRUE;
}
