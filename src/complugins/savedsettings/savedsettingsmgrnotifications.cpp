// What the saved-settings manager does when the model tells it of a change
// or an event: it keeps the configured defaults and job-type rules in force,
// sets the private interface features that follow job types and finishing,
// and carries out what the user interface asks of saved settings.
#include <algorithm>
#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/savedsettings/savedsettingsconstraints.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/printer.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;
using SSC = SavedSettingsConstraints;

namespace {

// Every execution context opened below carries this same name. Two of the leading numbers, 31589
// and 31592, are used twice, so it is __LINE__ that tells those places apart.
const char* const kNotificationsMethod = "SavedSettingsMgr::ProcessNotification";

// Compares the enumerator alone, whatever feature the ids belong to. An empty list holds nothing
// and gives false.
bool HoldsValue(const std::vector<ValueId>& values, std::int32_t value)
{
    return std::any_of(values.begin(), values.end(), [value](const ValueId& v) { return v.GetValueEnum() == value; });
}

// The name an event carries; empty without one.
const CXString* EventName(void* param)
{
    // The cast checks nothing. For EVENT_DRIVER_UI_LOAD the parameter points to an integer, so the
    // result may be followed only under events that do carry a name.
    return static_cast<const CXString*>(param);
}

}  // namespace

// Feature changes are taken only out of a bundle, and events only when they arrive on their own: a
// lone change or an event inside a bundle passes without effect. Changes go to
// ProcessFeatureChange, events to HandleEvent and, where they name a feature, to
// HandleEventWithFeature as well.
void SavedSettingsMgr::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // Both conditions must hold. An installation that is not complete is still served in the other
    // modes, because RunStartUpSequence has a branch of its own for it.
    if (m_iInstallationState != kInstalledState && m_iMode == 2) {
        return;
    }
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        // The loop has no step expression because GetNext moves the iterator on. It must therefore
        // be called exactly once in each round.
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext())) {
                ProcessFeatureChange(*change);
            }
        }
        return;
    }
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event == nullptr) {
        return;
    }
    const EventEnum id = event->GetEventId().GetEventEnum();
    // The plain handler sees every event first, also those with a feature. The two switches share
    // no event, so an event finds its work in one of them at most.
    HandleEvent(id);
    if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(event)) {
        HandleEventWithFeature(id, withFeature->GetFeatureEnum(), withFeature->GetParam());
    }
}

// ---- Setting changes ----

void SavedSettingsMgr::ProcessFeatureChange(const FeatureChangeNotification& change)
{
    // The instance, the kind of change and the leaf feature together choose the reaction. A
    // changed default ends here; the remaining cases exclude one another, and the staple rule is
    // looked at after them.
    const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
    const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
    const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();
    if (instance == SETTINGS_DEFAULT && kind == FEAT_CHANGE_VALUE_CHANGED) {
        ReapplyConfiguredDefault(leaf);
        return;
    }
    const bool currentValue = instance == SETTINGS_CURRENT && kind == FEAT_CHANGE_VALUE_CHANGED;
    // The flag starts as true, so if GetValue leaves it untouched nothing is deleted. Only a value
    // that was read as false removes the named settings.
    if (currentValue && leaf == ssf::kDeviceConfigureSavedSettings && m_pModelServices != nullptr) {
        bool enabled = true;
        m_pModelServices->GetBooleanFeature(SettingIdentifier(leaf)).GetValue(enabled, UnsupportedFeatureAssertEnum(4));
        if (!enabled) {
            DeleteAllOwnNamedSettings();
        }
    } else if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_SUPPORTED_CHANGED &&
               (leaf == ssf::kJobType || leaf == ssf::kSizesToRotate)) {
        RebuildJobTypeConstraints();
    } else if (currentValue && leaf == ssf::kJobType) {
        ProcessJobTypeChange();
    }
    // This runs after any change of a current value, not just of a finishing one, until the rule
    // has been met once. The test for the model services also covers CheckOneStapleRule, which
    // uses the pointer without looking.
    if (currentValue && m_pModelServices != nullptr && m_bCurrentSettingsReady) {
        CheckOneStapleRule();
    }
}

// Works on a copy of the configured entry: its value is first turned into one the device offers,
// then put before the defaults gate, and only then written to the default settings. Without a
// configuration manager, an integrator or an entry for the feature nothing happens.
void SavedSettingsMgr::ReapplyConfiguredDefault(tagFeatureEnum feature)
{
    if (m_pCommonFeatureConfigMgr == nullptr || m_pIntegrator == nullptr) {
        return;
    }
    ConfigurationEntry entry;
    if (!m_pCommonFeatureConfigMgr->GetConfigurationEntry(feature, entry)) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = m_pIntegrator->GetCapabilitiesIntegrator();
    const DefaultSettingsEnum active = m_pIntegrator->GetAdvancedDefaultSettingsInterface().GetActiveDefaultsKind();
    // A device may offer saved print without the personal kind. The configured value then becomes
    // VAL_SAVED_PRINT, provided the job type is supported and has that option.
    if (entry.m_eValue == VAL_PERSONAL_SAVED_PRINT &&
        capabilities.IsFeatureSupported(SettingIdentifier(ssf::kJobType), true, true) &&
        OptionsHold(ssf::kJobType, VAL_SAVED_PRINT)) {
        entry.m_eValue = static_cast<tagValueEnum>(VAL_SAVED_PRINT);
    }
    if (capabilities.IsFeatureSupported(SettingIdentifier(ssf::kSizesToRotate), true, true)) {
        // Each pair holds the size as the device lists it, then the size as it may be configured.
        // With VAL_NA_13X19 configured and VAL_12_99X19 among the options, the entry becomes
        // VAL_12_99X19. If the device lists none of the three, the configured value stays.
        constexpr std::int32_t kRotatedSizes[][2] = {
            {VAL_12_99X18, VAL_NA_13X18}, {VAL_12_99X19, VAL_NA_13X19}, {VAL_12X17_99, VAL_NA_12X18}};
        bool matched = false;
        for (const ValueId& option : GetOptions(ssf::kSizesToRotate)) {
            for (const auto& pair : kRotatedSizes) {
                if (option.GetValueEnum() == pair[0] && entry.m_eValue == pair[1]) {
                    entry.m_eValue = option.GetValueEnum();
                    matched = true;
                    break;
                }
            }
            // The inner break leaves only the table, so this flag is needed to leave the options
            // too. The first option that fits decides.
            if (matched) {
                break;
            }
        }
    }
    // The gate judges the entry with its adjusted value, so it has to come after both
    // replacements.
    if (PassesDefaultsGate(entry, active)) {
        ApplyConfigurationEntryToDefaults(m_pIntegrator->GetDefaultSettings(), entry);
    }
}

// Goes through the job-scope entries that pass the constraints gate and adds a constraint for job
// type and for sizes to rotate, as far as the device supports the configured value. Entries for
// other features add nothing.
void SavedSettingsMgr::RebuildJobTypeConstraints()
{
    if (m_pIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = m_pIntegrator->GetCapabilitiesIntegrator();
    const ListOfFeaturesRef defaults = m_pIntegrator->GetDefaultSettings();
    SavedSettingsConstraints add(m_pIntegrator->GetConstraintsIntegrator());
    for (ConfigurationEntry& entry : ConfigurationEntries()) {
        if (entry.m_iScope != ConfigurationEntry::SCOPE_JOB || !PassesConstraintsGate(entry)) {
            continue;
        }
        const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
        // The pointer is null when the feature has no option capabilities. The lambda below then
        // answers false for every value, so no standing constraint is added for it.
        const std::unique_ptr<const OptionCapability> options =
            defaults.GetOptionFeature(FeatureId(feature)).GetOptionCapabilities();
        auto supported = [&](std::int32_t value) {
            return options != nullptr && options->ValueIsSupported(ssf::FixedValue(value));
        };
        if (feature == ssf::kJobType) {
            // A configured fax job type depends on a unit that can be installed or removed, so its
            // constraint is bound to the fax unit being installed instead of standing permanently.
            if (capabilities.IsFeatureSupported(SettingIdentifier(ssf::kInstallableOptions, ssf::kFaxOutUnit), true,
                                                true) &&
                entry.m_eValue == VAL_TKDV_JOB_TYPE_FAX) {
                add.Add(SSC::InstalledOptionIs(ssf::kFaxOutUnit, VAL_INSTALLABLE_FAX_OUT_ACTUAL_INSTALLED),
                        SSC::OptionIs(ssf::kJobType, VAL_TKDV_JOB_TYPE_FAX), SSC::Restriction());
            }
            // The replacement has to precede the next test. With VAL_PERSONAL_SAVED_PRINT
            // configured and only VAL_SAVED_PRINT offered, the entry changes here, is then found
            // supported, and yields a standing constraint on VAL_SAVED_PRINT.
            if (entry.m_eValue == VAL_PERSONAL_SAVED_PRINT && supported(VAL_SAVED_PRINT)) {
                entry.m_eValue = static_cast<tagValueEnum>(VAL_SAVED_PRINT);
            }
            // Fax is left out because its constraint is the conditional one above. A standing one
            // would hold even without the fax unit.
            if (entry.m_eValue != VAL_TKDV_JOB_TYPE_FAX && supported(entry.m_eValue)) {
                add.Add(SSC::Standing(), SSC::OptionIs(ssf::kJobType, entry.m_eValue), SSC::Restriction());
            }
        } else if (feature == ssf::kSizesToRotate && supported(entry.m_eValue)) {
            add.Add(SSC::Standing(), SSC::Disable(ssf::kSizesToRotate), SSC::DisabledWithMessage());
        }
    }
}

// Brings the private interface features into line after the job type has changed. The options are
// read once at the start, so the options set on the way do not alter the list being walked.
void SavedSettingsMgr::ProcessJobTypeChange()
{
    if (m_pIntegrator == nullptr) {
        return;
    }
    const std::vector<ValueId> options = GetOptions(ssf::kJobType);
    const bool services = m_pModelServices != nullptr;
    // What counts is that fax is among the options, not that it is the job type now selected.
    if (services && HoldsValue(options, VAL_TKDV_JOB_TYPE_FAX)) {
        SetOption(ssf::kFaxJobType, VAL_FAX_ON);
    }
    // Follows the model services pointer without a test, so each use below stands behind the check
    // of services.
    auto storageNotInstalled = [&] {
        return m_pModelServices->GetOptionFeature(SettingIdentifier(ssf::kInstallableOptions, ssf::kJobStorage))
                   .GetValue()
                   .GetValueEnum() == VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_NOT_INSTALLED;
    };
    const auto enforced = m_enforcedJobTypes.find(ssf::kJobType);
    if (services && !m_enforcedJobTypes.empty()) {
        // Other features may be enforced while the job type is not. Then j is VAL_UNSPECIFIED, and
        // ordinary options match neither branch.
        const std::int32_t j = enforced == m_enforcedJobTypes.end() ? VAL_UNSPECIFIED : enforced->second.GetValueEnum();
        for (const ValueId& option : options) {
            if (option.GetValueEnum() == j) {
                SetOption(ssf::kJobTypeDisable, VAL_TKDV_PRIV_UI_JOB_TYPE_DISABLE_ON);
            } else if (option.GetValueEnum() == VAL_SAVED_PRINT && j == VAL_PERSONAL_SAVED_PRINT) {
                // An enforced personal saved print is met by plain saved print, but only where job
                // storage is not reported as absent. With the options none and saved print and
                // storage installed, the first matches nothing; the second selects saved print,
                // switches the disable feature on and ends the loop.
                if (storageNotInstalled()) {
                    continue;
                }
                SetOption(ssf::kJobType, VAL_SAVED_PRINT);
                SetOption(ssf::kJobTypeDisable, VAL_TKDV_PRIV_UI_JOB_TYPE_DISABLE_ON);
                break;
            }
        }
    }
    // The size is tested before the elements are read, and the order counts: none first, saved
    // print second. With exactly these two and no storage, the job type control is disabled even
    // if nothing is enforced, while the job type itself is left as it is.
    if (services && options.size() == 2 && options[0].GetValueEnum() == VAL_TKDV_JOB_TYPE_NONE &&
        options[1].GetValueEnum() == VAL_SAVED_PRINT && storageNotInstalled() && IsSupported(ssf::kJobTypeDisable)) {
        SetOption(ssf::kJobTypeDisable, VAL_TKDV_PRIV_UI_JOB_TYPE_DISABLE_ON);
    }
}

// If the simple finishing feature is supported, its options alone decide; the one-staple feature
// is asked only when it is not. The caller must have checked that the model services exist.
void SavedSettingsMgr::CheckOneStapleRule()
{
    bool satisfied = false;
    if (IsSupported(ssf::kFinishingSimple)) {
        const std::unique_ptr<const OptionCapability> capability =
            m_pModelServices->GetOptionFeature(SettingIdentifier(ssf::kFinishingSimple)).GetOptionCapabilities();
        satisfied = capability != nullptr &&
                    capability->ValueIsSupported(ssf::FixedValue(VAL_TKDV_UI_FINSHING_SIMPLE_TKDV_20));
    } else {
        satisfied = IsSupported(ssf::kFinishingOneStaple);
    }
    // Leaving here keeps m_bCurrentSettingsReady set, so the next change of a current value tries
    // the rule again.
    if (!satisfied) {
        return;
    }
    // The flag is up just while SetOption runs, which marks whatever happens during that call.
    // Clearing m_bCurrentSettingsReady afterwards makes the rule act once: later changes stop at
    // the test in ProcessFeatureChange until the flag is raised again.
    m_bFirstNotificationFlag = true;
    SetOption(ssf::kOneStapleTwoSided, VAL_TKDV_PRIV_UI_ONE_STAPLE_TWO_SIDED_ON);
    m_bFirstNotificationFlag = false;
    m_bCurrentSettingsReady = false;
}

// ---- Events ----

void SavedSettingsMgr::HandleEvent(EventEnum event)
{
    // Many branches depend on which defaults the caller is editing. In the two application
    // contexts OK and Apply store nothing here.
    const bool adminOrUser = m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS ||
                             m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_USER_DEFAULTS;
    switch (event) {
    case EVENT_DRIVER_UI_MAIN_OK:
    case EVENT_DRIVER_UI_MAIN_APPLY:
        if (m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS) {
            SaveAdminDefaults();
        } else if (m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_USER_DEFAULTS) {
            SaveUserDefaultsByPrinter();
        }
        // Apply goes further than OK: in the administrator and user contexts the current settings
        // also become the model's defaults, after they have been stored. The loaded event follows
        // in every context.
        if (event == EVENT_DRIVER_UI_MAIN_APPLY) {
            if (adminOrUser) {
                const ScopedExecutionContext context(31589, kExecutionContextSource, kNotificationsMethod, __LINE__);
                PromoteCurrentSettingsToDefaults();
            }
            SendSavedSettingsLoadedEvent();
        }
        break;
    case EVENT_DRIVER_UI_DEFAULT_ALL: ResetAllSettings(); break;
    case EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT: RunStartUpSequence(); break;
    case EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED: LoadDefaultsOnFullInitialisation(); break;
    case EVENT_DRIVER_UI_VISIBLE: m_bSecondNotificationFlag = true; break;
    default: break;
    }
}

// The whole reset runs inside one open transaction. No branch may return early, because the close
// at the end has to be reached even for a context that matches no case.
void SavedSettingsMgr::ResetAllSettings()
{
    const std::unique_ptr<TransactionRef> transaction = CurrentServices().GetOpenTransactionRef();
    auto resetToStandardDefaults = [&] {
        const ScopedExecutionContext context(31590, kExecutionContextSource, kNotificationsMethod, __LINE__);
        IDefaultSettings& defaults = Integrator().GetAdvancedDefaultSettingsInterface();
        // The standard defaults are active only while the event is sent. The kind that was active
        // before is remembered first and put back afterwards, so the reset does not change which
        // defaults the model goes on using.
        const DefaultSettingsEnum remembered = defaults.GetActiveDefaultsKind();
        defaults.SetActiveDefaults(DEFAULT_SETTINGS_STANDARD);
        SendDefaultAllEvent();
        defaults.SetActiveDefaults(remembered);
    };
    switch (m_eDriverDefaultsContext) {
    case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS: resetToStandardDefaults(); break;
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS:
        // A user goes back to the administrator's stored defaults where there are some. An empty
        // buffer counts as none and leads to the standard defaults.
        if (m_adminDocDefaults.GetSize() != 0) {
            const ScopedExecutionContext context(31591, kExecutionContextSource, kNotificationsMethod, __LINE__);
            LoadRequestedSetting(FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, m_adminDocDefaults);
        } else {
            resetToStandardDefaults();
        }
        break;
    // Applications go back to whichever defaults are active now; the active kind is not switched
    // as it is for the other two contexts.
    case Application::EXPLORER_CONTEXT_APPLICATION:
    case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS: {
        const ScopedExecutionContext context(31592, kExecutionContextSource, kNotificationsMethod, __LINE__);
        SendDefaultAllEvent();
        break;
    }
    default: break;
    }
    transaction->Close(true);
}

// Settles the current settings at start-up in a fixed order: a usable job type, then the
// configuration and the application's defaults in the order the model asks for. An incomplete
// installation takes a shorter way and returns early.
void SavedSettingsMgr::RunStartUpSequence()
{
    if (IsSupported(ssf::kJobType) &&
        CurrentServices().GetOptionFeature(SettingIdentifier(ssf::kJobType)).GetValue().GetValueEnum() ==
            VAL_TKDV_JOB_TYPE_NONE) {
        // With the options none, saved print and fax, in that order, saved print is selected. If
        // there is nothing but none, or no option at all, the job type stays. The configuration
        // pass comes later and can still set another value.
        const std::vector<ValueId> options = GetOptions(ssf::kJobType);
        const auto first = std::find_if(options.begin(), options.end(), [](const ValueId& v) {
            return v.GetValueEnum() != VAL_TKDV_JOB_TYPE_NONE;
        });
        if (first != options.end()) {
            SetOption(ssf::kJobType, first->GetValueEnum());
        }
    }
    if (m_iInstallationState != kInstalledState) {
        if (m_iMode != 2) {
            // The configuration has to be in the current settings before SaveAdminDefaults stores
            // them. They are stored only if there was a configuration and the printer holds no
            // administrator defaults yet, so existing ones are not overwritten.
            const bool configured = ApplyCommonConfigurationToCurrentSettings(0, false, false);
            ByteBuffer stored;
            if (!Printer(m_hPrinter).GetPrinterDataBytes(kAdminDocDefaultsValue, stored) && configured) {
                SaveAdminDefaults();
            }
        }
        return;
    }
    m_bApplicationHasStoredDefaults = m_applicationDefaultsKey.DoesValueExist(m_strApplicationName);
    // A caller that constructs brings settings of its own. The suppression must be set before
    // LoadApplicationDefaults runs below, or the stored application defaults would replace them.
    if (m_bConstructionFlag && !m_bModelChanged) {
        std::int32_t entry25 = 0;
        if (Application::IsCallingApplicationUsingPhotoWizDll() && m_pCurrentDevmode != nullptr &&
            m_pCurrentDevmode->GetLongValue(25, entry25) && entry25 == 1 && IsSupported(ssf::kMsAdvancedPrinting)) {
            SetOption(ssf::kMsAdvancedPrinting, VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_ON);
        }
        SuppressApplicationDefaults(true);
    }
    const std::uint8_t noEntry6 = m_bNoPrivateEntry6 ? 1 : 0;
    // Whichever step runs second can overwrite what the first one set, so this option decides
    // whether the application's defaults or the configuration has the last word.
    if (CurrentServices().GetOptionFeature(SettingIdentifier(ssf::kAppDefaultsThenPreConfig)).GetValue().GetValueEnum() ==
        VAL_APPLY_APP_DEFAULTS_AFTER_PRE_CONFIG) {
        ApplyCommonConfigurationToCurrentSettings(noEntry6, false, false);
        LoadApplicationDefaults();
    } else {
        LoadApplicationDefaults();
        // The last argument restricts the pass to entries whose source flag is set. That happens
        // only in mode 2 when the application has stored defaults; otherwise every entry is
        // considered.
        ApplyCommonConfigurationToCurrentSettings(noEntry6, false, m_bApplicationHasStoredDefaults && m_iMode == 2);
    }
}

void SavedSettingsMgr::LoadDefaultsOnFullInitialisation()
{
    if (m_iMode == 2) {
        return;
    }
    switch (m_eDriverDefaultsContext) {
    case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS:
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS: {
        // The configuration goes into the current settings first, because the next step turns
        // exactly those into the defaults. The other way round the defaults would lack it.
        ApplyCommonConfigurationToCurrentSettings(0, false, false);
        const ScopedExecutionContext context(31589, kExecutionContextSource, kNotificationsMethod, __LINE__);
        PromoteCurrentSettingsToDefaults();
        break;
    }
    case Application::EXPLORER_CONTEXT_APPLICATION:
    case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS:
        // The user's defaults come before the administrator's, and the two are not merged: if both
        // buffers hold bytes, only the user's are loaded.
        if (m_userDefaults.GetSize() != 0) {
            const ScopedExecutionContext context(31594, kExecutionContextSource, kNotificationsMethod, __LINE__);
            SetDataModelOverriddenDefaultsFromByteBuffer(m_userDefaults);
        } else if (m_adminDocDefaults.GetSize() != 0) {
            SetDataModelOverriddenDefaultsFromByteBuffer(m_adminDocDefaults);
        }
        break;
    default: break;
    }
}

// Serves the events that name a feature. Most apply only to the user's own or the shared saved
// settings, and an event for another feature falls through without effect. What the parameter
// points to depends on the event.
void SavedSettingsMgr::HandleEventWithFeature(EventEnum event, tagFeatureEnum feature, void* param)
{
    const bool named = feature == ssf::kSavedSettings || feature == ssf::kSharedSavedSettings;
    const CXString* name = EventName(param);
    switch (event) {
    case EVENT_DRIVER_UI_ADD:
        if (named && name != nullptr) {
            SaveNamedSetting(*name, feature, true);
            SendSavedSettingsLoadedEvent();
        }
        break;
    case EVENT_DRIVER_UI_REMOVE:
        if (named) {
            // Without a name the setting now selected in the feature is the one to delete. With a
            // name, the id is looked up from the string, so the entry need not be selected.
            const ValueId value = name == nullptr
                                      ? CurrentServices().GetOptionFeature(SettingIdentifier(feature)).GetValue()
                                      : ValueId::GetValueIdForStringValue(FeatureId(feature), *name);
            DeleteNamedSetting(value, feature);
            RaiseEvent(EVENT_USER_CHANGED_DATA_MODEL);
        }
        break;
    case EVENT_DRIVER_UI_MODIFY:
        if (named && name != nullptr) {
            RenameNamedSetting(*name, feature);
        }
        break;
    case EVENT_DRIVER_UI_LOAD: {
        // Here the raw parameter is tested instead of the name, since it points to the integer
        // value of the chosen option.
        if (!named || param == nullptr) {
            break;
        }
        const ValueId value(static_cast<tagValueEnum>(*static_cast<const std::int32_t*>(param)));
        if (feature == ssf::kSharedSavedSettings) {
            // After a shared setting is loaded the user's own list is cleared, and the other way
            // round further down, so that the two lists do not both show a selection.
            LoadNamedSetting(GetNamedSettingName(value), ssf::kSharedSavedSettings);
            ClearNamedSettingFeature(ssf::kSavedSettings);
            SendSavedSettingsLoadedEvent();
            break;
        }
        CurrentServices().GetBooleanFeature(SettingIdentifier(ssf::kUserSettings)).SetValue(false);
        if (value.GetValueEnum() == VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS) {
            {
                // The inner block ends this execution context directly after the event; the
                // feature set next and the configuration pass are outside it.
                const ScopedExecutionContext context(31592, kExecutionContextSource, kNotificationsMethod, __LINE__);
                SendDefaultAllEvent();
            }
            CurrentServices().GetBooleanFeature(SettingIdentifier(ssf::kSpecialPagesUndoEnabled)).SetValue(false);
            // Returning to the defaults brings the configuration back only in an application
            // context with neither user nor administrator defaults stored. A stored state of 2,
            // for example, skips it. The second argument lets enforced defaults through although
            // the application brought its own settings.
            if ((m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_APPLICATION ||
                 m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS) &&
                m_iStoredDefaultsState == 0) {
                ApplyCommonConfigurationToCurrentSettings(1, true, false);
            }
        } else if (value.GetValueEnum() == VAL_DRV_SAVED_SETTINGS_APP_SETTINGS) {
            const ScopedExecutionContext context(31593, kExecutionContextSource, kNotificationsMethod, __LINE__);
            LoadStoredApplicationDefaults();
        } else {
            LoadNamedSetting(GetNamedSettingName(value), ssf::kSavedSettings);
        }
        ClearNamedSettingFeature(ssf::kSharedSavedSettings);
        SendSavedSettingsLoadedEvent();
        break;
    }
    case EVENT_SAVE_AS_APPLICATION_SETTINGS:
        // The parameter is not looked at: the application's defaults need no name, and a null
        // pointer is fine here.
        if (feature == ssf::kSavedSettings) {
            SaveAsApplicationDefaults();
            SendSavedSettingsLoadedEvent();
        }
        break;
    case EVENT_SHARE_SAVED_SETTING:
    case EVENT_UNSHARE_SAVED_SETTING:
        // Sharing is asked for on the status feature, not on the two lists. The change runs in a
        // transaction that is closed on both paths.
        if (feature == ssf::kSavedSettingsStatus && name != nullptr) {
            const std::unique_ptr<TransactionRef> transaction = CurrentServices().GetOpenTransactionRef();
            if (event == EVENT_SHARE_SAVED_SETTING) {
                ShareNamedSetting(*name);
            } else {
                UnshareNamedSetting(*name);
            }
            transaction->Close(true);
        }
        break;
    default: break;
    }
}
