/*
 * Answers the driver's DEVMODE call with the size of the plug-in's private block, borrowing the
 * working holder while it does so. The merge helper leaves its arguments untouched, and the
 * feature manager handed out is the one the working holder already has.
 */
#include "complugins/tavikui/tavikui.h"

#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "complugins/xdevmode.h"
#include "toolbelt/exceptionboundary.h"
#include "win/hresult.h"

namespace {

constexpr const char* kTavikUiDevmodeSource = "tavikui";

}  // namespace

HRESULT TavikUI::DevMode(DWORD mode, OEMDMPARAM* param)
{
    // A missing block or printer handle counts as success, and cbBufSize keeps the caller's value.
    if (param == nullptr || param->hPrinter == nullptr || param->hPrinter == INVALID_HANDLE_VALUE) {
        return S_OK;
    }
    try {
        // Lives only inside the try block, so it is destroyed before the handler runs.
        const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
        if (mode == OEMDM_SIZE) {
            param->cbBufSize = XDevmode::kOemDevmodeSize;
        }
    } catch (...) {
        ReportCurrentException(true, kTavikUiDevmodeSource, __LINE__, "TavikUI::DevMode");
    }
    return S_OK;
}

MsFeatureManager* TavikUI::GetOrCreateMsFeatureManagerForDevmodeMerge(HANDLE, DEVMODEW*)
{
    return m_workingHolder.GetMsFeatureManager();
}

void TavikUI::MergeDevmodeWithDefaults(OEMDMPARAM*, const CXString&, bool) {}

bool TavikUI::StampCallingApplication(XDevmode& reader, CXString& name)
{
    reader.GetStringValue(XDevmode::kEntryApplicationName, name);
    return false;
}
