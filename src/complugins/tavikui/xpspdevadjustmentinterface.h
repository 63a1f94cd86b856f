// The XPS document converter's adjustment object: it shrinks the imageable
// area by the product's margins unless the job asks for another margin
// mode, and leaves the image compression and the resolution alone.
#pragma once

#include <atomic>

#include "complugins/workflow/workflowobject.h"
#include "win/printoemui.h"

class XpsPdevAdjustmentInterface final : public IPrintOemUIMXDC {
public:
    // Count 1, the workflow object empty until the first adjustment.
    XpsPdevAdjustmentInterface() = default;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // S_OK; E_FAIL for a null DEVMODE or when the margins could not be had
    // (the area is then unchanged).
    HRESULT AdjustImageableArea(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode, ULONG oemDevmodeSize,
                                const void* oemDevmode, RECTL* imageableArea) override;
    // Both E_NOTIMPL, nothing read or changed.
    HRESULT AdjustImageCompression(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode, ULONG oemDevmodeSize,
                                   const void* oemDevmode, INT* compression) override;
    HRESULT AdjustDPI(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode, ULONG oemDevmodeSize,
                      const void* oemDevmode, LONG* dpi) override;

private:
    ~XpsPdevAdjustmentInterface() = default;

    std::atomic<ULONG> m_references{1};
    WorkflowObject m_workflowObject;
};
