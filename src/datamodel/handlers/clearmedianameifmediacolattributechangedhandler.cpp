/*
 * Marks the effective media size option as specified when a watched media attribute changes. It
 * works in two stages: at first only support changes of the media type are registered, and the
 * arrival of one adds the watches on current values. Both kinds of notification come back through
 * ProcessNotification, so the interfaces received at registration are kept for the later stage.
 */
#include "datamodel/handlers/clearmedianameifmediacolattributechangedhandler.h"

#include <set>
#include <utility>

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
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

// The media collection's attributes whose change is watched.
constexpr tagFeatureEnum kWatchedMediaColAttributes[] = {
    kMediaOrderCount, kMediaColor,   kMediaHoleCount, kMediaWeightMetric, kSidesCoated,
    kMediaCoating,    kMediaGrain,   kMediaTooth,     kMediaDescription,
};

}  // namespace

ClearMediaNameIfMediaColAttributeChangedHandler::ClearMediaNameIfMediaColAttributeChangedHandler() = default;

ClearMediaNameIfMediaColAttributeChangedHandler::~ClearMediaNameIfMediaColAttributeChangedHandler() = default;

void ClearMediaNameIfMediaColAttributeChangedHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    // Kept as a plain pointer, because WatchMediaAttributes registers further observers long after
    // this call returns. The object must still exist then.
    m_pObserverInterfaces = &observerInterfaces;
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kMediaCol, kMediaType),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void ClearMediaNameIfMediaColAttributeChangedHandler::ProcessNotification(const INotification& notification,
                                                                          std::uint32_t /*deliveryNumber*/)
{
    // Collects the changes first, so that a notification with several of them leads to one write.
    std::set<SettingIdentifier> changed;
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        if (change.GetFeatureChangeId().GetFeatureChangeEnum() == FEAT_CHANGE_SUPPORTED_CHANGED) {
            // A support change only sets up watches. The return leaves the lambda, not the method,
            // so the remaining changes are still examined.
            WatchMediaAttributes();
            return;
        }
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        // A change of the media colour inside the media collection counts, while one of the
        // effective media type does not. The write below also lies in the effective collection, so
        // its own notification cannot trigger another.
        if (!HasStep(setting, kEffectiveCol) && !HasStep(setting, kMediaOrMediaKeyName)) {
            changed.insert(setting);
        }
    });
    FeatureServices* services = GetFeatureServices();
    if (changed.empty() || services == nullptr) {
        return;
    }
    // No value is passed: the option is only marked as specified.
    services->GetOptionFeature(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption)).SetIsSpecified(true, false);
}

void ClearMediaNameIfMediaColAttributeChangedHandler::WatchMediaAttributes()
{
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    // Without media support no watches are added; the next support change tries again.
    if (capabilities == nullptr || m_pObserverInterfaces == nullptr ||
        !capabilities->IsFeatureSupported(SettingIdentifier(kMedia), true, true)) {
        return;
    }
    // Registering again changes nothing, so each support change may do it.
    const auto watch = [&](SettingIdentifier&& setting) {
        m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), std::move(setting),
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    };
    watch(SettingIdentifier(kAny, kMediaOrMediaKeyName));
    watch(SettingIdentifier(kAny, kEffectiveCol, kMediaCol, kMediaSizeOption));
    watch(SettingIdentifier(kAny, kEffectiveCol, kMediaCol, kMediaType));
    // These attributes are the ones that can lead to the write, since ProcessNotification filters
    // out the three settings watched above.
    for (const tagFeatureEnum attribute : kWatchedMediaColAttributes) {
        watch(SettingIdentifier(kAny, kMediaCol, attribute));
    }
}
