/*
 * Steps through the set of a bundle by reference, with a check against running past the end.
 */
#include "datamodel/notifications/notificationbundleiterator.h"

#include "datamodel/notifications/notification.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kNotificationBundleIteratorSource = "datamodel/observermanager/notificationbundleiterator";

}  // namespace

NotificationBundleIterator::NotificationBundleIterator(const NotificationSet& notifications)
    : m_pNotifications(&notifications), m_position(notifications.begin())
{
}

const Notification& NotificationBundleIterator::GetNext()
{
    if (!MoreNotifications()) {
        ThrowTavikException<ExceptionIteratorOutOfBounds>(kNotificationBundleIteratorSource, 55,
                                                          "NotificationBundleIterator::GetNext");
    }
    // The reference is to the object the bundle holds, not to the iterator's position, so
    // advancing leaves it usable for as long as the bundle keeps that notification.
    const Notification& notification = **m_position;
    ++m_position;
    return notification;
}
