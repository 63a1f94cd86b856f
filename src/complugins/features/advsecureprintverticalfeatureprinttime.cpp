// The secure-print passcode at the start of a job.
#include <cstdint>

#include "complugins/dialogs/securepassworddialog.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/features/passcoderules.h"
#include "complugins/features/passcodestore.h"
#include "complugins/features/printtimehookgate.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "workflow/workflowbase/workflowbase.h"

using namespace DataModelIds;

namespace advsecureprintverticalfeatureprinttime_detail {

constexpr auto kJobPassword = static_cast<tagFeatureEnum>(638);
constexpr auto kDeviceAdvancedSecurePrint = static_cast<tagFeatureEnum>(645);
constexpr auto kDeviceExpiration = static_cast<tagFeatureEnum>(646);
constexpr auto kDevicePrompt = static_cast<tagFeatureEnum>(647);

constexpr std::int32_t kPromptEveryTime = 8820;
constexpr std::int32_t kLongestPasscodeWithoutRules = 12;
constexpr std::int32_t kExpireNever = 8800;
constexpr std::int32_t kExpireEvery = 8801;

// The passcode in effect, for the rendering side.
constexpr std::uint32_t kItemSecurePrintPasscode = 30;

constexpr std::uint64_t kHour = 36000000000ULL;
constexpr std::uint64_t kDay = 24 * kHour;

// How long a passcode given at a prompt lasts, by the device's expiration
// option; 0 for values of no known duration (so every job asks).
std::uint64_t ExpirationDuration(std::int32_t expiration)
{
    switch (expiration) {
    case 8802: return kHour;
    case 8803: return 2 * kHour;
    case 8804: return 3 * kHour;
    case 8805: return 4 * kHour;
    case 8806: return 8 * kHour;
    case 8807: return kDay;
    case 8808: return 5 * kDay;
    case 8809: return 7 * kDay;
    case 8810: return 14 * kDay;
    case 8811: return 21 * kDay;
    case 8812: return 30 * kDay;
    case 8813: return 60 * kDay;
    case 8814: return 90 * kDay;
    default: return 0;
    }
}

std::uint64_t NowAsFileTime()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// The passcode goes with the job as its client job data: the per-job data
// for the rendering side of this process, and the job's list, which keeps
// it sealed at rest.
void WritePasscodeItem(HDC dc, HANDLE printer, DWORD jobId, const CXString& passcode)
{
    ClientJobDataVerticalFeature jobData(printer, jobId, dc);
    jobData.SetParameter(kItemSecurePrintPasscode, passcode);
    jobData.CommitAdditions();
}

// Seals the passcode under the user's key and keeps it as the printer's,
// with the time it was given.
void SavePasscode(PasscodeStore& store, const CXString& passcode)
{
    try {
        ByteBuffer sealed = DataEncrypter::EncryptString(passcode);
        store.AddPasscode(CXString(), sealed, 0, kJobPassword, true);
    } catch (const TavikException&) {
        // Not kept: the next job asks again.
    }
}

// The data model whose job passcode setting gives the dialog its limits:
// the workflow's own, or, when the workflow holds neither a model nor a
// device interface, one it builds from the device's capabilities for this
// prompt and forgets again, so the workflow is left as it was. Without a
// model (no workflow, or the build failed) the rules read what the
// workflow kept of an earlier model.
class AdvSecurePrintPromptModel {
public:
    explicit AdvSecurePrintPromptModel(WorkflowBase* workflow) : m_pWorkflow(workflow)
    {
        if (workflow == nullptr || workflow->m_pDataModelManager != nullptr || workflow->m_pDeviceInterface != nullptr) {
            return;
        }
        try {
            workflow->InstantiateDatamodel(DM_MODE_DOCUMENT, WF_DM_DEVICECAPABILITIESONLY);
        } catch (const TavikException&) {
            TavikTrace::Write(CXString("AdvSecurePrint: the device's capabilities could not be read; the passcode "
                                       "prompt takes the limits the workflow kept"));
        }
        m_bBuilt = workflow->m_pDataModelManager != nullptr || workflow->m_pDeviceInterface != nullptr;
    }
    ~AdvSecurePrintPromptModel()
    {
        if (m_bBuilt) {
            m_pWorkflow->DeleteDataModel();
        }
    }
    AdvSecurePrintPromptModel(const AdvSecurePrintPromptModel&) = delete;
    AdvSecurePrintPromptModel& operator=(const AdvSecurePrintPromptModel&) = delete;

    FeatureServices* GetFeatureServices() const
    {
        return m_pWorkflow != nullptr ? m_pWorkflow->m_pDataModelManager : nullptr;
    }

private:
    WorkflowBase* m_pWorkflow;
    bool m_bBuilt = false;
};

}  // namespace advsecureprintverticalfeatureprinttime_detail

void AdvSecurePrintVerticalFeature::SetPrintTimeContext(HANDLE printer, const ProductData& productData,
                                                        WorkflowObject* workflowObject)
{
    m_hPrinter = printer;
    m_productData = productData;
    m_pWorkflowObject = workflowObject;
}

bool AdvSecurePrintVerticalFeature::OnStartDocPost(HDC dc, DWORD jobId, bool interactive)
{
    using namespace advsecureprintverticalfeatureprinttime_detail;
    m_bUsedRememberedPasscode = false;
    m_refusal.Empty();
    if (PrintTimeHookGate::LeaveJobAlone(dc, m_hPrinter)) {
        return true;
    }
    const DeviceSettingsManager deviceSettings{Printer(m_hPrinter)};
    const auto family = static_cast<tagValueEnum>(m_productData.GetControllerFamily(false));
    TextResourceLoader::Initialize(m_hPrinter, false);

    WorkflowBase* workflow = m_pWorkflowObject != nullptr && m_pWorkflowObject->IsLoaded()
                                 ? m_pWorkflowObject->GetWorkflowPtr()
                                 : nullptr;
    PasscodeStore store(workflow, m_hPrinter);
    // The dialog takes only what the device holds jobs for: the limits of
    // the job passcode setting itself.
    const AdvSecurePrintPromptModel model(workflow);
    const PasscodeRules rules(model.GetFeatureServices(), workflow, m_hPrinter);
    bool applies = false;
    SecurePrintPromptData record;
    record.userName = User::GetCurrentUserName();
    record.minimumLength = rules.GetMinimumLength(kJobPassword, applies);
    bool maximumApplies = false;
    record.maximumLength = rules.GetMaximumLength(kJobPassword, maximumApplies);
    if (!maximumApplies && record.maximumLength <= 0) {
        // No rule known for the printer yet: the dialog still takes a
        // passcode, as long as one of a printer without rules.
        record.maximumLength = kLongestPasscodeWithoutRules;
    }
    record.allowedCharacters = rules.GetAllowedCharacters(kJobPassword, applies);
    if (record.allowedCharacters.IsEmpty()) {
        record.allowedCharacters = CXString("0123456789");
    }
    for (const char16_t c : record.allowedCharacters.Str()) {
        if (c < u'0' || c > u'9') {
            record.freeCharacters = true;
        }
    }

    CXString saved = store.DecryptPasscode(kJobPassword, family);
    const bool advanced =
        deviceSettings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceAdvancedSecurePrint));
    bool prompt = false;
    if (saved.IsEmpty()) {
        prompt = true;
    } else if (advanced) {
        record.secondCancelTexts = true;
        const std::int32_t expiration =
            deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceExpiration));
        if (expiration == kExpireEvery) {
            prompt = true;
        } else if (expiration != kExpireNever &&
                   NowAsFileTime() > PasscodeStore::GetPasscodeTime() + ExpirationDuration(expiration)) {
            prompt = true;
        }
        if (!prompt && deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDevicePrompt)) ==
                           kPromptEveryTime) {
            prompt = true;
            record.passcode = saved;
        }
    } else {
        // A saved passcode and no advanced secure print: the job carries it.
        TavikUtilities::WipeSecret(saved);
        m_bUsedRememberedPasscode = true;
        return true;
    }

    bool goOn = true;
    if (prompt) {
        CXString prefilled = record.passcode;
        if (!interactive || !ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record)) {
            goOn = false;
            m_refusal = record.refusal;
        } else {
            WritePasscodeItem(dc, m_hPrinter, jobId, record.passcode);
            // Compared exactly: the same passcode in other letter case is a
            // new passcode for the device.
            if (!record.passcode.IsEmpty() && record.passcode != prefilled) {
                SavePasscode(store, record.passcode);
            }
        }
        TavikUtilities::WipeSecret(prefilled);
    } else {
        WritePasscodeItem(dc, m_hPrinter, jobId, saved);
        m_bUsedRememberedPasscode = true;
    }
    TavikUtilities::WipeSecret(saved);
    return goOn;
}
