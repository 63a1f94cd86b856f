/*
 * Observes the data model and reduces what it delivers to posted window messages. The constructor
 * registers for one event and for value changes in four collections and the connection feature;
 * ProcessNotification compares each change's first feature with the same names, collects flags and
 * posts from them at the end. A collection added to the registration also needs a flag there, or
 * its changes post nothing. The posts carry no data, so the dialog has to look up what changed.
 */
#include "jobmonitor/tracker/listener.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "jobmonitor/trackermessages.h"
#include "win/messagewindow.h"

namespace {

using DataModelIds::tagFeatureEnum;

constexpr tagFeatureEnum kListenerWildcard = tagFeatureEnum(1);
const char* const kListenerCollections[] = {"alert-status-col", "colorant-housing-col", "job-object-attributes",
                                            "input-trays-col"};

}  // namespace

Listener::Listener(HWND dialog, FeatureServices& services) : m_hDialog(dialog), m_services(services)
{
    services.RegisterObserver(*this, EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE),
                              DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
    const SettingsInstanceId current(DataModelIds::SETTINGS_CURRENT);
    const FeatureChangeId changed(DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    for (const char* collection : kListenerCollections) {
        // Any member of the collection counts.
        services.RegisterObserver(*this, current,
                                  SettingIdentifier(FeatureId(collection).GetFeatureEnum(), kListenerWildcard),
                                  changed, DataModelIds::OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    services.RegisterObserver(*this, current, SettingIdentifier(FeatureId("tkdv-device-connection")), changed,
                              DataModelIds::OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void Listener::ProcessNotification(const INotification& notification, std::uint32_t)
{
    // Events are finished here, whatever their kind, and never reach the feature checks below.
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        if (event->GetEventId().GetEventEnum() == DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE) {
            // Posting only queues the message, so the dialog's reaction does not run inside the
            // model's call.
            PostMessageW(m_hDialog, TRACKER_MSG_DATA_MODEL_READY, 0, 0);
        }
        return;
    }
    // The names are looked up at the first call that gets this far and kept for later ones.
    static const tagFeatureEnum kJobs = FeatureId("job-object-attributes").GetFeatureEnum();
    static const tagFeatureEnum kConnection = FeatureId("tkdv-device-connection").GetFeatureEnum();
    static const tagFeatureEnum kStatus[] = {FeatureId("alert-status-col").GetFeatureEnum(),
                                             FeatureId("colorant-housing-col").GetFeatureEnum(),
                                             FeatureId("input-trays-col").GetFeatureEnum()};
    // The flags cover the whole notification, so five changed jobs in one bundle make one post,
    // not five.
    bool jobs = false;
    bool status = false;
    bool connection = false;
    const auto take = [&](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        // A bundle may hold other kinds of notification; they are passed over.
        if (change == nullptr) {
            return;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        // The path's first feature: the collection, or the feature itself.
        const tagFeatureEnum top = setting.GetTopContextFeatureEnum();
        // A setting outside a collection has no top context, which shows as the value 2, and its
        // own feature is taken. So "job-state" within "job-object-attributes" counts as a job
        // change, while "job-name" alone matches nothing.
        const tagFeatureEnum first = top != tagFeatureEnum(2) ? top : setting.GetLeafFeatureEnum();
        jobs = jobs || first == kJobs;
        connection = connection || first == kConnection;
        for (const tagFeatureEnum feature : kStatus) {
            status = status || first == feature;
        }
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        // The loop has no step of its own: GetNext moves the iterator on.
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            take(it.GetNext());
        }
    } else {
        take(notification);
    }
    if (jobs) {
        PostMessageW(m_hDialog, TRACKER_MSG_JOBS_CHANGED, 0, 0);
    }
    // A connection change counts as a status change too, so on its own it makes two posts, the
    // status first.
    if (status || connection) {
        PostMessageW(m_hDialog, TRACKER_MSG_STATUS_CHANGED, 0, 0);
    }
    if (connection) {
        PostMessageW(m_hDialog, TRACKER_MSG_CONNECTION_CHANGED, 0, 0);
    }
}
