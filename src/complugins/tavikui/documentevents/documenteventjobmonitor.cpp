// The job monitor at the start of a document: whether the user is to be
// told about the job, and the program started for it. The program gets its
// fields as separate arguments of its own (never through a shell or one
// command line), so no printer, document or host name can change what is
// run or how its fields split.
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/productidlists.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/productdata.h"
#include "toolbelt/spawnedprocess.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"

namespace {

constexpr std::uint32_t kItemPrintToFileName = 3;
constexpr std::uint32_t kItemNotProcessed = 11;
constexpr std::uint32_t kItemOutputName = 101;

// The job types the device reports on by itself, or keeps for later.
constexpr const char* kUnmonitoredJobTypes[] = {"secure-print", "delayed-print", "personal-print",
                                                "personal-saved-print", "saved-print", "fax"};

}  // namespace

std::vector<CXString> JobMonitorFields(const CXString& printer, const CXString& key, const CXString& document,
                                       const CXString& address, const CXString& window)
{
    if (key.IsEmpty()) {
        return {printer, document, CXString(), address, window};
    }
    return {printer, key, document, address, window};
}

bool TavikUI::ShouldStartJobMonitor(HANDLE printer, HDC dc, XDevmode& job, const CXString& address)
{
    const DeviceSettingsManager device{Printer(printer)};
    // The two choices are document settings of the user's, which a job's
    // write-back of the device settings does not keep there: one the
    // device settings do not hold reads as its default, enabled; only one
    // they hold disabled counts as off.
    const auto choiceOn = [&device](const char* feature, const char* disabled) {
        return !DocumentEventOptionIs(device, feature, disabled);
    };
    if (DocumentEventOptionIs(device, "tkdv-job-notification", "tkdv-notification-off") ||
        !(choiceOn("tkdv-notify-for-completed-jobs", "notify-for-completed-jobs-disable") ||
          choiceOn("tkdv-notify-for-other-jobs", "notify-for-other-jobs-disable")) ||
        DocumentEventOptionIs(device, "tkdv-device-bidi-communication", "bidi-communication-off")) {
        return false;
    }
    for (const char* type : kUnmonitoredJobTypes) {
        if (DocumentEventOptionIs(job, "tkdv-job-type", type)) {
            return false;
        }
    }
    ProductData* product = m_workingHolder.IsLoaded() ? m_workingHolder.GetProductDataObj() : nullptr;
    const std::int32_t family = product != nullptr ? product->GetControllerFamily(false) : 0;
    constexpr std::int32_t kTamarack = 8430;
    constexpr std::int32_t kQuilln = 8432;
    constexpr std::int32_t kBasalt = 8433;
    if ((family == kTamarack && DocumentEventOptionIs(job, "tkdv-job-type", "proof-print")) || family == kQuilln) {
        return false;
    }
    if (family == kBasalt && product->GetInfo(CXString("TKDS_SUPPORT")).Trim().IsEmpty()) {
        for (const char* system : {"accounting-basalt-user-only", "accounting-basalt-account-only",
                                   "accounting-basalt-billing-only", "accounting-basalt-user-and-account",
                                   "accounting-basalt-all"}) {
            if (DocumentEventOptionIs(device, "tkdv-dev-job-accounting-system-selection", system)) {
                return false;
            }
        }
    }
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    CXString printToFile;
    CXString outputName;
    std::int32_t notProcessed = 0;
    jobData.GetStringValue(kItemPrintToFileName, printToFile);
    jobData.GetStringValue(kItemOutputName, outputName);
    jobData.GetLongValue(kItemNotProcessed, notProcessed);
    const User user(CXString("PrinterDriver"));
    const bool notify = user.GetUserDataBooleanFromRegistry(CXString("Printwatch"), CXString("NotifyOnCompletedJobs"), true) ||
                        user.GetUserDataBooleanFromRegistry(CXString("Printwatch"), CXString("NotifyOnOtherJobs"), true);
    // A service has nobody to tell.
    const bool interactive = !TavikUtilities::MayBeANonInteractiveProcess();
    // The universal driver knows no device of its own to watch.
    const bool universal = product != nullptr && ProductIdLists::Contains(ProductIdLists::kUniversalDriver,
                                                                          product->GetPrinterProductUniqueId());
    return !address.IsEmpty() && !universal && printToFile.IsEmpty() && notify && interactive && notProcessed == 0 &&
           !m_bJobCancelled && outputName.CompareNoCase(CXString("NUL")) != 0 &&
           !DocumentEventBooleanIs(device, "tkdv-device-ldap-print");
}

bool TavikUI::StartJobMonitor(HANDLE printer, DWORD jobId, const CXString& address)
{
    CXString program;
    try {
        program = PrintDriver::GetDriverFiles(printer, PrintDriver::kJobMonitorFile, CXString());
    } catch (const TavikException&) {
        return false;
    }
    const CXString key = PrintJob::GetCorvanePrintJobIDkey(printer, jobId, User::GetCurrentUserName());
    DWORD needed = 0;
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return false;
    }
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, jobId, 1, record.data(), needed, &needed)) {
        return false;
    }
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
    const CXString document = job->pDocument != nullptr ? CXString(job->pDocument) : CXString();
    HWND window = GetActiveWindow();
    if (window == nullptr || window == reinterpret_cast<HWND>(-1)) {
        window = GetForegroundWindow();
    }
    const CXString windowText =
        TavikUtilities::formatString("%d", static_cast<int>(reinterpret_cast<std::intptr_t>(window)));
    const CXString printerName = Printer(printer).GetPrinterName();
    const std::vector<CXString> fields = JobMonitorFields(printerName, key, document, address, windowText);
    // The user's documents folder; the user's own folder of the state
    // folder stands in for it.
    const CXString folder = User(CXString("PrinterDriver")).GetUserApplicationDirectory();
    SpawnedProcess monitor;
    if (!monitor.Start(program, fields, folder.IsEmpty() ? CXString("/") : folder)) {
        return false;
    }
    monitor.Detach();
    return true;
}
