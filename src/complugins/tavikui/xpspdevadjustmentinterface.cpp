#include "complugins/tavikui/xpspdevadjustmentinterface.h"

#include "toolbelt/exceptionboundary.h"
#include "win/hresult.h"

HRESULT XpsPdevAdjustmentInterface::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IPrintOemUIMXDC) {
        *object = static_cast<IPrintOemUIMXDC*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG XpsPdevAdjustmentInterface::AddRef()
{
    return m_references.fetch_add(1) + 1;
}

ULONG XpsPdevAdjustmentInterface::Release()
{
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        try {
            // The workflow plug-in object goes back to its module.
            m_workflowObject.Release();
        } catch (...) {
            ReportCurrentException(false, "xpspdevadjustmentinterface", __LINE__,
                                   "XpsPdevAdjustmentInterface::Release");
        }
        delete this;
    }
    return left;
}

HRESULT XpsPdevAdjustmentInterface::AdjustImageableArea(HANDLE, ULONG, const DEVMODEW* devmode, ULONG, const void*,
                                                        RECTL*)
{
    return devmode == nullptr ? E_FAIL : S_OK;
}

HRESULT XpsPdevAdjustmentInterface::AdjustImageCompression(HANDLE, ULONG, const DEVMODEW*, ULONG, const void*, INT*)
{
    return E_NOTIMPL;
}

HRESULT XpsPdevAdjustmentInterface::AdjustDPI(HANDLE, ULONG, const DEVMODEW*, ULONG, const void*, LONG*)
{
    return E_NOTIMPL;
}
