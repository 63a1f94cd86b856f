/*
 * Carries out a printer event from beginning to end. Handle looks up the event's steps, opens the
 * printer, does the preparations and then runs Phase1, Phase2, the print processor check or the
 * removal of keys, as the steps ask. A failure in the preparations is reported and thrown on,
 * while the phases report theirs and let the event continue. The event number steers all of it and
 * can change on the way: a cache refresh of a printer that was never set up turns into an
 * initialisation. The workflow holder is passed through to both phases.
 */
#include "complugins/tavikui/printerevents/tavikprinterevent.h"

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/tavikui/devmode/tavikdefaultdevmode.h"
#include "complugins/tavikui/printerevents/tavikprintersetup.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "spooler/printerhandle.h"
#include "spooler/printservices.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/trace.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/tavikportmonitor.h"
#include "toolbelt/user.h"
#include "toolbelt/xprocess.h"

namespace {

const char* const kPrinterEventSource = "tavikui";
// The default user's driver store and the value that marks its hive.
constexpr std::int32_t kPrinterEventDefaultUserRoot = 9;

// The answer depends on the token the thread carries at that moment, so it can differ before and
// after impersonation is dropped.
bool IsThreadAdmin()
{
    return User(CXString("PrinterDriver")).IsThreadRunningAsAdmin();
}

// The exception may be null, as it is when a failed system call and not a throw is reported.
void ReportPrinterEventFailure(const TavikException* exception, int line, const CXString& text)
{
    TavikException::DisplayExceptionMessage(false, true, exception, kPrinterEventSource, line, text);
}

// For the phase "Phase-1" and event 3 the text contains "Event=(3) PRINTER_EVENT_INITIALIZE", so a
// message shows both the number and its name.
CXString PhaseMessage(const char* phase, std::uint32_t event, const CXString& printerName)
{
    return TavikUtilities::formatString("Exception thrown during %s of Initialization. Event=(%u) %s, Printer=%s", phase,
                                        event, GetPrinterEventName(event), printerName);
}

// The printer opened as the event asks; an all-access open that fails
// falls back on a normal one. Failures are reported, and the handler goes
// on with what it has.
HANDLE OpenForEvent(const CXString& printerName, std::uint32_t event, PrinterEventSteps::Handle access)
{
    // The caller owns the returned handle and has to close it. Null means that the normal open
    // failed as well; nothing is thrown for that.
    const CXString eventName = GetPrinterEventName(event);
    HANDLE handle = nullptr;
    if (access == PrinterEventSteps::Handle::AllAccess) {
        const Printer opened(printerName);
        handle = opened.CreateAllAccessHandle();
        if (handle != nullptr) {
            return handle;
        }
        ReportPrinterEventFailure(
            nullptr, __LINE__,
            TavikUtilities::formatString(
                "An exception caught during event, %s, while attempting to open an ALL-ACCESS handle to %s.",
                eventName, printerName));
        // With less access, later steps that write to the printer may fail, but those that only
        // read can still do their work. The failed first attempt has been reported by then.
        if (!OpenPrinterW(printerName.c_str(), &handle, nullptr)) {
            ReportPrinterEventFailure(nullptr, __LINE__,
                                      TavikUtilities::formatString("An exception caught during event, %s, while falling "
                                                                   "back and attempting to open a normal handle to %s.",
                                                                   eventName, printerName));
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

// Owns one printer handle and closes it when the scope ends, on a return as well as on an
// exception. Copying is ruled out because two owners would close the same handle twice.
class PrinterEventHandleGuard {
public:
    PrinterEventHandleGuard() = default;
    ~PrinterEventHandleGuard() { Reset(nullptr); }
    PrinterEventHandleGuard(const PrinterEventHandleGuard&) = delete;
    PrinterEventHandleGuard& operator=(const PrinterEventHandleGuard&) = delete;

    // Closes the handle held and holds the new one.
    void Reset(HANDLE handle)
    {
        // Resetting to the handle already held must not close it, since it stays in use.
        if (m_handle != nullptr && m_handle != handle) {
            ClosePrinter(m_handle);
        }
        m_handle = handle;
    }

private:
    HANDLE m_handle = nullptr;
};

// A refreshed connection prints through the client: the printer, opened for
// administration with the client-change option, gets
// "EmfDespoolingSetting" 0. A failure is reported and the event goes on.
void ForceClientSideRendering(const CXString& printerName, std::uint32_t event)
{
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    PRINTER_OPTIONSW options{sizeof(PRINTER_OPTIONSW), PRINTER_OPTION_CLIENT_CHANGE};
    HANDLE changing = nullptr;
    // The plain OpenPrinterW takes no options, so the client-change option needs this variant. The
    // two null defaults leave datatype and DEVMODE unspecified; only the access right is asked
    // for.
    if (OpenPrinter2W(printerName.c_str(), &changing, &defaults, &options) == FALSE) {
        ReportPrinterEventFailure(
            nullptr, __LINE__,
            TavikUtilities::formatString("An exception caught during event, %s, while attempting to force CSR.",
                                         GetPrinterEventName(event)));
        return;
    }
    PrinterEventHandleGuard closing;
    // This handle is separate from the one Handle holds and is closed when this function ends,
    // also after a caught exception.
    closing.Reset(changing);
    try {
        Printer(changing).SetPrinterDataDword(CXString("EmfDespoolingSetting"), 0);
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(
            &exception, __LINE__,
            TavikUtilities::formatString("An exception caught during event, %s, while attempting to force CSR.",
                                         GetPrinterEventName(event)));
    }
}

// The print processor of a printer being set up: the print system's XPS
// one for an XPS or PDF driver on a system older than 6.0, else the
// driver's own when the driver and the machine have it.
void CheckPrintProcessor(HANDLE printer, const CXString& printerName, std::uint32_t event, bool currentOs)
{
    constexpr std::uint64_t kXpsOrPdfDriver = 0x80400;
    constexpr std::uint64_t kDriverKindMask = 0x807C0;
    constexpr std::uint64_t kDriverPrintProcessorBit = 0x10000;
    try {
        // On an older system an XPS or PDF driver stays in this branch even if nothing has to
        // change, so it never gets the driver's own print processor. The capability is masked to
        // the driver kind bits before it is tested.
        if (!currentOs && (PrintDriver::GetDriverCapability(printer, kDriverKindMask) & kXpsOrPdfDriver) != 0) {
            if (!Printer::IsUsingMs_XpsPrintProcessor(printer)) {
                // The name is set only if the printer does not use that processor yet, which
                // avoids a needless change to the printer's settings. The branch below does the
                // same.
                Printer::SetPrintProcessorName(printer, CXString(Printer::kMsXpsPrintProcessor));
            }
        } else if ((PrintDriver::GetPrintProcessorInstalledFromHandle(printer) & kDriverPrintProcessorBit) != 0 &&
                   Printer::IsPrintProcessorInstalled(CXString(Printer::kTavikV5PrintProcessor)) &&
                   !Printer::IsUsingTavikDovoVivPrintProcessor(printer)) {
            Printer::SetPrintProcessorName(printer, CXString(Printer::kTavikV5PrintProcessor));
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__,
                                  TavikUtilities::formatString(
                                      "Exception thrown during print processor check. Event=(%u) %s, Printer=%s", event,
                                      GetPrinterEventName(event), printerName));
    }
}

// A printer that goes takes its LAN fax data along: the fax data file is
// trimmed and the phone-book help path removed. The printer has no handle
// any more, so the feature knows it by name.
void RemoveLanFaxPrinterData(const CXString& printerName, std::uint32_t event)
{
    // The feature object exists only for this call. An exception ends here, so that the caller
    // still goes on to delete the printer's keys.
    try {
        LanFaxVerticalFeature lanFax;
        lanFax.SetPrinterName(printerName);
        lanFax.RegisterPhoneBookFileTypes(static_cast<std::int32_t>(event));
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__,
                                  TavikUtilities::formatString("Exception thrown while removing the LAN fax data. "
                                                               "Event=(%u) %s, Printer=%s",
                                                               event, GetPrinterEventName(event), printerName));
    }
}

}  // namespace

namespace TavikPrinterEvent {

// Entry point for a printer event. Missing names, hidden GUID printers and events without steps
// are dropped before anything is opened or changed.
void Handle(LPCWSTR printerNameText, std::uint32_t event, WorkflowObjectWithReusableDataModel& holder,
            IPrintCoreHelper* coreHelper)
{
    const ScopedExecutionContext context(31600, kPrinterEventSource,
                                         "TavikUI::PrinterEventInitalizeDeleteAndPrinterUpgradeHandler", __LINE__);
    if (printerNameText == nullptr) {
        return;
    }
    const CXString printerName(printerNameText);
    if (Printer::IsHiddenGuidPrinter(printerName)) {
        return;
    }
    const bool currentOs = OperatingSystem::IsOsVersionGreaterThanOrEqual(6, 0);
    // Not constant, because a cache refresh may replace both the event and its steps below.
    PrinterEventSteps steps = GetPrinterEventSteps(event);
    if (!steps.handled) {
        return;
    }
    // The key is made from the name without its computer prefix. It serves the low-rights clean-up
    // and the garbage collection at the end, which both have to mean the same printer.
    const CXString printerKey =
        TavikUtilities::ConvertPrinterNameToRegistryKey(TavikPrinterSetup::StripComputerPrefix(printerName), nullptr);

    HANDLE handle = nullptr;
    // Declared outside the try block so that the handle stays open for the phases and is closed on
    // every way out, including the early returns.
    PrinterEventHandleGuard closing;
    try {
        if (steps.handle != PrinterEventSteps::Handle::None) {
            handle = OpenForEvent(printerName, event, steps.handle);
            closing.Reset(handle);
        }
        if (event == kCacheRefresh) {
            ByteBuffer size;
            // The presence of this value tells whether the printer's driver data has been set up.
            // Without it the next test decides: mirrored data ends the event, anything else makes
            // it an initialisation.
            if (!Printer(handle).GetPrinterDataEx(CXString(kPrinterDriverDataKey), CXString("FeatureKeywordSize"), size)) {
                if (Printer::IsPrinterDataMirrored(Printer::GetRegPathForMirroredPrinterData(handle))) {
                    return;
                }
                // The printer was never set up here: it is set up as a new
                // one, and its driver data is mirrored from now on.
                event = kInitialize;
                // From here on each test for the cache refresh fails, and the steps are those of
                // event 3: all-access handle, hive mark and print processor check, but no
                // low-rights clean-up and no forced client-side rendering.
                steps = GetPrinterEventSteps(event);
                handle = OpenForEvent(printerName, event, steps.handle);
                // Closes the normal handle opened for the refresh and takes over the new one.
                closing.Reset(handle);
                Printer::SetFlagToEnablePrinterDriverDataMirroring(handle);
            }
            // Reached by a refresh and by a refresh that became an initialisation. A handle that
            // fails the test, for instance after both opens failed, ends the event without the
            // garbage collection.
            if (!Printer::TestPrinterHandle(handle)) {
                return;
            }
        }
        if (steps.lowRightsCleanUp) {
            ProductData::CleanUPLowRightsData(TavikPrinterSetup::StripComputerPrefix(printerName), printerKey);
            if (event == kCacheRefresh) {
                ForceClientSideRendering(printerName, event);
            }
        }
        if (steps.hiveMark && DriverLoadedContext::IsSpoolerContext()) {
            // The object is kept until the block ends so that the store is opened and written
            // without the impersonated client's token. The variable looks unread but must stay, as
            // a temporary would be gone before the next line.
            const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
            RegistryKey store(kPrinterEventDefaultUserRoot, CXString("PrinterDriver"), KEY_ALL_ACCESS, true);
            // The mark is written only if it differs, so a repeated event changes nothing.
            if (store.GetStringValue(CXString("Hive"), CXString()) != CXString(".default")) {
                store.SetStringValue(CXString("Hive"), CXString(".default"));
            }
        }
        if (steps.diskCheck) {
            const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
            // Only a thread with administrator rights asks about the disk. The answer goes to the
            // trace and does not alter what follows.
            if (IsThreadAdmin() && LowRightsStorage::IsDiskReadOnly()) {
                TavikTrace::Write("TavikUI: the disk of the driver's low-rights stores is read-only");
            }
        }
    } catch (const TavikException& exception) {
        // Thrown on after the report, so no phase, key removal or garbage collection runs on a
        // half-prepared printer. The caller has to expect a TavikException.
        ReportPrinterEventFailure(
            &exception, __LINE__,
            TavikUtilities::formatString("Exception thrown while preparing printer handle, etc. Event=(%u) %s, "
                                         "Printer=%s",
                                         event, GetPrinterEventName(event), printerName));
        throw;
    }

    // A printer that could not be opened skips the phases and the print processor check without a
    // further message; the garbage collection at the end still runs.
    if (steps.phase1 && handle != nullptr) {
        // A refresh of a printer whose product is unpacked already ends here.
        if (event == kCacheRefresh && PrintDriver::HasProductCabBeenExtracted(handle)) {
            return;
        }
        Phase1(handle, printerName, event, holder);
    }
    if (steps.phase2 && handle != nullptr) {
        // Phase 2 works with the name read back from the open handle instead of the name the event
        // came with.
        Phase2(handle, CXString(GetPrinterNameFromHandle(handle)), event, holder, coreHelper);
    }
    if (steps.printProcessor && handle != nullptr) {
        CheckPrintProcessor(handle, printerName, event, currentOs);
    }
    // The delete events open no handle, so everything in this block goes by the printer's name.
    // Only the deletion of the printer itself or of its cache entry also removes the keys under
    // the second root.
    if (steps.keyDeletion != PrinterEventSteps::KeyDeletion::None) {
        RemoveLanFaxPrinterData(printerName, event);
        TavikPrinterSetup::DeletePrinterKeys(printerName,
                                             steps.keyDeletion ==
                                                 PrinterEventSteps::KeyDeletion::UserAndSecondRootKeys);
        ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(
            TavikPrinterSetup::StripComputerPrefix(printerName));
        ProductData::GarbageCollectSharedLowRightsStorageRegForOnePrinter(
            TavikPrinterSetup::StripComputerPrefix(printerName));
    }
    ProductData::GarbageCollectOrphanedPerPrinterRegKeysAndTempFiles(printerKey, static_cast<std::int32_t>(event));
}

// Turns a TavikException into a report and false, so that a damaged or missing archive does not
// end phase 1.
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

// Does the machine's part of the setup: configuration facts, unpacking, registry values and port
// monitor. The first TavikException ends the phase, is reported and goes no further, so Handle
// still continues with phase 2.
void Phase1(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder)
{
    const ScopedExecutionContext context(31601, kPrinterEventSource, "TavikUI::PrinterEvent_Phase1Initialization",
                                         __LINE__);
    using namespace TavikPrinterEvent;
    // Connections do not record an installation state. Event 10504 is not counted among them: it
    // skips the installing state below but does get the phase-1-done state at the end.
    const bool connection = event == kAddConnection || event == kCacheRefresh || event == kAddConnectionNoUi;
    try {
        if (!connection && event != kTermServUserPrinterInstall) {
            // Set before any work, so if a later step throws, the printer keeps the installing
            // state and does not show phase 1 as done.
            TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kInstallingState);
        }
        if (event == kInitialize || event == kUpgradePrinter || event == kTermServUserPrinterInstall) {
            TavikPrinterSetup::WriteConfigurationFacts(printer);
            TavikPrinterSetup::WriteInstallationFacts(printer);
        }
        // Unpacking is left to the spooler's process or an administrator's thread; elsewhere the
        // step is passed over without an error. Its result is not looked at, so the phase
        // continues if it fails.
        if (DriverLoadedContext::IsSpoolerContext() || IsThreadAdmin()) {
            UnpackProductCabAndWriteProductMappings(printer, event);
            // A refreshed printer gets its phone-book document types here:
            // phase 2 does that only for installs and upgrades.
            LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature();
            if (event == kCacheRefresh && lanFax != nullptr) {
                lanFax->RegisterPhoneBookFileTypes(static_cast<std::int32_t>(event));
            }
        }
        // Comes after the unpacking, so the workflow object is loaded with the product's files in
        // place. The event is tested first, and for other events the object is not loaded here at
        // all.
        if ((event == kUpgradePrinter || event == kInitialize) && holder.LoadWorkflowObject(printer)) {
            if (ProductData* product = holder.GetProductDataObj()) {
                product->UpdateRegistryWithProductDataValues();
            }
            LowRightsStorage::SetLowRightsDriverFlag(printer);
        }
        if (!connection) {
            TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kPhase1DoneState);
        }
        if (event != kForceInstall) {
            TavikPortMonitor(DriverLoadedContext::IsSpoolerContext()).InstallAndUpgrade();
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__, PhaseMessage("Phase-1", event, printerName));
    }
}

// Makes the printer's defaults, with the connection events and the install events taking different
// ways. As in phase 1, a TavikException is reported and does not reach the caller.
void Phase2(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder, IPrintCoreHelper* coreHelper)
{
    const ScopedExecutionContext context(31602, kPrinterEventSource, "TavikUI::PrinterEvent_Phase2Initialization",
                                         __LINE__);
    try {
        // A printer behind an internet printing port is set up for the user
        // logged in at the machine: the administrator's defaults and the
        // default DEVMODE are made while the thread acts for that user.
        const HANDLE userToken = Printer::IsIppPrinter(printer) ? XProcess::GetTokenForLoggedInUser() : nullptr;
        // Done for every event, because both branches below pass the holder on or rely on what it
        // has loaded.
        holder.LoadWorkflowObject(printer);
        if (event == kAddConnection || event == kAddConnectionNoUi || event == kTermServUserPrinterInstall) {
            TavikDefaultDevmode::SetUpConnection(holder, printer, printerName, event, coreHelper);
        }
        if (event == kUpgradePrinter || event == kInitialize) {
            // The token is applied only inside this block, and the wrapper's lifetime limits it to
            // the two steps that make the defaults. For a printer that is not behind an internet
            // printing port the token is null.
            SetThreadTokenWrapper actingForUser;
            actingForUser.ApplyImpersonationToken(userToken);
            // The administrator's defaults are written before the default DEVMODE is prepared and
            // published, so they are already stored when that step runs.
            TavikDefaultDevmode::WriteAdministratorDefaults(printer);
            const ScopedExecutionContext devmodeContext(31606, kPrinterEventSource,
                                                        "TavikUI::PrinterEvent_Phase2Initialization", __LINE__);
            TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, printer, printerName, event, coreHelper);
        }
    } catch (const TavikException& exception) {
        ReportPrinterEventFailure(&exception, __LINE__, PhaseMessage("Phase-2", event, printerName));
    }
}

}  // namespace TavikPrinterEvent
