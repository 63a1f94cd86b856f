// The start of a document once the spooler gave the job its identifier:
// the job's name, who prints from where (client job data), the workflow's
// check and hook, the print-time prompts of the vertical features in their
// order, the secure-print passcode and the job monitor. A refusal cancels
// the job; the event always answers success.
//
// The passcode in effect (client job data 30) lives only with its job: the
// copies made here are wiped once written, and it is never traced.
#include <cstring>
#include <vector>

#include "complugins/devmode/uidevmodeservices.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/features/passcoderules.h"
#include "complugins/features/printwarningverticalfeature.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "spooler/printjobs.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "win/docevent.h"
#include "win/headlessuser.h"
#include "win/hresult.h"
#include "win/promptservice.h"
#include "workflow/workflowbase/workflowbase.h"

namespace documenteventstartdocpost_detail {

// Client job data written at the start of a document.
constexpr std::uint32_t kParameterPasscode = 30;
constexpr std::uint32_t kParameterUserDomain = 31;
constexpr std::uint32_t kParameterApplicationName = 33;
constexpr std::uint32_t kParameterApplicationVersion = 34;
constexpr std::uint32_t kParameterSmartCardUser = 45;
constexpr std::uint32_t kParameterComputerName = 46;
constexpr std::uint32_t kParameterDomain = 47;
// 1 when the job is held for the secure-print passcode the user's store
// remembered, given at no prompt of this job (the application tells the
// person so, who then knows which passcode the device asks for); 0 else.
constexpr std::uint32_t kItemRememberedPasscode = 61;

constexpr std::int32_t kLanFaxWorkflowType = 2;
// Non-zero for a job the system prints by itself (a fax cover sheet).
constexpr std::uint32_t kItemNotProcessed = 11;
// Address mode of a job that names no printer address.
constexpr std::int32_t kNoPrinterAddress = 4;
// A job that is no fax job, a fax job with recipients, one without.
constexpr std::int32_t kNoFaxJob = 0;
constexpr std::int32_t kFaxWithRecipients = 1;
constexpr std::int32_t kFaxWithoutRecipients = 2;
// Controller family when no product says.
constexpr std::int32_t kUnspecifiedFamily = 5001;

constexpr std::uint32_t kFaxWithoutRecipientsCaption = 3505;
constexpr std::uint32_t kFaxWithoutRecipientsText = 3858;

// The feature number of a setting by its keyword.
DataModelIds::tagFeatureEnum Feature(const char* keyword)
{
    return FeatureId(CXString(keyword)).GetFeatureEnum();
}


// Who prints from where: the calling program, its version and the user's
// domain; the user's name goes into the job's private settings.
void WriteApplicationAndUser(ClientJobDataVerticalFeature& writer, XDevmode& job)
{
    CXString application;
    CXString version;
    TavikUtilities::GetApplicationNameAndVersionForTkif(application, version);
    if (!application.Trim().IsEmpty()) {
        writer.SetParameter(kParameterApplicationName, application);
        writer.SetParameter(kParameterApplicationVersion, version);
    }
    job.SetBytesValueAndWrite(XDevmode::kEntryUserName, ByteBuffer(User::GetCurrentUserName()));
    const CXString domain = User(CXString("PrinterDriver")).GetCurrentUsersDomain();
    if (!domain.IsEmpty()) {
        writer.SetParameter(kParameterUserDomain, domain);
    }
    writer.CommitAdditions();
}

// The private default source back into the DEVMODE the job prints with.
void RestoreDefaultSource(XDevmode& job, DEVMODEW* devmode)
{
    std::int32_t source = 0;
    if (devmode != nullptr && job.GetLongValue(XDevmode::kEntryDefaultSource, source)) {
        devmode->dmDefaultSource = static_cast<short>(source);
    }
}

// A fax job without recipients, told with a beep and a box.
void WarnOfFaxWithoutRecipients()
{
    MessageBeep(MB_ICONWARNING);
    UINT style = MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
    if (TextResourceLoader::IsRightToLeftLanguage()) {
        style |= MB_RTLREADING;
    }
    const CXString caption = TextResourceLoader::LoadStringW(kFaxWithoutRecipientsCaption);
    const CXString text = TextResourceLoader::LoadStringW(kFaxWithoutRecipientsText);
    MessageBoxW(GetDesktopWindow(), text.Str().c_str(), caption.Str().c_str(), style);
}

}  // namespace documenteventstartdocpost_detail

INT TavikUI::OnStartDocPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                            void* input, ULONG outputSize, void* output)
{
    using namespace documenteventstartdocpost_detail;
    const DWORD jobId = input != nullptr ? *static_cast<const DWORD*>(input) : 0;
    PrepareHolderForDocumentEvent(holder, printer);
    holder.MakeWatermarkVerticalFeature();

    // A LAN-fax candidate: the product sends faxes, or the workflow is the
    // fax workflow.
    ProductData* product = holder.IsLoaded() ? holder.GetProductDataObj() : nullptr;
    LanFaxVerticalFeature* lanFax = nullptr;
    if ((product != nullptr && !product->GetInfo(CXString("LANFAX")).IsEmpty()) ||
        (holder.IsLoaded() && holder.GetWorkFlowType() == kLanFaxWorkflowType)) {
        lanFax = holder.MakeLanFaxVerticalFeature();
        if (lanFax != nullptr) {
            lanFax->SetPrinterContext(printer, product, true, true);
        }
    }
    const bool lanFaxJob = lanFax != nullptr;

    VirtualizedPDevJobDataMgr jobData(dc, printer);
    ByteBuffer devmode;
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
    // A job nothing marked is one of the application's: the print-time
    // prompts are for it. Without the mark they would let it pass unasked.
    std::int32_t notProcessed = 0;
    if (!jobData.GetLongValue(kItemNotProcessed, notProcessed)) {
        jobData.SetLongValue(kItemNotProcessed, 0);
    }
    const std::uint64_t capability = PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask);

    // The job's name as the device will see it.
    if ((capability & kTableModeBits) != 0 && jobId != 0) {
        std::vector<BYTE> record;
        if (ReadDocumentEventJobRecord(printer, jobId, record)) {
            const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
            const CXString document = job->pDocument != nullptr ? CXString(job->pDocument) : CXString();
            const CXString name = MakeHiddenJobName(printer, document);
            RenameSpoolerJob(jobId, printer, name);
            jobData.SetStringValue(kItemJobName, name.IsEmpty() ? document : name);
        }
    }

    DEVMODEW* copy = devmode.GetSize() >= sizeof(DEVMODEW) ? reinterpret_cast<DEVMODEW*>(devmode.GetData()) : nullptr;
    XDevmode job;
    if (copy != nullptr) {
        TerminateDevmodeStrings(copy);
        job.AttachDevmode(copy);
    }
    {
        ClientJobDataVerticalFeature writer(printer, jobId, dc);
        WriteApplicationAndUser(writer, job);
    }
    RestoreDefaultSource(job, copy);

    WorkflowBase* workflow = holder.IsLoaded() ? holder.GetWorkflowPtr() : nullptr;
    if (workflow == nullptr) {
        AddJobIdentificationData(printer, dc, holder, jobId);
        return DOCUMENTEVENT_SUCCESS;
    }

    // The workflow's check before printing, over the job's settings.
    const DeviceSettingsManager deviceSettings{Printer(printer)};
    ApplicationFeatureServices* services = nullptr;
    if (copy != nullptr) {
        services = holder.GetOrCreateApplicationFeatureServices(printer, copy, holder.GetMSDeviceCapabilities());
        holder.CreateMsFeatureManagerFromDevmode(printer, copy, 5, m_pCoreHelper, services);
    }
    const bool interactive = !TavikUtilities::MayBeANonInteractiveProcess();
    HRESULT refused = copy != nullptr ? workflow->CheckModelBeforePrinting(interactive, true) : E_FAIL;
    if (copy == nullptr) {
        m_cancelReason = CXString("the job has no settings");
    } else if (refused != S_OK) {
        m_cancelReason = CXString("the workflow refused the job");
    }

    if (refused == S_OK) {
        // The fax state the workflow's hook is given.
        std::int32_t faxState = kNoFaxJob;
        bool recipients = false;
        if (lanFaxJob && lanFax->IsFaxJobWithoutRecipients(dc, copy, recipients)) {
            faxState = recipients ? kFaxWithRecipients : kFaxWithoutRecipients;
        }

        // The features' print-time context.
        if (LayoutFeatureManager* layout = holder.GetLayoutFeatureManager()) {
            layout->SetDriverContext(printer, false, product);
        }
        const std::int32_t family = product != nullptr ? product->GetControllerFamily(false) : kUnspecifiedFamily;
        if (holder.GetUserPreferenceVerticalFeaturePtr() == nullptr) {
            holder.CreateUserPreferenceVerticalFeature(family);
        }
        if (WatermarkVerticalFeature* watermark = holder.GetWatermarkVerticalFeature()) {
            watermark->Initialize(printer, false);
        }
        const ProductData productCopy = product != nullptr ? *product : ProductData();
        if (AdvSecurePrintVerticalFeature* securePrint = holder.GetAdvSecurePrintVerticalFeature()) {
            securePrint->SetPrintTimeContext(printer, productCopy, &holder);
        }
        if (CACVerticalFeature* card = holder.GetCACVerticalFeature()) {
            card->SetPrinterHandle(printer);
            card->GetProductData() = productCopy;
        }
        if (PrintWarningVerticalFeature* warning = holder.GetPrintWarningVerticalFeature()) {
            warning->SetPrinterHandle(printer);
            warning->GetProductData() = productCopy;
        }
        if (JobAccountingVerticalFeature* accounting = holder.GetJobAccountingVerticalFeature()) {
            accounting->SetPrinterHandle(printer);
            accounting->SetProductData(product);
            accounting->SetWorkflowObject(&holder);
        }
        if (LDAPPrintVerticalFeature* ldap = holder.GetLDAPPrintVerticalFeature()) {
            ldap->SetPrintTimeContext(printer, productCopy, &holder);
        }

        // The settings saved for the calling program, unless the job's are
        // another program's defaults.
        CXString application;
        if (job.GetStringValue(XDevmode::kEntryApplicationName, application) &&
            !job.HasAttribute(XDevmode::kEntryDefaultsApplication)) {
            holder.CreateSavedSettingsMgr(application, printer, holder.GetWorkFlowType(), false);
            workflow->m_pSavedSettingsMgr = holder.GetSavedSettingsMgr();
        }

        if (DocumentEventBooleanIs(deviceSettings, "tkdv-device-ldap-print")) {
            LDAPPrintVerticalFeature* ldap = holder.GetLDAPPrintVerticalFeature();
            if (ldap == nullptr || !ldap->OnStartDocPost(dc, jobId, interactive)) {
                refused = E_FAIL;
                m_cancelReason = CXString("the directory did not authenticate the user");
            }
        }
        if (refused == S_OK) {
            refused = workflow->OnStartDocPost(printer, dc, inputSize, input, outputSize, output, devmode, faxState,
                                               interactive);
            // E_NOTIMPL: the workflow has no hook of its own.
            if (refused == E_NOTIMPL) {
                refused = S_OK;
            }
            if (refused != S_OK) {
                m_cancelReason = CXString("the workflow refused the job");
            }
        }
        if (refused == S_OK && faxState != kNoFaxJob) {
            if (!interactive) {
                // Nobody can be told which recipients are missing.
                refused = E_FAIL;
                m_cancelReason = CXString("a fax job cannot be confirmed without a user");
            } else if (DocumentEventOptionIs(job, "tkdv-job-type", "fax") &&
                       lanFax->IsFaxJobWithoutRecipients(dc, copy, recipients) && !recipients) {
                WarnOfFaxWithoutRecipients();
                refused = E_FAIL;
                m_cancelReason = CXString("the fax job has no recipients");
            }
        }
    }
    if (refused != S_OK) {
        CancelPrintJob(printer, dc, jobId);
        if (lanFaxJob) {
            lanFax->AbortJob(copy, m_pCoreHelper);
        }
        return DOCUMENTEVENT_SUCCESS;
    }

    // Job accounting, then what follows an accepted job.
    JobAccountingVerticalFeature* accounting = holder.GetJobAccountingVerticalFeature();
    if (accounting != nullptr && !accounting->OnStartDocPost(dc, job, jobId, interactive)) {
        // No later prompt is shown for a cancelled job.
        m_cancelReason = CXString("job accounting was not confirmed");
        CancelPrintJob(printer, dc, jobId);
        AddJobIdentificationData(printer, dc, holder, jobId);
        return DOCUMENTEVENT_SUCCESS;
    }
    // A fax job whose data the device refused would go out incomplete.
    if (lanFaxJob && lanFax->OnStartDocPost(services, printer, dc, m_pCoreHelper, inputSize, input, outputSize) < 0) {
        m_cancelReason = CXString("the device refused the fax job's data");
        CancelPrintJob(printer, dc, jobId);
        AddJobIdentificationData(printer, dc, holder, jobId);
        return DOCUMENTEVENT_SUCCESS;
    }
    if (WatermarkVerticalFeature* watermark = holder.GetWatermarkVerticalFeature()) {
        watermark->OnStartDocPost(printer, dc, m_pCoreHelper, inputSize, input, outputSize, output);
    }
    // The writer of what follows reads the list as the hooks committed it,
    // so its own commits keep their items.
    ClientJobDataVerticalFeature writer(printer, jobId, dc);
    if (job.ReadOemDevmode() && (capability & kTableModeBits) != 0) {
        AddJobDataDocuments(writer, holder, job, Printer(printer).GetPrinterName());
        writer.CommitAdditions();
    }

    const std::int32_t family = product != nullptr ? product->GetControllerFamily(false) : kUnspecifiedFamily;
    UserPreferenceVerticalFeature preferences(static_cast<DataModelIds::tagValueEnum>(family));

    PrintWarningVerticalFeature* warning = holder.GetPrintWarningVerticalFeature();
    if (warning != nullptr && !warning->CheckAcrobatReaderSettings(dc, jobId, job, interactive)) {
        m_cancelReason = CXString("the printing problem was to be fixed first");
        CancelPrintJob(printer, dc, jobId);
        return DOCUMENTEVENT_SUCCESS;
    }

    // Who prints: the smart card's user when the job asks for the card.
    const bool userIdHold = DocumentEventOptionIs(job, "hold-for-authentication", "user-id");
    CXString cardUser;
    CXString cardDomain;
    const bool accessCard = DocumentEventBooleanIs(job, "tkdv-access-and-verification");
    if (accessCard) {
        CACVerticalFeature* card = holder.GetCACVerticalFeature();
        if (card != nullptr && !card->OnStartDocPost(dc, jobId, interactive)) {
            m_cancelReason = CXString("no smart card reader is there");
            CancelPrintJob(printer, dc, jobId);
            return DOCUMENTEVENT_SUCCESS;
        }
        if (!GetSmartCardIdentity(cardUser, cardDomain) || cardUser.IsEmpty()) {
            m_cancelReason = CXString("the smart card names no user");
            CancelPrintJob(printer, dc, jobId);
            return DOCUMENTEVENT_SUCCESS;
        }
    }
    writer.SetParameter(kParameterSmartCardUser, accessCard ? cardUser : CXString());
    writer.SetParameter(kParameterComputerName, User::GetFullComputerName());
    CXString domain = accessCard ? cardDomain : User::GetFullyQualifyDomainName();
    if (domain.IsEmpty()) {
        domain = User(CXString("PrinterDriver")).GetCurrentUsersDomain();
    }
    writer.SetParameter(kParameterDomain, domain);

    // Secure print: the saved passcode, or the one the user gives now.
    const PasscodeRules rules(nullptr, workflow, printer);
    CXString passcode = preferences.GetSavedPasscode(rules, false);
    const bool secure =
        !userIdHold && (DocumentEventOptionIs(deviceSettings, "tkdv-device-secure-print-only", "secure-print-only-enabled") ||
                        DocumentEventOptionIs(job, "tkdv-job-type", "secure-print"));
    bool remembered = false;
    if (secure) {
        bool overrideGiven = false;
        CXString override = job.GetStringValueFromAttributeBytes(
            AttributeBytesFeatureId(Feature("tkdv-job-password-override")), &overrideGiven);
        // A job given its own passcode is held for that one.
        const bool ownPasscode = overrideGiven && !override.IsEmpty();
        const bool prompt = (passcode.IsEmpty() && !ownPasscode) ||
                            DocumentEventBooleanIs(deviceSettings, "tkdv-device-advanced-secure-print");
        TavikUtilities::WipeSecret(override);
        if (prompt) {
            // The prompt leaves the passcode it confirmed as the job's.
            jobData.SetStringValue(kParameterPasscode, CXString());
            AdvSecurePrintVerticalFeature* securePrint = holder.GetAdvSecurePrintVerticalFeature();
            if (securePrint == nullptr || !securePrint->OnStartDocPost(dc, jobId, interactive)) {
                TavikUtilities::WipeSecret(passcode);
                // A passcode the prompt refused is named by its rule: the
                // person learns what was wrong with the one given.
                const CXString refusal = securePrint != nullptr ? securePrint->GetRefusal() : CXString();
                m_cancelReason = refusal.IsEmpty()
                                     ? CXString("the secure-print job needs a passcode and none was given")
                                     : CXString("the secure-print passcode given was refused: ") + refusal;
                CancelPrintJob(printer, dc, jobId);
                return DOCUMENTEVENT_SUCCESS;
            }
            remembered = securePrint->UsedRememberedPasscode() && !ownPasscode;
            TavikUtilities::WipeSecret(passcode);
            passcode.Empty();
            // What the user confirmed goes with the job even when it could
            // not be saved; else the saved one, read again.
            jobData.GetStringValue(kParameterPasscode, passcode);
            if (passcode.IsEmpty()) {
                passcode = preferences.GetSavedPasscode(rules, true);
            }
        } else {
            remembered = !ownPasscode && !passcode.IsEmpty();
        }
    }
    jobData.SetLongValue(kItemRememberedPasscode, remembered ? 1 : 0);
    if (!secure) {
        // A job that is not held for its passcode sends none.
        TavikUtilities::WipeSecret(passcode);
        passcode.Empty();
    }
    writer.SetParameter(kParameterPasscode, passcode);
    TavikUtilities::WipeSecret(passcode);
    writer.CommitAdditions();

    // The printer's address: the port's unless the job names one; an
    // address the job names goes to the job monitor too.
    CXString address;
    bool addressForMonitor = false;
    std::int32_t addressMode = 0;
    if (!job.GetLongValue(XDevmode::kEntryAddressMode, addressMode)) {
        Printer::GetCurrentPrinterIPOrHost(printer, address, nullptr);
    } else if (addressMode != kNoPrinterAddress) {
        job.GetStringValue(XDevmode::kEntryDeviceAddress, address);
        addressForMonitor = true;
    }
    if (ShouldStartJobMonitor(printer, dc, job, address)) {
        StartJobMonitor(printer, jobId, addressForMonitor ? address : CXString());
    }
    AddJobIdentificationData(printer, dc, holder, jobId);
    return DOCUMENTEVENT_SUCCESS;
}
