// The accounting values of a job's ticket: what the user typed at document
// start, or what the printer's device settings hold.
#include <cstdint>
#include <memory>

#include "complugins/devmode/xoempdev.h"
#include "complugins/features/jobaccountingfeatures.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"

using namespace DataModelIds;

// The feature names stay inside this file's own namespace and functions:
// files built in one unity batch never see them.
namespace jobaccountingverticalfeatureids_detail {

using namespace JobAccountingFeatures;

// The job-data items the accounting dialog writes at document start.
constexpr std::uint32_t kJobDataUserId = 13;
constexpr std::uint32_t kJobDataAccountId = 14;
constexpr std::uint32_t kJobDataAccountType = 15;
constexpr std::uint32_t kJobDataBillingId = 25;
constexpr std::uint32_t kJobDataUserPasscode = 26;
constexpr std::uint32_t kJobDataBillingPasscode = 27;
constexpr std::uint32_t kJobDataIdsAtDevice = 29;

std::int32_t AccountingOptionOf(const AttributeBytesReader& settings, tagFeatureEnum feature, bool* found = nullptr)
{
    return settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(feature), found);
}

CXString AccountingStringOf(const AttributeBytesReader& settings, tagFeatureEnum feature)
{
    return settings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(feature));
}

// The prompt options under which the user may have typed the ids.
bool IsAccountingPromptingOption(std::int32_t prompt)
{
    return prompt == kPromptEveryJob || prompt == kPromptForColor || prompt == kPromptForFax ||
           prompt == kPromptForColorAndFax || prompt == kPromptForMonochromeAndColor;
}

tagValueEnum AccountTypeOfJobData(std::int32_t type)
{
    switch (type) {
    case 0:
        return kDefaultGroupAccount;
    case 1:
        return kGeneralAccount;
    case 2:
        return kGroupAccount;
    default:
        return VALUE_ENUM_UNSPECIFIED;
    }
}

// The passcode sealed for the device, as the bytes of its text. Without the
// device key the output keeps what it held: the passcode is left out, never
// sent in clear, and the trace says so without showing it.
void SealAccountingPasscode(const CXString& passcode, ByteBuffer& sealed, const char* which)
{
    // No passcode is none: the ticket leaves an empty one out.
    if (passcode.IsEmpty()) {
        sealed.Clear();
        return;
    }
    try {
        sealed = ByteBuffer(DataEncrypter::EncryptStringWithTavikSimple1(passcode));
    } catch (const ExceptionDataEncrypterFailure&) {
        TavikTrace::Write(CXString("Job accounting: the ") + CXString(which) +
                          CXString(" passcode is left out of the job: the device key of \"tavik-simple-1\" cannot be had"));
    }
}

}  // namespace jobaccountingverticalfeatureids_detail

bool JobAccountingVerticalFeature::DoesPromptApplyToJob(const AttributeBytesReader& deviceSettings,
                                                        const AttributeBytesReader& jobSettings)
{
    return IsAccountingRequiredForJob(deviceSettings, jobSettings, VALUE_ENUM_UNSPECIFIED, false);
}

bool JobAccountingVerticalFeature::IsAccountingRequiredForJob(const AttributeBytesReader& deviceSettings,
                                                              const AttributeBytesReader& jobSettings,
                                                              std::int32_t promptOption, bool promptOptionFound)
{
    using namespace jobaccountingverticalfeatureids_detail;
    if (!promptOptionFound) {
        promptOption = AccountingOptionOf(deviceSettings, kPromptOption);
    }
    const bool color = AccountingOptionOf(jobSettings, kColorEffectsType) != kMonochromeEffects &&
                       AccountingOptionOf(jobSettings, kColorOutputCorrection) != kMonochromeCorrection;
    const bool fax = AccountingOptionOf(jobSettings, kJobType) == kFaxJob;
    switch (promptOption) {
    case kPromptEveryJob:
        return true;
    case kPromptForColor:
        return color;
    case kPromptForFax:
        return fax;
    case kPromptForColorAndFax:
        return color || fax;
    case kPromptForMonochromeAndColor:
        return !fax;
    default:
        return false;
    }
}

bool JobAccountingVerticalFeature::GetJobAccountingIds(HANDLE printer, const XOemPdev& jobData,
                                                       const AttributeBytesReader& jobSettings, tagValueEnum& system,
                                                       CXString& userId, CXString& accountId,
                                                       tagValueEnum& accountType, CXString& billingId,
                                                       ByteBuffer& userPasscode, ByteBuffer& billingPasscode)
{
    const DeviceSettingsManager deviceSettings{Printer(printer)};
    return GetJobAccountingIds(deviceSettings, jobData, jobSettings, system, userId, accountId, accountType,
                               billingId, userPasscode, billingPasscode);
}

bool JobAccountingVerticalFeature::GetJobAccountingIds(const AttributeBytesReader& deviceSettings,
                                                       const XOemPdev& jobData,
                                                       const AttributeBytesReader& jobSettings, tagValueEnum& system,
                                                       CXString& userId, CXString& accountId,
                                                       tagValueEnum& accountType, CXString& billingId,
                                                       ByteBuffer& userPasscode, ByteBuffer& billingPasscode)
{
    using namespace jobaccountingverticalfeatureids_detail;
    bool systemFound = false;
    std::int32_t deviceSystem = VALUE_ENUM_UNSPECIFIED;
    if (const std::unique_ptr<AttributeBytesIndexedList> options =
            deviceSettings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kInstalledOptions))) {
        deviceSystem = options->GetOptionValue(AttributeBytesFeatureId(kSystem), &systemFound);
    }
    bool promptFound = false;
    const std::int32_t prompt = AccountingOptionOf(deviceSettings, kPromptOption, &promptFound);
    bool accounted = systemFound && promptFound && deviceSystem != kSystemNone;
    if (accounted && deviceSystem == kSystemStandard && IsAccountingPromptingOption(prompt)) {
        // The user chose to enter the ids at the device.
        std::int32_t atDevice = 0;
        jobData.GetLong(kJobDataIdsAtDevice, atDevice);
        accounted = atDevice == 0;
    }
    if (!accounted) {
        system = VALUE_ENUM_UNSPECIFIED;
        userId.Empty();
        accountId.Empty();
        accountType = VALUE_ENUM_UNSPECIFIED;
        return false;
    }
    system = static_cast<tagValueEnum>(deviceSystem);

    const CXString placeholder = GetLoginNamePlaceholder();
    const auto loginName = [] { return User(CXString("PrinterDriver")).GetCurrentUserName(); };
    CXString plainUserPasscode;
    CXString plainBillingPasscode;
    if (DoesPromptApplyToJob(deviceSettings, jobSettings)) {
        jobData.GetString(kJobDataUserId, userId);
        jobData.GetString(kJobDataAccountId, accountId);
        jobData.GetString(kJobDataBillingId, billingId);
        jobData.GetString(kJobDataUserPasscode, plainUserPasscode);
        jobData.GetString(kJobDataBillingPasscode, plainBillingPasscode);
        std::int32_t type = 0;
        jobData.GetLong(kJobDataAccountType, type);
        accountType = AccountTypeOfJobData(type);
    } else {
        userId = AccountingStringOf(deviceSettings, kUserId);
        const CXString fromFile = deviceSettings.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(kFileAccountId));
        accountId = !fromFile.IsEmpty() ? fromFile : AccountingStringOf(deviceSettings, kAccountId);
        accountType = static_cast<tagValueEnum>(AccountingOptionOf(deviceSettings, kAccountType));
        billingId = AccountingStringOf(deviceSettings, kBillingId);
        plainUserPasscode = AccountingStringOf(deviceSettings, kUserPasscode);
        plainBillingPasscode = AccountingStringOf(deviceSettings, kBillingPasscode);
        if (userId == placeholder ||
            deviceSettings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kUseLoginName))) {
            userId = loginName();
        }
    }
    if (userId == placeholder) {
        userId = loginName();
    }
    // Passcodes leave only encrypted, as the device asks.
    if (AccountingOptionOf(deviceSettings, kUserPasscodeEncryption) == kEncryptionTavikSimple1) {
        SealAccountingPasscode(plainUserPasscode, userPasscode, "user id's");
    }
    if (AccountingOptionOf(deviceSettings, kBillingPasscodeEncryption) == kEncryptionTavikSimple1) {
        SealAccountingPasscode(plainBillingPasscode, billingPasscode, "billing id's");
    }
    if (system != kSystemStandard) {
        accountType = VALUE_ENUM_UNSPECIFIED;
    }
    return true;
}
