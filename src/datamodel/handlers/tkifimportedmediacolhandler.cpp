/*
 * Listens to media changes only while a ticket is being imported. The two registration methods
 * prepare this: one stores the observer interfaces, the other subscribes to the events before and
 * after an import. The first event makes ProcessNotification add an observer for media in the
 * current settings, and the second removes it. Changes that arrive in between go to
 * PreferMediaByName, which adjusts the collection around the changed media.
 */
#include "datamodel/handlers/tkifimportedmediacolhandler.h"

#include <memory>

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

constexpr auto kImportedMediaColMedia = static_cast<tagFeatureEnum>(162);
constexpr auto kImportedMediaColUseByName = static_cast<tagFeatureEnum>(572);

}  // namespace

TkifImportedMediaColHandler::TkifImportedMediaColHandler() = default;

TkifImportedMediaColHandler::~TkifImportedMediaColHandler() = default;

void TkifImportedMediaColHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
}

void TkifImportedMediaColHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_PRE_IMPORT_TKIF), OBSERVER_PRIORITY_EVENT_DEFAULT);
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_POST_IMPORT_TKIF), OBSERVER_PRIORITY_EVENT_DEFAULT);
}

void TkifImportedMediaColHandler::SetMediaRegistration(bool registered)
{
    // Without stored interfaces there is nothing to register with, so an import then passes
    // without any media being adjusted.
    if (m_pObserverInterfaces == nullptr) {
        return;
    }
    // FEATURE_ENUM_ANY as the context makes one registration cover media in whatever collection it
    // appears. Both branches use the same identifier, change and priority, so that the removal
    // matches the registration.
    const SettingIdentifier media(FEATURE_ENUM_ANY, kImportedMediaColMedia);
    if (registered) {
        m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), media,
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT);
    } else {
        m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), media,
                                                  FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                  OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT);
    }
}

void TkifImportedMediaColHandler::ProcessNotification(const INotification& notification,
                                                      std::uint32_t /*deliveryNumber*/)
{
    // Events and feature changes arrive through this same method. An event is finished here,
    // whether or not it is one of the two handled kinds, and never reaches the bundle code.
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        const EventEnum kind = event->GetEventId().GetEventEnum();
        if (kind == EVENT_PRE_IMPORT_TKIF) {
            SetMediaRegistration(true);
        } else if (kind == EVENT_POST_IMPORT_TKIF) {
            SetMediaRegistration(false);
        }
        return;
    }
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetFeatureServices() == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext())) {
            // The feature is not checked again, because media is the only setting this handler
            // registers for.
            PreferMediaByName(change->GetSettingIdWithContext());
        }
    }
}

void TkifImportedMediaColHandler::PreferMediaByName(const SettingIdentifier& media)
{
    FeatureServices& services = *GetFeatureServices();
    // A change can also leave media unspecified; the collection then keeps its settings, as there
    // is no name to prefer.
    if (!services.GetOptionFeature(media).IsSpecified()) {
        return;
    }
    // Reduces the identifier to the surrounding collection. For media in cover-front, the two
    // identifiers below become use-by-name in cover-front and media-col in cover-front. Each is
    // pushed onto its own copy, so the first feature does not end up in the second identifier.
    const SettingIdentifier context = media.GetContextCopy();
    services.GetBooleanFeature(SettingIdentifier(context).PushFeature(kImportedMediaColUseByName)).SetValue(true);
    // The returned reference belongs to this method and is released when it ends.
    std::unique_ptr<FeatureRef> mediaCol =
        services.GetFeature(SettingIdentifier(context).PushFeature(FEATURE_ENUM_MEDIA_COL));
    mediaCol->SetIsSpecified(false, false);
}
