// Observers for the observer-manager tests: each writes what it receives to
// a shared log as readable text, and may act on a delivery (send, register,
// throw) through a hook.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

namespace observertesting {

using namespace settingidtesting;

// "23002 22003 5" for a change, "E21002" for an event, "E21002@5" with a setting.
inline std::string Describe(const Notification& notification)
{
    if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
        return std::to_string(change->GetSettingsInstanceId().GetSettingsEnum()) + " " +
               std::to_string(change->GetFeatureChangeId().GetFeatureChangeEnum()) + " " +
               Render(change->GetSettingIdWithContext());
    }
    const auto& event = dynamic_cast<const EventNotification&>(notification);
    std::string text = "E" + std::to_string(event.GetEventId().GetEventEnum());
    if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(&notification)) {
        text += "@" + Render(withFeature->GetFeatureIdWithContext());
    }
    return text;
}

// A single notification as its text; a bundle as "[a, b]".
inline std::string Describe(const INotification& notification)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        std::string text = "[";
        NotificationBundleIterator it = bundle->GetIterator();
        while (it.MoreNotifications()) {
            if (text.size() > 1) {
                text += ", ";
            }
            text += Describe(it.GetNext());
        }
        return text + "]";
    }
    return Describe(dynamic_cast<const Notification&>(notification));
}

using Log = std::vector<std::string>;

class RecordingObserver : public IObserver {
public:
    RecordingObserver(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        ++m_calls;
        m_log.push_back(m_name + " " + Describe(notification));
        if (onDelivery) {
            onDelivery(notification);
        }
    }

    TvkSharedPtr<ObserverRef> Ref(std::uint32_t priority) const
    {
        return TvkSharedPtr<ObserverRef>(new ObserverRef(GetObserverRef(priority)));
    }

    int Calls() const { return m_calls; }

    std::function<void(const INotification&)> onDelivery;

private:
    std::string m_name;
    Log& m_log;
    int m_calls = 0;
};

// The text of a bundle of these notifications, in the bundle's own order.
template <class... Notifications>
std::string BundleText(const Notifications&... notifications)
{
    NotificationBundle bundle;
    (bundle.AddNotification(notifications), ...);
    return Describe(static_cast<const INotification&>(bundle));
}

inline FeatureChangeNotification Change(SettingsEnum instance, const SettingIdentifier& setting,
                                        FeatureChangeEnum kind)
{
    return FeatureChangeNotification(instance, setting, kind);
}

}  // namespace observertesting
