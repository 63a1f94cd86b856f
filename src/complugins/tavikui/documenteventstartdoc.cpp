// The start of a document: the two start-document events, the cancel step
// and the hidden job name. Both events answer success: a job refused at
// its start is cancelled, never failed.
#include <cstring>
#include <vector>

#include "complugins/applicationfeatureservices.h"
#include "complugins/lanfaxverticalfeature.h"
#include "complugins/msdevicecapabilities.h"
#include "complugins/tavikui/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/virtualizedpdevjobdatamgr.h"
#include "complugins/watermarkverticalfeature.h"
#include "complugins/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/user.h"
#include "win/docevent.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// This number goes straight to the diagnostic counter call at the start of OnStartDocPre.
constexpr std::uint32_t kCounterStartDocPre = 17;

// Item numbers under which the methods below leave values in the job data. Item 3 is written at
// the start event; items 4 to 6 are written only when a job is cancelled. The code that reads them
// back has to use the same numbers.
constexpr std::uint32_t kItemPrintToFile = 3;
constexpr std::uint32_t kItemEmfJobDeleted = 4;
constexpr std::uint32_t kStartDocItemSpoolToFile = 5;
constexpr std::uint32_t kItemSpoolFilePath = 6;

// The index is printed with "%03d", so 999 is the last value that keeps a hidden name's suffix at
// three digits.
constexpr std::int32_t kHighestJobIndex = 999;
// Address mode of a job that names no printer address.
constexpr std::int32_t kNoAddress = 4;
const CXString kJobIndexKey("UserPreferenceVerticalFeature");

// The feature number of a device setting or job option by its keyword.
std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

// A setting that the attribute bytes do not hold counts as off, so a caller cannot tell a missing
// setting from one that is false.
bool IsDeviceSettingTrue(HANDLE printer, const char* keyword)
{
    const DeviceSettingsManager settings{Printer(printer)};
    bool found = false;
    const bool value = settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(FeatureNumber(keyword)),
                                                                  &found);
    return found && value;
}

// The spooler's level-1 record of the job; false when it is gone.
bool ReadJobInfo1(HANDLE printer, DWORD jobId, std::vector<BYTE>& buffer)
{
    // The first call has no buffer and serves only to learn the size; a size still at zero means
    // there is nothing to read. The strings of the record lie in the same buffer behind the
    // structure, so pointers such as pDocument hold only while the vector lives and keeps its
    // size. If the record outgrows the buffer between the two calls, the second one fails and the
    // result is false.
    DWORD needed = 0;
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return false;
    }
    buffer.assign(needed, 0);
    return GetJobW(printer, jobId, 1, buffer.data(), needed, &needed) != FALSE;
}

}  // namespace

// Runs before the spooler knows the job, so there is no job number yet. It prepares the workflow
// objects, clears the cancel state, lets the workflow's hook run and leaves start markers and the
// output file's name in the job data.
INT TavikUI::OnStartDocPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG, void* input,
                           ULONG, void*)
{
    TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kCounterStartDocPre, 1000);
    PrepareHolderForDocumentEvent(holder, printer);
    WatermarkVerticalFeature* watermark = PrepareWatermarkForDocumentEvent(holder, printer);
    ProductData* product = holder.IsLoaded() ? holder.GetProductDataObj() : nullptr;
    LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature();
    // A product with a non-empty LANFAX entry gets a LAN fax feature even if the holder had none;
    // otherwise the one already held, possibly null, is used.
    if (product != nullptr && !product->GetInfo(CXString("LANFAX")).IsEmpty()) {
        lanFax = holder.MakeLanFaxVerticalFeature();
        if (lanFax != nullptr) {
            lanFax->SetPrinterContext(printer);
        }
    }
    // The cancel state lives in the object, not in the job, so it is cleared here; otherwise a
    // refusal of one job would still show during the next one started on the same object.
    m_bJobCancelled = false;
    m_cancelReason = CXString();
    // For this event the input is the address of a DOCINFOW pointer, hence the double indirection.
    // The structure belongs to the caller, and changes made through info are seen by it.
    DOCINFOW* info = input != nullptr ? *static_cast<DOCINFOW**>(input) : nullptr;
    // A device that hides job names gets none from the spooler either.
    if (info != nullptr && IsDeviceSettingTrue(printer, "tkdv-device-hide-job-name")) {
        // Done before the workflow's hook runs, so the hook too sees a document without a name.
        info->lpszDocName = nullptr;
    }
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr) {
        // The hook gets the input as it came, with the size of a pointer rather than of the
        // structure. Its result is not used, so it cannot stop the job here; refusal is decided in
        // OnStartDocPost.
        holder.GetWorkflowPtr()->OnStartDocPre(printer, dc, sizeof(DOCINFOW*), input, 0, nullptr);
    }
    // A job printed to a file keeps its file's name for the rendering side.
    if (info != nullptr && info->lpszOutput != nullptr && info->lpszOutput[0] != 0 &&
        CXString(info->lpszOutput).CompareNoCase(CXString("NUL")) != 0) {
        // NUL, in any letter case, is the null device and not a file, so it is not recorded. An
        // output of "C:\out.prn" is stored, while "nul" or an empty string leaves the item unset.
        jobData.SetStringValue(kItemPrintToFile, CXString(info->lpszOutput));
    }
    if (lanFax != nullptr) {
        jobData.SetLongValue(kItemLanFaxMarker, kStartMarker);
    }
    if (watermark != nullptr) {
        jobData.SetLongValue(kItemWatermarkMarker, kStartMarker);
    }
    return DOCUMENTEVENT_SUCCESS;
}

// Runs once the spooler has given the job a number. The order is fixed: the job's name is settled
// first, then the workflow may refuse the job, and only an accepted job gets a job monitor and
// identification data.
INT TavikUI::OnStartDocPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                            void* input, ULONG outputSize, void* output)
{
    // The input is the spooler's job number. Zero stands for no job, and the renaming below and
    // the record lookup in CancelPrintJob are skipped for it.
    const DWORD jobId = input != nullptr ? *static_cast<const DWORD*>(input) : 0;
    PrepareHolderForDocumentEvent(holder, printer);
    PrepareWatermarkForDocumentEvent(holder, printer);
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    ByteBuffer devmode;
    // The buffer may stay empty or be too short for a DEVMODEW, so each cast below is guarded by a
    // size check.
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);

    // The job's name as the device will see it.
    if ((PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask) & kTableModeBits) != 0 && jobId != 0) {
        std::vector<BYTE> record;
        if (ReadJobInfo1(printer, jobId, record)) {
            const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
            const CXString document = job->pDocument != nullptr ? CXString(job->pDocument) : CXString();
            // With hiding off, MakeHiddenJobName returns the document's own name and
            // RenameSpoolerJob does nothing, so the item simply records that name. With hiding on,
            // the spooler and the job data both get the made-up name. It is made once and passed
            // on, because each call uses up an index.
            const CXString name = MakeHiddenJobName(printer, document);
            RenameSpoolerJob(jobId, printer, name);
            jobData.SetStringValue(kItemJobName, name.IsEmpty() ? document : name);
        }
    }

    // The workflow's check before printing and its start-of-document hook.
    HRESULT refused = S_OK;
    if (holder.IsLoaded() && holder.GetWorkflowPtr() != nullptr && devmode.GetSize() >= sizeof(DEVMODEW)) {
        // The data model over the job's DEVMODE, as the check and the hook
        // see the job.
        auto* copy = reinterpret_cast<DEVMODEW*>(devmode.GetData());
        ApplicationFeatureServices* services =
            holder.GetOrCreateApplicationFeatureServices(printer, copy, holder.GetMSDeviceCapabilities());
        // The feature manager is built from the job's DEVMODE before the check, so that the check
        // judges this job's settings and not those of an earlier one.
        holder.CreateMsFeatureManagerFromDevmode(printer, copy, 5, m_pCoreHelper, services);
        WorkflowBase* workflow = holder.GetWorkflowPtr();
        refused = workflow->CheckModelBeforePrinting(true, true);
        // The hook runs only if the check passed. Both results are compared with S_OK itself, so a
        // success code such as S_FALSE also counts as a refusal.
        if (refused == S_OK) {
            refused = workflow->OnStartDocPost(printer, dc, inputSize, input, outputSize, output, devmode, 0, true);
            // E_NOTIMPL: the workflow has no hook of its own.
            if (refused == E_NOTIMPL) {
                refused = S_OK;
            }
        }
        if (refused != S_OK) {
            m_cancelReason = CXString("the workflow refused the job");
        }
    }
    if (refused != S_OK) {
        // A refused job leaves here, before a monitor is started or identification data is added
        // for it. The event still reports success; the refusal is carried by the job's deletion or
        // by the discarded output.
        CancelPrintJob(printer, dc, jobId);
        return DOCUMENTEVENT_SUCCESS;
    }

    // The printer's address: the port's unless the job names one; an
    // address the job names goes to the job monitor too.
    XDevmode job;
    if (devmode.GetSize() >= sizeof(DEVMODEW)) {
        job.AttachDevmode(reinterpret_cast<DEVMODEW*>(devmode.GetData()));
    }
    CXString address;
    bool addressForMonitor = false;
    std::int32_t addressMode = 0;
    // There are three cases. Without an address mode entry, the current printer's address is
    // looked up and not passed on to the monitor. With a mode other than 4, the address comes from
    // the job and is passed on. With mode 4, the address stays empty.
    if (!job.GetLongValue(XDevmode::kEntryAddressMode, addressMode)) {
        Printer::GetCurrentPrinterIPOrHost(printer, address, nullptr);
    } else if (addressMode != kNoAddress) {
        job.GetStringValue(XDevmode::kEntryDeviceAddress, address);
        addressForMonitor = true;
    }
    if (ShouldStartJobMonitor(printer, dc, job, address)) {
        StartJobMonitor(printer, jobId, addressForMonitor ? address : CXString());
    }
    AddJobIdentificationData(printer, dc, holder, jobId);
    return DOCUMENTEVENT_SUCCESS;
}

// Cancels in one of three ways. An EMF job is deleted in the spooler and marked as deleted in the
// job data; another job is deleted if the driver has a table mode capability bit; in the remaining
// case the job is left in the spooler and its output is sent to the null device.
void TavikUI::CancelPrintJob(HANDLE printer, HDC dc, DWORD jobId)
{
    m_bJobCancelled = true;
    std::vector<BYTE> record;
    if (jobId != 0 && ReadJobInfo1(printer, jobId, record)) {
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
        // The datatype is searched for "EMF" rather than compared, because names such as "NT EMF
        // 1.008" carry a version.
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
    // The rendering side discards what the job still writes.
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    // The two items belong together: the first switches on spooling to a file, the second names
    // that file.
    jobData.SetLongValue(kStartDocItemSpoolToFile, 1);
    jobData.SetStringValue(kItemSpoolFilePath, CXString("NUL"));
}

// Builds the user's name plus a running three-digit index. A stored 7 gives the suffix "007" and
// stores 8. A stored 999 gives "999" and stores 1000; the next call finds 1000 above the limit,
// uses "001" and stores 2.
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

// Answers TRUE when there is nothing to do, which covers hiding switched off and a job record that
// cannot be read. FALSE means that the spooler refused the change.
BOOL TavikUI::RenameSpoolerJob(DWORD jobId, HANDLE printer, const CXString& name)
{
    if (!IsDeviceSettingTrue(printer, "tkdv-device-hide-job-name")) {
        return TRUE;
    }
    std::vector<BYTE> record;
    if (!ReadJobInfo1(printer, jobId, record)) {
        return TRUE;
    }
    auto* job = reinterpret_cast<JOB_INFO_1W*>(record.data());
    // The record only points at this string, so it must live until SetJobW has returned.
    std::u16string text = name.Str();
    job->pDocument = text.data();
    // The record is written back whole; this value makes the spooler leave the job's place in the
    // queue alone.
    job->Position = JOB_POSITION_UNSPECIFIED;
    return SetJobW(printer, jobId, 1, record.data(), 0);
}
