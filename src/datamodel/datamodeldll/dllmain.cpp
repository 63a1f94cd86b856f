#include "datamodel/datamodeldll/dllmain.h"

#include <link.h>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "utilitiesstaticlib/dlldelayloader.h"
#include "utilitiesstaticlib/moduletimingrecord.h"

// The core library binds the utility library directly.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltH.so", false};

// The linker's symbol for the library's own ELF header, where its first
// segment is mapped: the address dladdr gives as the library's base.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace {

HINSTANCE g_module = nullptr;

// Process attach, once the library's statics are built. The handle is the
// library's base, taken from the linker rather than from dladdr, which scans
// the library's thousands of exported symbols for the nearest one and so
// cost every process that loads the data model a few per cent of its start.
__attribute__((constructor(400))) void OnLibraryLoaded()
{
    DllMain(const_cast<ElfW(Ehdr)*>(&__ehdr_start), DLL_PROCESS_ATTACH, nullptr);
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
