// The notifications waiting for one observer, delivered together: an
// ordered set without duplicates. Copies share the notification objects.
#pragma once

#include <functional>
#include <set>

#include "datamodel/notifications/notification.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "toolbelt/tvksharedptr.h"

class NotificationBundle : public INotification {
public:
    using NotificationSet = std::set<TvkSharedPtr<Notification>, SharedPtrCompare>;
    using Predicate = std::function<bool(const TvkSharedPtr<Notification>&)>;

    NotificationBundle() = default;
    NotificationBundle(const NotificationBundle& other) = default;
    NotificationBundle& operator=(const NotificationBundle& other);
    ~NotificationBundle() override = default;

    std::uint32_t GetNumberOfNotifications() const override
    {
        return static_cast<std::uint32_t>(m_notifications.size());
    }
    // True when any member has wildcards.
    bool HasWildcards() const override;
    // Same size and members pairwise equal in order.
    bool IsEqual(const INotification& other) const override;
    // Bundles compare as sequences; a single notification as a sequence of one.
    bool LessThan(const INotification& other) const override;
    // Shares the notification objects.
    std::unique_ptr<INotification> Clone() const override;

    NotificationBundleIterator GetIterator() const { return NotificationBundleIterator(m_notifications); }
    NotificationBundleIterator GetIterator() { return NotificationBundleIterator(m_notifications); }

    // Stores a copy unless an equal notification is already held.
    void AddNotification(const Notification& notification);
    // Erases every notification the predicate accepts; true when any was.
    bool DiscardAnyMatching(const Predicate& predicate);

private:
    NotificationSet m_notifications;
};
