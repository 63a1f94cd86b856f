/*
 * Serves the converter as a reference-counted COM object that deletes itself when its last
 * reference goes. AdjustImageableArea loads the workflow object, reads the margin mode from a copy
 * of the DEVMODE and insets the caller's rectangle by edges computed from the product data.
 * Exceptions are caught and reported inside the methods that call into the workflow object, so the
 * caller sees only result codes.
 */
#include "complugins/tavikui/xpspdevadjustmentinterface.h"

#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/productdata.h"
#include "win/hresult.h"

namespace {

constexpr const char* kXpsAdjustmentSource = "xpspdevadjustmentinterface";
// The job's margin mode and its standard value; unspecified counts as
// standard.
constexpr std::int32_t kXpsMarginsFeature = 311;
constexpr std::int32_t kXpsMarginsStandard = 8010;
constexpr std::int32_t kXpsUnspecified = 5001;

}  // namespace

HRESULT XpsPdevAdjustmentInterface::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IPrintOemUIMXDC) {
        *object = static_cast<IPrintOemUIMXDC*>(this);
        // The pointer handed out carries its own reference, which the caller must give back
        // through Release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG XpsPdevAdjustmentInterface::AddRef()
{
    // fetch_add gives the count before the addition, so a count of 1 returns 2.
    return m_references.fetch_add(1) + 1;
}

ULONG XpsPdevAdjustmentInterface::Release()
{
    // The result of this one atomic step decides the deletion, so only one of several concurrent
    // callers can see 0.
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        // A throwing release is reported and swallowed, so the delete below still runs.
        try {
            // The workflow plug-in object goes back to its module.
            m_workflowObject.Release();
        } catch (...) {
            ReportCurrentException(false, kXpsAdjustmentSource, __LINE__, "XpsPdevAdjustmentInterface::Release");
        }
        delete this;
    }
    // This is a local copy because the member is gone after the delete.
    return left;
}

HRESULT XpsPdevAdjustmentInterface::AdjustImageableArea(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode,
                                                        ULONG, const void*, RECTL* imageableArea)
{
    try {
        // Loading comes before the argument checks, so a failed load gives E_FAIL even when there
        // is no area to adjust.
        m_workflowObject.LoadWorkflowObject(printer);
        if (devmode == nullptr) {
            return E_FAIL;
        }
        if (imageableArea == nullptr) {
            return S_OK;
        }
        // The reader works on its own copy: the converter's DEVMODE is
        // only read, and only as far as its size says.
        const std::size_t size = static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra;
        // A devmodeSize of 0 means no bound is checked. Otherwise dmSize 220 with 1000 extra bytes
        // needs 1220, and a devmodeSize of 1000 is refused.
        if (devmode->dmSize < sizeof(DEVMODEW) || (devmodeSize != 0 && size > devmodeSize)) {
            return E_FAIL;
        }
        std::vector<std::uint8_t> copy(reinterpret_cast<const std::uint8_t*>(devmode),
                                       reinterpret_cast<const std::uint8_t*>(devmode) + size);
        XDevmode reader(reinterpret_cast<DEVMODEW*>(copy.data()));
        const std::int32_t margins =
            reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kXpsMarginsFeature));
        // Any other margin mode succeeds with the rectangle untouched.
        if (margins != kXpsMarginsStandard && margins != kXpsUnspecified) {
            return S_OK;
        }
        const ProductData* product = m_workflowObject.GetProductDataObj();
        RECT page{};
        page.left = imageableArea->left;
        page.top = imageableArea->top;
        page.right = imageableArea->right;
        page.bottom = imageableArea->bottom;
        RECT edges{};
        // The results land in the local edges, so an exception here leaves the caller's rectangle
        // as it was.
        LayoutFeatureManager::ComputeImageableArea(*product, printer, devmode->dmPaperSize, page, edges);
        // Edges are distances inward, hence the opposite signs: left 0 and right 5100 with edges
        // of 100 become 100 and 5000.
        imageableArea->left += edges.left;
        imageableArea->top += edges.top;
        imageableArea->right -= edges.right;
        imageableArea->bottom -= edges.bottom;
        return S_OK;
    } catch (...) {
        ReportCurrentException(false, kXpsAdjustmentSource, __LINE__, "XpsPdevAdjustmentInterface::AdjustImageableArea");
    }
    return E_FAIL;
}

HRESULT XpsPdevAdjustmentInterface::AdjustImageCompression(HANDLE, ULONG, const DEVMODEW*, ULONG, const void*, INT*)
{
    return E_NOTIMPL;
}

HRESULT XpsPdevAdjustmentInterface::AdjustDPI(HANDLE, ULONG, const DEVMODEW*, ULONG, const void*, LONG*)
{
    return E_NOTIMPL;
}
