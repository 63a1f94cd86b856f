/*
 * Mirrors changes between a resolution feature and an option feature by observing both.
 * ProcessNotification first reduces a whole bundle to flags and sets of changed settings, then
 * runs the synchronisations, capabilities before values. A synchronisation takes this handler off
 * the notification its own write would raise, writes, and registers again, so a change does not
 * bounce back. GetResolutionOptionValue fills two maps that link a resolution to its option value
 * and back, and the way back knows only values that passed through it. One of the registration
 * methods must run first, since they supply the observer interfaces that all this relies on.
 */
#include "datamodel/handlers/resolutionhandler.h"

#include <vector>

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

constexpr auto kPrinterResolution = static_cast<tagFeatureEnum>(94);
constexpr auto kPrinterResolutionOption = static_cast<tagFeatureEnum>(470);
constexpr auto kResolutionNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Built on the first call rather than at program start, so it does not depend on the order in
// which static objects of different source files are constructed.
const SettingIdentifier& ResolutionSetting()
{
    static const SettingIdentifier setting(kPrinterResolution);
    return setting;
}

const SettingIdentifier& ResolutionOptionSetting()
{
    static const SettingIdentifier setting(kPrinterResolutionOption);
    return setting;
}

}  // namespace

ResolutionHandler::ResolutionHandler() = default;

ResolutionHandler::~ResolutionHandler() = default;

void ResolutionHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    // The empty identifier stands for the job root, whose supported and required lists are watched
    // as a whole. ProcessNotification recognises these changes with IsFeatJob.
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, true);
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_REQUIRED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, true);
    // These two watch the capabilities instance, that is, which resolutions and option values
    // exist. The registrations for SETTINGS_DEFAULT below watch which one is chosen.
    SetCapabilityRegistration(ResolutionSetting(), FEAT_CHANGE_VALUE_CHANGED, OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC,
                              true);
    SetCapabilityRegistration(ResolutionOptionSetting(), FEAT_CHANGE_VALUE_CHANGED,
                              OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC, true);
    SetValueRegistration(SETTINGS_DEFAULT, ResolutionSetting(), true);
    SetValueRegistration(SETTINGS_DEFAULT, ResolutionOptionSetting(), true);
    // Tells SynchronizeValues that there is a default registration to step out of while it writes.
    m_bRegisteredForDefaults = true;
}

void ResolutionHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    SetValueRegistration(SETTINGS_CURRENT, ResolutionSetting(), true);
    SetValueRegistration(SETTINGS_CURRENT, ResolutionOptionSetting(), true);
    m_bRegisteredForCurrents = true;
}

void ResolutionHandler::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    // Undoes exactly the four capability registrations made in
    // RegisterForIntegrateSourceDataChanges, with the same kinds and priorities. The value
    // registrations and both flags stay as they are, so value changes still arrive and their
    // writes still step out.
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, false);
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_REQUIRED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, false);
    SetCapabilityRegistration(ResolutionSetting(), FEAT_CHANGE_VALUE_CHANGED, OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC,
                              false);
    SetCapabilityRegistration(ResolutionOptionSetting(), FEAT_CHANGE_VALUE_CHANGED,
                              OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC, false);
}

bool ResolutionHandler::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    // Neither argument is touched; this handler contributes no attributes of its own.
    return false;
}

void ResolutionHandler::SetCapabilityRegistration(const SettingIdentifier& setting, FeatureChangeEnum kind,
                                                  std::uint32_t priority, bool registered)
{
    // Both branches pass the same instance, setting, kind and priority, so stepping out names the
    // very registration that was made. A caller must therefore repeat the priority it registered
    // with. m_pObserverInterfaces is dereferenced unchecked and has to be set before.
    if (registered) {
        m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), setting,
                                                FeatureChangeId(kind), priority);
    } else {
        m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), setting,
                                                  FeatureChangeId(kind), priority);
    }
}

// Kind and priority are fixed here, so SynchronizeValues can take one setting out and put it back
// by naming only the instance and the setting.
void ResolutionHandler::SetValueRegistration(SettingsEnum instance, const SettingIdentifier& setting, bool registered)
{
    if (registered) {
        m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(instance), setting,
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                OBSERVER_PRIORITY_FEATURE_SYNC);
    } else {
        m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(instance), setting,
                                                  FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                  OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void ResolutionHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    // A notification that is not a bundle is ignored, even if it is a single feature change. A
    // non-null source data integrator also means that the capabilities integrator is set, because
    // IntegrateSourceData stores both together; the capability synchronisations rely on that when
    // they dereference it unchecked.
    if (bundle == nullptr || GetSourceDataIntegrator() == nullptr || m_pObserverInterfaces == nullptr) {
        return;
    }
    bool supportSync = false;
    bool requiredSync = false;
    bool optionSync = false;
    bool resolutionSync = false;
    // Nothing is written while the bundle is being walked. Ten changes of the same kind thus lead
    // to one synchronisation, which reads the state as it stands after all of them.
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        switch (change->GetSettingsInstanceId().GetSettingsEnum()) {
        case SETTINGS_CAPABILITIES: {
            const FeatureChangeEnum kind = change->GetFeatureChangeId().GetFeatureChangeEnum();
            if (setting.IsFeatJob()) {
                // The flag is only ever raised, so a later entry of another kind cannot cancel an
                // earlier one.
                supportSync = supportSync || kind == FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED;
                requiredSync = requiredSync || kind == FEAT_CHANGE_REQUIRED_FEATURES_CHANGED;
            } else if (setting == ResolutionSetting()) {
                // The flags name the side to be rebuilt, not the side that changed: new
                // resolutions call for new option values, and the other way round below. The kind
                // needs no test, since both settings are registered here for value changes only.
                optionSync = true;
            } else if (setting == ResolutionOptionSetting()) {
                resolutionSync = true;
            }
            break;
        }
        case SETTINGS_DEFAULT:
            m_changedDefaults.insert(setting);
            break;
        case SETTINGS_CURRENT:
            m_changedCurrents.insert(setting);
            break;
        default:
            break;
        }
    }
    // Support and required lists come before the values that exist, and those before the chosen
    // values. If one bundle changed both sides, the options are first derived from the
    // resolutions, and the resolutions then from the options offered at that point.
    if (supportSync) {
        SynchronizeSupportedFeatures();
    }
    if (requiredSync) {
        SynchronizeRequiredFeatures();
    }
    if (optionSync) {
        SynchronizeOptionCapabilities();
    }
    if (resolutionSync) {
        SynchronizeResolutionCapabilities();
    }
    if (!m_changedDefaults.empty()) {
        SynchronizeValues(m_bRegisteredForDefaults, SETTINGS_DEFAULT, GetSourceDataIntegrator()->GetDefaultSettings(),
                          m_changedDefaults);
    }
    // Without feature services the set is not cleared, so changes of current settings wait in it
    // until a later notification finds the services there.
    if (!m_changedCurrents.empty() && GetFeatureServices() != nullptr) {
        SynchronizeValues(m_bRegisteredForCurrents, SETTINGS_CURRENT, GetFeatureServices()->GetFeatures(),
                          m_changedCurrents);
    }
}

void ResolutionHandler::SynchronizeSupportedFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    const bool resolution = capabilities.IsFeatureSupported(ResolutionSetting(), true, true);
    const bool option = capabilities.IsFeatureSupported(ResolutionOptionSetting(), true, true);
    // The option's support follows the resolution's. Equal answers mean there is nothing to do,
    // which also ends the exchange when the option was the one that changed and already agrees.
    if (resolution == option) {
        return;
    }
    // Both calls below change the supported features, the very notification this method answers,
    // so the handler steps out around them.
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, false);
    if (resolution) {
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kPrinterResolutionOption)},
                                                          true);
    } else {
        capabilities.RemoveFeatureCapability(ResolutionOptionSetting());
    }
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, true);
}

void ResolutionHandler::SynchronizeRequiredFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    const ListOfFeaturesSettingsReference required = capabilities.GetRequiredFeaturesCapability(SettingIdentifier());
    // Works in one direction only: a required resolution makes the option required too. When the
    // resolution is not in the list, an option that is required stays so.
    if (!required.IsFeatureIdInList(FeatureId(kPrinterResolution)) ||
        required.IsFeatureIdInList(FeatureId(kPrinterResolutionOption))) {
        return;
    }
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_REQUIRED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, false);
    capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), {FeatureId(kPrinterResolutionOption)}, true);
    SetCapabilityRegistration(SettingIdentifier(), FEAT_CHANGE_REQUIRED_FEATURES_CHANGED,
                              OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC, true);
}

void ResolutionHandler::SynchronizeOptionCapabilities()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    std::vector<Resolution> resolutions;
    capabilities.GetResolutions(ResolutionSetting(), resolutions);
    std::vector<ValueId> values;
    for (const Resolution& resolution : resolutions) {
        // Besides giving the value, this call records the pair in both maps, which
        // SynchronizeResolutionCapabilities and SynchronizeValues need to find the way back.
        values.push_back(GetResolutionOptionValue(resolution));
    }
    // Only the option's registration is lifted, as only the option is written. Left in place, it
    // would have the resolutions rebuilt from the options just derived from them.
    SetCapabilityRegistration(ResolutionOptionSetting(), FEAT_CHANGE_VALUE_CHANGED,
                              OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC, false);
    if (!values.empty()) {
        capabilities.AddOptionsCapability(ResolutionOptionSetting(), values, false);
    } else {
        std::vector<ValueId> offered;
        // With no resolutions left, whatever option values are still offered are taken away; if
        // none are offered, no removal is requested.
        if (capabilities.GetSupportedValues(ResolutionOptionSetting(), offered) && !offered.empty()) {
            capabilities.RemoveOptionsCapability(ResolutionOptionSetting(), offered);
        }
    }
    SetCapabilityRegistration(ResolutionOptionSetting(), FEAT_CHANGE_VALUE_CHANGED,
                              OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC, true);
}

void ResolutionHandler::SynchronizeResolutionCapabilities()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    std::vector<ValueId> offered;
    capabilities.GetSupportedValues(ResolutionOptionSetting(), offered);
    std::vector<Resolution> resolutions;
    for (const ValueId& value : offered) {
        const auto found = m_resolutionByValue.find(value.GetValueEnum());
        // A value that never went through GetResolutionOptionValue has no known resolution and is
        // left out.
        if (found != m_resolutionByValue.end()) {
            resolutions.push_back(found->second);
        }
    }
    SetCapabilityRegistration(ResolutionSetting(), FEAT_CHANGE_VALUE_CHANGED, OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC,
                              false);
    // The test is on the translated list, not on the offered one: if values are offered but none
    // of them is known, the existing resolutions are removed just as if nothing were offered.
    if (!resolutions.empty()) {
        capabilities.AddResolutionsCapability(ResolutionSetting(), resolutions, false);
    } else {
        std::vector<Resolution> current;
        if (capabilities.GetResolutions(ResolutionSetting(), current) && !current.empty()) {
            capabilities.RemoveResolutionsCapability(ResolutionSetting(), current);
        }
    }
    SetCapabilityRegistration(ResolutionSetting(), FEAT_CHANGE_VALUE_CHANGED, OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC,
                              true);
}

ValueId ResolutionHandler::GetResolutionOptionValue(const Resolution& resolution)
{
    // Looking here first gives the same resolution the same value each time, without formatting
    // its name again.
    const auto known = m_valueByResolution.find(resolution);
    if (known != m_valueByResolution.end()) {
        return known->second;
    }
    const FeatureId option(kPrinterResolutionOption);
    const CXString name = TavikUtilities::formatString("%ld x %ld x %ld", resolution.GetCrossFeedValue(),
                                                       resolution.GetFeedValue(), resolution.GetUnits());
    // The units are part of the name, so equal numbers in different units get different values.
    // For example, 600 by 1200 with a units value of 3 is looked up as "600 x 1200 x 3"; if no
    // such value exists, one is obtained with "600 x 1200", without the units, as the further
    // string.
    const ValueId value =
        ValueId::DoesValueIdExist(option, name)
            ? ValueId(option, name)
            : ValueId::GetValueIdForStringValue(
                  option, name,
                  TavikUtilities::formatString("%ld x %ld", resolution.GetCrossFeedValue(), resolution.GetFeedValue()));
    // Both maps are filled together. emplace keeps an entry that is already there, so a value enum
    // stays tied to the first resolution recorded for it.
    m_valueByResolution.emplace(resolution, value);
    m_resolutionByValue.emplace(value.GetValueEnum(), resolution);
    return value;
}

void ResolutionHandler::SynchronizeValues(bool stepOut, SettingsEnum instance, const ListOfFeaturesRef& settings,
                                          ChangedSet& changed)
{
    ResolutionFeatureRef resolutionRef = settings.GetResolutionFeature(FeatureId(kPrinterResolution));
    OptionFeatureRef optionRef = settings.GetOptionFeature(FeatureId(kPrinterResolutionOption));
    // The resolution is tested first and wins: when both settings are in the set, the option is
    // recomputed from the resolution and its own change is not carried over.
    if (changed.count(ResolutionSetting()) != 0) {
        Resolution resolution;
        const bool present = resolutionRef.GetValue(resolution, kResolutionNoAssert);
        // Only the sibling about to be written is stepped out of; the registration for the setting
        // that changed stays in place.
        if (stepOut) {
            SetValueRegistration(instance, ResolutionOptionSetting(), false);
        }
        if (present) {
            optionRef.SetValue(GetResolutionOptionValue(resolution), true, false);
        } else {
            optionRef.SetIsSpecified(false);
        }
        if (stepOut) {
            SetValueRegistration(instance, ResolutionOptionSetting(), true);
        }
    } else if (changed.count(ResolutionOptionSetting()) != 0) {
        ValueId value;
        const bool present = optionRef.GetValue(value, kResolutionNoAssert);
        if (stepOut) {
            SetValueRegistration(instance, ResolutionSetting(), false);
        }
        const auto found = m_resolutionByValue.find(value.GetValueEnum());
        // A known value sets its resolution, and an absent one clears a resolution that is
        // specified. A value that is present but not in the map leaves the resolution untouched.
        if (present && found != m_resolutionByValue.end()) {
            resolutionRef.SetValue(found->second);
        } else if (!present && resolutionRef.IsSpecified()) {
            resolutionRef.SetIsSpecified(false);
        }
        if (stepOut) {
            SetValueRegistration(instance, ResolutionSetting(), true);
        }
    }
    // Emptied even if neither setting was in the set, so handled changes are not applied again
    // with the next bundle.
    changed.clear();
}
