// The settings API's binding of the core driver: outside the property
// sheets no core driver hands the plug-in its IPrintCoreHelper, so this
// object loads the core user-interface driver's module itself, makes the
// core's print-ticket provider and binds it to the printer, then takes the
// helper that the printer's per-job data of this process names. Never
// fails: null means no helper, and the caller goes on without one.
//
// The helper is borrowed, never AddRef'ed; the job data holds only a token
// of the process's registry of live helpers (spooler/corehelperregistry.h),
// so bytes of another process or of a helper gone never become a pointer.
// One caller at a time.
#pragma once

#include <cstdint>

#include "win/windows.h"

struct IPrintCoreHelper;
struct IPrintTicketProvider;

class IPrintCoreHelperManager {
public:
    IPrintCoreHelperManager() = default;
    // Releases the provider, then frees the module.
    virtual ~IPrintCoreHelperManager();
    IPrintCoreHelperManager(const IPrintCoreHelperManager&) = delete;
    IPrintCoreHelperManager& operator=(const IPrintCoreHelperManager&) = delete;

    // The printer's core helper, or null: null at once in the spooler's own
    // process; a found helper is kept and returned by every later call; the
    // module and provider, once had, are kept too.
    IPrintCoreHelper* GetPrintCoreHelper(HANDLE printer);
    // What the destructor does, earlier: the provider released, the module
    // freed, the helper forgotten.
    void Release();

private:
    HMODULE m_hModule = nullptr;
    IPrintTicketProvider* m_pProvider = nullptr;
    IPrintCoreHelper* m_pCoreHelper = nullptr;
};
