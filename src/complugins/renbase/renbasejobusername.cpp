// The decisions of the job ticket that need more than one setting: the
// job's user name, the job name with the user's rolling index, whether the
// job may keep colour, two capability questions, and the trims of the
// booklet and pad-printing panels.
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/logger.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"

using namespace RenBaseIds;
using namespace RenBaseSettings;

namespace {

// Per-job data: the spooler job id and the names of the access-and-
// verification step and of the LDAP authentication.
constexpr std::int32_t kUserNameJobIdItem = 16;
constexpr std::int32_t kUserNameAccessItem = 45;
constexpr std::int32_t kUserNameLdapItem = 51;
// The private block's entry of the user who last wrote the DEVMODE.
constexpr std::uint16_t kUserNameDevmodeEntry = 4;
constexpr std::int32_t kUserNameMaxJobIndex = 999;
constexpr std::uint64_t kUserNamePdlMask = 0x807C0;
constexpr std::uint64_t kUserNameColourDrivers = 0x400 | 0x80000;
constexpr short kUserNameMonochrome = 1;

CXString UserNameOrNotAvailable(bool present, const CXString& name)
{
    return present ? name : CXString("Not Available");
}

// The private block's entry 4 as text; empty when absent.
CXString UserNameDevmodeEntry(XDevmode& devmode)
{
    CXString name;
    if (devmode.ReadOemDevmode()) {
        devmode.GetStringValue(kUserNameDevmodeEntry, name);
    }
    return name;
}

}  // namespace

bool RenBase::IsUserNameOverrideAllowed()
{
    try {
        const RegistryKey key(3, CXString(kJobUserNameKey), KEY_READ);
        return !key.IsOpen() || key.GetBooleanValue(CXString(kUserNameOverrideValue), true);
    } catch (const ExceptionRegistryRequest&) {
        return true;
    }
}

CXString& RenBase::GetJobUserName(CXString& out, HANDLE printer, XOemPdev& pdev, XDevmode& devmode)
{
    out.Empty();
    // 1.
    if (devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kAccessAndVerification))) {
        pdev.GetString(kUserNameAccessItem, out);
    }
    // 2.
    Logger logger;
    if (Logger::IsLoggingEnabledW(CXString("LDAP"))) {
        logger.OpenFile(CXString("LDAPTraceLog.txt"), CXString("Generating PDL"), false);
    }
    // 3.
    CXString name;
    const bool ldap = pdev.GetString(kUserNameLdapItem, name);
    logger.LogMessage(
        TavikUtilities::formatString("The Username retrieved from LDAP is (%s)", UserNameOrNotAvailable(ldap, name)));
    // 4. The override outranks the other sources while the administrator lets it.
    if (!ldap || name.IsEmpty()) {
        bool present = false;
        name = devmode.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kUserNameOverride), &present);
        logger.LogMessage(TavikUtilities::formatString("The Username retrieved from FEAT_USER_NAME_OVERRIDE is (%s)",
                                                       UserNameOrNotAvailable(present, name)));
        if (present && !name.IsEmpty() && !IsUserNameOverrideAllowed()) {
            logger.LogMessage(CXString("Not using the override feature because the administrator does not allow it"));
            name.Empty();
        }
    }
    if (!name.IsEmpty()) {
        out = name;
        logger.LogMessage(TavikUtilities::formatString("Using (%s) from override features", name));
    }
    // 5.
    if (out.IsEmpty()) {
        std::int32_t jobId = 0;
        if (pdev.GetLong(kUserNameJobIdItem, jobId)) {
            try {
                const PrintJobInfo info = PrintJob::GetJobInfo(printer, static_cast<DWORD>(jobId), 1);
                const JOB_INFO_1W* job = info.GetJobInfo1();
                if (job != nullptr && job->pUserName != nullptr && *job->pUserName != u'\0') {
                    out = CXString(job->pUserName);
                    logger.LogMessage(TavikUtilities::formatString(
                        "Using (%s) from JOB_INFO_1 because the previously obtained username is blank", out));
                }
            } catch (const ExceptionPrintJobFailure&) {
                out.Empty();
                logger.LogMessage(CXString("Not using the name from JOB_INFO_1 because the username of an error!"));
            }
        } else {
            out.Empty();
            logger.LogMessage(CXString("Not using the name from JOB_INFO_1 because the JobId is missing"));
        }
    }
    // 6.
    if (out.IsEmpty() && DriverLoadedContext::IsApplicationOrSplWow64Context()) {
        out = User::GetCurrentUserName();
        logger.LogMessage(TavikUtilities::formatString(
            "Using logger.Logged in user (%s) because we are in the application context", out));
    }
    // 7.
    if (out.IsEmpty()) {
        out = UserNameDevmodeEntry(devmode);
        logger.LogMessage(TavikUtilities::formatString("Using (%s) from devmode", out));
    }
    return out;
}

CXString& RenBase::GetJobNameWithIndex(CXString& out, XDevmode& devmode, HANDLE printer, const CXString& jobName)
{
    const Printer device(printer);
    const DeviceSettingsManager settings(device);
    if (!settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceHideJobName))) {
        out = jobName;
        return out;
    }
    const CXString prefix = UserNameDevmodeEntry(devmode);
    User store{CXString(kJobIndexStore)};
    std::int32_t index = 1;
    // One transaction: no other job of the user takes the same index.
    store.RunAtomically([&] {
        index = store.GetUserDataLongFromRegistry(CXString(kJobIndexSection), CXString(kJobIndexValue), 1);
        if (index > kUserNameMaxJobIndex) {
            index = 1;
        }
        store.StoreUserDataLongInRegistry(CXString(kJobIndexSection), CXString(kJobIndexValue), index + 1);
    });
    // The prefix is text, never a format.
    out = prefix + TavikUtilities::formatString("%03d", index);
    return out;
}

bool RenBase::HasColorCodeInDocumentName(HANDLE printer, const DEVMODEW* devmode, const CXString& name)
{
    const Printer device(printer);
    const DeviceSettingsManager settings(device);
    bool checks = false;
    if (settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceCheckDocNameForColorCode), &checks) &&
        checks) {
        bool coded = false;
        for (const char* code : {"@C", "@c", "%40c", "%40C"}) {
            coded = coded || name.Find(CXString(code)) >= 0;
        }
        if (name.IsEmpty() || !coded) {
            return false;
        }
    }
    bool blackAndWhiteOnly = false;
    if (settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDeviceBlackAndWhiteOnly),
                                                  &blackAndWhiteOnly) == kBlackAndWhiteOnlyEnabled &&
        blackAndWhiteOnly) {
        return false;
    }
    return (PrintDriver::GetDriverCapability(printer, kUserNamePdlMask) & kUserNameColourDrivers) != 0 ||
           devmode == nullptr || devmode->dmColor != kUserNameMonochrome;
}

bool RenBase::IsJobPasswordOverrideSupported(FeatureServices& services)
{
    if (!services.IsFeatureSupported(Path(kJobPasswordOverride), true) ||
        !services.IsFeatureSupported(Path(kJobType), true)) {
        return false;
    }
    const std::unique_ptr<const OptionCapability> capability =
        services.GetOptionFeature(Path(kJobType)).GetOptionCapabilities();
    return capability != nullptr && capability->ValueIsSupported(ValueId(kSecurePrint));
}

bool RenBase::IsAutomaticSupported(const SettingIdentifier& setting)
{
    DataModelManager* model = m_pJobWrapper != nullptr ? m_pJobWrapper->GetWorkflowDataModel() : nullptr;
    if (model == nullptr) {
        return false;
    }
    std::vector<ValueId> values;
    model->GetCapabilitiesIntegrator().GetSupportedValues(setting, values);
    // Each feature's own "automatic": 6019 for most, another value for
    // embedded profiles.
    for (const ValueId& value : values) {
        if (value.GetValueEnum() == kAutomatic || value.GetValueName() == CXString("automatic")) {
            return true;
        }
    }
    return false;
}

namespace {

// Copies the trim chosen on a panel into the trimming collection; the panel's
// or the trimming collection's trigger makes the finishings not travel.
void UserNameApplyTrimming(FeatureServices& s, const SettingIdentifier& panel)
{
    const SettingIdentifier trimming = Path(kFinishingsCol, kTrimmingCol);
    const SettingIdentifier panelTrigger(panel, kEnableBookletTrimTopBottom);
    const bool panelSpecified = IsSpecified(s, panelTrigger);
    const tagValueEnum panelValue = Option(s, panelTrigger);
    const tagValueEnum trimmingValue = Option(s, SettingIdentifier(trimming, kEnableBookletTrimTopBottom));
    if (panelSpecified && panelValue == kTrimTopBottom) {
        Dimension height;
        Dimension position;
        DimensionValue(s, SettingIdentifier(panel, kUiBookletTrimHeight), height);
        DimensionValue(s, SettingIdentifier(panel, kUiBookletTrimPosition), position);
        SetDimension(s, SettingIdentifier(trimming, kTrimFinalHeight), height);
        SetDimension(s, SettingIdentifier(trimming, kTrimPositionOffset), position);
    }
    if (panelValue == kTrimTopBottom || trimmingValue == kTrimTopBottom) {
        Unspecify(s, Path(kFinishings));
    }
}

}  // namespace

void RenBase::ApplyBookletTrimming(FeatureServices& services)
{
    UserNameApplyTrimming(services, Path(kFinishingsCol, kBookletMaking));
}

void RenBase::ApplyPadPrintingTrimming(FeatureServices& services)
{
    UserNameApplyTrimming(services, Path(kPadPrinting));
}
