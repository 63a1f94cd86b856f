// The user-interface plug-in's module-wide state: its handle, the server
// lock, the live object counts that the unload query reads and the set of
// live TavikUI objects. Made before the first call into the module, closed
// at its unloading: from then on the set is neither entered nor searched,
// and each object still in it receives one Release.
#pragma once

#include <atomic>

#include "complugins/renps/liveobjectregistry.h"
#include "win/windows.h"

class TavikUI;

namespace TavikUiModule {

HINSTANCE GetModuleHandle();
void SetModuleHandle(HINSTANCE module);

// IOemCF::LockServer's count.
std::atomic<LONG>& ServerLockCount();
// One per reference held on a TavikUI.
std::atomic<LONG>& LiveUiObjectCount();
// Kept by the settings-API objects.
std::atomic<LONG>& LiveSettingsApiObjectCount();

// The live TavikUI objects.
LiveObjectRegistry<TavikUI>& UiObjects();

// S_OK when no lock, UI object or settings-API object is left; S_FALSE
// otherwise.
HRESULT CanUnloadNow();

}  // namespace TavikUiModule
