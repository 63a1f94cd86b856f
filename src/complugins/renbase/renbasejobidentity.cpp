// The phases of the job ticket that settle who the job belongs to and how it
// is protected: accounting ids and passcodes, the LAN-fax data, hold-until
// times, job name, sender and recipient, host address, originating user,
// secure-print password, document encryption, client job id and saved jobs.
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/renbase/renbaseticketjob.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "deviceinterface/productidlists.h"
#include "netkit/cipaddress.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printjob.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "toolbelt/utctime.h"

using namespace RenBaseIds;
using namespace RenBaseSettings;

namespace {

// The private block's entry of the client's host address.
constexpr std::uint16_t kRenBaseHostAddressEntry = 22;
// Per-job data: the spooler job id, the job password typed at print time
// and the user's domain.
constexpr std::int32_t kRenBaseJobIdItem = 16;
constexpr std::int32_t kRenBaseJobPasswordItem = 30;
constexpr std::int32_t kRenBaseUserDomainItem = 47;

// The text sealed for the device with "tavik-simple-1", as the bytes of its
// text; false (traced, nothing in clear) when the device key cannot be had.
bool RenBaseSealForDevice(const CXString& secret, ByteBuffer& sealed, const char* what)
{
    try {
        sealed = ByteBuffer(DataEncrypter::EncryptStringWithTavikSimple1(secret));
        return true;
    } catch (const ExceptionDataEncrypterFailure&) {
        if (TavikTrace::IsEnabled()) {
            TavikTrace::Write(CXString("RenBase: the ") + CXString(what) +
                              CXString(" is left out of the job ticket: the device key of \"tavik-simple-1\" "
                                       "cannot be had"));
        }
        return false;
    }
}

bool RenBaseReadFullEncryptionHeaders()
{
    const RegistryKey key(3, CXString(RenBase::kPdlEncryptionKey), 0x20019);
    return key.IsOpen() && key.GetBooleanValue(CXString(RenBase::kFullEncryptionHeadersValue), false);
}

void RenBaseKeepHoldTimeWithinADay(FeatureServices& services, const SettingIdentifier& setting)
{
    if (!IsSpecified(services, setting)) {
        return;
    }
    DateTimeFeatureRef time = services.GetDateTimeFeature(setting);
    UtcTime value;
    if (time.GetValue(value, static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4)) &&
        value.EnsureTimeIsWithinOneDayAfterCurrentTime()) {
        time.SetValue(value);
    }
}

}  // namespace

void RenBase::ApplyAccountingIds(TicketJob& job)
{
    FeatureServices& s = *job.services;
    const auto account = [&](tagFeatureEnum feature) { SetString(s, Path(feature), job.accountId); };
    const auto user = [&] { SetString(s, Path(kJobAccountingUserId), job.userId); };
    const auto userPasscode = [&] { SetBytes(s, Path(kJobAccountingUserPasscode), job.userPasscode); };
    const auto billing = [&] {
        SetString(s, Path(kJobBillingId), job.billingId);
        SetBytes(s, Path(kJobBillingPasscode), job.billingPasscode);
    };
    const auto userEncryption = [&](tagValueEnum value) {
        SetOption(s, Path(kJobAccountingUserPasscodeEncryption), value);
    };
    // 1. What the accounting system asks for.
    switch (static_cast<int>(job.accountingSystem)) {
    case kSystemStandard:
        if (job.accountType == kGeneralAccount) {
            account(kJobAccountGeneralId);
        } else if (job.accountType == kGroupAccount) {
            account(kJobAccountGroupId);
        } else if (job.accountType != kDefaultGroupAccount) {
            account(kJobAccountId);
        }
        user();
        break;
    case kSystemNetwork:
        account(kJobAccountId);
        user();
        break;
    case kSystemBasaltUserOnly:
        user();
        userPasscode();
        userEncryption(kTavikSimple1);
        break;
    case kSystemBasaltAccountOnly:
        account(kJobAccountId);
        break;
    case kSystemBasaltBillingOnly:
        billing();
        break;
    case kSystemBasaltUserAndAccount:
        account(kJobAccountId);
        user();
        userPasscode();
        userEncryption(kTavikSimple1);
        break;
    case kSystemBasaltAll:
    case kSystemLocalBillingSecure:
        account(kJobAccountId);
        user();
        userPasscode();
        billing();
        userEncryption(kTavikSimple1);
        break;
    case kSystemNetworkBilling:
        account(kJobAccountId);
        user();
        billing();
        userEncryption(kUnspecified);
        Unspecify(s, Path(kJobAccountingUserPasscode));
        break;
    case kSystemInternalTallimar:
        user();
        userPasscode();
        billing();
        Unspecify(s, Path(kJobAccountId));
        userEncryption(kTavikSimple1);
        break;
    case kSystemBilling:
        billing();
        Unspecify(s, Path(kJobAccountingUserId));
        Unspecify(s, Path(kJobAccountId));
        userEncryption(kUnspecified);
        Unspecify(s, Path(kJobAccountingUserPasscode));
        break;
    default:
        break;
    }
    // 2. What is empty does not travel.
    if (Supported(s, Path(kJobBillingPasscode)) && job.billingPasscode.getAsStringValue().IsEmpty()) {
        SetOptionUnspecified(s, Path(kJobBillingPasscodeEncryption));
        Unspecify(s, Path(kJobBillingPasscode));
    }
    if (Supported(s, Path(kJobAccountingUserPasscode)) && job.userPasscode.getAsStringValue().IsEmpty()) {
        SetOptionUnspecified(s, Path(kJobAccountingUserPasscodeEncryption));
        Unspecify(s, Path(kJobAccountingUserPasscode));
    }
    if (Supported(s, Path(kJobAccountId)) && job.accountId.IsEmpty()) {
        Unspecify(s, Path(kJobAccountId));
    }
    if (Supported(s, Path(kJobBillingId)) && job.billingId.IsEmpty()) {
        Unspecify(s, Path(kJobBillingId));
    }
    // 3. Fax jobs of the products that take no accounting user with them.
    if (ProductIdLists::Contains(ProductIdLists::kFaxWithoutAccountingUser, job.productId) &&
        job.installedOptions.GetOptionValue(AttributeBytesFeatureId(kInstallableProductFamily)) ==
            kProductFamilyLoomhallMfp &&
        Option(s, Path(kJobType)) == kFaxJob) {
        Unspecify(s, Path(kJobAccountingUserId));
        userEncryption(kUnspecified);
        Unspecify(s, Path(kJobAccountingUserPasscode));
    }
}

void RenBase::ApplyJobIdentity(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // 4. The fax job's recipients and cover sheet.
    if (job.lanFax != nullptr && Option(s, Path(kJobType)) == kFaxJob) {
        bool read = false;
        if ((job.driverKind & (kDriverXps | kDriverPdf)) != 0) {
            // The file is read as the printer itself, for the read only.
            const RevertToPrinterSelfWrapper self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
            read = job.lanFax->ReadFaxDataFile(true, true);
        } else {
            read = job.lanFax->ReadFaxDataFile(true, true);
        }
        if (read) {
            job.lanFax->ApplyFaxDataToModel(s);
            job.lanFax->PruneFaxDataFile();
        }
    }
    // 5.
    RenBaseKeepHoldTimeWithinADay(s, Path(kJobHoldUntilTime));
    RenBaseKeepHoldTimeWithinADay(s, Path(kFaxOutCol, kJobHoldUntilTime));
    // 6. The job name.
    if (job.jobNameOverridePresent && !job.jobNameOverride.IsEmpty()) {
        job.jobName = job.jobNameOverride;
    } else if (job.docNameAsJobName) {
        job.jobName = job.documentName;
        if (ProductIdLists::Contains(ProductIdLists::kJobNameWithoutSemicolon, job.productId)) {
            job.jobName.Replace(CXString(";"), CXString("_"));
        }
    } else {
        GetJobNameWithIndex(job.jobName, *job.privateDevmode, job.printer, job.privateJobName);
    }
    SetString(s, Path(kJobName), job.jobName);
    // 7. Sender and recipient.
    if (job.userNameOverridePresent && !job.userNameOverride.IsEmpty() && IsUserNameOverrideAllowed()) {
        SetString(s, Path(kRequestingUserName), job.userNameOverride);
    } else if (job.loginNameAsSenderName) {
        SetString(s, Path(kRequestingUserName), job.userName);
    } else {
        SetString(s, Path(kRequestingUserName), job.privateSender);
    }
    if (Supported(s, Path(kJobRecipientName)) && job.loginNameAsRecipientName) {
        SetString(s, Path(kJobRecipientName), job.userName);
    } else {
        SetString(s, Path(kJobRecipientName), job.privateRecipient);
    }
    // 8. The client's address.
    CXString address;
    job.privateDevmode->GetStringValue(kRenBaseHostAddressEntry, address);
    if (!address.IsEmpty() && Supported(s, Path(kHostAddressCol, kHostAddress))) {
        SetString(s, Path(kHostAddressCol, kHostAddress), address);
        if (Supported(s, Path(kHostAddressCol, kHostAddressType))) {
            tagValueEnum type = kUnspecified;
            switch (CIPAddress(address).GetIPVer()) {
            case CIPAddress::kVersion4:
                type = kIpv4;
                break;
            case CIPAddress::kVersion6:
                type = kIpv6;
                break;
            case CIPAddress::kVersionNotIP:
                type = kMac;
                break;
            default:
                break;
            }
            SetOption(s, Path(kHostAddressCol, kHostAddressType), type);
        }
    }
    // 9. The originating user.
    SetString(s, Path(kJobOriginatingUserName), job.userName);
    if (Supported(s, Path(kJobOriginatingUserDomain))) {
        CXString domain;
        job.pdev->GetString(kRenBaseUserDomainItem, domain);
        if (domain.IsEmpty()) {
            domain = User(CXString(kJobIndexStore)).GetCurrentUsersDomain();
        }
        SetString(s, Path(kJobOriginatingUserDomain), domain);
    }
}

void RenBase::ApplySecurity(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // 10. A password given for the job makes it a secure-print job.
    CXString overridePassword;
    if (IsJobPasswordOverrideSupported(s) && String(s, Path(kJobPasswordOverride), overridePassword) &&
        !overridePassword.IsEmpty()) {
        SetOption(s, Path(kJobType), kSecurePrint);
        SetOption(s, Path(kJobPasswordEncryption), kTavikSimple1);
        Unspecify(s, Path(kJobSaveDisposition));
    }
    TavikUtilities::WipeSecret(overridePassword);
    // 11. The job type the protection goes by.
    job.effectiveJobType = Option(s, Path(kJobType));
    if (job.deviceSettings->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceSecurePrintOnly)) ==
        kSecurePrintOnlyEnabled) {
        job.effectiveJobType = kSecurePrint;
        SetOption(s, Path(kJobPasswordEncryption), kTavikSimple1);
    }
    const bool securePrint = job.effectiveJobType == kSecurePrint;
    const bool fax = job.effectiveJobType == kFaxJob;
    const bool encryptionInstallable = Supported(s, Path(kInstalledOptions, kInstallableDocumentEncryption));
    // 12.1 Document encryption, decided once per device object.
    PDLEncryption& encryption = job.pdev->GetPasscodeEncryption();
    if (!job.pdev->IsPdlEncryptionDecided() && Supported(s, Path(kPdlEncryptionEnabled))) {
        bool enabled = false;
        Boolean(s, Path(kPdlEncryptionEnabled), enabled);
        bool on = securePrint && enabled;
        job.pdev->SetPdlEncryptionDecided(true);
        if (enabled && !securePrint) {
            // Encrypted only as a secure-print job: refused, never sent in
            // clear (as the spool writer decides when it decides first).
            TavikTrace::Write(CXString("RenBase::GenerateTkif: the job asks for encryption and is no secure-print "
                                       "job; it is refused"));
            RefuseJob(job.printer, *job.pdev, CXString(kClearJobRefusal));
        }
        if (encryptionInstallable && !fax) {
            const std::int32_t installed =
                job.installedOptions.GetOptionValue(AttributeBytesFeatureId(kInstallableDocumentEncryption));
            if (installed == kInstalled ||
                (installed == kManuallyInstalled && Option(s, Path(kAdvDocEncryption)) == kDocEncryptionOn)) {
                on = true;
            }
        }
        job.pdev->SetPdlEncryptionSwitch(on);
        encryption.SetEncryptionEnabled(on);
        SetOption(s, Path(kDocumentEncryptionCol, kEncryptionAlgorithm), on ? kAes256 : kUnspecified);
    }
    // 12.2
    if (!securePrint && !(encryptionInstallable && !fax)) {
        return;
    }
    // 12.3 The job's pass phrase, for the device under the machine's.
    if (job.pdev->GetPdlEncryptionSwitch()) {
        const bool fullHeaders = RenBaseReadFullEncryptionHeaders();
        if (!fullHeaders) {
            SetOptionUnspecified(s, Path(kDocumentEncryptionCol, kEncryptionAlgorithm));
            SetOptionUnspecified(s, Path(kDocumentEncryptionCol, kHashAlgorithm));
            Unspecify(s, Path(kDocumentEncryptionCol, kKeyGenerationIteration));
        }
        std::vector<std::uint8_t> guid;
        // A ticket that cannot carry the wrapped pass phrase would leave the
        // device without the key: the job gets none, and its stream fails
        // rather than go out encrypted under a key no one learns.
        const bool announced = Supported(s, Path(kDocumentEncryptionCol, kEncryptedPassphrase));
        bool keyed = false;
        if (announced && PDLEncryption::CreateGuidPassPhrase(guid)) {
            CXString passPhrase = ByteBuffer(guid.data(), guid.size()).getAsStringValue();
            TavikUtilities::WipeSecret(guid);
            // The GUID's 38 characters, without the terminator the bytes
            // carry: the device derives the key from the text alone.
            const std::size_t terminator = passPhrase.Str().find(u'\0');
            if (terminator != std::u16string::npos) {
                passPhrase.Str().resize(terminator);
            }
            encryption.SetPassPhrase(passPhrase);
            if (fullHeaders) {
                ByteBuffer salt;
                encryption.GetSalt(salt, true);
                SetBytes(s, Path(kDocumentEncryptionCol, kEncryptionSalt), salt);
                encryption.SetSaltFlag(false);
                // The headers describe the encryption the job gets.
                SetOption(s, Path(kDocumentEncryptionCol, kHashAlgorithm), kSha256);
                SetInteger(s, Path(kDocumentEncryptionCol, kKeyGenerationIteration),
                           encryption.GetEncryptor().GetKeyGenerationIterations());
            }
            ByteBuffer wrapped;
            encryption.EncryptWithBuiltInPassPhrase(wrapped, passPhrase);
            TavikUtilities::WipeSecret(passPhrase);
            if (wrapped.GetSize() != 0) {
                SetBytes(s, Path(kDocumentEncryptionCol, kEncryptedPassphrase), wrapped);
                keyed = true;
            }
        }
        // A ticket that cannot announce the job's key (it has no place for
        // it, or the machine's key cannot wrap it) would leave the device
        // without it: the job asked to be encrypted, so it is refused
        // rather than sent in clear or under a key no one learns.
        if (!keyed) {
            TavikTrace::Write(CXString("RenBase::GenerateTkif: the job's key cannot be announced; the job is "
                                       "refused"));
            RefuseJob(job.printer, *job.pdev,
                      CXString(announced ? "the job's document was to be encrypted, but its key could not be "
                                           "wrapped under the machine's key; it was not sent in clear"
                                         : "the job's document was to be encrypted, but its ticket cannot carry its "
                                           "key; it was not sent in clear"));
        }
    }
    // 13. The secure-print password.
    if (job.privateDevmode->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kHoldForAuthentication)) ==
        kHoldForUserId) {
        Unspecify(s, Path(kJobPassword));
        Unspecify(s, Path(kJobPasswordEncryption));
    } else if (Supported(s, Path(kJobPasswordEncryption)) && securePrint) {
        CXString password;
        if (!String(s, Path(kJobPasswordOverride), password) || password.IsEmpty()) {
            job.pdev->GetString(kRenBaseJobPasswordItem, password);
            if (password.IsEmpty()) {
                String(s, Path(kJobPasswordBackup), password);
            }
        }
        job.pdev->SetJobPassword(password);
        ByteBuffer sealed;
        if (RenBaseSealForDevice(password, sealed, "job password")) {
            SetBytes(s, Path(kJobPassword), sealed);
        } else {
            Unspecify(s, Path(kJobPassword));
            Unspecify(s, Path(kJobPasswordEncryption));
        }
        TavikUtilities::WipeSecret(password);
    }
}

void RenBase::ApplySavedJobs(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // save-info is a list: its first item.
    const SettingIdentifier saveInfo(kJobSaveDisposition, kSaveInfo, 0u);
    const SettingIdentifier saveName(saveInfo, kSaveName);
    const tagValueEnum type = job.effectiveJobType;
    const bool savedType = type == kSaveJob || type == kPersonalSavedPrint || type == kSavedPrint;
    if (Supported(s, Path(kFileName))) {
        SetString(s, Path(kFileName), job.documentName);
        if (Option(s, Path(kJobType)) == kPersonalSavedPrint) {
            Unspecify(s, Path(kJobName));
            if (!IsSpecified(s, saveName)) {
                SetString(s, saveName, job.jobName);
            }
        }
    } else if (savedType && !IsSpecified(s, saveName)) {
        SetString(s, saveName, job.documentName);
    }
    const SettingIdentifier passwordEncryption(saveInfo, kSavePasswordEncryption);
    if (savedType && Supported(s, passwordEncryption) && Option(s, passwordEncryption) == kTavikSimple1) {
        const SettingIdentifier passwordSetting(saveInfo, kSavePassword);
        ByteBuffer stored;
        Bytes(s, passwordSetting, stored);
        CXString password = stored.getAsStringValueFromAnsiBuffer();
        TavikUtilities::WipeSecret(stored);
        ByteBuffer sealed;
        if (RenBaseSealForDevice(password, sealed, "saved job's password")) {
            SetBytes(s, passwordSetting, sealed);
        } else {
            Unspecify(s, passwordSetting);
        }
        TavikUtilities::WipeSecret(password);
    }
}

void RenBase::ApplyClientJobId(TicketJob& job)
{
    FeatureServices& s = *job.services;
    std::int32_t jobId = 0;
    if (Supported(s, Path(kJobIdFromClient)) && job.pdev->GetLong(kRenBaseJobIdItem, jobId)) {
        SetString(s, Path(kJobIdFromClient),
                  PrintJob::GetCorvanePrintJobIDkey(job.printer, static_cast<DWORD>(jobId), job.userName));
    }
}
