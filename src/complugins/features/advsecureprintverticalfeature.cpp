/*
 * Adds the advanced secure print settings and their defaults to the data model once the job
 * password feature, 638, is reported as supported. RegisterForIntegrateSourceDataChanges
 * subscribes to that change, IntegrateSourceData keeps the integrator, and ProcessNotification
 * needs both to reach ApplyAdvancedSecurePrintCapabilities. A notification that comes before the
 * integrator is stored is dropped. The integrator is kept as a plain pointer and not owned, so it
 * has to outlive the notifications.
 */
#include "complugins/features/advsecureprintverticalfeature.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

// Feature 638 is only watched and queried here; the other four are the settings this class
// declares.
constexpr auto kAdvJobPassword = static_cast<tagFeatureEnum>(638);
constexpr auto kAdvSecurePrint = static_cast<tagFeatureEnum>(645);
constexpr auto kAdvExpiration = static_cast<tagFeatureEnum>(646);
constexpr auto kAdvPrompt = static_cast<tagFeatureEnum>(647);
constexpr auto kAdvSecurePrintOnly = static_cast<tagFeatureEnum>(486);

// The expiration options have to stay one unbroken run of numbers from 8800 to 8814, because their
// list is built by counting from the first to the last.
constexpr std::int32_t kAdvExpireNever = 8800;
constexpr std::int32_t kAdvExpireThreeMonths = 8814;
constexpr std::int32_t kAdvPromptEvery = 8820;
constexpr std::int32_t kAdvPromptOnExpiration = 8821;
constexpr std::int32_t kAdvSecureOnlyEnabled = 8620;
constexpr std::int32_t kAdvSecureOnlyDisabled = 8621;

ValueId AdvValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

}  // namespace

AdvSecurePrintVerticalFeature::~AdvSecurePrintVerticalFeature() = default;

void AdvSecurePrintVerticalFeature::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kAdvJobPassword),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void AdvSecurePrintVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pSourceDataIntegrator = &integrator;
}

// Switches 645 off in the current settings; ApplyAdvancedSecurePrintCapabilities gives the
// defaults the same value.
void AdvSecurePrintVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
    services.GetFeatures().GetBooleanFeature(FeatureId(kAdvSecurePrint)).SetValue(false);
}

void AdvSecurePrintVerticalFeature::ProcessNotification(const INotification& notification,
                                                        std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || m_pSourceDataIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    // GetNext is what moves the iterator on, so it is called exactly once in each pass, before any
    // continue.
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // The null test has to stay first: the cast gives null for any other kind of notification,
        // and the later conditions use the pointer.
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_SUPPORTED_CHANGED) {
            continue;
        }
        // The notification tells that the supported state changed, not which way, so the present
        // state is asked for and a loss of support adds nothing.
        if (capabilities.IsFeatureSupported(SettingIdentifier(kAdvJobPassword), true, true)) {
            ApplyAdvancedSecurePrintCapabilities();
        }
    }
}

// Uses the stored integrator without a check, so IntegrateSourceData must have run;
// ProcessNotification makes sure of that before it calls.
void AdvSecurePrintVerticalFeature::ApplyAdvancedSecurePrintCapabilities()
{
    ICapabilitiesIntegrator& capabilities = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    const std::vector<FeatureId> features{FeatureId(kAdvSecurePrint), FeatureId(kAdvPrompt),
                                          FeatureId(kAdvExpiration), FeatureId(kAdvSecurePrintOnly)};
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), features, true);
    capabilities.AddOptionsCapability(SettingIdentifier(kAdvPrompt),
                                      {AdvValue(kAdvPromptEvery), AdvValue(kAdvPromptOnExpiration)}, false);
    std::vector<ValueId> expirations;
    // Both ends are included, which gives 15 options.
    for (std::int32_t value = kAdvExpireNever; value <= kAdvExpireThreeMonths; ++value) {
        expirations.push_back(AdvValue(value));
    }
    capabilities.AddOptionsCapability(SettingIdentifier(kAdvExpiration), expirations, false);
    capabilities.AddOptionsCapability(SettingIdentifier(kAdvSecurePrintOnly),
                                      {AdvValue(kAdvSecureOnlyDisabled), AdvValue(kAdvSecureOnlyEnabled)}, false);
    // Each option default is one of the values declared above: 8800 for the expiration, 8821 for
    // the prompt and 8621 for secure jobs only.
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    defaults.GetBooleanFeature(FeatureId(kAdvSecurePrint)).SetValue(false);
    defaults.GetOptionFeature(FeatureId(kAdvExpiration)).SetValue(AdvValue(kAdvExpireNever), true, false);
    defaults.GetOptionFeature(FeatureId(kAdvPrompt)).SetValue(AdvValue(kAdvPromptOnExpiration), true, false);
    defaults.GetOptionFeature(FeatureId(kAdvSecurePrintOnly)).SetValue(AdvValue(kAdvSecureOnlyDisabled), true, false);
}
