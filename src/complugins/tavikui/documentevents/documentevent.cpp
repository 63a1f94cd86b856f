// TavikUI's document events: the entry the core driver forwards the
// spooler's events to, the three routes (device contexts of drivers without
// and with the XPS capability bits, and the XPS print path without a device
// context), the event filters, and the handlers of device-context creation
// and reset and of the end of a document. The start of a document has its
// own file, as do the events of the XPS print path.
//
// The plug-in's DEVMODE made at create-pre or reset-pre is allocated here
// and freed here when the spooler hands it back at create-post or
// reset-post; until it reaches the output it is the object's pending
// DEVMODE, which an exception frees.
#include "complugins/tavikui/documentevents/documentevent.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodevaluemapper.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/resolution.h"
#include "spooler/documentproperties.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/throwexception.h"
#include "win/docevent.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr const char* kDocumentEventSource = "documentevent";

constexpr std::uint64_t kRouteCapabilityMask = 15;
constexpr std::uint64_t kXpsRouteBits = 0x4 | 0x8;
constexpr std::uint64_t kMonochromeCorrectionBit = 0x40;

constexpr std::int32_t kInstallationInProgress = 2;
constexpr int kInstallationWaits = 31;
constexpr DWORD kInstallationWaitMilliseconds = 1000;

constexpr std::size_t kSmallestDevmode = 220;
constexpr short kDocEventFormSource = 15;
// The usage code of a public DEVMODE layer made for the document events.
constexpr std::int32_t kDocEventLayerUsage = 5;
// The workflow whose colour-only models print grey when asked for colour.
constexpr std::int32_t kMonochromeWorkflowType = 3;

constexpr std::uint32_t kCounterEndDocPost = 18;

// The events the two filters ask for (5 and 8 twice each, as the spooler
// counts their pre and post calls).
constexpr DWORD kGdiFilter[] = {2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 12, 13};
constexpr DWORD kXpsFilter[] = {2, 3, 4, 5, 5, 8, 8, 9, 10, 12, 13};

constexpr std::int32_t kDocEventJobTypeFeature = 36;

std::size_t DevmodeBytes(const DEVMODEW* devmode)
{
    return devmode->dmSize == 0 ? 0 : static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra;
}

// A filter reply: the list when the caller has room for more than `room`
// elements, else only the number needed.
template <std::size_t N>
void WriteEventFilter(void* output, UINT room, const DWORD (&events)[N], INT* result)
{
    auto* filter = static_cast<DOCEVENT_FILTER*>(output);
    if (filter->cElementsAllocated > room) {
        std::memcpy(filter->aDocEventCall, events, sizeof events);
        filter->cElementsReturned = static_cast<UINT>(N);
        if (result != nullptr) {
            *result = DOCUMENTEVENT_SUCCESS;
        }
    } else {
        filter->cElementsNeeded = static_cast<UINT>(N);
    }
}

void SetResult(INT* result, INT value)
{
    if (result != nullptr) {
        *result = value;
    }
}

// The job type the private block names, by value number.
bool IsFaxJob(XDevmode& devmode)
{
    const FeatureId jobType(static_cast<DataModelIds::tagFeatureEnum>(kDocEventJobTypeFeature));
    if (!ValueId::DoesValueIdExist(jobType, CXString("fax"))) {
        return false;
    }
    return devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDocEventJobTypeFeature)) ==
           static_cast<std::int32_t>(ValueId(jobType, CXString("fax")).GetValueEnum());
}

// A zeroed copy of `size` bytes that the spooler hands back later.
DEVMODEW* AllocateDevmode(std::size_t size)
{
    auto* devmode = static_cast<DEVMODEW*>(std::calloc(1, size));
    if (devmode == nullptr) {
        ThrowTavikException<ExceptionOutOfMemory>(kDocumentEventSource, __LINE__,
                                                  "TavikUI::AllocateNewDevmodeConvertAndMergeForDocEvent");
    }
    return devmode;
}

// Entry 11 keeps the public default source, which the start of the
// document copies back.
void StoreDefaultSourceEntry(DEVMODEW* devmode)
{
    XDevmode block;
    if (block.AttachDevmode(devmode) || XDevmode::GetOemDevmodeFromDevmode(devmode) != nullptr) {
        block.SetBytesValueAndWrite(XDevmode::kEntryDefaultSource, ByteBuffer::createFromIntValue(devmode->dmDefaultSource));
    }
}

[[noreturn]] void ThrowInvalidDevmode(int line)
{
    ThrowTavikException<ExceptionInvalidArgument>(kDocumentEventSource, line,
                                                  "TavikUI::AllocateNewDevmodeConvertAndMergeForDocEvent");
}

}  // namespace

void (*&DocumentEventSleep())(DWORD)
{
    static void (*sleep)(DWORD) = &Sleep;
    return sleep;
}

void FreeDocumentEventDevmode(DEVMODEW* devmode)
{
    std::free(devmode);
}

// ---- The entry ----

HRESULT TavikUI::DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                               void* output, INT* result)
{
    try {
        m_pPendingDevmode = nullptr;
        if (!Printer::TestPrinterHandle(printer)) {
            SetResult(result, DOCUMENTEVENT_FAILURE);
            return E_FAIL;
        }
        const std::uint64_t capability = PrintDriver::GetDriverCapability(printer, kRouteCapabilityMask);
        if ((capability & kXpsRouteBits) == 0) {
            return DocumentEventGdi(printer, dc, escape, inputSize, input, outputSize, output, result);
        }
        if (dc == INVALID_HANDLE_VALUE) {
            return DocumentEventNoDc(printer, dc, escape, inputSize, input, outputSize, output, result);
        }
        return DocumentEventXps(printer, dc, escape, inputSize, input, outputSize, output, result);
    } catch (...) {
        const bool flagged = (escape >= 1 && escape <= 5) || escape == DOCUMENTEVENT_STARTDOCPOST;
        ReportCurrentException(flagged, kDocumentEventSource, __LINE__, "TavikUI::DocumentEvent");
        FreeDocumentEventDevmode(m_pPendingDevmode);
        m_pPendingDevmode = nullptr;
        SetResult(result, DOCUMENTEVENT_SUCCESS);
    }
    return E_FAIL;
}

// ---- The two device-context routes ----

bool TavikUI::DocumentEventCommonSteps(HANDLE printer, INT* result)
{
    std::int32_t state = PrintDriver::GetInstallationStateFromHandle(printer);
    if ((state & kInstallationUninstalling) != 0) {
        SetResult(result, DOCUMENTEVENT_UNSUPPORTED);
        return false;
    }
    // A printer still being installed gets a while to finish.
    for (int wait = 0; state == kInstallationInProgress && wait < kInstallationWaits; ++wait) {
        DocumentEventSleep()(kInstallationWaitMilliseconds);
        state = PrintDriver::GetInstallationStateFromHandle(printer);
    }
    return true;
}

HRESULT TavikUI::DocumentEventGdi(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                  void* output, INT* result)
{
    if (!DocumentEventCommonSteps(printer, result)) {
        return S_OK;
    }
    const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
    switch (escape) {
    case DOCUMENTEVENT_STARTPAGE:
    case DOCUMENTEVENT_ENDPAGE:
    case DOCUMENTEVENT_ABORTDOC:
    case DOCUMENTEVENT_DELETEDC:
        SetResult(result, DOCUMENTEVENT_SUCCESS);
        break;
    case DOCUMENTEVENT_QUERYFILTER:
        if (output != nullptr) {
            WriteEventFilter(output, 12, kGdiFilter, result);
        }
        break;
    default:
        if (!DispatchDocumentEventHandler(printer, dc, escape, inputSize, input, outputSize, output, result)) {
            SetResult(result, DOCUMENTEVENT_UNSUPPORTED);
        }
        break;
    }
    return S_OK;
}

HRESULT TavikUI::DocumentEventXps(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                  void* output, INT* result)
{
    if (!DocumentEventCommonSteps(printer, result)) {
        return S_OK;
    }
    const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
    switch (escape) {
    case DOCUMENTEVENT_CREATEDCPOST:
        // The rendering side reads the job's DEVMODE from the table.
        if (input != nullptr) {
            const DEVMODEW* devmode = *static_cast<DEVMODEW* const*>(input);
            if (devmode != nullptr && DevmodeBytes(devmode) != 0) {
                VirtualizedPDevJobDataMgr(dc, printer)
                    .SetDevmodeValue(ByteBuffer(reinterpret_cast<const std::uint8_t*>(devmode), DevmodeBytes(devmode)));
            }
        }
        SetResult(result, OnCreateDcPost(m_workingHolder, printer, dc, inputSize, input, outputSize, output));
        break;
    case DOCUMENTEVENT_RESETDCPRE:
        SetResult(result, OnResetDcPre(m_workingHolder, printer, dc, inputSize, input, outputSize, output));
        if (output != nullptr) {
            const DEVMODEW* devmode = *static_cast<DEVMODEW* const*>(output);
            if (devmode != nullptr && DevmodeBytes(devmode) != 0) {
                VirtualizedPDevJobDataMgr(dc, printer)
                    .SetDevmodeValue(ByteBuffer(reinterpret_cast<const std::uint8_t*>(devmode), DevmodeBytes(devmode)));
            }
        }
        break;
    case DOCUMENTEVENT_STARTPAGE:
    case DOCUMENTEVENT_ENDPAGE:
        SetResult(result, DOCUMENTEVENT_UNSUPPORTED);
        break;
    case DOCUMENTEVENT_ABORTDOC:
        SetResult(result, DOCUMENTEVENT_SUCCESS);
        break;
    case DOCUMENTEVENT_DELETEDC:
        VirtualizedPDevJobDataMgr(dc, printer).DeleteJobData();
        SetResult(result, DOCUMENTEVENT_SUCCESS);
        break;
    case DOCUMENTEVENT_QUERYFILTER:
        if (output != nullptr) {
            WriteEventFilter(output, 10, kXpsFilter, result);
        }
        break;
    default:
        if (!DispatchDocumentEventHandler(printer, dc, escape, inputSize, input, outputSize, output, result)) {
            SetResult(result, DOCUMENTEVENT_UNSUPPORTED);
        }
        break;
    }
    return S_OK;
}

bool TavikUI::DispatchDocumentEventHandler(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                           ULONG outputSize, void* output, INT* result)
{
    WorkflowObjectWithReusableDataModel& holder = m_workingHolder;
    INT answer = DOCUMENTEVENT_UNSUPPORTED;
    switch (escape) {
    case DOCUMENTEVENT_CREATEDCPRE:
        answer = OnCreateDcPre(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_CREATEDCPOST:
        answer = OnCreateDcPost(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_RESETDCPRE:
        answer = OnResetDcPre(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_RESETDCPOST:
        answer = OnResetDcPost(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_STARTDOCPRE:
        answer = OnStartDocPre(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_ENDDOCPRE:
        answer = OnEndDocPre(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_ENDDOCPOST:
        answer = OnEndDocPost(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    case DOCUMENTEVENT_STARTDOCPOST:
        answer = OnStartDocPost(holder, printer, dc, inputSize, input, outputSize, output);
        break;
    default:
        return false;
    }
    SetResult(result, answer);
    return true;
}

// ---- What every handler prepares ----

void TavikUI::PrepareHolderForDocumentEvent(WorkflowObjectWithReusableDataModel& holder, HANDLE printer)
{
    if (!holder.IsLoaded()) {
        holder.LoadWorkflowObject(printer);
    }
    MSDeviceCapabilities* capabilities = holder.GetMSDeviceCapabilities();
    if (capabilities != nullptr) {
        holder.BindPrinterContext(printer, holder.IsLoaded() ? holder.GetProductDataObj() : nullptr);
        capabilities->Initialize(printer, nullptr, false, static_cast<std::int32_t>(m_uiInterfacePublicationState), 0,
                                 0);
    }
}

WatermarkVerticalFeature* TavikUI::PrepareWatermarkForDocumentEvent(WorkflowObjectWithReusableDataModel& holder,
                                                                    HANDLE printer)
{
    WatermarkVerticalFeature* watermark = holder.MakeWatermarkVerticalFeature();
    if (watermark != nullptr) {
        watermark->Initialize(printer, false);
    }
    return watermark;
}

// ---- The DEVMODE the plug-in hands the spooler ----

bool TavikUI::AllocateNewDevmodeConvertAndMergeForDocEvent(WorkflowObjectWithReusableDataModel& holder,
                                                           HANDLE printer, bool informationContext,
                                                           DEVMODEW* application)
{
    // 1. An application DEVMODE that carries the settings list is taken whole.
    if (application != nullptr) {
        XDevmode reader;
        if (reader.AttachDevmode(application) && reader.HasAttribute(XDevmode::kEntryPersistedSettings)) {
            if (application->dmSize == 0 || DevmodeBytes(application) < kSmallestDevmode) {
                ThrowInvalidDevmode(__LINE__);
            }
            m_pPendingDevmode = AllocateDevmode(DevmodeBytes(application));
            std::memcpy(m_pPendingDevmode, application, DevmodeBytes(application));
        }
    }
    // 2. An information context may take the printer's own DEVMODE.
    if (m_pPendingDevmode == nullptr && informationContext) {
        XDevmode own;
        if (own.LoadUserDefaultDevmode(printer) && own.HasAttribute(XDevmode::kEntryPersistedSettings)) {
            const DEVMODEW* printerDevmode = own.GetDevmode();
            if (printerDevmode == nullptr || DevmodeBytes(printerDevmode) < kSmallestDevmode) {
                ThrowInvalidDevmode(__LINE__);
            }
            m_pPendingDevmode = AllocateDevmode(DevmodeBytes(printerDevmode));
            std::memcpy(m_pPendingDevmode, printerDevmode, DevmodeBytes(printerDevmode));
            if (application != nullptr) {
                const WORD driverExtra = m_pPendingDevmode->dmDriverExtra;
                const std::size_t publicPart = std::min<std::size_t>(application->dmSize, kSmallestDevmode);
                std::memcpy(m_pPendingDevmode, application, publicPart);
                m_pPendingDevmode->dmDriverExtra = driverExtra;
            }
        }
    }
    // 3. Otherwise the driver's own DEVMODE, merged with the application's.
    if (m_pPendingDevmode == nullptr) {
        std::u16string name = Printer(printer).GetPrinterName().Str();
        const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
        if (size < static_cast<LONG>(kSmallestDevmode)) {
            ThrowInvalidDevmode(__LINE__);
        }
        m_pPendingDevmode = AllocateDevmode(static_cast<std::size_t>(size));
        if (application != nullptr) {
            const std::size_t given = std::min<std::size_t>(DevmodeBytes(application), static_cast<std::size_t>(size));
            std::memcpy(m_pPendingDevmode, application, given);
            m_pPendingDevmode->dmDriverExtra = static_cast<WORD>(static_cast<std::size_t>(size) - kSmallestDevmode);
            DocumentPropertiesW(nullptr, printer, name.data(), m_pPendingDevmode, m_pPendingDevmode,
                                DM_IN_BUFFER | DM_OUT_BUFFER);
        } else {
            DocumentPropertiesW(nullptr, printer, name.data(), m_pPendingDevmode, nullptr, DM_OUT_BUFFER);
        }
    }
    // 4. and 5. The data model over the pending DEVMODE.
    MSDeviceCapabilities* capabilities = holder.GetMSDeviceCapabilities();
    ApplicationFeatureServices* services =
        holder.GetOrCreateApplicationFeatureServices(printer, m_pPendingDevmode, capabilities);
    if (services == nullptr) {
        FreeDocumentEventDevmode(m_pPendingDevmode);
        m_pPendingDevmode = nullptr;
        return false;
    }
    holder.CreateMsFeatureManagerFromDevmode(printer, m_pPendingDevmode, 5, m_pCoreHelper, services);
    // 6. A source the model does not know prints from the form's tray.
    DEVMODEW* mapped = holder.GetPublicDevmode() != nullptr ? holder.GetPublicDevmode() : m_pPendingDevmode;
    if (mapped->dmDefaultSource != kDocEventFormSource &&
        !services->IsMsBinIdMapped(static_cast<std::uint32_t>(static_cast<std::uint16_t>(mapped->dmDefaultSource)))) {
        mapped->dmDefaultSource = kDocEventFormSource;
    }
    if (MsDevmodeValueMapper* mapper = holder.GetMsDevmodeValueMapper()) {
        mapper->SyncPaperSizeFromDevmode(mapped);
    }
    // 7. Fax resolutions stay fax jobs' own; an unsupported one is replaced.
    XDevmode* devmode = holder.GetXDevmode();
    DEVMODEW* current = devmode != nullptr && devmode->GetDevmode() != nullptr ? devmode->GetDevmode() : mapped;
    const Resolution asked(current->dmPrintQuality, current->dmYResolution, 3);
    const bool fax = devmode != nullptr && IsFaxJob(*devmode);
    if (((asked.GetCrossFeedValue() == 200 || asked.GetFeedValue() == 200) && !fax) ||
        !services->IsResolutionSupported(asked)) {
        const Resolution resolution = services->GetDefaultResolution();
        current->dmPrintQuality = static_cast<short>(resolution.GetCrossFeedValue());
        current->dmYResolution = static_cast<short>(resolution.GetFeedValue());
    }
    return true;
}

void TavikUI::PrepareLayoutForCoreDriver(WorkflowObjectWithReusableDataModel& holder, HANDLE printer,
                                         DEVMODEW* devmode)
{
    LayoutFeatureManager* layout = holder.GetLayoutFeatureManager();
    if (layout == nullptr) {
        return;
    }
    MsDevmodeValueMapper* mapper = holder.GetMsDevmodeValueMapper();
    MsDevmodeBase* layer = mapper != nullptr ? mapper->GetAccessLayer() : nullptr;
    std::unique_ptr<MsDevmodeBase> own;
    if (layer == nullptr || layer->GetDevmode() != devmode) {
        if (m_pCoreHelper != nullptr) {
            own = std::make_unique<MsDevmodeUsingIPrintCoreHelper>(printer, m_pCoreHelper, devmode, devmode,
                                                                   kDocEventLayerUsage);
        } else {
            own = std::make_unique<MsDevmodeUsingReverseEngineering>(printer, devmode, kDocEventLayerUsage);
        }
        layer = own.get();
    }
    PrepareLayoutForDocument(*layout, printer, devmode, layer, holder.GetMSDeviceCapabilities());
}

// ---- The handlers ----

INT TavikUI::OnCreateDcPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                           void* input, ULONG outputSize, void* output)
{
    if (output != nullptr) {
        *static_cast<DEVMODEW**>(output) = nullptr;
    }
    if (input == nullptr) {
        return DOCUMENTEVENT_SUCCESS;
    }
    auto* created = static_cast<DOCEVENT_CREATEDCPRE*>(input);
    PrepareHolderForDocumentEvent(holder, printer);
    DEVMODEW* application = created->pdm;
    if ((PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask) & kMonochromeCorrectionBit) != 0 &&
        application != nullptr && holder.IsLoaded() && holder.GetProductDataObj() != nullptr &&
        holder.GetProductDataObj()->GetInfo(CXString("PrinterColorMode")) == CXString("monochrome-grayscale") &&
        holder.GetWorkFlowType() == kMonochromeWorkflowType) {
        application->dmColor = 1;
    }
    DEVMODEW* made = nullptr;
    if (AllocateNewDevmodeConvertAndMergeForDocEvent(holder, printer, created->bIC != 0, application)) {
        made = m_pPendingDevmode;
    }
    if (made != nullptr) {
        // Marked for the DEVMODE merge: a DEVMODE of an information context.
        if (made->dmSize >= kSmallestDevmode) {
            made->dmDisplayFrequency = created->bIC != 0 ? kInformationContextMark : 0;
        }
        StoreDefaultSourceEntry(made);
        PrepareLayoutForCoreDriver(holder, printer, made);
        if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
            holder.GetWorkflowPtr()->OnCreateDcPre(printer, dc, inputSize, input, outputSize, output);
        }
    }
    if (output != nullptr) {
        *static_cast<DEVMODEW**>(output) = made;
        m_pPendingDevmode = nullptr;
    } else if (made != nullptr) {
        FreeDocumentEventDevmode(made);
        m_pPendingDevmode = nullptr;
    }
    return DOCUMENTEVENT_SUCCESS;
}

INT TavikUI::OnCreateDcPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                            void* input, ULONG outputSize, void* output)
{
    if (input == nullptr) {
        return DOCUMENTEVENT_SUCCESS;
    }
    DEVMODEW* devmode = *static_cast<DEVMODEW**>(input);
    if (devmode != nullptr && devmode->dmSize > kSmallestDevmode - 1) {
        if (!holder.IsLoaded()) {
            holder.LoadWorkflowObject(printer);
        }
        if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
            holder.GetWorkflowPtr()->OnCreateDcPost(printer, dc, inputSize, input, outputSize, output);
        }
        // The DEVMODE handed out at create-pre comes back to be freed.
        FreeDocumentEventDevmode(devmode);
    }
    return DOCUMENTEVENT_SUCCESS;
}

INT TavikUI::OnResetDcPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                          void* input, ULONG outputSize, void* output)
{
    if (output != nullptr) {
        *static_cast<DEVMODEW**>(output) = nullptr;
    }
    DEVMODEW* application = input != nullptr ? *static_cast<DEVMODEW**>(input) : nullptr;
    DEVMODEW* made = nullptr;
    if (application != nullptr && application->dmSize > kSmallestDevmode - 1) {
        PrepareHolderForDocumentEvent(holder, printer);
        if (AllocateNewDevmodeConvertAndMergeForDocEvent(holder, printer, false, application)) {
            made = m_pPendingDevmode;
        }
        if (made != nullptr) {
            StoreDefaultSourceEntry(made);
            PrepareLayoutForCoreDriver(holder, printer, made);
            if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
                holder.GetWorkflowPtr()->OnResetDcPre(printer, dc, inputSize, input, outputSize, output);
            }
        }
    }
    if (output != nullptr) {
        *static_cast<DEVMODEW**>(output) = made;
    } else if (made != nullptr) {
        FreeDocumentEventDevmode(made);
    }
    m_pPendingDevmode = nullptr;
    return DOCUMENTEVENT_SUCCESS;
}

INT TavikUI::OnResetDcPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                           void* input, ULONG outputSize, void* output)
{
    DEVMODEW* devmode = input != nullptr ? *static_cast<DEVMODEW**>(input) : nullptr;
    if (devmode == nullptr || devmode->dmSize <= kSmallestDevmode - 1) {
        return DOCUMENTEVENT_SUCCESS;
    }
    PrepareHolderForDocumentEvent(holder, printer);
    PrepareWatermarkForDocumentEvent(holder, printer);
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
        holder.GetWorkflowPtr()->OnResetDcPost(printer, dc, inputSize, input, outputSize, output);
    }
    FreeDocumentEventDevmode(devmode);
    return DOCUMENTEVENT_SUCCESS;
}

INT TavikUI::OnEndDocPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                         void* input, ULONG outputSize, void* output)
{
    // The job's DEVMODE stays with the rendering side on this route: the
    // sheets the job saved are counted from it.
    if ((PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask) & kTableModeBits) == 0) {
        VirtualizedPDevJobDataMgr jobData(dc, printer);
        ByteBuffer devmode;
        jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
        XDevmode job;
        if (devmode.GetSize() >= sizeof(DEVMODEW) && job.AttachDevmode(reinterpret_cast<DEVMODEW*>(devmode.GetData()))) {
            const FeatureId green{CXString("tkdv-green-features")};
            if (ValueId::DoesValueIdExist(green, CXString("green-features-enabled")) &&
                job.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(static_cast<std::int32_t>(green.GetFeatureEnum()))) ==
                    static_cast<std::int32_t>(ValueId(green, CXString("green-features-enabled")).GetValueEnum())) {
                AddSheetsSaved(printer, jobData, job);
            }
        }
    }
    PrepareHolderForDocumentEvent(holder, printer);
    WatermarkVerticalFeature* watermark = PrepareWatermarkForDocumentEvent(holder, printer);
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
        holder.GetWorkflowPtr()->OnEndDocPre(printer, dc, inputSize, input, outputSize, output);
    }
    if (watermark != nullptr) {
        VirtualizedPDevJobDataMgr(dc, printer).SetLongValue(kItemWatermarkMarker, kEndMarker);
    }
    return DOCUMENTEVENT_SUCCESS;
}

INT TavikUI::OnEndDocPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                          void* input, ULONG outputSize, void* output)
{
    PrepareHolderForDocumentEvent(holder, printer);
    LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature();
    ProductData* product = holder.IsLoaded() ? holder.GetProductDataObj() : nullptr;
    if (product != nullptr && !product->GetInfo(CXString("LANFAX")).IsEmpty()) {
        lanFax = holder.MakeLanFaxVerticalFeature();
        if (lanFax != nullptr) {
            lanFax->SetPrinterContext(printer);
        }
    }
    if (lanFax != nullptr) {
        VirtualizedPDevJobDataMgr(dc, printer).SetLongValue(kItemLanFaxMarker, kEndMarker);
    }
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
        holder.GetWorkflowPtr()->OnEndDocPost(printer, dc, inputSize, input, outputSize, output);
    }
    TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kCounterEndDocPost, 1000);
    return DOCUMENTEVENT_SUCCESS;
}

bool ReadDocumentEventJobRecord(HANDLE printer, DWORD jobId, std::vector<BYTE>& buffer)
{
    DWORD needed = 0;
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return false;
    }
    buffer.assign(needed, 0);
    return GetJobW(printer, jobId, 1, buffer.data(), needed, &needed) != FALSE;
}

bool DocumentEventOptionIs(const AttributeBytesReader& reader, const char* feature, const char* value)
{
    const FeatureId id{CXString(feature)};
    if (!ValueId::DoesValueIdExist(id, CXString(value))) {
        return false;
    }
    bool found = false;
    const std::int32_t current = reader.GetOptionValueFromAttributeBytes(
        AttributeBytesFeatureId(static_cast<std::int32_t>(id.GetFeatureEnum())), &found);
    return found && current == static_cast<std::int32_t>(ValueId(id, CXString(value)).GetValueEnum());
}

bool DocumentEventBooleanIs(const AttributeBytesReader& reader, const char* feature)
{
    bool found = false;
    const bool value = reader.GetBooleanValueFromAttributeBytes(
        AttributeBytesFeatureId(static_cast<std::int32_t>(FeatureId(CXString(feature)).GetFeatureEnum())), &found);
    return found && value;
}
