// An observer manager that stages what it delivers: observers of priority 0
// are served at once, every other observer gets the notification merged into
// its pending bundle, which NotifyObservers hands out in priority order.
// Delivery of the pending bundles can be held back around larger operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "datamodel/observermanager/notificationstagingarea.h"
#include "datamodel/observermanager/observermanager.h"

class ObserverManagerWithNotificationBundling : public ObserverManager {
public:
    // Turns a pending notification into its replacement, or null for none.
    using Factory = std::function<std::unique_ptr<Notification>(const Notification&)>;

    ObserverManagerWithNotificationBundling(const CXString& name, bool hashedLookup);
    ~ObserverManagerWithNotificationBundling() override;

    // Sends the notification, matched by the subject.
    virtual void AddNotification(const Notification& notification, const IObserverSubject& subject);
    // Sends the new notification to the observers that had the old one
    // pending; observers of priority 0 registered for it receive it at once.
    virtual void ReplaceNotification(const Notification& oldNotification, const Notification& newNotification);
    virtual void RevokeNotification(const Notification& notification);
    // Delivers the pending bundles unless delivery is held back.
    virtual void NotifyObservers();

    void ReplaceMatchingNotifications(const NotificationStagingArea::Predicate& predicate, const Factory& factory);
    void RevokeMatchingNotifications(const NotificationStagingArea::Predicate& predicate);

    // Holds delivery back; counts, so brackets nest.
    void DisableObserverNotification();
    // The call that ends the last hold delivers what is pending. An enable
    // without a hold changes nothing.
    void EnableObserverNotification();
    // Ends a hold like EnableObserverNotification, for a caller that
    // delivers itself right after: the pending bundles are not handed out
    // here.
    void EndObserverNotificationHold();

protected:
    void DeliverNotification(const TvkSharedPtr<ObserverRef>& reference, const Notification& notification) override;

private:
    NotificationStagingArea m_stagingArea;
    std::uint32_t m_disableCount = 0;
};
