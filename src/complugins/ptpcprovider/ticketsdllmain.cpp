/*
 * Records the module's load address and an attached flag as the library loads, for other code to
 * read later.
 */
#include "complugins/ptpcprovider/ticketsdllmain.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<HINSTANCE> g_ticketsModule{nullptr};
std::atomic<bool> g_ticketsAttached{false};

// Runs when the module is loaded, once its statics are built.
__attribute__((constructor(400))) void OnTicketsModuleLoaded()
{
    Dl_info self{};
    HINSTANCE module = nullptr;
    // Looks up the module that holds this very function. On failure the handle stays null, yet the
    // module still counts as attached.
    if (::dladdr(reinterpret_cast<void*>(&OnTicketsModuleLoaded), &self) != 0) {
        module = self.dli_fbase;
    }
    TicketsDllMain(module, DLL_PROCESS_ATTACH, nullptr);
}

}  // namespace

BOOL TicketsDllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // The handle is stored before the flag, so a thread that sees the flag set also sees the
        // handle.
        g_ticketsModule.store(module);
        g_ticketsAttached.store(true);
    }
    return TRUE;
}

HINSTANCE GetTicketsModuleHandle()
{
    return g_ticketsModule.load();
}

bool IsTicketsModuleAttached()
{
    return g_ticketsAttached.load();
}
