// Choosing, loading and keeping the workflow plug-in that serves a printer.
//
// Three workflow plug-ins exist (type 1 pivotplug and type 2 relayplug
// outside this system, type 3 flowplug), each as one library per context
// whose file name carries the module's own context letter:
// "lib<name><letter>.so" beside the module that carries this code. Which one
// serves a printer is decided once from the printer driver's dependent files
// and recorded in the printer data value "XWorkflowDLL" (a REG_DWORD). The
// loaded libraries are kept in a store of this module for the whole
// process, one slot a type, each under a lock of its own, so that every
// later load for any printer of that type reuses the handle.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class WorkflowBase;

// The context letter of the module this code is compiled into.
#ifndef TAVIK_MODULE_CONTEXT_LETTER
#define TAVIK_MODULE_CONTEXT_LETTER "C"
#endif

namespace WorkflowPluginLoader {
constexpr const char* kWorkflowTypeValue = "XWorkflowDLL";
constexpr const char* kGetWorkflowObjectExport = "GetWorkflowObject";
constexpr const char* kReleaseWorkflowObjectExport = "ReleaseWorkflowObject";
// Beside the workflow object's table of operations, which is the fixed
// binary contract between the modules (no operation can be added to it):
// the refresh of the installed driver models, called with the object the
// module's GetWorkflowObject made. A module without it refreshes nothing.
constexpr const char* kRefreshInstalledDriverModelsExport = "RefreshInstalledDriverModels";
}  // namespace WorkflowPluginLoader

// "libpivotplugC.so", "librelayplugC.so", "libflowplugC.so" (with this
// module's letter) for types 1 to 3; empty for any other.
CXString GetWorkflowModuleFileName(std::int32_t type);

// The first of the three file names, in type order, that the driver's
// dependent files name (compared without regard to case); 0 when none or
// when they cannot be listed. A type found is recorded as "XWorkflowDLL".
std::int32_t DetermineWorkflowTypeFromDriverFiles(HANDLE printer);

// The stored handle of the type; null for none and for a type other than 1 to 3.
HMODULE GetWorkflowModuleHandle(std::int32_t type);
// Frees the handle stored so far (when there is one) and stores the new one,
// which may be null; nothing for a type other than 1 to 3.
void StoreWorkflowModuleHandle(std::int32_t type, HMODULE module);
// Frees every stored handle and the store itself: for the static clean-up
// of a module that is unloaded, when none of its objects is left.
void ReleaseWorkflowModuleStore();
// Clears the slot when it holds exactly this handle, without freeing it;
// false when it held another.
bool ForgetWorkflowModuleHandle(std::int32_t type, HMODULE module);

// Fills both outputs (module and a new workflow object set to the printer),
// or leaves the object null. Nothing happens when the object is already set.
void LoadWorkflowObjectForPrinter(HANDLE printer, HMODULE& module, WorkflowBase*& workflow);
