/*
 * Makes the COM object that can answer the requested interface and hands it out with exactly one
 * reference. The settings interface has its own class; every other request is first tried on a new
 * TavikUI, and two interfaces have a fallback object if that one declines. LockServer counts locks
 * in the module's shared counter.
 */
#include "complugins/tavikui/ioemcf.h"

#include <new>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/tavikuimodule.h"
#include "complugins/tavikui/xpspdevadjustmentinterface.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "win/iprintoemprintticketprovider.h"
#include "win/printoemui.h"

namespace {

// Answers the new object's QueryInterface and drops the creation reference:
// the caller holds exactly the reference the query added, and an object
// that answered nothing is gone again.
template <class T>
HRESULT TavikUiHandOut(T* made, REFIID iid, void** object)
{
    const HRESULT result = made->QueryInterface(iid, object);
    made->Release();
    return result;
}

}  // namespace

HRESULT IOemCF::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    // No class made here supports being part of an outer object.
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    try {
        if (iid == IID_ITavikDriverSettingsHelper) {
            auto* handler = new (std::nothrow) TavikPrintDriverApiHandler;
            if (handler == nullptr) {
                return E_OUTOFMEMORY;
            }
            return TavikUiHandOut(handler, iid, object);
        }
        auto* ui = new (std::nothrow) TavikUI;
        if (ui == nullptr) {
            return E_OUTOFMEMORY;
        }
        TavikUiModule::UiObjects().Insert(ui);
        HRESULT result = TavikUiHandOut(ui, iid, object);
        // The fallbacks run only after TavikUI has failed the query and its creation reference has
        // been released. The first failure stands for any other interface.
        if (FAILED(result) && iid == IID_IPrintOemPrintTicketProvider) {
            const BasicExecutionContext context(31514, "tavikui", "IOemCF::CreateInstance", __LINE__);
            const ExecutionContextLifetime lifetime(context);
            result = TavikUiHandOut(new TavikPtProvider, iid, object);
        }
        if (FAILED(result) && iid == IID_IPrintOemUIMXDC) {
            result = TavikUiHandOut(new XpsPdevAdjustmentInterface, iid, object);
        }
        return result;
    } catch (...) {
        // No C++ exception may cross the COM boundary, so it is reported here and the caller gets
        // E_FAIL.
        ReportCurrentException(false, "tavikui", __LINE__, "IOemCF::CreateInstance");
    }
    return E_FAIL;
}

HRESULT IOemCF::LockServer(BOOL lock)
{
    if (lock != 0) {
        TavikUiModule::ServerLockCount().fetch_add(1);
    } else {
        TavikUiModule::ServerLockCount().fetch_sub(1);
    }
    return S_OK;
}
