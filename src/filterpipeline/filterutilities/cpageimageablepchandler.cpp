#include "filterpipeline/filterutilities/cpageimageablepchandler.h"

#include <cstring>
#include <vector>

#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/devicecapabilities.h"

namespace {

// The media type that marks a DEVMODE a filter asks the margins for.
constexpr DWORD kFilterMarginsQueryMediaType = 0xBAADF00D;
// The public part the printer is asked with when the ticket has no DEVMODE:
// its size field claims 256 bytes, so the buffer holds that many.
constexpr WORD kImageableQueryDevmodeSize = 256;

}  // namespace

CPageImageablePCHandler::CPageImageablePCHandler(XpsFilterPrintTicket* printTicket) : m_pPrintTicket(printTicket) {}

CPageImageablePCHandler::~CPageImageablePCHandler() = default;

HRESULT CPageImageablePCHandler::GetData(const WCHAR* printerName, void* userToken,
                                         const PrintSchema::PageMediaSize::PageMediaSizeData* pageMediaSize,
                                         PrintSchema::PageImageableSize::PageImageableData* imageable)
{
    using namespace PrintSchema::PageOrientation;
    if (pageMediaSize == nullptr || imageable == nullptr || m_pPrintTicket == nullptr) {
        return E_POINTER;
    }
    bool found = false;
    HRESULT orientationStatus = S_OK;
    const EOrientationOption orientation = m_pPrintTicket->GetOrientation(&found, &orientationStatus);
    const bool booklet =
        m_pPrintTicket->GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(FilterFeatureIds::kBooklet));
    const std::int32_t margins = m_pPrintTicket->GetOptionValueFromAttributeBytes(
        AttributeBytesFeatureId(booklet ? FilterFeatureIds::kBookletMargins : FilterFeatureIds::kMargins));

    const std::int32_t width = pageMediaSize->width;
    const std::int32_t height = pageMediaSize->height;
    std::int32_t edges[4] = {0, 0, 0, 0};  // left, top, right, bottom
    HRESULT result = S_OK;
    if (margins != DataModelValues::VAL_TKDV_MARGINS_NONE) {
        DEVMODEW* devmode = m_pPrintTicket->GetPublicDevmodePtr();
        std::vector<std::uint8_t> query;
        if (devmode == nullptr) {
            query.assign(kImageableQueryDevmodeSize, 0);
            devmode = reinterpret_cast<DEVMODEW*>(query.data());
            devmode->dmSize = kImageableQueryDevmodeSize;
            devmode->dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH;
            devmode->dmPaperWidth = static_cast<SHORT>(width / 100);
            devmode->dmPaperLength = static_cast<SHORT>(height / 100);
        }
        devmode->dmMediaType = kFilterMarginsQueryMediaType;
        std::int32_t answer[4] = {0, 0, 0, 0};
        int returned = 0;
        {
            const SetThreadTokenWrapper actingForUser(userToken);
            returned = DeviceCapabilitiesW(printerName, nullptr, DCX_IMAGEABLEMARGINS,
                                           reinterpret_cast<LPWSTR>(answer), devmode);
        }
        if (returned == static_cast<int>(sizeof answer)) {
            std::memcpy(edges, answer, sizeof edges);
        } else {
            result = E_FAIL;
        }
    }
    const std::int32_t left = edges[0];
    const std::int32_t top = edges[1];
    const std::int32_t right = edges[2];
    const std::int32_t bottom = edges[3];
    switch (orientation) {
        case ReversePortrait:
            *imageable = {width, height, right, bottom, width - right - left, height - bottom - top};
            break;
        case Landscape:
            *imageable = {height, width, bottom, left, height - bottom - top, width - right - left};
            break;
        case ReverseLandscape:
            *imageable = {height, width, top, right, height - bottom - top, width - right - left};
            break;
        default:
            *imageable = {width, height, left, top, width - right - left, height - bottom - top};
            break;
    }
    return result;
}

HRESULT CPageImageablePCHandler::GetData(const WCHAR* printerName, void* userToken,
                                         const PrintSchema::OutputPaperSize::OutputPaperSizeData* outputPaperSize,
                                         PrintSchema::PageImageableSize::PageImageableData* imageable)
{
    if (outputPaperSize == nullptr) {
        return E_POINTER;
    }
    PrintSchema::PageMediaSize::PageMediaSizeData page;
    page.width = outputPaperSize->width;
    page.height = outputPaperSize->height;
    return GetData(printerName, userToken, &page, imageable);
}
