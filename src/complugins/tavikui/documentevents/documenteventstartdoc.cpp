// The start of a document: the event before the job exists, the cancel
// step and the hidden job name (the event after it is in
// documenteventstartdocpost.cpp). Both events answer success: a job
// refused at its start is cancelled, never failed.
#include <cstring>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/tavikui/dllmanagerthread.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "win/docevent.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr std::uint32_t kCounterStartDocPre = 17;

constexpr std::uint32_t kItemPrintToFile = 3;
constexpr std::uint32_t kItemEmfJobDeleted = 4;
constexpr std::uint32_t kStartDocItemSpoolToFile = 5;
constexpr std::uint32_t kItemSpoolFilePath = 6;

constexpr std::int32_t kHighestJobIndex = 999;
const CXString kJobIndexKey("UserPreferenceVerticalFeature");
// The current user's driver settings, and the session last collected for.
constexpr std::int32_t kUserDriverSettingsRoot = 8;
const CXString kSessionValue("GC_TS_Session");

// The feature number of a device setting or job option by its keyword.
std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

bool IsDeviceSettingTrue(HANDLE printer, const char* keyword)
{
    const DeviceSettingsManager settings{Printer(printer)};
    bool found = false;
    const bool value = settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(FeatureNumber(keyword)),
                                                                  &found);
    return found && value;
}


// A new session of a published-application server: what earlier sessions
// left behind is collected once, and the session is remembered.
void CollectCitrixSessionLeftovers()
{
    if (!OperatingSystem::IsIcaCitrixSession()) {
        return;
    }
    const DWORD session = OperatingSystem::GetTerminalServicesSessionId();
    try {
        RegistryKey settings(kUserDriverSettingsRoot, CXString(), KEY_ALL_ACCESS, true);
        const std::int32_t remembered = settings.IsOpen() ? settings.GetLongValue(kSessionValue, -1) : -1;
        if (remembered != static_cast<std::int32_t>(session)) {
            ProductData::GarbageCollectOrphanedPerPrinterRegKeysAndFilesForCitrix();
            settings.SetLongValue(kSessionValue, static_cast<std::int32_t>(session));
        }
    } catch (const TavikException&) {
        // The registry's failures leave the collection for the next job.
    }
}

}  // namespace

INT TavikUI::OnStartDocPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG, void* input,
                           ULONG, void*)
{
    TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kCounterStartDocPre, 1000);
    PrepareHolderForDocumentEvent(holder, printer);
    WatermarkVerticalFeature* watermark = PrepareWatermarkForDocumentEvent(holder, printer);
    ProductData* product = holder.IsLoaded() ? holder.GetProductDataObj() : nullptr;
    LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature();
    if (product != nullptr && !product->GetInfo(CXString("LANFAX")).IsEmpty()) {
        lanFax = holder.MakeLanFaxVerticalFeature();
        if (lanFax != nullptr) {
            lanFax->SetPrinterContext(printer);
        }
    }
    m_bJobCancelled = false;
    m_cancelReason = CXString();
    DOCINFOW* info = input != nullptr ? *static_cast<DOCINFOW**>(input) : nullptr;
    // A device that hides job names gets none from the spooler either.
    if (info != nullptr && IsDeviceSettingTrue(printer, "tkdv-device-hide-job-name")) {
        info->lpszDocName = nullptr;
    }
    CollectCitrixSessionLeftovers();

    // The job's settings: the private default source back into the public
    // part, and the settings saved for the calling program, unless the
    // job's are another program's defaults.
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    ByteBuffer devmode;
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
    DEVMODEW* copy = devmode.GetSize() >= sizeof(DEVMODEW) ? reinterpret_cast<DEVMODEW*>(devmode.GetData()) : nullptr;
    XDevmode job;
    if (copy != nullptr && job.AttachDevmode(copy)) {
        std::int32_t source = 0;
        if (job.GetLongValue(XDevmode::kEntryDefaultSource, source)) {
            copy->dmDefaultSource = static_cast<short>(source);
        }
        CXString application;
        if (job.GetStringValue(XDevmode::kEntryApplicationName, application) &&
            !job.HasAttribute(XDevmode::kEntryDefaultsApplication)) {
            holder.CreateSavedSettingsMgr(application, printer, holder.GetWorkFlowType(), false);
        }
    }
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
        if (JobAccountingVerticalFeature* accounting = holder.GetJobAccountingVerticalFeature()) {
            accounting->SetPrinterHandle(printer);
            accounting->SetProductData(product);
            accounting->SetWorkflowObject(&holder);
        }
        if (copy != nullptr) {
            holder.CreateMsFeatureManagerFromDevmode(printer, copy, 5, m_pCoreHelper, nullptr);
        }
        holder.GetWorkflowPtr()->OnStartDocPre(printer, dc, sizeof(DOCINFOW*), input, 0, nullptr);
    }
    // A job printed to a file keeps its file's name for the rendering side.
    if (info != nullptr && info->lpszOutput != nullptr && info->lpszOutput[0] != 0 &&
        CXString(info->lpszOutput).CompareNoCase(CXString("NUL")) != 0) {
        jobData.SetStringValue(kItemPrintToFile, CXString(info->lpszOutput));
    }
    if (lanFax != nullptr) {
        jobData.SetLongValue(kItemLanFaxMarker, kStartMarker);
    }
    if (watermark != nullptr) {
        jobData.SetLongValue(kItemWatermarkMarker, kStartMarker);
    }
    // The owner thread keeps the module longer while the process prints.
    DllManagerThread& owner = DllManagerThread::Instance();
    if (!owner.IsDisabled()) {
        owner.SetPrinting();
    }
    return DOCUMENTEVENT_SUCCESS;
}

void TavikUI::CancelPrintJob(HANDLE printer, HDC dc, DWORD jobId)
{
    m_bJobCancelled = true;
    std::vector<BYTE> record;
    if (jobId != 0 && ReadDocumentEventJobRecord(printer, jobId, record)) {
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
        if (job->pDatatype != nullptr && CXString(job->pDatatype).Find(CXString("EMF")) >= 0) {
            SetJobW(printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
            VirtualizedPDevJobDataMgr(dc, printer).SetLongValue(kItemEmfJobDeleted, 1);
            return;
        }
    }
    if ((PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask) & kTableModeBits) != 0) {
        SetJobW(printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
        return;
    }
    // The job stays in the queue: its status text tells the application
    // and whoever looks at the queue why it prints nothing.
    if (!m_cancelReason.IsEmpty() && jobId != 0 && ReadDocumentEventJobRecord(printer, jobId, record)) {
        auto* job = reinterpret_cast<JOB_INFO_1W*>(record.data());
        std::u16string status = m_cancelReason.Str();
        job->pStatus = status.data();
        job->Position = JOB_POSITION_UNSPECIFIED;
        SetJobW(printer, jobId, 1, record.data(), 0);
    }
    // The rendering side discards what the job still writes.
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    jobData.SetLongValue(kStartDocItemSpoolToFile, 1);
    jobData.SetStringValue(kItemSpoolFilePath, CXString("NUL"));
}

CXString TavikUI::MakeHiddenJobName(HANDLE printer, const CXString& document)
{
    if (!IsDeviceSettingTrue(printer, "tkdv-device-hide-job-name")) {
        return document;
    }
    User user(CXString("PrinterDriver"));
    std::int32_t index = user.GetUserDataLongFromRegistry(kJobIndexKey, CXString("JobIndex"), 1);
    if (index > kHighestJobIndex) {
        index = 1;
    }
    user.StoreUserDataLongInRegistry(kJobIndexKey, CXString("JobIndex"), index + 1);
    return User::GetCurrentUserName() + TavikUtilities::formatString("%03d", index);
}

BOOL TavikUI::RenameSpoolerJob(DWORD jobId, HANDLE printer, const CXString& name)
{
    if (!IsDeviceSettingTrue(printer, "tkdv-device-hide-job-name")) {
        return TRUE;
    }
    std::vector<BYTE> record;
    if (!ReadDocumentEventJobRecord(printer, jobId, record)) {
        return TRUE;
    }
    auto* job = reinterpret_cast<JOB_INFO_1W*>(record.data());
    std::u16string text = name.Str();
    job->pDocument = text.data();
    job->Position = JOB_POSITION_UNSPECIFIED;
    return SetJobW(printer, jobId, 1, record.data(), 0);
}
