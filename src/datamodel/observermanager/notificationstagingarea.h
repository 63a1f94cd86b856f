// The pending store of a bundling observer manager: one bundle per observer,
// into which every notification staged for it is merged, and the loop that
// hands the bundles out in observer order (lower priority numbers first),
// looking again at what is pending after every delivery because each
// delivery may stage more.
//
// Two guards end feedback loops: one observer is served at most 21 times in
// a row, and at most 12 bundles in a row that equal its previous one. A
// nested call from inside an observer serves only observers that come
// before every delivery still running, and leaves the rest to the outer
// loop.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "datamodel/notifications/notification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class NotificationStagingArea {
public:
    using Predicate = std::function<bool(const Notification&)>;
    using Replacer = std::function<void(const Notification&)>;

    NotificationStagingArea() = default;
    ~NotificationStagingArea() = default;
    NotificationStagingArea(const NotificationStagingArea&) = delete;
    NotificationStagingArea& operator=(const NotificationStagingArea&) = delete;

    // Stages a copy for the observer; while a replacement runs, only for the
    // observers that had a replaced notification.
    void AddNotification(const TvkSharedPtr<ObserverRef>& reference, const Notification& notification);
    // A standard exception from an observer leaves; any other is swallowed.
    void NotifyObservers();
    // Drops every pending notification that the given one covers (its
    // wildcards included). Emptied bundles stay pending.
    void RevokeNotification(const Notification& notification);
    void RevokeMatchingNotifications(const Predicate& predicate);
    // Between these, only observers that had a notification covered by the
    // given one can have anything staged.
    void BeginNotificationReplacement(const Notification& notification);
    void EndNotificationReplacement();
    // Takes out every pending notification the predicate accepts; for each
    // (equal ones once) the replacer may stage replacements, which reach only
    // the observers that had it pending.
    void ReplaceMatchingNotifications(const Predicate& predicate, const Replacer& replacer);
    void RemoveObserver(const TvkSharedPtr<ObserverRef>& reference);

private:
    using BundleMap = std::map<TvkSharedPtr<ObserverRef>, TvkSharedPtr<NotificationBundle>, SharedPtrCompare>;
    using ObserverRefSet = std::set<TvkSharedPtr<ObserverRef>, SharedPtrCompare>;

    // Ends a replacement also when it is left by an exception.
    class ReplacementScope;

    void RevokeOrReplaceNotificationHelper(const Predicate& predicate, bool replace);

    BundleMap m_stagedBundles;
    // The entries whose observers are being called right now, by this call
    // and the nested ones.
    BundleMap m_bundlesInDelivery;
    ObserverRefSet m_replacementObservers;
    bool m_bReplacing = false;
    // The last call stopped at the nested-call guard and neither store has
    // changed since: a new call would stop there again. Every end of a
    // constraint run's mass set asks, mostly with nothing new.
    bool m_bHeldAtGuard = false;
};
