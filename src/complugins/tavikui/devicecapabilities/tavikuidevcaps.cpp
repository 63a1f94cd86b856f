// TavikUI's device capabilities and job attributes: the front method with
// the per-user in-memory cache, the uncached answer with the plug-in's own
// numbers, the preparation of the capability caches and the job attributes
// the spooler asks for.
#include <cstring>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiescachefront.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiesimplcore.h"
#include "complugins/tavikui/joblayoutattributes.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "datamodel/attributes/datamodelids.h"
#include "spooler/printerhandle.h"
#include "toolbelt/cforms.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr const char* kTavikUiDevcapsSource = "tavikui";
// The diagnostic counters of the uncached answer and of a cache the
// capabilities object could not load.
constexpr std::uint32_t kDevcapsImplCounter = 22;
constexpr std::uint32_t kDevcapsLoadFailedCounter = 25;
// The data-model counter of a rebuild.
constexpr std::uint32_t kDevcapsDatamodelCounter = 66;
// Another process is installing the driver while the state is this.
constexpr std::int32_t kDevcapsInstallingState = 2;
// One wait lasts a second, so a rebuild is held up by about 31 seconds at most.
constexpr int kDevcapsInstallingWaits = 31;

// The name becomes part of the cache key, so a null or empty device name is replaced by the name
// taken from the handle.
CXString DevcapsPrinterName(HANDLE printer, const WCHAR* deviceName)
{
    if (deviceName != nullptr && deviceName[0] != 0) {
        return CXString(deviceName);
    }
    return CXString(GetPrinterNameFromHandle(printer));
}

}  // namespace

// Entry point of a query. It passes the cache front a function that runs DeviceCapabilities_impl,
// which is called once, twice when a size query also fetches its list, or not at all on a hit.
HRESULT TavikUI::DeviceCapabilities(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability,
                                    void* output, DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous,
                                    DWORD* result)
{
    // Checked before anything else because the code below writes through result without testing
    // it.
    if (result == nullptr) {
        return E_FAIL;
    }
    try {
        // The function captures by reference, which holds because Answer calls it only before
        // returning and does not keep it.
        return DeviceCapabilitiesCacheFront::Answer(
            printer, DevcapsPrinterName(printer, deviceName), capability, output, previous, result,
            [&](void* buffer, DWORD previousResult, DWORD* answered) {
                return DeviceCapabilities_impl(uiObject, printer, deviceName, capability, buffer, publicDevmode,
                                               oemDevmode, previousResult, answered);
            });
    } catch (...) {
        // Exceptions end here and become E_FAIL, so none passes to the caller. The report belongs
        // inside the handler, where the current exception can still be reached.
        ReportCurrentException(false, kTavikUiDevcapsSource, __LINE__, "TavikUI::DeviceCapabilities");
    }
    return E_FAIL;
}

// Binds the rules of DeviceCapabilitiesImplCore to this object: the remembered counts, the working
// holder and its capabilities object come in through Parts. The functions capture locals by
// reference and must not outlive this call.
HRESULT TavikUI::DeviceCapabilities_impl(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability,
                                         void* output, DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous,
                                         DWORD* result)
{
    if (result == nullptr) {
        return E_FAIL;
    }
    try {
        const BasicExecutionContext context(31508, kTavikUiDevcapsSource, "TavikUI::DeviceCapabilities_impl",
                                            __LINE__);
        const ExecutionContextLifetime lifetime(context);
        IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kDevcapsImplCounter);
        // Created before the functions below use m_workingHolder and destroyed after Answer has
        // returned, so the borrow spans the preparation and the answer as one unit.
        const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);

        DeviceCapabilitiesImplCore::Parts parts;
        // The counts belong to this object and not to the call, which is how a size query and the
        // later call with the buffer find each other.
        parts.answeredCounts = &m_answeredCounts;
        parts.setup = [&](std::uint16_t asked) {
            return SetupForDeviceCapabilitiesCollection(printer, publicDevmode, asked);
        };
        parts.answer = [&](std::uint16_t asked, void* buffer, DWORD previousResult, DWORD* answered) {
            // Relies on setup having initialized the same capabilities object; the core calls this
            // function only after setup returned S_OK.
            return m_workingHolder.GetMSDeviceCapabilities()->GetCachedDeviceCapabilities(
                uiObject, printer, deviceName, asked, buffer, publicDevmode, oemDevmode, previousResult, answered);
        };
        parts.margins = [&](const DEVMODEW& devmode, std::int32_t margins[4]) {
            // The paper in micrometres, the margins from the product's data
            // of a workflow object of the printer's own.
            WorkflowObject temporary;
            // Returning false makes the core restore the caller's result and answer E_NOTIMPL.
            if (!temporary.LoadWorkflowObject(printer) || temporary.GetProductDataObj() == nullptr) {
                return false;
            }
            CFormRecord paper{};
            // DEVMODE sizes are in tenths of a millimetre: an A4 width of 2100 becomes 210000
            // micrometres, which needs more than 16 bits.
            paper.width = static_cast<std::int32_t>(devmode.dmPaperWidth) * 100;
            paper.length = static_cast<std::int32_t>(devmode.dmPaperLength) * 100;
            RECT area{};
            LayoutFeatureManager::GetProductImageableAreaForPaper(*temporary.GetProductDataObj(), printer,
                                                                  devmode.dmPaperSize, paper, area);
            // The order left, top, right, bottom is what the caller's buffer receives, as the core
            // copies the four values unchanged.
            margins[0] = area.left;
            margins[1] = area.top;
            margins[2] = area.right;
            margins[3] = area.bottom;
            return true;
        };
        return DeviceCapabilitiesImplCore::Answer(printer, capability, output, publicDevmode, previous, result, parts);
    } catch (...) {
        ReportCurrentException(false, kTavikUiDevcapsSource, __LINE__, "TavikUI::DeviceCapabilities_impl");
    }
    return E_FAIL;
}

// Brings the capability caches into a state where they can answer. It first tries to load them as
// they are, and builds a data model only when that fails or the stored data is out of date. The
// caller goes on to ask for the answer only on S_OK.
HRESULT TavikUI::SetupForDeviceCapabilitiesCollection(HANDLE printer, DEVMODEW* publicDevmode, WORD capability)
{
    const BasicExecutionContext context(31597, kTavikUiDevcapsSource, "TavikUI::SetupForDeviceCapabilitiesCollection",
                                        __LINE__);
    const ExecutionContextLifetime lifetime(context);
    MSDeviceCapabilities* capabilities = m_workingHolder.GetMSDeviceCapabilities();
    // Answered in the caches' mode 2; the workflow type is kept for the data
    // model the object may serve later.
    capabilities->Initialize(printer, m_pCoreDriverUI, false, 2,
                             m_workingHolder.IsLoaded() ? m_workingHolder.GetWorkFlowType() : 0, 0);
    // One stands for current data. DC_FIELDS and DC_COLLATE keep this value, so they skip the
    // check and the workflow load, and only a failed cache load makes them rebuild.
    std::int32_t current = 1;
    if (capability != DC_FIELDS && capability != DC_COLLATE) {
        // Asked before the load on the next line, so that it tells the state the holder was left
        // in by earlier calls.
        current = m_workingHolder.AreDataModelInfoNuggetsCurrent(printer);
        m_workingHolder.LoadWorkflowObject(printer);
    }
    const HRESULT loaded = capabilities->LoadCapabilityCache(capability, 1, 0);
    if (loaded == E_FAIL) {
        IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kDevcapsLoadFailedCounter);
    }
    // No common configuration data or custom media-type source is offered
    // to the capabilities here.
    const bool rebuild = loaded == E_FAIL || (loaded != E_NOTIMPL && current != 1);
    // E_FAIL rebuilds in any case and E_NOTIMPL is handed back as it is. S_OK is returned when
    // current is 1, but leads to a rebuild when current is anything else.
    if (!rebuild) {
        return loaded;
    }

    const BasicExecutionContext rebuilding(31598, kTavikUiDevcapsSource,
                                           "TavikUI::SetupForDeviceCapabilitiesCollection", __LINE__);
    const ExecutionContextLifetime rebuildLifetime(rebuilding);
    // The state is read again before each wait, so the loop ends as soon as the installation
    // leaves this state. When the waits run out, the rebuild goes ahead all the same.
    for (int wait = 0; wait < kDevcapsInstallingWaits &&
                       PrintDriver::GetInstallationStateFromHandle(printer) == kDevcapsInstallingState;
         ++wait) {
        Sleep(1000);
    }
    // Here the load has to succeed, since the DEVMODE block and the workflow used below come from
    // the holder. The earlier load was only an attempt whose result is not looked at.
    if (!m_workingHolder.LoadWorkflowObject(printer)) {
        return E_FAIL;
    }
    XDevmode* block = m_workingHolder.GetXDevmode();
    // Without a DEVMODE from the caller, the holder's block is used as the load left it.
    if (publicDevmode != nullptr) {
        block->AttachDevmode(publicDevmode);
    }
    WorkflowBase* workflow = m_workingHolder.GetWorkflowPtr();
    // Set before InstantiateDatamodel, so that the services are in place while the data model is
    // built.
    workflow->m_pApplicationFeatureServices =
        m_workingHolder.GetOrCreateApplicationFeatureServices(printer, publicDevmode, capabilities);
    workflow->InstantiateDatamodel(DataModelIds::DM_MODE_DOCUMENT, WF_DM_DEVICECAPABILITIESONLY);
    // Comes after the data model exists and completes the Initialize call made at the top for the
    // same capabilities object.
    capabilities->FinishInitialization();
    IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kDevcapsDatamodelCounter);
    // A rebuild reports success even though the first load may have returned E_FAIL, and this lets
    // the core continue to the answer.
    return S_OK;
}

// Reads the layout settings from the caller's DEVMODE and writes them to the spooler's attribute
// structure. A missing printer gives E_NOTIMPL, while unusable arguments or an exception give
// E_FAIL.
HRESULT TavikUI::QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributeInfo)
{
    try {
        const BasicExecutionContext context(31512, kTavikUiDevcapsSource, "TavikUI::QueryJobAttributes", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
            return E_NOTIMPL;
        }
        const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
        // The DEVMODE's own fields are read: it must hold a whole public part.
        if (attributeInfo == nullptr || level == 0 || devmode == nullptr || devmode->dmSize < sizeof(DEVMODEW)) {
            return E_FAIL;
        }
        XDevmode block(devmode);
        const JobLayoutSettings layout = ReadLayoutSettingsFromDevmode(printer, block);
        // Any level above 0 gets the ATTRIBUTE_INFO_1 fields and no more, so attributeInfo must
        // point to at least that structure.
        FillJobAttributes(layout, *devmode, *reinterpret_cast<ATTRIBUTE_INFO_1*>(attributeInfo));
        return S_OK;
    } catch (...) {
        ReportCurrentException(false, kTavikUiDevcapsSource, __LINE__, "TavikUI::QueryJobAttributes");
    }
    return E_FAIL;
}
