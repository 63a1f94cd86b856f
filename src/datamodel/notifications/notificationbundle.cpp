/*
 * Keeps an ordered set of shared notifications and compares, copies and filters it as a whole.
 * Comparison works on the set's order, so equality and ordering can walk two bundles side by side.
 */
#include "datamodel/notifications/notificationbundle.h"

#include <algorithm>

NotificationBundle& NotificationBundle::operator=(const NotificationBundle& other)
{
    if (this != &other) {
        m_notifications.clear();
        m_notifications = other.m_notifications;
    }
    return *this;
}

bool NotificationBundle::HasWildcards() const
{
    return std::any_of(m_notifications.begin(), m_notifications.end(),
                       [](const TvkSharedPtr<Notification>& n) { return n->HasWildcards(); });
}

bool NotificationBundle::IsEqual(const INotification& other) const
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&other);
    if (bundle == nullptr || bundle->m_notifications.size() != m_notifications.size()) {
        return false;
    }
    // The size test above must come first, because this form of std::equal reads as many members
    // from the other bundle as this one has.
    return std::equal(m_notifications.begin(), m_notifications.end(), bundle->m_notifications.begin(),
                      [](const TvkSharedPtr<Notification>& a, const TvkSharedPtr<Notification>& b) {
                          return a->IsEqual(*b);
                      });
}

bool NotificationBundle::LessThan(const INotification& other) const
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&other);
    if (bundle == nullptr) {
        if (m_notifications.empty()) {
            return true;
        }
        // The first member settles it. For members a, b against a single a the answer is false,
        // since the longer sequence comes later, which mirrors the rule in
        // Notification::LessThanAcrossClasses.
        return (*m_notifications.begin())->LessThan(other);
    }
    return std::lexicographical_compare(m_notifications.begin(), m_notifications.end(),
                                        bundle->m_notifications.begin(), bundle->m_notifications.end(),
                                        SharedPtrCompare());
}

std::unique_ptr<INotification> NotificationBundle::Clone() const
{
    return std::make_unique<NotificationBundle>(*this);
}

void NotificationBundle::AddNotification(const Notification& notification)
{
    // The copy is made before the set looks for an equal; if one is there, the insertion does
    // nothing and the temporary pointer releases the copy.
    m_notifications.insert(TvkSharedPtr<Notification>(notification.CloneNotification().release()));
}

bool NotificationBundle::DiscardAnyMatching(const Predicate& predicate)
{
    bool discarded = false;
    for (auto it = m_notifications.begin(); it != m_notifications.end();) {
        if (predicate(*it)) {
            (*it)->Dump(false, 0);
            // Erasing invalidates the iterator, so the walk goes on from the one that erase
            // returns.
            it = m_notifications.erase(it);
            discarded = true;
        } else {
            ++it;
        }
    }
    return discarded;
}
