// The watermark feature at the start of a document.
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "toolbelt/driverloadedcontext.h"

std::int32_t WatermarkVerticalFeature::OnStartDocPost(HANDLE printer, HDC dc, IPrintCoreHelper* /*core*/,
                                                      ULONG /*inputSize*/, void* /*input*/, ULONG /*outputSize*/,
                                                      void* /*output*/)
{
    if (DriverLoadedContext::IsSpoolerContext() || printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return 0;
    }
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    ByteBuffer devmode;
    if (!jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode)) {
        return 0;
    }
    Initialize(printer, m_bPdlConstraints);
    return 0;
}
