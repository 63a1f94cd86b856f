// The features and values of job accounting, as the accounting feature and
// its job-ticket values name them.
#pragma once

#include "datamodel/attributes/datamodelids.h"

namespace JobAccountingFeatures {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

// The installed options the device reports, and in it the accounting
// system, the one the device reports and whether fax is installed.
constexpr auto kInstalledOptions = static_cast<tagFeatureEnum>(926);
constexpr auto kSystem = static_cast<tagFeatureEnum>(239);
constexpr auto kReportedSystem = static_cast<tagFeatureEnum>(938);
constexpr auto kFaxInstalled = static_cast<tagFeatureEnum>(266);

// When the driver asks for ids, and the device's switches.
constexpr auto kPromptOption = static_cast<tagFeatureEnum>(240);
constexpr auto kSaveIds = static_cast<tagFeatureEnum>(241);
constexpr auto kMaskUserId = static_cast<tagFeatureEnum>(242);
constexpr auto kMaskAccountId = static_cast<tagFeatureEnum>(243);
constexpr auto kMaskBillingId = static_cast<tagFeatureEnum>(1002);
constexpr auto kMaskUserIdEnable = static_cast<tagFeatureEnum>(1003);
constexpr auto kMaskAccountIdEnable = static_cast<tagFeatureEnum>(1004);
constexpr auto kMaskBillingIdEnable = static_cast<tagFeatureEnum>(1005);
constexpr auto kSuspendPrompt = static_cast<tagFeatureEnum>(733);
constexpr auto kSuspendPromptEnable = static_cast<tagFeatureEnum>(746);
constexpr auto kCustomPrompt = static_cast<tagFeatureEnum>(777);
constexpr auto kCustomPromptForColor = static_cast<tagFeatureEnum>(778);
constexpr auto kCustomPromptForFax = static_cast<tagFeatureEnum>(779);
constexpr auto kCustomPromptForColorAndFax = static_cast<tagFeatureEnum>(780);
constexpr auto kCustomPromptNotSupported = static_cast<tagFeatureEnum>(959);
constexpr auto kAccountingRequired = static_cast<tagFeatureEnum>(1006);
constexpr auto kUserIdEdit = static_cast<tagFeatureEnum>(1010);
constexpr auto kUseLoginName = static_cast<tagFeatureEnum>(1148);

// The job's ids, account type and passcodes.
constexpr auto kUserId = static_cast<tagFeatureEnum>(244);
constexpr auto kAccountId = static_cast<tagFeatureEnum>(245);
constexpr auto kBillingId = static_cast<tagFeatureEnum>(606);
constexpr auto kAccountType = static_cast<tagFeatureEnum>(246);
constexpr auto kUserPasscode = static_cast<tagFeatureEnum>(604);
constexpr auto kBillingPasscode = static_cast<tagFeatureEnum>(605);
constexpr auto kUserPasscodeEncryption = static_cast<tagFeatureEnum>(843);
constexpr auto kBillingPasscodeEncryption = static_cast<tagFeatureEnum>(844);
constexpr auto kFileAccountId = static_cast<tagFeatureEnum>(1112);
constexpr auto kAccountIdFile = static_cast<tagFeatureEnum>(1113);

// The device's standard accounting attributes (support tests only).
constexpr auto kStdUserId = static_cast<tagFeatureEnum>(80);
constexpr auto kStdAccountId = static_cast<tagFeatureEnum>(79);
constexpr auto kStdBillingId = static_cast<tagFeatureEnum>(852);
constexpr auto kStdUserPasscode = static_cast<tagFeatureEnum>(847);
constexpr auto kStdUserPasscodeEncryption = static_cast<tagFeatureEnum>(848);
constexpr auto kStdBillingPasscode = static_cast<tagFeatureEnum>(853);
constexpr auto kStdBillingPasscodeEncryption = static_cast<tagFeatureEnum>(849);

constexpr auto kUniversalDriverModels = static_cast<tagFeatureEnum>(574);
constexpr auto kDeviceConnection = static_cast<tagFeatureEnum>(421);
constexpr auto kPrinterName = static_cast<tagFeatureEnum>(255);

// What tells a colour job and a fax job.
constexpr auto kColorEffectsType = static_cast<tagFeatureEnum>(115);
constexpr auto kColorOutputCorrection = static_cast<tagFeatureEnum>(143);
constexpr auto kJobType = static_cast<tagFeatureEnum>(36);

constexpr auto kSystemNone = static_cast<tagValueEnum>(7620);
constexpr auto kSystemStandard = static_cast<tagValueEnum>(7621);
constexpr auto kSystemNetwork = static_cast<tagValueEnum>(7622);
constexpr auto kFaxIsInstalled = static_cast<tagValueEnum>(7921);

constexpr auto kPromptNever = static_cast<tagValueEnum>(7640);
constexpr auto kPromptEveryJob = static_cast<tagValueEnum>(7641);
constexpr auto kPromptForColor = static_cast<tagValueEnum>(7644);
constexpr auto kPromptForFax = static_cast<tagValueEnum>(7645);
constexpr auto kPromptForColorAndFax = static_cast<tagValueEnum>(7647);
constexpr auto kPromptForMonochromeAndColor = static_cast<tagValueEnum>(11286);

constexpr auto kSaveIdsOff = static_cast<tagValueEnum>(7651);
constexpr auto kSaveIdsOn = static_cast<tagValueEnum>(7650);
constexpr auto kMaskUserIdOff = static_cast<tagValueEnum>(7661);
constexpr auto kMaskUserIdOn = static_cast<tagValueEnum>(7660);
constexpr auto kMaskBillingIdOff = static_cast<tagValueEnum>(10326);
constexpr auto kMaskBillingIdOn = static_cast<tagValueEnum>(10325);
constexpr auto kMaskAccountIdOff = static_cast<tagValueEnum>(7671);
constexpr auto kMaskAccountIdOn = static_cast<tagValueEnum>(7670);

constexpr auto kDefaultGroupAccount = static_cast<tagValueEnum>(7680);
constexpr auto kGeneralAccount = static_cast<tagValueEnum>(7681);
constexpr auto kGroupAccount = static_cast<tagValueEnum>(7682);

constexpr auto kEncryptionNone = static_cast<tagValueEnum>(8790);
constexpr auto kEncryptionTavikSimple1 = static_cast<tagValueEnum>(8795);

constexpr auto kRequiredNone = static_cast<tagValueEnum>(10327);
constexpr auto kRequiredAllJobs = static_cast<tagValueEnum>(10328);
constexpr auto kRequiredColorJobs = static_cast<tagValueEnum>(10329);
constexpr auto kRequiredFaxJobs = static_cast<tagValueEnum>(10330);
constexpr auto kRequiredMonochromeJobs = static_cast<tagValueEnum>(11285);

constexpr auto kAllowEdit = static_cast<tagValueEnum>(10095);
constexpr auto kDisallowEdit = static_cast<tagValueEnum>(10096);

constexpr auto kConnected = static_cast<tagValueEnum>(8201);
constexpr auto kConnectedWithData = static_cast<tagValueEnum>(8202);

constexpr auto kMonochromeEffects = static_cast<tagValueEnum>(5971);
constexpr auto kMonochromeCorrection = static_cast<tagValueEnum>(6018);
constexpr auto kFaxJob = static_cast<tagValueEnum>(7894);

// The text standing for the logged-in user's name in a user id.
constexpr unsigned int kLoginNamePlaceholderText = 632;

}  // namespace JobAccountingFeatures
