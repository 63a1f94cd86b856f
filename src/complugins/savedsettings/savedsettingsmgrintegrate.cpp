// What the saved-settings manager brings into a new data model: its
// features and their options, the caller's context, the defaults of the
// named-settings and application-name features, and the administrator's
// common configuration as defaults and constraints.
#include <algorithm>
#include <memory>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/savedsettings/savedsettingsconstraints.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;
using SSC = SavedSettingsConstraints;

namespace {

// The programs that open the driver's settings for the printer itself:
// under them the caller's context stays as it was constructed.
const char* const kIntegrateShellPrograms[] = {"explorer.exe", "printui.exe", "mmc.exe", "cpsvc.exe"};

std::vector<ValueId> IntegrateValues(std::initializer_list<std::int32_t> values)
{
    std::vector<ValueId> ids;
    for (const std::int32_t value : values) {
        ids.emplace_back(static_cast<tagValueEnum>(value));
    }
    return ids;
}

bool IsIntegrateOptionSupported(const ListOfFeaturesRef& defaults, tagFeatureEnum feature, std::int32_t value)
{
    const std::unique_ptr<const OptionCapability> capability =
        defaults.GetOptionFeature(FeatureId(feature)).GetOptionCapabilities();
    return capability != nullptr && capability->ValueIsSupported(ssf::FixedValue(value));
}

bool IsApplicationContext(Application::ExplorerContext context)
{
    return context == Application::EXPLORER_CONTEXT_APPLICATION ||
           context == Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS;
}

bool IsUserOrApplicationContext(Application::ExplorerContext context)
{
    return context == Application::EXPLORER_CONTEXT_USER_DEFAULTS || IsApplicationContext(context);
}

bool IsEnforced(const ConfigurationEntry& entry)
{
    return entry.m_iEnforcement == ConfigurationEntry::ENFORCEMENT_ENFORCED_DEFAULT ||
           entry.m_iEnforcement == ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING;
}

}  // namespace

void SavedSettingsMgr::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier root;

    std::vector<FeatureId> features{FeatureId(ssf::kApplicationName), FeatureId(ssf::kSavedSettingsPermissions),
                                    FeatureId(ssf::kSettingsMode)};
    ApplyCallerContextRule();
    if (m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_APPLICATION) {
        features.emplace_back(ssf::kApplicationSavedSettingsAllowed);
    }
    capabilities.AddListOfFeaturesRequiredCapability(root, features, true);
    features.emplace_back(ssf::kSavedSettings);
    features.emplace_back(ssf::kSharedSavedSettings);
    capabilities.AddListOfFeaturesSupportedCapability(root, features, true);
    capabilities.AddListOfFeaturesSupportingUserDefinedValuesCapability(
        root, {FeatureId(ssf::kSavedSettings), FeatureId(ssf::kSharedSavedSettings)}, true);

    std::vector<ValueId> values = IntegrateValues({VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS});
    ListNamedSettings(capabilities, values);
    capabilities.AddOptionsCapability(SettingIdentifier(ssf::kSavedSettings), values, false);
    AddNamedSettingsConstraints(integrator.GetConstraintsIntegrator(), capabilities);
    values.clear();
    ListSharedNamedSettings(capabilities, values);
    capabilities.AddOptionsCapability(SettingIdentifier(ssf::kSharedSavedSettings), values, false);
    capabilities.AddOptionsCapability(
        SettingIdentifier(ssf::kSavedSettingsPermissions),
        IntegrateValues({VAL_DRV_SAVED_SETTINGS_PERMISSIONS_FULL, VAL_DRV_SAVED_SETTINGS_PERMISSIONS_NONE}), false);
    capabilities.AddOptionsCapability(SettingIdentifier(ssf::kSettingsMode),
                                      IntegrateValues({VAL_ADMIN_DEFAULTS_CONTEXT, VAL_USER_DEFAULTS_CONTEXT,
                                                       VAL_APP_DEFAULTS_CONTEXT, VAL_EXPLORER_APP_DEFAULTS_CONTEXT}),
                                      false);

    WriteNamedSettingDefaults(integrator.GetDefaultSettings());
    if (m_iInstallationState == kInstalledState || m_iMode != 2) {
        IntegrateCommonConfiguration();
    }
}

void SavedSettingsMgr::ApplyCallerContextRule()
{
    ByteBuffer createdHow;
    if (!Printer(m_hPrinter).GetPrinterDataEx(kCallerContextKey, kCallerContextValue, createdHow)) {
        return;
    }
    const CXString caller = Application::GetCallingApplicationFilename();
    for (const char* program : kIntegrateShellPrograms) {
        if (caller.Compare(CXString(program)) == 0) {
            return;
        }
    }
    if (caller.Compare(m_strApplicationName) != 0) {
        m_eDriverDefaultsContext = Application::GetDriverDefaultsContext(caller, m_bConstructionFlag);
    }
}

void SavedSettingsMgr::WriteNamedSettingDefaults(const ListOfFeaturesRef& defaults)
{
    std::int32_t named = VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS;
    if (m_eDriverDefaultsContext == Application::EXPLORER_CONTEXT_APPLICATION &&
        m_applicationDefaultsKey.DoesValueExist(m_strApplicationName)) {
        AddValueToOptions(ssf::FixedValue(VAL_DRV_SAVED_SETTINGS_APP_SETTINGS), ssf::kSavedSettings);
        named = VAL_DRV_SAVED_SETTINGS_APP_SETTINGS;
    }
    defaults.GetOptionFeature(FeatureId(ssf::kSavedSettings)).SetValue(ssf::FixedValue(named), true,
                                                                       false);

    CXString description;
    if (!m_strApplicationName.IsEmpty() && !DriverLoadedContext::IsSpoolerContext()) {
        try {
            description = Application::GetCallingApplicationDescription(m_strApplicationName);
        } catch (const ExceptionOperatingSystemFailure&) {
            description.Empty();
        } catch (const ExceptionApplicationFailure&) {
            description.Empty();
        }
    }
    defaults.GetStringFeature(FeatureId(ssf::kApplicationName))
        .SetValue(description.IsEmpty() ? m_strApplicationName : description);
}

// ---- The gates ----

bool SavedSettingsMgr::PassesDefaultsGate(const ConfigurationEntry& entry, DefaultSettingsEnum active) const
{
    const std::int32_t e = entry.m_iEnforcement;
    switch (m_eDriverDefaultsContext) {
    case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS: return true;
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS: return active == DEFAULT_SETTINGS_STANDARD;
    case Application::EXPLORER_CONTEXT_APPLICATION:
    case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS:
        return (e == ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING &&
                (!m_bConstructionFlag || active == DEFAULT_SETTINGS_OVERRIDDEN)) ||
               e == ConfigurationEntry::ENFORCEMENT_ENFORCED_DEFAULT ||
               (e == ConfigurationEntry::ENFORCEMENT_NONE && (m_iStoredDefaultsState == 0 || m_iStoredDefaultsState == 1));
    default: return false;
    }
}

bool SavedSettingsMgr::PassesConstraintsGate(const ConfigurationEntry& entry) const
{
    switch (m_eDriverDefaultsContext) {
    case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS: return true;
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS: return IsEnforced(entry);
    case Application::EXPLORER_CONTEXT_APPLICATION:
    case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS:
        return entry.m_iEnforcement == ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING;
    default: return false;
    }
}

// ---- The common configuration ----

void SavedSettingsMgr::IntegrateCommonConfiguration()
{
    SourceDataIntegratorInterfaces& integrator = Integrator();
    const DefaultSettingsEnum active = integrator.GetAdvancedDefaultSettingsInterface().GetActiveDefaultsKind();
    const std::vector<ConfigurationEntry> entries = ConfigurationEntries();
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    SavedSettingsConstraints add(integrator.GetConstraintsIntegrator());
    const bool userOrApplication = IsUserOrApplicationContext(m_eDriverDefaultsContext);

    for (const ConfigurationEntry& entry : entries) {
        if (entry.m_iScope != ConfigurationEntry::SCOPE_JOB && entry.m_iFeature != ssf::kDeviceConfigureSavedSettings) {
            continue;
        }
        if (PassesDefaultsGate(entry, active)) {
            ApplyConfigurationEntryToDefaults(defaults, entry);
        }
        if (userOrApplication && IsEnforced(entry) && entry.m_eValue == ssf::kTwoSidedAny) {
            const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
            add.Add(SSC::Standing(), SSC::OptionIn(feature, {VAL_TWO_SIDED_LONG_EDGE, VAL_TWO_SIDED_SHORT_EDGE}),
                    SSC::RestrictionKeepingCapabilities());
            add.Add(SSC::Standing(), SSC::Disable(ssf::kGreenSetDuplex), SSC::DisabledControls());
        }
    }

    for (const ConfigurationEntry& entry : entries) {
        if (entry.m_iScope == ConfigurationEntry::SCOPE_JOB) {
            if (PassesConstraintsGate(entry) && entry.m_iValueKind == ConfigurationEntry::KIND_OPTION) {
                AddConfigurationConstraints(entry, defaults);
            }
        } else if (entry.m_iFeature == ssf::kDeviceConfigureSavedSettings) {
            add.Add(SSC::Standing(), SSC::BooleanIs(ssf::kDeviceConfigureSavedSettings, entry.m_bValue),
                    SSC::DisableNothing());
        }
    }
}

void SavedSettingsMgr::AddConfigurationConstraints(ConfigurationEntry entry, const ListOfFeaturesRef& defaults)
{
    ICapabilitiesIntegrator& capabilities = Integrator().GetCapabilitiesIntegrator();
    SavedSettingsConstraints add(Integrator().GetConstraintsIntegrator());
    const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
    const std::int32_t v = entry.m_eValue;
    const bool sides = feature == ssf::kSides;
    const bool supported = IsIntegrateOptionSupported(defaults, feature, v);

    if (!sides && supported) {
        add.Add(SSC::Standing(), SSC::OptionIs(feature, v), SSC::Restriction());
    }
    // Under the trigger the device's make-up gives: either edge when
    // "TwoSidedAny" is enforced for the user or an application, else long edge.
    auto underTrigger = [&](const Condition& trigger, bool testSupport) {
        if (v != ssf::kTwoSidedAny) {
            if (!testSupport || supported) {
                add.Add(trigger, SSC::OptionIs(feature, v), SSC::Restriction());
            }
        } else if (IsUserOrApplicationContext(m_eDriverDefaultsContext) && IsEnforced(entry)) {
            add.Add(trigger, SSC::OptionIn(feature, {VAL_TWO_SIDED_LONG_EDGE, VAL_TWO_SIDED_SHORT_EDGE}),
                    SSC::RestrictionKeepingCapabilities());
        } else {
            add.Add(trigger, SSC::OptionIn(feature, {VAL_TWO_SIDED_LONG_EDGE}), SSC::Restriction());
        }
    };
    if (capabilities.IsFeatureSupported(SettingIdentifier(ssf::kInstallableOptions, ssf::kDuplexUnit), true, true)) {
        underTrigger(SSC::DuplexUnitInstalled(), true);
    } else if (sides &&
               capabilities.IsFeatureSupported(SettingIdentifier(ssf::kInstallableOptions, ssf::kCorvaneModule), true,
                                               true)) {
        underTrigger(SSC::ModuleOtherThanBOrN(), true);
    } else if (sides) {
        underTrigger(SSC::Standing(), false);
    }
    AddFeatureConstraints(entry, defaults);
}

void SavedSettingsMgr::AddFeatureConstraints(ConfigurationEntry& entry, const ListOfFeaturesRef& defaults)
{
    ICapabilitiesIntegrator& capabilities = Integrator().GetCapabilitiesIntegrator();
    SavedSettingsConstraints add(Integrator().GetConstraintsIntegrator());
    const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
    const std::int32_t v = entry.m_eValue;
    const bool supported = IsIntegrateOptionSupported(defaults, feature, v);
    const Condition always = SSC::Standing();
    switch (entry.m_iFeature) {
    case ssf::kSides:
        if (v == VAL_SIDES_ONE_SIDED) {
            add.Add(always, SSC::BooleanIs(ssf::kPreConfigOneSided, true));
            add.Add(always, SSC::OptionIs(feature, VAL_SIDES_ONE_SIDED), SSC::RestrictionKeepingCapabilities());
        } else {
            add.Add(always, SSC::OptionIn(feature, {VAL_TWO_SIDED_LONG_EDGE, VAL_TWO_SIDED_SHORT_EDGE}),
                    SSC::RestrictionKeepingCapabilities());
            if (v == VAL_TWO_SIDED_LONG_EDGE || v == VAL_TWO_SIDED_SHORT_EDGE) {
                add.Add(always, SSC::Disable(feature), SSC::DisabledWithMessage());
            }
        }
        break;
    case ssf::kPageLayout:
        add.Add(always, SSC::BooleanIs(ssf::kPageLayoutEnforcedSetting, true));
        add.Add(always, SSC::OptionIs(feature, v), SSC::RestrictionKeepingCapabilities());
        add.Add(always, SSC::BooleanIs(ssf::kBooklet, false), SSC::RestrictionKeepingCapabilities());
        add.Add(always, SSC::BooleanIs(ssf::kFinishingBookletCreation, false), SSC::RestrictionKeepingCapabilities());
        break;
    case ssf::kPrintQuality:
    case ssf::kIntelligentRotation:
    case ssf::kSubsequentRotation:
    case ssf::kOrientation:
        if (supported) {
            add.Add(always, SSC::Disable(feature), SSC::DisabledWithMessage());
        }
        break;
    case ssf::kJobSheets:
    case ssf::kJobIdentification:
        if (supported || (feature == ssf::kJobIdentification && v == VAL_UNSPECIFIED)) {
            add.Add(always, SSC::OptionIs(feature, v), SSC::RestrictionKeepingCapabilities());
        }
        break;
    case ssf::kJobType:
        // The first configured job type is the one enforced.
        m_enforcedJobTypes.emplace(entry.m_iFeature, ssf::FixedValue(v));
        break;
    case ssf::kColorEffectsType: {
        if (capabilities.IsFeatureSupported(SettingIdentifier(feature), true, true)) {
            std::vector<ValueId> options;
            capabilities.GetSupportedValues(SettingIdentifier(feature), options);
            const bool color = std::any_of(options.begin(), options.end(),
                                           [](const ValueId& o) { return o.GetValueEnum() == VAL_COLOR; });
            if (v == VAL_COLOR && !color) {
                entry.m_eValue = static_cast<tagValueEnum>(VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE);
            }
            if (color && capabilities.IsFeatureSupported(SettingIdentifier(ssf::kColorAdjustmentSet), true, true)) {
                add.Add(always, SSC::Disable(ssf::kUiColorEffects), SSC::DisabledWithMessage());
            }
        }
        add.Add(always, SSC::OptionIs(feature, entry.m_eValue), SSC::RestrictionKeepingCapabilities());
        break;
    }
    case ssf::kSizesToRotate: break;
    default: add.Add(always, SSC::OptionIs(feature, v), SSC::RestrictionKeepingCapabilities()); break;
    }
}
