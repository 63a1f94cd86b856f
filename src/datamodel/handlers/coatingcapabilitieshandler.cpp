#include "datamodel/handlers/coatingcapabilitieshandler.h"

#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;
using namespace RuleHandlerSupport;

namespace {

// The context whose media collection a notified setting belongs to: the
// collection's parent, or for a member of the collection its grandparent.
SettingIdentifier CoatingCapabilitiesContext(const SettingIdentifier& setting)
{
    SettingIdentifier context = setting.IsFeatJob() ? setting : setting.GetContextCopy();
    const tagFeatureEnum last = LastStep(setting);
    if (last != kMedia && last != kMediaCol && !context.IsFeatJob()) {
        context = context.GetContextCopy();
    }
    return context;
}

}  // namespace

CoatingCapabilitiesHandler::CoatingCapabilitiesHandler() = default;

CoatingCapabilitiesHandler::~CoatingCapabilitiesHandler() = default;

void CoatingCapabilitiesHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kAny, kMediaCol), FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void CoatingCapabilitiesHandler::ProcessNotification(const INotification& notification,
                                                     std::uint32_t /*deliveryNumber*/)
{
    if (GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier context = CoatingCapabilitiesContext(change.GetSettingIdWithContext());
        if (!HasStep(context, kEffectiveCol) && !HasStep(context, kApplicationCol)) {
            AddCoatingCapabilities(context);
        }
    });
}

void CoatingCapabilitiesHandler::AddCoatingCapabilities(const SettingIdentifier& context)
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    const SettingIdentifier mediaCol(context, kMediaCol);
    const SettingIdentifier front(mediaCol, kMediaFrontCoating);
    // Both coating features are members of the media collection, where the
    // rest of the data model and the coating synchronisation look for them.
    const SettingIdentifier sides(mediaCol, kSidesCoated);
    if (capabilities.IsFeatureSupported(front, true, true)) {
        capabilities.AddFeatureSupportedCapability(mediaCol, FeatureId(kSidesCoated), true);
        capabilities.AddOptionsCapability(sides, {ValueId(kUncoated), ValueId(kOneSided)}, true);
        capabilities.AddFeatureSupportedCapability(mediaCol, FeatureId(kMediaCoating), true);
        std::vector<ValueId> coatings;
        capabilities.GetSupportedValues(front, coatings);
        capabilities.AddOptionsCapability(SettingIdentifier(mediaCol, kMediaCoating), coatings, true);
    }
    if (capabilities.IsFeatureSupported(SettingIdentifier(mediaCol, kMediaBackCoating), true, true)) {
        capabilities.AddOptionsCapability(sides, {ValueId(kTwoSided)}, true);
    }
}
