#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"

#include "complugins/tavikui/tavikuimodule.h"
#include "win/hresult.h"

TavikPrintDriverApiHandler::TavikPrintDriverApiHandler()
{
    TavikUiModule::LiveSettingsApiObjectCount().fetch_add(1);
}

HRESULT TavikPrintDriverApiHandler::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_ITavikDriverSettingsHelper) {
        *object = static_cast<ITavikDriverSettingsHelper*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TavikPrintDriverApiHandler::AddRef()
{
    TavikUiModule::LiveSettingsApiObjectCount().fetch_add(1);
    return m_references.fetch_add(1) + 1;
}

ULONG TavikPrintDriverApiHandler::Release()
{
    TavikUiModule::LiveSettingsApiObjectCount().fetch_sub(1);
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}
