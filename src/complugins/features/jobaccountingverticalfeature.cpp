#include "complugins/features/jobaccountingverticalfeature.h"

#include <utility>

#include "complugins/features/jobaccountingfeatures.h"
#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/accountidsourcemanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;

// The feature names stay inside this file's own namespace and functions:
// files built in one unity batch never see them.
namespace jobaccountingverticalfeature_detail {

using namespace JobAccountingFeatures;

constexpr const char* kJobAccountingSource = "complugins/features/jobaccountingverticalfeature";
constexpr std::uint32_t kJobAccountingConstraintsContextId = 31640;
constexpr auto kAssertNothing = static_cast<UnsupportedFeatureAssertEnum>(0);

SettingIdentifier AccountingSystemSetting()
{
    return SettingIdentifier(kInstalledOptions, kSystem);
}

SettingIdentifier AccountingFaxSetting()
{
    return SettingIdentifier(kInstalledOptions, kFaxInstalled);
}

std::vector<ValueId> AccountIdsRecord(std::initializer_list<tagValueEnum> values)
{
    return std::vector<ValueId>(values.begin(), values.end());
}

// The current value; the default where the setting holds none.
ValueId CurrentAccountingOption(FeatureServices& services, const SettingIdentifier& setting)
{
    ValueId value;
    services.GetOptionFeature(setting).GetValue(value, kAssertNothing);
    return value;
}

bool CurrentAccountingBoolean(FeatureServices& services, tagFeatureEnum feature)
{
    bool value = false;
    services.GetBooleanFeature(SettingIdentifier(feature)).GetValue(value, kAssertNothing);
    return value;
}

void AddAccountingConstraint(IConstraintsIntegratorMkII& constraints, const Condition& trigger, const Condition& target,
                             const ConstraintMkIIOptions& options = ConstraintMkIIOptions())
{
    constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
}

// C1 to C3: who may edit the user id.
void AddUserIdEditConstraints(IConstraintsIntegratorMkII& constraints)
{
    const ConstrainableFeature edit(kUserIdEdit);
    const Condition disallowed(edit, EQUAL_TO, kDisallowEdit, ConditionOptions());
    const Condition allowed(edit, EQUAL_TO, kAllowEdit, ConditionOptions());
    AddAccountingConstraint(constraints, disallowed,
                            Condition(ConstrainableFeature(kUserId), EQUAL_TO,
                                      JobAccountingVerticalFeature::GetLoginNamePlaceholder(), ConditionOptions()));
    AddAccountingConstraint(constraints, disallowed,
                            Condition(ConstrainableFeature(kUseLoginName), EQUAL_TO, true, ConditionOptions()));
    AddAccountingConstraint(constraints, allowed,
                            Condition(ConstrainableFeature(kUseLoginName), EQUAL_TO, false, ConditionOptions()));
}

// C4 and C5, or C6 and C7: a passcode's encryption is chosen exactly while
// the device has an accounting system.
void AddPasscodeEncryptionConstraints(IConstraintsIntegratorMkII& constraints, tagFeatureEnum encryption)
{
    const ConstrainableFeature system(AccountingSystemSetting());
    const ValSet noSystem(VALUE_ENUM_UNSPECIFIED, kSystemNone);
    const ConstrainableFeature target(encryption);
    AddAccountingConstraint(constraints, Condition(system, NOT_EQUAL_TO, noSystem, ConditionOptions()),
                            Condition(target, NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED, ConditionOptions()));
    AddAccountingConstraint(constraints, Condition(system, EQUAL_TO, noSystem, ConditionOptions()),
                            Condition(target, EQUAL_TO, VALUE_ENUM_UNSPECIFIED, ConditionOptions()),
                            ConstraintMkIIOptions(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL));
}

// Each custom-prompt switch, the prompt option's value that belongs to it,
// and what of colour and fax that value needs.
struct CustomPromptRow {
    tagFeatureEnum customPrompt;
    tagValueEnum promptValue;
    bool needsColor;
    bool needsFax;
};
constexpr CustomPromptRow kCustomPromptRows[] = {
    {kCustomPromptForColor, kPromptForColor, true, false},
    {kCustomPromptForFax, kPromptForFax, false, true},
    {kCustomPromptForColorAndFax, kPromptForColorAndFax, true, true},
};

const CustomPromptRow* FindCustomPromptRow(tagFeatureEnum customPrompt)
{
    for (const CustomPromptRow& row : kCustomPromptRows) {
        if (row.customPrompt == customPrompt) {
            return &row;
        }
    }
    return nullptr;
}

bool CustomPromptFits(const CustomPromptRow& row, bool color, bool fax)
{
    return (!row.needsColor || color) && (!row.needsFax || fax);
}

}  // namespace jobaccountingverticalfeature_detail

JobAccountingVerticalFeature::JobAccountingVerticalFeature() = default;

JobAccountingVerticalFeature::~JobAccountingVerticalFeature() = default;

CXString JobAccountingVerticalFeature::GetLoginNamePlaceholder()
{
    using namespace jobaccountingverticalfeature_detail;
    return TextResourceLoader::LoadStringW(kLoginNamePlaceholderText);
}

ProductData& JobAccountingVerticalFeature::RequireProductData(const char* method) const
{
    using namespace jobaccountingverticalfeature_detail;
    if (m_pProductData == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kJobAccountingSource, __LINE__, method);
    }
    return *m_pProductData;
}

void JobAccountingVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    using namespace jobaccountingverticalfeature_detail;
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const auto supported = [&caps](const SettingIdentifier& setting) {
        return caps.IsFeatureSupported(setting, true, true);
    };
    // A device without an accounting system gets nothing of this feature.
    if (!supported(AccountingSystemSetting())) {
        return;
    }
    const ProductData& product = RequireProductData("JobAccountingVerticalFeature::IntegrateSourceData");
    IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
    const bool color = product.IsColorCapable();
    const bool fax = supported(AccountingFaxSetting());
    const bool userIds = supported(SettingIdentifier(kStdUserId));
    const bool accountIds = supported(SettingIdentifier(kStdAccountId));
    const bool billingIds = supported(SettingIdentifier(kStdBillingId));

    std::vector<FeatureId> features{FeatureId(kPromptOption), FeatureId(kSaveIds)};
    const auto collect = [&features](std::initializer_list<tagFeatureEnum> more) {
        for (const tagFeatureEnum feature : more) {
            features.emplace_back(feature);
        }
    };
    if (userIds) {
        collect({kMaskUserId, kMaskUserIdEnable});
    }
    if (billingIds) {
        collect({kMaskBillingId, kMaskBillingIdEnable});
    }
    if (accountIds) {
        collect({kMaskAccountId, kMaskAccountIdEnable});
    }
    collect({kAccountType, kSuspendPrompt, kSuspendPromptEnable, kCustomPrompt});
    for (const CustomPromptRow& row : kCustomPromptRows) {
        if (CustomPromptFits(row, color, fax)) {
            features.emplace_back(row.customPrompt);
        }
    }
    if (!product.IsAnyCode9Allowed()) {
        collect({kCustomPromptNotSupported});
    }
    if (accountIds) {
        // Ids from the administrator's file take the place of a free account id.
        if (!GetAccountIdList().empty()) {
            collect({kFileAccountId, kAccountIdFile});
        } else {
            collect({kAccountId});
        }
    }
    {
        const ScopedExecutionContext context(kJobAccountingConstraintsContextId, kJobAccountingSource,
                                             "JobAccountingVerticalFeature::IntegrateSourceData", __LINE__);
        if (userIds) {
            collect({kUserId, kUserIdEdit, kUseLoginName});
            AddUserIdEditConstraints(constraints);
        }
        if (supported(SettingIdentifier(kStdUserPasscode))) {
            collect({kUserPasscode});
        }
        if (supported(SettingIdentifier(kStdUserPasscodeEncryption))) {
            collect({kUserPasscodeEncryption});
            AddPasscodeEncryptionConstraints(constraints, kUserPasscodeEncryption);
        }
        if (billingIds) {
            collect({kBillingId});
        }
        if (supported(SettingIdentifier(kStdBillingPasscode))) {
            collect({kBillingPasscode});
        }
        if (supported(SettingIdentifier(kStdBillingPasscodeEncryption))) {
            collect({kBillingPasscodeEncryption});
            AddPasscodeEncryptionConstraints(constraints, kBillingPasscodeEncryption);
        }
    }
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);

    std::vector<ValueId> prompts = AccountIdsRecord({kPromptNever, kPromptEveryJob});
    for (const CustomPromptRow& row : kCustomPromptRows) {
        if (CustomPromptFits(row, color, fax)) {
            prompts.emplace_back(row.promptValue);
        }
    }
    if (supported(SettingIdentifier(kAccountingRequired))) {
        prompts.emplace_back(kPromptForMonochromeAndColor);
    }
    caps.AddOptionsCapability(SettingIdentifier(kPromptOption), prompts, true);
    caps.AddIntegerRangeCapability(SettingIdentifier(kSuspendPrompt), 0, 120);
    caps.AddOptionsCapability(SettingIdentifier(kSaveIds), AccountIdsRecord({kSaveIdsOff, kSaveIdsOn}), true);
    caps.AddOptionsCapability(SettingIdentifier(kMaskUserId), AccountIdsRecord({kMaskUserIdOff, kMaskUserIdOn}), true);
    caps.AddOptionsCapability(SettingIdentifier(kMaskBillingId),
                              AccountIdsRecord({kMaskBillingIdOff, kMaskBillingIdOn}), true);
    caps.AddOptionsCapability(SettingIdentifier(kMaskAccountId),
                              AccountIdsRecord({kMaskAccountIdOff, kMaskAccountIdOn}), true);
    caps.AddOptionsCapability(SettingIdentifier(kAccountType),
                              AccountIdsRecord({kDefaultGroupAccount, kGeneralAccount, kGroupAccount}), true);

    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    const auto setOption = [&defaults](tagFeatureEnum feature, tagValueEnum value) {
        defaults.GetOptionFeature(FeatureId(feature)).SetValue(ValueId(value), true, false);
    };
    const auto setFalseWhenSupported = [&](tagFeatureEnum feature) {
        if (supported(SettingIdentifier(feature))) {
            defaults.GetBooleanFeature(FeatureId(feature)).SetValue(false);
        }
    };
    const auto setEmptyWhenSupported = [&](tagFeatureEnum feature) {
        if (supported(SettingIdentifier(feature))) {
            defaults.GetStringFeature(FeatureId(feature)).SetValue(CXString());
        }
    };
    // The encryption follows the device's own choice for its passcode.
    const auto setEncryptionWhenSupported = [&](tagFeatureEnum deviceEncryption, tagFeatureEnum encryption) {
        if (!supported(SettingIdentifier(deviceEncryption))) {
            return;
        }
        caps.AddOptionsCapability(SettingIdentifier(encryption),
                                  AccountIdsRecord({kEncryptionNone, kEncryptionTavikSimple1}), true);
        ValueId deviceDefault;
        defaults.GetOptionFeature(FeatureId(deviceEncryption)).GetValue(deviceDefault, kAssertNothing);
        if (deviceDefault.GetValueEnum() != VALUE_ENUM_UNSPECIFIED) {
            defaults.GetOptionFeature(FeatureId(encryption)).SetValue(deviceDefault, true, false);
        }
    };
    setOption(kPromptOption, kPromptEveryJob);
    setOption(kSaveIds, kSaveIdsOn);
    setOption(kMaskUserId, kMaskUserIdOn);
    setOption(kMaskBillingId, kMaskBillingIdOn);
    setOption(kMaskAccountId, kMaskAccountIdOn);
    setOption(kAccountType, kDefaultGroupAccount);
    for (const tagFeatureEnum feature : {kMaskUserIdEnable, kMaskAccountIdEnable, kMaskBillingIdEnable,
                                         kCustomPromptForColor, kCustomPromptForFax, kCustomPromptForColorAndFax}) {
        setFalseWhenSupported(feature);
    }
    defaults.GetIntegerFeature(FeatureId(kSuspendPrompt)).SetValue(0);
    defaults.GetBooleanFeature(FeatureId(kSuspendPromptEnable)).SetValue(false);
    setEmptyWhenSupported(kUserId);
    setFalseWhenSupported(kUseLoginName);
    setEmptyWhenSupported(kAccountId);
    setEmptyWhenSupported(kUserPasscode);
    setEncryptionWhenSupported(kStdUserPasscodeEncryption, kUserPasscodeEncryption);
    setEncryptionWhenSupported(kStdBillingPasscodeEncryption, kBillingPasscodeEncryption);
    if (supported(SettingIdentifier(kUserIdEdit))) {
        caps.AddOptionsCapability(SettingIdentifier(kUserIdEdit), AccountIdsRecord({kAllowEdit, kDisallowEdit}), true);
        setOption(kUserIdEdit, kAllowEdit);
    }
    setEmptyWhenSupported(kBillingPasscode);
    setEmptyWhenSupported(kBillingId);
}

void JobAccountingVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    using namespace jobaccountingverticalfeature_detail;
    const SettingIdentifier settings[] = {
        SettingIdentifier(kUniversalDriverModels),
        SettingIdentifier(kCustomPrompt),
        SettingIdentifier(kCustomPromptForColor),
        SettingIdentifier(kCustomPromptForFax),
        SettingIdentifier(kCustomPromptForColorAndFax),
        AccountingSystemSetting(),
        SettingIdentifier(kInstalledOptions, kReportedSystem),
        AccountingFaxSetting(),
        SettingIdentifier(kAccountingRequired),
    };
    for (const SettingIdentifier& setting : settings) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), setting,
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void JobAccountingVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    using namespace jobaccountingverticalfeature_detail;
    m_pFeatureServices = &services;
    if (!services.IsFeatureSupported(SettingIdentifier(kUserId), true)) {
        return;
    }
    CXString userId;
    services.GetStringFeature(SettingIdentifier(kUserId)).GetValue(userId, kAssertNothing);
    services.GetOptionFeature(SettingIdentifier(kUserIdEdit))
        .SetValue(ValueId(userId == GetLoginNamePlaceholder() ? kDisallowEdit : kAllowEdit), true, false);
}

void JobAccountingVerticalFeature::ProcessNotification(const INotification& notification,
                                                       std::uint32_t /*deliveryNumber*/)
{
    using namespace jobaccountingverticalfeature_detail;
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const auto supported = [&services](tagFeatureEnum feature) {
        return services.IsFeatureSupported(SettingIdentifier(feature), true);
    };
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT) {
            continue;
        }
        switch (static_cast<std::int32_t>(change->GetSettingIdWithContext().GetLeafFeatureEnum())) {
        case kCustomPromptForColor:
        case kCustomPromptForFax:
        case kCustomPromptForColorAndFax:
            UpdatePromptOptionsOffered(change->GetSettingIdWithContext().GetLeafFeatureEnum());
            break;
        case kFaxInstalled:
            UpdatePromptOptionsOffered(kCustomPromptForFax);
            UpdatePromptOptionsOffered(kCustomPromptForColorAndFax);
            break;
        case kSystem:
            UpdatePromptOptionsOffered(kCustomPromptForColor);
            UpdatePromptOptionsOffered(kCustomPromptForFax);
            UpdatePromptOptionsOffered(kCustomPromptForColorAndFax);
            break;
        case kReportedSystem: {
            // A connected device that the settings service describes tells
            // the accounting system itself.
            const tagValueEnum connection =
                CurrentAccountingOption(services, SettingIdentifier(kDeviceConnection)).GetValueEnum();
            if ((connection != kConnected && connection != kConnectedWithData) ||
                !services.IsFeatureSupported(AccountingSystemSetting(), true)) {
                break;
            }
            CXString support = RequireProductData("JobAccountingVerticalFeature::ProcessNotification")
                                   .GetInfo(CXString("TKDS_SUPPORT"));
            support.Trim();
            if (!support.IsEmpty()) {
                services.GetOptionFeature(AccountingSystemSetting())
                    .SetValue(CurrentAccountingOption(services, SettingIdentifier(kInstalledOptions, kReportedSystem)),
                              true, false);
            }
            break;
        }
        case kAccountingRequired:
            if (supported(kPromptOption)) {
                ApplyAccountingRequired();
            }
            break;
        case kCustomPrompt:
            if (!CurrentAccountingBoolean(services, kCustomPrompt) &&
                RequireProductData("JobAccountingVerticalFeature::ProcessNotification").IsAnyCode9Allowed()) {
                for (const tagFeatureEnum feature :
                     {kCustomPromptForColor, kCustomPromptForFax, kCustomPromptForColorAndFax}) {
                    if (supported(feature)) {
                        services.GetBooleanFeature(SettingIdentifier(feature)).SetValue(false);
                    }
                }
            }
            break;
        default:
            break;
        }
    }
}

void JobAccountingVerticalFeature::ApplyAccountingRequired()
{
    using namespace jobaccountingverticalfeature_detail;
    FeatureServices& services = *m_pFeatureServices;
    OptionFeatureRef prompt = services.GetOptionFeature(SettingIdentifier(kPromptOption));
    const ListOfValuesRef required = services.GetListOfValues(SettingIdentifier(kAccountingRequired));
    bool color = false;
    bool fax = false;
    bool monochrome = false;
    const unsigned int items = required.GetNumItems();
    for (unsigned int item = 0; item < items; ++item) {
        switch (static_cast<std::int32_t>(required.GetOptionFeature(item).GetValue().GetValueEnum())) {
        case VALUE_ENUM_UNSPECIFIED:
        case kRequiredNone:
            prompt.SetValue(ValueId(kPromptNever), true, false);
            break;
        case kRequiredAllJobs:
            prompt.SetValue(ValueId(kPromptEveryJob), true, false);
            break;
        case kRequiredColorJobs:
            color = true;
            break;
        case kRequiredFaxJobs:
            fax = true;
            break;
        case kRequiredMonochromeJobs:
            monochrome = true;
            break;
        default:
            break;
        }
    }
    if (color && fax) {
        prompt.SetValue(ValueId(kPromptForColorAndFax), true, false);
    } else if (monochrome) {
        prompt.SetValue(ValueId(kPromptForMonochromeAndColor), true, false);
    } else if (color) {
        prompt.SetValue(ValueId(kPromptForColor), true, false);
    } else if (fax) {
        prompt.SetValue(ValueId(kPromptForFax), true, false);
    }
}

void JobAccountingVerticalFeature::UpdateCustomPromptOption(tagFeatureEnum customPrompt)
{
    UpdatePromptOptionsOffered(customPrompt);
}

void JobAccountingVerticalFeature::UpdatePromptOptionsOffered(tagFeatureEnum customPrompt)
{
    using namespace jobaccountingverticalfeature_detail;
    const CustomPromptRow* row = FindCustomPromptRow(customPrompt);
    if (row == nullptr || m_pFeatureServices == nullptr || m_pSourceDataIntegrator == nullptr ||
        !m_pFeatureServices->IsFeatureSupported(SettingIdentifier(customPrompt), true)) {
        return;
    }
    const tagValueEnum offered = row->promptValue;
    FeatureServices& services = *m_pFeatureServices;
    const ProductData& product = RequireProductData("JobAccountingVerticalFeature::UpdatePromptOptionsOffered");
    const tagValueEnum system = CurrentAccountingOption(services, AccountingSystemSetting()).GetValueEnum();
    const bool otherSystem = system != kSystemNone && system != kSystemStandard && system != kSystemNetwork;
    // Where the device gives custom prompts the switch decides; elsewhere
    // the product's own permission.
    const bool customPrompts =
        (system == kSystemStandard && (product.IsTKSACode9Allowed() || product.IsTKDSPromptingAllowed())) ||
        (system == kSystemNetwork && (product.IsTKNACode9Allowed() || product.IsTKDSPromptingAllowed())) ||
        (otherSystem && (product.IsCode9Allowed() || product.IsTKDSPromptingAllowed()));
    // (The colour-and-fax value needs only one of the two permissions.)
    bool enabled = customPrompts ? CurrentAccountingBoolean(services, customPrompt)
                                 : (row->needsColor && product.IsColorAccountingPromptAllowed()) ||
                                       (row->needsFax && product.IsFaxAccountingPromptAllowed());
    if (enabled) {
        // It needs all that the device has of colour and fax.
        const bool faxInstalled =
            CurrentAccountingOption(services, AccountingFaxSetting()).GetValueEnum() == kFaxIsInstalled;
        enabled = CustomPromptFits(*row, product.IsColorCapable(), product.IsFaxCapable() && faxInstalled);
    }
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier promptSetting(kPromptOption);
    if (enabled) {
        caps.AddOptionsCapability(promptSetting, {ValueId(offered)}, true);
        return;
    }
    OptionFeatureRef prompt = services.GetOptionFeature(promptSetting);
    if (CurrentAccountingOption(services, promptSetting).GetValueEnum() == offered) {
        prompt.SetValue(prompt.GetDefaultValue(), true, false);
    }
    caps.RemoveOptionsCapability(promptSetting, {ValueId(offered)});
}

CXString JobAccountingVerticalFeature::GetCurrentPrinterName() const
{
    using namespace jobaccountingverticalfeature_detail;
    if (m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE) {
        return Printer(m_hPrinter).GetPrinterName();
    }
    if (m_pFeatureServices != nullptr) {
        return CurrentAccountingOption(*m_pFeatureServices, SettingIdentifier(kPrinterName)).GetDisplayString();
    }
    if (m_pSourceDataIntegrator != nullptr) {
        return m_pSourceDataIntegrator->GetDefaultSettings()
            .GetOptionFeature(FeatureId(kPrinterName))
            .GetValue()
            .GetDisplayString();
    }
    return CXString();
}

std::vector<CXString> JobAccountingVerticalFeature::GetAccountIdList()
{
    std::vector<CXString> list;
    LoadAccountIdList(list);
    return list;
}

void JobAccountingVerticalFeature::LoadAccountIdList(std::vector<CXString>& list)
{
    using namespace jobaccountingverticalfeature_detail;
    const CXString printerName = GetCurrentPrinterName();
    if (m_pAccountIdSource == nullptr || m_pAccountIdSource->GetPrinterName().CompareNoCase(printerName) != 0) {
        m_pAccountIdSource = std::make_unique<AccountIDSourceManager>(printerName);
    }
    CXString fileName;
    if (m_pAccountIdSource->GetAccountIDFileName(fileName, false)) {
        list = m_pAccountIdSource->GetAccountIDs(fileName);
    }
}
