#include "complugins/tavikui/tavikuimodule.h"

#include "complugins/tavikui/tavikui.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "win/hresult.h"

namespace {

struct TavikUiModuleState {
    std::atomic<HINSTANCE> module{nullptr};
    std::atomic<LONG> serverLocks{0};
    std::atomic<LONG> liveUiObjects{0};
    std::atomic<LONG> liveSettingsApiObjects{0};
    LiveObjectRegistry<TavikUI> uiObjects{"TavikUI"};
    // The module's unloading: the set is closed first, then what is left in
    // it is released once.
    ~TavikUiModuleState()
    {
        uiObjects.Close([](TavikUI* object) { object->Release(); });
        // The workflow plug-ins this module's store keeps loaded go with it.
        ReleaseWorkflowModuleStore();
    }
};

TavikUiModuleState& TavikUiTheModuleState()
{
    static TavikUiModuleState state;
    return state;
}

}  // namespace

namespace TavikUiModule {

HINSTANCE GetModuleHandle()
{
    return TavikUiTheModuleState().module.load();
}

void SetModuleHandle(HINSTANCE module)
{
    TavikUiTheModuleState().module.store(module);
}

std::atomic<LONG>& ServerLockCount()
{
    return TavikUiTheModuleState().serverLocks;
}

std::atomic<LONG>& LiveUiObjectCount()
{
    return TavikUiTheModuleState().liveUiObjects;
}

std::atomic<LONG>& LiveSettingsApiObjectCount()
{
    return TavikUiTheModuleState().liveSettingsApiObjects;
}

LiveObjectRegistry<TavikUI>& UiObjects()
{
    return TavikUiTheModuleState().uiObjects;
}

HRESULT CanUnloadNow()
{
    const TavikUiModuleState& state = TavikUiTheModuleState();
    return state.serverLocks.load() > 0 || state.liveUiObjects.load() > 0 || state.liveSettingsApiObjects.load() > 0
               ? S_FALSE
               : S_OK;
}

}  // namespace TavikUiModule
