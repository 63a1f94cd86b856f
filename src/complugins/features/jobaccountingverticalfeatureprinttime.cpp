// The accounting prompt at the start of a job.
#include <cstdint>
#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "complugins/dialogs/accountingdialog.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/jobaccountingfeatures.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/printtimehookgate.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/accountidsourcemanager.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "win/processclock.h"

using namespace DataModelIds;

namespace jobaccountingverticalfeatureprinttime_detail {

using namespace JobAccountingFeatures;

constexpr auto kDeviceEntryOption = static_cast<tagFeatureEnum>(593);
constexpr std::int32_t kDeviceEntryNotInstalled = 7642;
constexpr std::int32_t kDeviceEntryInstalled = 7643;
// The installed product family of the fax-only kind.
constexpr auto kProductFamily = static_cast<tagFeatureEnum>(1022);
constexpr std::int32_t kFaxOnlyFamily = 10648;

constexpr std::int32_t kHalcyonFamily = 8431;
constexpr std::int32_t kObeliskFamily = 8434;
constexpr std::int32_t kLudgateFamily = 11159;

constexpr std::uint32_t kItemUserId = 13;
constexpr std::uint32_t kItemAccountId = 14;
constexpr std::uint32_t kItemAccountType = 15;
constexpr std::uint32_t kItemBillingId = 25;
constexpr std::uint32_t kItemUserPasscode = 26;
constexpr std::uint32_t kItemBillingPasscode = 27;
constexpr std::uint32_t kItemEnterAtDevice = 29;

std::int32_t AccountTypeIndex(std::int32_t value)
{
    switch (value) {
    case kDefaultGroupAccount: return 0;
    case kGeneralAccount: return 1;
    case kGroupAccount: return 2;
    default: return -1;
    }
}

// The family's id rules: the id read length, long ids and the filter variant.
void ApplyFamilyRules(std::int32_t family, std::int32_t system, AccountIdsRecord& values)
{
    switch (family) {
    case 8431:  // tkdv-halcyon
        values.idReadLength = 65;
        values.longIds = !ProductIdLists::Contains(ProductIdLists::kHalcyonShortAccountingIds, values.productId);
        values.filterVariant = 0;
        break;
    case 8432:  // tkdv-quilln
        values.idReadLength = 33;
        values.filterVariant = 1;
        break;
    case 8433:  // tkdv-basalt
        values.idReadLength = 33;
        values.filterVariant = 2;
        break;
    case 8434:  // tkdv-obelisk
    case 11159:  // tkdv-ludgate
        values.idReadLength = 33;
        values.longIds = system != kSystemNetwork;
        values.filterVariant = family == 8434 ? 3 : 4;
        break;
    default:
        break;
    }
}

}  // namespace jobaccountingverticalfeatureprinttime_detail

bool JobAccountingVerticalFeature::OnStartDocPost(HDC dc, XDevmode& jobSettings, DWORD jobId, bool interactive)
{
    using namespace jobaccountingverticalfeatureprinttime_detail;
    if (PrintTimeHookGate::LeaveJobAlone(dc, m_hPrinter)) {
        return true;
    }
    const DeviceSettingsManager deviceSettings{Printer(m_hPrinter)};
    std::int32_t system = VALUE_ENUM_UNSPECIFIED;
    std::int32_t deviceEntry = 0;
    std::int32_t productFamily = VALUE_ENUM_UNSPECIFIED;
    bool systemFound = false;
    if (const std::unique_ptr<AttributeBytesIndexedList> options =
            deviceSettings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kInstalledOptions))) {
        system = options->GetOptionValue(AttributeBytesFeatureId(kSystem), &systemFound);
        deviceEntry = options->GetOptionValue(AttributeBytesFeatureId(kDeviceEntryOption));
        productFamily = options->GetOptionValue(AttributeBytesFeatureId(kProductFamily));
    }
    bool promptFound = false;
    const std::int32_t promptOption =
        deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPromptOption), &promptFound);
    const CXString productId = m_pProductData != nullptr ? m_pProductData->GetPrinterProductUniqueId() : CXString();
    // The fax jobs of the fax-only kind of some models are not accounted.
    const bool accountingFreeFax = productFamily == kFaxOnlyFamily &&
                                   jobSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kJobType)) ==
                                       kFaxJob &&
                                   ProductIdLists::Contains(ProductIdLists::kAccountingFreeFax, productId);
    if (!systemFound || !promptFound || system == kSystemNone || system == VALUE_ENUM_UNSPECIFIED ||
        accountingFreeFax) {
        // No accounting: no decision to remember either.
        SetAccountingTimeStamp(0);
        return true;
    }
    const bool applies = IsAccountingRequiredForJob(deviceSettings, jobSettings, promptOption, promptFound);
    TextResourceLoader::Initialize(m_hPrinter, false);
    const std::int32_t family = m_pProductData != nullptr ? m_pProductData->GetControllerFamily(false) : 0;
    // Only the standard system of these families lets the ids be entered at
    // the device.
    if (system != kSystemStandard ||
        (family != kHalcyonFamily && family != kObeliskFamily && family != kLudgateFamily)) {
        deviceEntry = kDeviceEntryNotInstalled;
    }

    AccountIdsRecord values;
    values.accountingSystem = system;
    values.fdiOption = deviceEntry;
    values.productId = productId;
    values.saveIds = deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kSaveIds));
    values.maskUserId = deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMaskUserId));
    values.maskAccountId = deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMaskAccountId));
    values.maskBillingId = deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMaskBillingId));
    values.promptSuspension =
        deviceSettings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kSuspendPromptEnable));
    if (values.saveIds == kSaveIdsOn || values.saveIds == kSaveIdsOff) {
        values.userId = deviceSettings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kUserId));
        values.accountId = deviceSettings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kAccountId));
        values.billingId = deviceSettings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kBillingId));
        values.accountType = AccountTypeIndex(
            deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kAccountType)));
        values.configuredAccountList = GetAccountIdList();
        values.listMode = !values.configuredAccountList.empty();
        values.configuredAccount =
            deviceSettings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kFileAccountId));
    }
    // The ids last typed on this printer, when the device saves ids; with
    // save ids "off" the cache is never read (and nothing is kept in it).
    bool ownIds = true;
    if (values.saveIds == kSaveIdsOn) {
        CXString configured = values.configuredAccount;
        ownIds = LoadLastAccountingIds(values.userId, values.accountId, values.accountType, values.billingId,
                                       values.userPasscode, values.billingPasscode, configured);
        if (values.listMode && !configured.IsEmpty()) {
            values.configuredAccount = configured;
        }
    }
    values.enterAtDevice = deviceEntry == kDeviceEntryInstalled && GetEnterAtDevice();
    ApplyFamilyRules(family, system, values);

    // The time rule: within the device's suspension of the prompt after the
    // last accounted job the ids go unasked, when they are this user's own.
    const std::int64_t suspendSeconds =
        values.promptSuspension
            ? std::int64_t{deviceSettings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kSuspendPrompt))} * 60
            : 0;
    const std::int64_t now = ProcessClock::GetSecondsSince1970();
    const std::int64_t last = GetAccountingTimeStamp();
    const bool suspended = ownIds && promptOption != kPromptNever && applies && values.saveIds == kSaveIdsOn &&
                           last > 0 && now >= last && now - last < suspendSeconds;
    SetAccountingTimeStamp(now);
    if (promptOption == kPromptNever || !applies) {
        return true;
    }
    if (interactive && !suspended &&
        !ShowAccountingDialogOnUiThread(nullptr, GetThisModuleHandle(), CXString(), values)) {
        values.ClearAfterCancel();
        SetAccountingTimeStamp(0);
        return false;
    }
    SetAccountingTimeStamp(now);
    if (values.saveIds == kSaveIdsOn) {
        SaveLastAccountingIds(values.userId, values.accountId, values.accountType, values.billingId,
                              values.userPasscode, values.billingPasscode,
                              values.listMode ? values.configuredAccount : CXString());
    }
    if (deviceEntry == kDeviceEntryInstalled) {
        SetEnterAtDevice(values.enterAtDevice);
    }
    // The ids travel with the job as its client job data (the passcodes
    // sealed at rest), for the rendering side whenever it runs.
    ClientJobDataVerticalFeature jobData(m_hPrinter, jobId, dc);
    jobData.SetParameter(kItemUserId, values.userId);
    jobData.SetParameter(kItemAccountId, values.listMode ? values.configuredAccount : values.accountId);
    jobData.SetParameter(kItemBillingId, values.billingId);
    jobData.SetLongParameter(kItemAccountType, values.accountType);
    jobData.SetParameter(kItemUserPasscode, values.userPasscode);
    jobData.SetParameter(kItemBillingPasscode, values.billingPasscode);
    if (deviceEntry == kDeviceEntryInstalled) {
        jobData.SetLongParameter(kItemEnterAtDevice, values.enterAtDevice ? 1 : 0);
    }
    jobData.CommitAdditions();
    return true;
}
