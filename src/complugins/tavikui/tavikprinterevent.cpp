/*
 * Carries out the driver's part of a printer event, such as an installation, an upgrade or a new
 * connection. Handle looks up the steps for the event, opens the printer with the access they ask
 * for, and then runs the hive mark, Phase1, Phase2 and the key deletion in that order. The phases
 * share one printer handle, which Handle closes on every way out, and one holder, through which
 * they load the workflow object. Each phase reports a TavikException and returns, so the steps
 * after it still run, while one thrown as the handle is prepared is reported and passed on to the
 * caller.
 */
#include "complugins/tavikui/tavikprinterevent.h"

#include "complugins/tavikui/printereventsupport.h"
#include "complugins/tavikui/tavikdefaultdevmode.h"
#include "complugins/tavikui/tavikprintersetup.h"
#include "complugins/workflowobjectwithreusabledatamodel.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "spooler/printerhandle.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

namespace {

const char* const kPrinterEventSource = "tavikui";
// The default user's driver store and the value that marks its hive.
constexpr std::int32_t kPrinterEventDefaultUserRoot = 9;

bool IsThreadAdmin()
{
    return User(CXString("PrinterDriver")).IsThreadRunningAsAdmin();
}

// The exception may be null: failed opens are reported this way, where a call returned no handle
// and nothing was thrown. The line is the caller's own, so reports point at the place of the
// failure and not at this helper.
void ReportPrinterEventFailure(const TavikException* exception, int line, const CXString& text)
{
    TavikException::DisplayExceptionMessage(false, true, exception, kPrinterEventSource, line, text);
}

CXString PhaseMessage(const char* phase, std::uint32_t event, const CXString& printerName)
{
    return TavikUtilities::formatString("Exception thrown during %s of Initialization. Event=(%u) %s, Printer=%s", phase,
                                        event, GetPrinterEventName(event), printerName);
}

// A name in the braces of a GUID: the spooler's hidden printers.
bool IsHiddenGuidPrinter(const CXString& name)
{
    const std::u16string& text = name.Str();
    // 38 characters are two braces, 32 hexadecimal digits and four dashes. The length is tested
    // first, so front and back are never asked of an empty name.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') {
        return false;
    }
    // Walks indexes 1 to 36, between the braces. Groups of 8, 4, 4, 4 and 12 digits put the dashes
    // at 9, 14, 19 and 24: the first group fills 1 to 8, the last 25 to 36. Digits may be in
    // either case, and a dash anywhere else makes the name an ordinary printer's.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char16_t c = text[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

// The printer opened as the event asks; an all-access open that fails
// falls back on a normal one. Failures are reported, and the handler goes
// on with what it has.
HANDLE OpenForEvent(const CXString& printerName, std::uint32_t event, PrinterEventSteps::Handle access)
{
    const CXString eventName = GetPrinterEventName(event);
    HANDLE handle = nullptr;
    if (access == PrinterEventSteps::Handle::AllAccess) {
        const Printer opened(printerName);
        // The handle is returned after the local Printer is gone, so it must not depend on that
        // object; closing it falls to the guard in Handle.
        handle = opened.CreateAllAccessHandle();
        if (handle != nullptr) {
            return handle;
        }
        // Reported even if the normal open below then succeeds, so this message alone doesn't mean
        // that the event's steps were left out.
        ReportPrinterEventFailure(
            nullptr, __LINE__,
            TavikUtilities::formatString(
                "An exception caught during event, %s, while attempting to open an ALL-ACCESS handle to %s.",
                eventName, printerName));
        if (!OpenPrinterW(printerName.c_str(), &handle, nullptr)) {
            ReportPrinterEventFailure(nullptr, __LINE__,
                                      TavikUtilities::formatString("An exception caught during event, %s, while falling "
                                                                   "back and attempting to open a normal handle to %s.",
                                                                   eventName, printerName));
            // A null handle makes Handle skip both phases, but not the key deletion, which works
            // from the printer's name.
            return nullptr;
        }
        return handle;
    }
    if (!OpenPrinterW(printerName.c_str(), &handle, nullptr)) {
        ReportPrinterEventFailure(
            nullptr, __LINE__,
            TavikUtilities::formatString(
                "An exception caught during event, %s, while attempting to open a normal handle to %s.", eventName,
                printerName));
        return nullptr;
    }
    return handle;
}

// Owns the handle for the rest of Handle and accepts null for events that open nothing or whose
// open failed. Copying is ruled out because two guards would close the same handle twice.
class PrinterEventHandleGuard {
public:
    explicit PrinterEventHandleGuard(HANDLE handle) : m_handle(handle) {}
    ~PrinterEventHandleGuard()
    {
        if (m_handle != nullptr) {
            ClosePrinter(m_handle);
        }
    }
    PrinterEventHandleGuard(const PrinterEventHandleGuard&) = delete;
    PrinterEventHandleGuard& operator=(const PrinterEventHandleGuard&) = delete;

private:
    HANDLE m_handle;
};

}  // namespace

namespace TavikPrinterEvent {

// Null names, hidden printers and events without steps leave before anything is opened or written.
// The later steps each depend on their own flag, so one event may run a phase, the deletion, both
// or neither.
void Handle(LPCWSTR printerNameText, std::uint32_t event, WorkflowObjectWithReusableDataModel& holder,
            IPrintCoreHelper* coreHelper)
{
    const ScopedExecutionContext context(31600, kPrinterEventSource,
                                         "TavikUI::PrinterEventInitalizeDeleteAndPrinterUpgradeHandler", __LINE__);
    if (printerNameText == nullptr) {
        return;
    }
    const CXString printerName(printerNameText);
    if (IsHiddenGuidPrinter(printerName)) {
        return;
    }
    const PrinterEventSteps steps = GetPrinterEventSteps(event);
    if (!steps.handled) {
        return;
    }

    HANDLE handle = nullptr;
    // OpenForEvent answers a failed open with null, so what arrives in the catch is an exception
    // thrown on the way. It is reported with the event and printer, then thrown on, and no step
    // runs.
    try {
        if (steps.handle != PrinterEventSteps::Handle::None) {
            handle = OpenForEvent(printerName, event, steps.handle);
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(
            &exception, __LINE__,
            TavikUtilities::formatString("Exception thrown while preparing printer handle, etc. Event=(%u) %s, "
                                         "Printer=%s",
                                         event, GetPrinterEventName(event), printerName));
        throw;
    }
    // Made before the first step, so the printer is closed as well when the hive mark or the key
    // deletion throws.
    const PrinterEventHandleGuard closing(handle);

    if (steps.hiveMark && DriverLoadedContext::IsSpoolerContext()) {
        // The object must live to the end of the block: the store is opened and written with the
        // impersonation token set aside, not with the rights of the user whose request raised the
        // event.
        const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        RegistryKey store(kPrinterEventDefaultUserRoot, CXString("PrinterDriver"), KEY_ALL_ACCESS, true);
        // The value is written only if it differs, so repeated events leave a marked store
        // untouched.
        if (store.GetStringValue(CXString("Hive"), CXString()) != CXString(".default")) {
            store.SetStringValue(CXString("Hive"), CXString(".default"));
        }
    }

    if (steps.phase1 && handle != nullptr) {
        Phase1(handle, printerName, event, holder);
    }
    if (steps.phase2 && handle != nullptr) {
        Phase2(handle, printerName, event, holder, coreHelper);
    }
    // Deletion comes last, after any phase that may have written keys. Its flag is true only for
    // UserAndSecondRootKeys; the other kinds of deletion pass false.
    if (steps.keyDeletion != PrinterEventSteps::KeyDeletion::None) {
        TavikPrinterSetup::DeletePrinterKeys(printerName,
                                             steps.keyDeletion ==
                                                 PrinterEventSteps::KeyDeletion::UserAndSecondRootKeys);
    }
}

// Turns a TavikException into a report and false, so a bad archive doesn't end the caller's work.
// Phase1 doesn't look at the result and goes on to its remaining steps.
bool UnpackProductCabAndWriteProductMappings(HANDLE printer, std::uint32_t event)
{
    const ScopedExecutionContext context(31603, kPrinterEventSource, "TavikUI::UnpackProductCabAndWriteProductMappings",
                                         __LINE__);
    try {
        return TavikPrinterSetup::UnpackProductArchive(printer, event);
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__,
                                  CXString("Exception thrown while trying to unpack the Product, DTD, or JAR CAB file."));
        return false;
    }
}

// The installation state frames the work: installing at the start, phase 1 done at the end. An
// exception that reaches the catch skips the last write, so the printer keeps the state it had,
// which for kInitialize is the installing one.
void Phase1(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder)
{
    const ScopedExecutionContext context(31601, kPrinterEventSource, "TavikUI::PrinterEvent_Phase1Initialization",
                                         __LINE__);
    using namespace TavikPrinterEvent;
    // Connection events leave the installation state alone at both ends. For kAddConnection, for
    // example, the archive step is the only one that can run.
    const bool connection = event == kAddConnection || event == kCacheRefresh || event == kAddConnectionNoUi;
    try {
        // kTermServUserPrinterInstall doesn't get the installing state, but as it is no connection
        // event it still gets the phase 1 done state below.
        if (!connection && event != kTermServUserPrinterInstall) {
            TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kInstallingState);
        }
        if (event == kInitialize || event == kUpgradePrinter || event == kTermServUserPrinterInstall) {
            TavikPrinterSetup::WriteConfigurationFacts(printer);
            TavikPrinterSetup::WriteInstallationFacts(printer);
        }
        // Unpacking is left to the spooler or an administrator's thread; for other callers the
        // phase goes on without it.
        if (DriverLoadedContext::IsSpoolerContext() || IsThreadAdmin()) {
            UnpackProductCabAndWriteProductMappings(printer, event);
        }
        // The event is tested first, so the workflow object is loaded here only for an upgrade or
        // an initialization. A failed load or a null product leaves the registry values unwritten
        // without failing the phase.
        if ((event == kUpgradePrinter || event == kInitialize) && holder.LoadWorkflowObject(printer)) {
            if (ProductData* product = holder.GetProductDataObj()) {
                product->UpdateRegistryWithProductDataValues();
            }
        }
        if (!connection) {
            TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kPhase1DoneState);
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__, PhaseMessage("Phase-1", event, printerName));
    }
}

void Phase2(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder, IPrintCoreHelper* coreHelper)
{
    const ScopedExecutionContext context(31602, kPrinterEventSource, "TavikUI::PrinterEvent_Phase2Initialization",
                                         __LINE__);
    try {
        // The result isn't tested, and for events other than upgrade and initialization this load
        // is all that the phase does.
        holder.LoadWorkflowObject(printer);
        if (event == kUpgradePrinter || event == kInitialize) {
            // The administrator's defaults are written before the default DEVMODE is prepared and
            // published. If writing them throws, no DEVMODE is published and the failure is
            // reported as one of Phase-2.
            TavikDefaultDevmode::WriteAdministratorDefaults(printer);
            // A nested context gives the DEVMODE work its own number, 31606, inside the phase's
            // 31602, and ends with this block.
            const ScopedExecutionContext devmodeContext(31606, kPrinterEventSource,
                                                        "TavikUI::PrinterEvent_Phase2Initialization", __LINE__);
            TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, printer, printerName, event, coreHelper);
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__, PhaseMessage("Phase-2", event, printerName));
    }
}

}  // namespace TavikPrinterEvent
