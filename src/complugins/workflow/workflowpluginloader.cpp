/*
 * Finds and loads the workflow plug-in for a printer and has it make the workflow object.
 * LoadWorkflowObjectForPrinter reads the type recorded with the printer and asks the store for
 * that type's handle; when there is none, it loads the library, after searching the driver's
 * dependent files if no type was recorded. The store has one slot for each of the types 1 to 3 and
 * holds the library reference, so a handle taken from it is not the caller's to free. Type 0 means
 * that no type is known.
 */
#include "complugins/workflow/workflowpluginloader.h"

#include <array>
#include <exception>
#include <optional>

#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "win/moduleapi.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// Each slot has its own lock, so work on one type does not wait for another.
struct WorkflowModuleSlot {
    CriticalResource lock;
    HMODULE module = nullptr;
};

// This module's store: it lives as long as the module, and its handles
// stay loaded for as long (ReleaseWorkflowModuleStore ends both when a
// module that is unloaded goes).
std::array<WorkflowModuleSlot, 3>*& WorkflowModuleStorePointer()
{
    // The initialiser runs only once. The pointer is returned by reference so that a release can
    // null it, after which WorkflowModuleStore builds a new array.
    static auto* store = new std::array<WorkflowModuleSlot, 3>;
    return store;
}

std::array<WorkflowModuleSlot, 3>& WorkflowModuleStore()
{
    std::array<WorkflowModuleSlot, 3>*& store = WorkflowModuleStorePointer();
    if (store == nullptr) {
        store = new std::array<WorkflowModuleSlot, 3>;
    }
    return *store;
}

bool IsKnownWorkflowType(std::int32_t type)
{
    return type >= 1 && type <= 3;
}

// "XWorkflowDLL" when it is a REG_DWORD; anything else counts as absent.
std::int32_t ReadRecordedWorkflowType(HANDLE printer)
{
    try {
        const std::optional<std::uint32_t> value =
            Printer(printer).GetPrinterDataDword(WorkflowPluginLoader::kWorkflowTypeValue);
        return value ? static_cast<std::int32_t>(*value) : 0;
    } catch (const TavikException&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

CXString GetWorkflowModuleFileName(std::int32_t type)
{
    static const char* const kNames[] = {"pivotplug", "relayplug", "flowplug"};
    if (!IsKnownWorkflowType(type)) {
        return CXString();
    }
    return CXString("lib") + kNames[type - 1] + TAVIK_MODULE_CONTEXT_LETTER + ".so";
}

// Both sides are lower-cased, so case does not matter, and the lowest matching type wins: a list
// naming only the relayplug library fails candidate 1, matches candidate 2 and gives 2. The result
// is recorded for the next load.
std::int32_t DetermineWorkflowTypeFromDriverFiles(HANDLE printer)
{
    CXString files;
    try {
        files = PrintDriver::GetDriverFiles(printer, PrintDriver::kDependentFiles, CXString());
    } catch (const TavikException&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    files.MakeLower();
    std::int32_t type = 0;
    for (std::int32_t candidate = 1; candidate <= 3 && type == 0; ++candidate) {
        CXString name = GetWorkflowModuleFileName(candidate);
        if (files.Find(name.MakeLower()) >= 0) {
            type = candidate;
        }
    }
    // Failing to record the type is ignored: the caller still gets it, and the next load searches
    // again.
    if (type != 0) {
        try {
            Printer(printer).SetPrinterDataDword(WorkflowPluginLoader::kWorkflowTypeValue,
                                                 static_cast<std::uint32_t>(type));
        } catch (const TavikException&) {
        } catch (const std::exception&) {
        }
    }
    return type;
}

HMODULE GetWorkflowModuleHandle(std::int32_t type)
{
    if (!IsKnownWorkflowType(type)) {
        return nullptr;
    }
    WorkflowModuleSlot& slot = WorkflowModuleStore()[type - 1];
    OwnedCriticalResource lock(slot.lock);
    return slot.module;
}

void StoreWorkflowModuleHandle(std::int32_t type, HMODULE module)
{
    if (!IsKnownWorkflowType(type)) {
        return;
    }
    WorkflowModuleSlot& slot = WorkflowModuleStore()[type - 1];
    OwnedCriticalResource lock(slot.lock);
    // Two loads may both have found the slot empty and loaded the same library; freeing the
    // earlier handle drops its reference, and the newer one keeps the library loaded.
    if (slot.module != nullptr) {
        FreeLibrary(slot.module);
    }
    slot.module = module;
}

// Takes no slot locks and deletes them with the array, so no other thread may be using the store.
void ReleaseWorkflowModuleStore()
{
    std::array<WorkflowModuleSlot, 3>*& store = WorkflowModuleStorePointer();
    if (store == nullptr) {
        return;
    }
    for (WorkflowModuleSlot& slot : *store) {
        if (slot.module != nullptr) {
            FreeLibrary(slot.module);
        }
    }
    delete store;
    store = nullptr;
}

// Clears the slot without freeing the library: true passes the store's reference to the caller,
// who then has to free it.
bool ForgetWorkflowModuleHandle(std::int32_t type, HMODULE module)
{
    if (!IsKnownWorkflowType(type) || module == nullptr) {
        return false;
    }
    WorkflowModuleSlot& slot = WorkflowModuleStore()[type - 1];
    OwnedCriticalResource lock(slot.lock);
    if (slot.module != module) {
        return false;
    }
    slot.module = nullptr;
    return true;
}

void LoadWorkflowObjectForPrinter(HANDLE printer, HMODULE& module, WorkflowBase*& workflow)
{
    if (workflow != nullptr) {
        return;
    }
    TextResourceLoader::Initialize(printer, true);
    std::int32_t type = ReadRecordedWorkflowType(printer);
    module = GetWorkflowModuleHandle(type);
    if (module == nullptr) {
        // Only a missing record leads to the search; a recorded 7 is kept and fails at the load
        // below.
        if (type == 0) {
            type = DetermineWorkflowTypeFromDriverFiles(printer);
        }
        if (type == 0) {
            return;
        }
        // A type other than 1 to 3 names no file, and the folder alone does not load.
        module = LoadLibraryInModuleContext(GetThisModuleFolder() + GetWorkflowModuleFileName(type));
        if (module == nullptr) {
            return;
        }
        if (IsKnownWorkflowType(type)) {
            StoreWorkflowModuleHandle(type, module);
        }
    }
    if (auto create = reinterpret_cast<GetWorkflowObjectFunction>(
            GetProcAddress(module, WorkflowPluginLoader::kGetWorkflowObjectExport))) {
        workflow = create(nullptr);
    }
    if (workflow != nullptr) {
        workflow->InitializeForPrinter(printer);
        return;
    }
    // No object: the reference this load holds goes, and the store forgets
    // it. A handle the store no longer holds is another load's to free.
    if (ForgetWorkflowModuleHandle(type, module) || !IsKnownWorkflowType(type)) {
        FreeLibrary(module);
    }
    module = nullptr;
}
