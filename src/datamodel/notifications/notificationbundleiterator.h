// Walks a bundle in order. It owns nothing and is valid only while its
// bundle lives unchanged.
#pragma once

#include <set>

#include "toolbelt/tvksharedptr.h"

class Notification;

class NotificationBundleIterator {
public:
    using NotificationSet = std::set<TvkSharedPtr<Notification>, SharedPtrCompare>;

    explicit NotificationBundleIterator(const NotificationSet& notifications);
    NotificationBundleIterator(const NotificationBundleIterator& other) = default;
    NotificationBundleIterator& operator=(const NotificationBundleIterator& other) = default;
    virtual ~NotificationBundleIterator() = default;

    bool MoreNotifications() const { return m_position != m_pNotifications->end(); }
    // The notification at the position, then advances. At the end it throws
    // ExceptionIteratorOutOfBounds and stays there.
    const Notification& GetNext();

    virtual void Dump() const {}

private:
    const NotificationSet* m_pNotifications;
    NotificationSet::const_iterator m_position;
};
