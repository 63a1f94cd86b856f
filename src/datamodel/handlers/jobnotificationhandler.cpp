/*
 * Keeps a small table of yes/no choices in step between the data model and the user's registry.
 * The same table drives each stage: declaring the features with an enabled default, watching them
 * in the current settings, copying stored values into those settings, and writing a changed choice
 * back. Support for the job notification feature gates the declaring, the watching and the
 * loading. The flag m_bNotificationOn, refreshed from the current settings while a bundle is
 * processed, decides whether a changed choice is written.
 */
#include "datamodel/handlers/jobnotificationhandler.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/user.h"

using namespace DataModelIds;

namespace {

constexpr auto kJobNotificationFeature = static_cast<tagFeatureEnum>(1043);
constexpr auto kJobNotificationHelpLink = static_cast<tagFeatureEnum>(977);
// The one value of kJobNotificationFeature that counts as on. ReadNotificationOn takes every other
// value, and an unspecified setting, as off.
constexpr std::int32_t kJobNotificationOn = 11001;
constexpr std::int32_t kJobNotificationHelpLinkEnable = 10308;
constexpr std::int32_t kJobNotificationHelpLinkDisable = 10309;
// These two names, with the value names in the table below, locate data that outlives the process.
// Changing one leaves the choices already stored under the old name unread.
const char* const kJobNotificationStore = "PrinterDriver";
const char* const kJobNotificationKey = "Printwatch";

// A stored choice: its feature, the value that means true, the one that
// means false, and its value name in the store.
struct JobNotificationChoice {
    tagFeatureEnum feature;
    std::int32_t enable;
    std::int32_t disable;
    const char* valueName;
};

// The loops below walk the whole table, so a new row is declared, watched, loaded and stored
// without further code. LoadStoredChoices pairs stored values with rows by position.
constexpr JobNotificationChoice kJobNotificationChoices[] = {
    {static_cast<tagFeatureEnum>(974), 10302, 10303, "NotifyOnCompletedJobs"},
    {static_cast<tagFeatureEnum>(975), 10304, 10305, "NotifyOnOtherJobs"},
    {static_cast<tagFeatureEnum>(976), 10306, 10307, "PlaySound"},
};

ValueId JobNotificationValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

}  // namespace

JobNotificationHandler::JobNotificationHandler() = default;

JobNotificationHandler::~JobNotificationHandler() = default;

// Tests the integrator for null before asking it, so a true result also means that the pointer may
// be dereferenced. IntegrateSourceData relies on this.
bool JobNotificationHandler::IsJobNotificationSupported() const
{
    return GetCapabilitiesIntegrator() != nullptr &&
           GetCapabilitiesIntegrator()->IsFeatureSupported(SettingIdentifier(kJobNotificationFeature), true, true);
}

void JobNotificationHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    if (!IsJobNotificationSupported()) {
        return;
    }
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    std::vector<FeatureId> features;
    for (const JobNotificationChoice& choice : kJobNotificationChoices) {
        features.emplace_back(choice.feature);
    }
    // The help link is declared along with the choices but is not a row of the table, so it is
    // neither watched nor stored.
    features.emplace_back(kJobNotificationHelpLink);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    for (const JobNotificationChoice& choice : kJobNotificationChoices) {
        caps.AddOptionsCapability(SettingIdentifier(choice.feature),
                                  {JobNotificationValue(choice.enable), JobNotificationValue(choice.disable)}, true);
    }
    // The defaults are written only after the features and their options have been declared. They
    // are what the user sees when nothing has been stored yet.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    for (const JobNotificationChoice& choice : kJobNotificationChoices) {
        defaults.GetOptionFeature(FeatureId(choice.feature)).SetValue(JobNotificationValue(choice.enable), true, false);
    }
    caps.AddOptionsCapability(SettingIdentifier(kJobNotificationHelpLink),
                              {JobNotificationValue(kJobNotificationHelpLinkEnable),
                               JobNotificationValue(kJobNotificationHelpLinkDisable)},
                              true);
}

// Watches the on/off feature and the choices in the current settings only; a change to the
// defaults does not reach the store through this handler.
void JobNotificationHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    if (!IsJobNotificationSupported()) {
        return;
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kJobNotificationFeature),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    for (const JobNotificationChoice& choice : kJobNotificationChoices) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                            SettingIdentifier(choice.feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
}

void JobNotificationHandler::UpdateCurrentSettings(FeatureServices& services)
{
    // LoadStoredChoices reaches the settings through GetFeatureServices(), so the base class has
    // to take the services first.
    StandardDataSource::UpdateCurrentSettings(services);
    if (IsJobNotificationSupported()) {
        LoadStoredChoices();
    }
    // There is no stored value for the help link, so it is set to its enabled value on each
    // update.
    services.GetOptionFeature(SettingIdentifier(kJobNotificationHelpLink))
        .SetValue(JobNotificationValue(kJobNotificationHelpLinkEnable), true, false);
}

void JobNotificationHandler::LoadStoredChoices()
{
    // Without the key the defaults (all enabled) stay; a store that cannot
    // be read leaves the settings as they are.
    std::vector<bool> stored;
    // The try block covers opening the store as well as the reads, and nothing is written to the
    // settings inside it.
    try {
        const User user(kJobNotificationStore);
        if (!user.DoesUserKeyExist(kJobNotificationKey)) {
            return;
        }
        // All values are collected before the first one is applied. If the read of "PlaySound"
        // fails after two good reads, the handler returns with none of the three changed instead
        // of a mix of stored and old choices.
        for (const JobNotificationChoice& choice : kJobNotificationChoices) {
            stored.push_back(user.GetUserDataBooleanFromRegistry(kJobNotificationKey, choice.valueName, true));
        }
    } catch (const ExceptionRegistryRequest&) {
        return;
    }
    // Reached only when every row was read, so index i means the same row in both lists. Stored
    // values true, false, true select 10302, 10305 and 10306.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const JobNotificationChoice& choice = kJobNotificationChoices[i];
        GetFeatureServices()->GetOptionFeature(SettingIdentifier(choice.feature))
            .SetValue(JobNotificationValue(stored[i] ? choice.enable : choice.disable), true, false);
    }
}

void JobNotificationHandler::ReadNotificationOn()
{
    const OptionFeatureRef on = GetFeatureServices()->GetOptionFeature(SettingIdentifier(kJobNotificationFeature));
    // IsSpecified is tested first, so the value of an unspecified setting is never looked at and
    // the flag becomes false.
    m_bNotificationOn = on.IsSpecified() && on.GetValue().GetValueEnum() == kJobNotificationOn;
}

void JobNotificationHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    // The feature services are needed to read the settings and the integrator to test support; a
    // bundle that arrives while either is absent is dropped whole.
    if (bundle == nullptr || GetFeatureServices() == nullptr || GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    // The loop header has no step because GetNext moves the iterator on. It must run once per
    // pass, before any continue.
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        // Read for every entry, so that a bundle that switches notification
        // on and changes a choice stores the choice in either order.
        if (IsJobNotificationSupported()) {
            ReadNotificationOn();
        }
        const tagFeatureEnum leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kJobNotificationFeature) {
            ReadNotificationOn();
            continue;
        }
        // While notification is off, changes stay in the settings and the store keeps its earlier
        // values.
        if (!m_bNotificationOn) {
            continue;
        }
        for (const JobNotificationChoice& choice : kJobNotificationChoices) {
            // The features in the table differ, so at most one row matches a change and at most
            // one value is written for it.
            if (leaf != choice.feature) {
                continue;
            }
            const OptionFeatureRef ref = GetFeatureServices()->GetOptionFeature(SettingIdentifier(choice.feature));
            // A choice that became unspecified (a DEVMODE made before the
            // job notification was on does not hold it) is no choice of the
            // user's: the stored one stays.
            if (!ref.IsSpecified()) {
                continue;
            }
            // Any specified value other than the enabling one is stored as false. For feature 975,
            // 10304 stores true under "NotifyOnOtherJobs" and 10305 stores false.
            const bool enabled = ref.GetValue().GetValueEnum() == choice.enable;
            User(kJobNotificationStore).StoreUserDataBooleanInRegistry(kJobNotificationKey, choice.valueName, enabled);
        }
    }
}
