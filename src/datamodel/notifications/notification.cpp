/*
 * Gives notifications a typed clone and the part of their order that spans classes. A class's own
 * LessThan can ask here first and compare its own fields only when the question is left undecided.
 */
#include "datamodel/notifications/notification.h"

#include "datamodel/notifications/notificationbundle.h"

std::unique_ptr<Notification> Notification::CloneNotification() const
{
    // Every notification class clones into its own class.
    return std::unique_ptr<Notification>(static_cast<Notification*>(Clone().release()));
}

bool Notification::LessThanAcrossClasses(const INotification& other, bool& decided) const
{
    decided = true;
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&other)) {
        const std::uint32_t count = bundle->GetNumberOfNotifications();
        if (count == 0) {
            return false;
        }
        NotificationBundleIterator members = bundle->GetIterator();
        const Notification& first = members.GetNext();
        if (LessThan(first)) {
            return true;
        }
        if (first.LessThan(*this)) {
            return false;
        }
        // The first members are equivalent, so length decides: a single notification precedes a
        // bundle that starts with its equal and has more members, and is equivalent to a bundle of
        // one.
        return count > 1;
    }
    const auto* single = dynamic_cast<const Notification*>(&other);
    if (single == nullptr) {
        return false;
    }
    const auto ownType = GetObserverSubject().GetIObserverSubjectType();
    const auto otherType = single->GetObserverSubject().GetIObserverSubjectType();
    if (ownType != otherType) {
        return ownType < otherType;
    }
    decided = false;
    return false;
}
