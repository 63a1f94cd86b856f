// The module's two exports, by their plain names. The utility class
// NetworkInterfaces that the module also carries exports nothing here.
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/renps/ioemcf.h"
#include "complugins/renps/renps.h"
#include "win/printoem.h"

namespace {

// The module's copy of the plug-in layer answers capabilities the rendering
// way: from the printer's stored caches only.
__attribute__((constructor)) void RenPsEntrySetRenderingCapabilities()
{
    MSDeviceCapabilities::SetAnswersFromStoredCachesOnly(true);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    if (clsid != CLSID_OEMRENDER) {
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
    return RenPs::GetObjectCount() != 0 || RenPs::GetServerLockCount() != 0 ? S_FALSE : S_OK;
}
