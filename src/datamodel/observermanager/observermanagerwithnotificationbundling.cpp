#include "datamodel/observermanager/observermanagerwithnotificationbundling.h"

#include "datamodel/notifications/observerpriorityenum.h"

ObserverManagerWithNotificationBundling::ObserverManagerWithNotificationBundling(const CXString& name,
                                                                                 bool hashedLookup)
    : ObserverManager(name, hashedLookup)
{
}

ObserverManagerWithNotificationBundling::~ObserverManagerWithNotificationBundling() = default;

void ObserverManagerWithNotificationBundling::AddNotification(const Notification& notification,
                                                              const IObserverSubject& subject)
{
    SendNotification(notification, subject);
}

void ObserverManagerWithNotificationBundling::ReplaceNotification(const Notification& oldNotification,
                                                                  const Notification& newNotification)
{
    // The bracket closes also when an immediate observer throws, or nothing
    // could be staged for anyone afterwards.
    struct ReplacementBracket {
        NotificationStagingArea& area;
        ~ReplacementBracket() { area.EndNotificationReplacement(); }
    };
    const ReplacementBracket bracket{m_stagingArea};
    m_stagingArea.BeginNotificationReplacement(oldNotification);
    SendNotification(newNotification, newNotification.GetObserverSubject());
}

void ObserverManagerWithNotificationBundling::RevokeNotification(const Notification& notification)
{
    m_stagingArea.RevokeNotification(notification);
}

void ObserverManagerWithNotificationBundling::NotifyObservers()
{
    if (m_disableCount == 0) {
        m_stagingArea.NotifyObservers();
    }
}

void ObserverManagerWithNotificationBundling::ReplaceMatchingNotifications(
    const NotificationStagingArea::Predicate& predicate, const Factory& factory)
{
    m_stagingArea.ReplaceMatchingNotifications(predicate, [&](const Notification& old) {
        const std::unique_ptr<Notification> replacement = factory(old);
        if (replacement) {
            SendNotification(*replacement, replacement->GetObserverSubject());
        }
    });
}

void ObserverManagerWithNotificationBundling::RevokeMatchingNotifications(
    const NotificationStagingArea::Predicate& predicate)
{
    m_stagingArea.RevokeMatchingNotifications(predicate);
}

void ObserverManagerWithNotificationBundling::DisableObserverNotification()
{
    ++m_disableCount;
}

void ObserverManagerWithNotificationBundling::EnableObserverNotification()
{
    if (m_disableCount == 0) {
        return;
    }
    if (--m_disableCount == 0) {
        NotifyObservers();
    }
}

void ObserverManagerWithNotificationBundling::EndObserverNotificationHold()
{
    if (m_disableCount > 0) {
        --m_disableCount;
    }
}

void ObserverManagerWithNotificationBundling::DeliverNotification(const TvkSharedPtr<ObserverRef>& reference,
                                                                  const Notification& notification)
{
    if (reference->GetObserverPriority() == DataModelIds::OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION) {
        ObserverManager::DeliverNotification(reference, notification);
    } else {
        m_stagingArea.AddNotification(reference, notification);
    }
}
