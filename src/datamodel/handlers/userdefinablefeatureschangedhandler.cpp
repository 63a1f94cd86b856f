/*
 * Turns a change report about user-definable features into at most one added capability per
 * reported collection. Registration subscribes to the capabilities instance; each delivered bundle
 * is then walked change by change, and the present capabilities decide what happens, since the
 * change supplies only the collection. The class keeps no state of its own between notifications.
 */
#include "datamodel/handlers/userdefinablefeatureschangedhandler.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

constexpr auto kUserDefinableMedia = static_cast<tagFeatureEnum>(162);
constexpr auto kUserDefinableMediaSize = static_cast<tagFeatureEnum>(164);
constexpr auto kUserDefinableMediaKeyName = static_cast<tagFeatureEnum>(573);
constexpr auto kUserDefinableEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kUserDefinableApplicationCol = static_cast<tagFeatureEnum>(478);

// Looks at the leaf alone, so these collections match wherever they are nested and whatever their
// parents are.
bool IsUserDefinableMediaCollection(const SettingIdentifier& collection)
{
    const tagFeatureEnum last = collection.GetLeafFeatureEnum();
    return last == kUserDefinableMediaSize || last == FEATURE_ENUM_MEDIA_COL || last == kUserDefinableEffectiveCol ||
           last == kUserDefinableApplicationCol;
}

}  // namespace

UserDefinableFeaturesChangedHandler::UserDefinableFeaturesChangedHandler() = default;

UserDefinableFeaturesChangedHandler::~UserDefinableFeaturesChangedHandler() = default;

void UserDefinableFeaturesChangedHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    // FEATURE_ENUM_ANY leaves the subscription open to every collection; narrowing it down is left
    // to ProcessNotification.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(FEATURE_ENUM_ANY),
                                        FeatureChangeId(FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void UserDefinableFeaturesChangedHandler::ProcessNotification(const INotification& notification,
                                                              std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    // A notification that is not a bundle fails the pointer cast and gives null instead of
    // throwing. Without an integrator the changes are dropped, not kept for later.
    if (bundle == nullptr || capabilities == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        // The loop header has no step: GetNext is what moves the iterator, so call it exactly once
        // per pass. Changes of another type are skipped and the rest of the bundle is still
        // handled.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& collection = change->GetSettingIdWithContext();
        // The leaf test comes first and spares the capability query. A collection ending in
        // kUserDefinableMediaSize stops here even when its media is user-definable; one ending in
        // FEATURE_ENUM_TKDV_JOB goes on only if its media is. Nothing is withdrawn here when media
        // stops being user-definable.
        if (IsUserDefinableMediaCollection(collection) ||
            !capabilities->IsFeatureUserDefinable(collection, FeatureId(kUserDefinableMedia), true)) {
            continue;
        }
        // Adding it again would report a change that comes back here.
        if (!capabilities->IsFeatureUserDefinable(collection, FeatureId(kUserDefinableMediaKeyName), true)) {
            capabilities->AddFeatureSupportingUserDefinedValuesCapability(collection,
                                                                          FeatureId(kUserDefinableMediaKeyName), true);
        }
    }
}
