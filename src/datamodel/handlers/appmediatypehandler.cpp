/*
 * Declares two job features beside the effective media type and reacts to changes of that type.
 * Both registrations deliver to ProcessNotification, which tells them apart by settings instance
 * and kind of change: a support change links capabilities, a value change runs the envelope rule.
 * The rule reads the two job features, whose defaults from IntegrateSourceData apply until
 * something else is set. It writes the same media type that it watches, so its checks must also
 * hold back a second run caused by its own write.
 */
#include "datamodel/handlers/appmediatypehandler.h"

#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;
using namespace RuleHandlerSupport;

namespace {

constexpr tagFeatureEnum kAppMediaTypeState = F(1064);
constexpr tagFeatureEnum kAppPreviousMediaType = F(1065);
constexpr tagValueEnum kAppSetByUser = V(11053);
constexpr tagValueEnum kAppSetByApplication = V(11054);
constexpr tagValueEnum kAppSetByDriver = V(11055);
constexpr tagValueEnum kAppEnvelope = V(6806);
constexpr auto kAppMediaTypeNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Builds the path in one place, so that the registrations, the default read and the rule's write
// name the same setting.
SettingIdentifier AppEffectiveMediaType()
{
    return SettingIdentifier(kEffectiveCol, kMediaCol, kMediaType);
}

// The value, or the default when the setting is not specified.
tagValueEnum AppMediaTypeValue(FeatureServices& services, const SettingIdentifier& setting)
{
    ValueId value;
    // The returned flag is dropped, so callers cannot tell a specified value from a default.
    services.GetOptionFeature(setting).GetValue(value, kAppMediaTypeNoAssert);
    return value.GetValueEnum();
}

}  // namespace

AppMediaTypeHandler::AppMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

AppMediaTypeHandler::~AppMediaTypeHandler() = default;

void AppMediaTypeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Only registers here; the capabilities are linked in ProcessNotification once the support
    // change arrives.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), AppEffectiveMediaType(),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void AppMediaTypeHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    // An empty identifier addresses the job itself, so the features below are added at the top
    // level and not inside a collection.
    const SettingIdentifier job;
    // Only the state is required; the previous media type is merely supported.
    capabilities.AddListOfFeaturesRequiredCapability(job, {FeatureId(kAppMediaTypeState)}, true);
    capabilities.AddListOfFeaturesSupportedCapability(
        job, {FeatureId(kAppMediaTypeState), FeatureId(kAppPreviousMediaType)}, true);
    // Lists values for the state alone, because the previous media type gets its capabilities
    // through the link made in ProcessNotification.
    capabilities.AddOptionsCapability(SettingIdentifier(kAppMediaTypeState),
                                      {ValueId(kAppSetByUser), ValueId(kAppSetByApplication), ValueId(kAppSetByDriver)},
                                      false);

    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    // With the driver as the default, a job whose state nobody has set passes the first check of
    // the envelope rule.
    defaults.GetOptionFeature(FeatureId(kAppMediaTypeState)).SetValue(ValueId(kAppSetByDriver), true, false);
    ValueId effectiveDefault;
    defaults.GetOptionFeatureFromContext(AppEffectiveMediaType()).GetDefaultValue(effectiveDefault, kAppMediaTypeNoAssert);
    // Starts the previous media type at the effective type's default. While the two are equal, the
    // envelope rule has nothing to restore.
    defaults.GetOptionFeature(FeatureId(kAppPreviousMediaType)).SetValue(effectiveDefault, true, false);
}

void AppMediaTypeHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), AppEffectiveMediaType(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void AppMediaTypeHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // Checked before either kind of change is handled, so without the integrator the envelope rule
    // does not run either.
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (capabilities == nullptr) {
        return;
    }
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
        if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_SUPPORTED_CHANGED) {
            // Copied now and again after every change of the source.
            capabilities->LinkCapabilities(SettingIdentifier(kAppPreviousMediaType), change.GetSettingIdWithContext());
        } else if (instance == SETTINGS_CURRENT && kind == FEAT_CHANGE_VALUE_CHANGED) {
            RestoreEnvelopeSetByDriver();
        }
    });
}

// Puts the envelope type back only when all the checks pass. With the state at driver, a previous
// type of envelope, another effective type and a page size that is not an envelope, the effective
// type becomes envelope and the state becomes user.
void AppMediaTypeHandler::RestoreEnvelopeSetByDriver()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    if (AppMediaTypeValue(*services, SettingIdentifier(kAppMediaTypeState)) != kAppSetByDriver) {
        return;
    }
    const tagValueEnum previous = AppMediaTypeValue(*services, SettingIdentifier(kAppPreviousMediaType));
    // Equal values mean that the media type has not moved away from the remembered one.
    if (previous == AppMediaTypeValue(*services, AppEffectiveMediaType())) {
        return;
    }
    // The application's services are needed only for the page size lookup below, so their absence
    // matters no earlier than here.
    if (m_pApplicationServices == nullptr) {
        return;
    }
    const tagValueEnum size = AppMediaTypeValue(*services, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption));
    // The option value says only which size is chosen; its type has to be looked up. On an
    // envelope page the current media type is left as it is.
    if (m_pApplicationServices->GetPageSize(ValueId(size)).GetType() == PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
        return;
    }
    // Other previous types are not restored, even if they differ from the effective one.
    if (previous != kAppEnvelope) {
        return;
    }
    // This write changes a watched value. If the rule runs again before the state is updated,
    // previous and effective type are equal and it returns; afterwards the user state stops it at
    // the first check.
    services->GetOptionFeature(AppEffectiveMediaType()).SetValue(ValueId(previous), true, false);
    services->GetOptionFeature(SettingIdentifier(kAppMediaTypeState)).SetValue(ValueId(kAppSetByUser), true, false);
}
