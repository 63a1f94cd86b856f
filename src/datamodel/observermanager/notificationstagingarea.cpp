/*
 * Merges notifications into one pending bundle per observer and hands the bundles out in map
 * order. Staging fills m_stagedBundles; the delivery loop moves the first entry to
 * m_bundlesInDelivery while its observer runs, and calls nested in that observer read the same two
 * maps to decide how far they may go. Revoking and replacing edit the pending bundles before
 * delivery, and a replacement narrows which observers staging accepts. Code that changes either
 * map clears m_bHeldAtGuard, since the flag lets a call return without looking.
 */
#include "datamodel/observermanager/notificationstagingarea.h"

#include <exception>

namespace {

// A run of one observer ends after this many repeats of its delivery.
constexpr unsigned kMaxSameObserverRepeats = 20;
// A bundle equal to the observer's previous one is dropped at this count.
constexpr unsigned kEqualBundleRunLimit = 12;

}  // namespace

// The destructor resets the shared state and does not restore it, so replacements must not nest:
// an inner one would end the outer one too.
class NotificationStagingArea::ReplacementScope {
public:
    explicit ReplacementScope(NotificationStagingArea& area) : m_area(area) { m_area.m_bReplacing = true; }
    ~ReplacementScope()
    {
        m_area.m_bReplacing = false;
        m_area.m_replacementObservers.clear();
    }
    ReplacementScope(const ReplacementScope&) = delete;
    ReplacementScope& operator=(const ReplacementScope&) = delete;

private:
    NotificationStagingArea& m_area;
};

void NotificationStagingArea::AddNotification(const TvkSharedPtr<ObserverRef>& reference,
                                              const Notification& notification)
{
    // An observer outside the set is skipped silently. Nothing changed then, so the guard flag may
    // stand.
    if (m_bReplacing && m_replacementObservers.find(reference) == m_replacementObservers.end()) {
        return;
    }
    m_bHeldAtGuard = false;
    auto entry = m_stagedBundles.find(reference);
    if (entry == m_stagedBundles.end()) {
        entry = m_stagedBundles.emplace(reference, TvkSharedPtr<NotificationBundle>(new NotificationBundle)).first;
    }
    // A failed merge is dumped and goes no further; the bundle stays staged, even one just
    // created.
    try {
        entry->second->AddNotification(notification);
    } catch (...) {
        notification.Dump(true, 0);
    }
}

void NotificationStagingArea::NotifyObservers()
{
    if (m_bHeldAtGuard) {
        return;
    }
    // These four are local, so a nested call counts its own runs from zero.
    TvkSharedPtr<ObserverRef> lastObserver;
    TvkSharedPtr<NotificationBundle> lastBundle;
    unsigned sameObserverRun = 0;
    unsigned equalBundleRun = 0;
    for (;;) {
        if (m_stagedBundles.empty()) {
            return;
        }
        // The entry is read in place: a nested call (every end of a mass
        // set makes one) usually stops at the delivery guard, and copying
        // the pointers first would cost more than the whole check.
        const auto first = m_stagedBundles.begin();
        if (lastObserver) {
            if (*first->first == *lastObserver) {
                // The first delivery leaves the run at 0 and repeats 1 to 20 pass, which makes 21
                // deliveries; the next bundle is dropped unserved.
                if (++sameObserverRun > kMaxSameObserverRepeats) {
                    m_bHeldAtGuard = false;
                    m_stagedBundles.erase(first);
                    continue;
                }
                if (lastBundle->IsEqual(*first->second)) {
                    // One delivery plus 11 equal repeats go out, 12 in all; the twelfth repeat is
                    // dropped.
                    if (++equalBundleRun >= kEqualBundleRunLimit) {
                        m_bHeldAtGuard = false;
                        m_stagedBundles.erase(first);
                        continue;
                    }
                } else {
                    equalBundleRun = 0;
                }
            } else {
                sameObserverRun = 0;
            }
        }

        // The first key in delivery is the lowest one running. With an observer of order 5 being
        // served, a nested call serves one of order 3 but stops at 5 or 7.
        if (!m_bundlesInDelivery.empty() && !(*first->first < *m_bundlesInDelivery.begin()->first)) {
            m_bHeldAtGuard = true;
            return;
        }

        const TvkSharedPtr<ObserverRef> observer = first->first;
        const TvkSharedPtr<NotificationBundle> bundle = first->second;
        m_bHeldAtGuard = false;
        // Erased before the call, so whatever the observer stages for itself opens a new bundle
        // and the one being read stays unchanged. The two copies above keep both objects alive.
        m_stagedBundles.erase(first);
        m_bundlesInDelivery.emplace(observer, bundle);
        try {
            if (IObserver* target = observer->GetObserver()) {
                target->ProcessNotification(*bundle, observer->GetObserverPriority());
            }
        } catch (const std::exception&) {
            // The record goes with it, or the nesting guard would hold back
            // every later delivery.
            m_bundlesInDelivery.erase(observer);
            m_bHeldAtGuard = false;
            throw;
        } catch (...) {
            // Ignored; delivery goes on.
        }
        m_bundlesInDelivery.erase(observer);
        // A nested call may have set the flag against the record just erased; left set, it would
        // stop later calls for no reason.
        m_bHeldAtGuard = false;
        lastObserver = observer;
        lastBundle = bundle;
    }
}

void NotificationStagingArea::RevokeOrReplaceNotificationHelper(const Predicate& predicate, bool replace)
{
    m_bHeldAtGuard = false;
    for (const auto& [reference, bundle] : m_stagedBundles) {
        const bool discarded =
            bundle->DiscardAnyMatching([&](const TvkSharedPtr<Notification>& staged) { return predicate(*staged); });
        if (discarded && replace) {
            m_replacementObservers.insert(reference);
        }
    }
}

void NotificationStagingArea::RevokeNotification(const Notification& notification)
{
    RevokeOrReplaceNotificationHelper(
        [&](const Notification& staged) { return staged.IsEqualWithLimitedWildcardsOnlyOnTheRight(notification); },
        false);
}

void NotificationStagingArea::RevokeMatchingNotifications(const Predicate& predicate)
{
    RevokeOrReplaceNotificationHelper(predicate, false);
}

void NotificationStagingArea::BeginNotificationReplacement(const Notification& notification)
{
    // From here until EndNotificationReplacement, staging for other observers is dropped, so the
    // caller must reach that call on every path.
    m_bReplacing = true;
    RevokeOrReplaceNotificationHelper(
        [&](const Notification& staged) { return staged.IsEqualWithLimitedWildcardsOnlyOnTheRight(notification); },
        true);
}

void NotificationStagingArea::EndNotificationReplacement()
{
    m_replacementObservers.clear();
    m_bReplacing = false;
}

void NotificationStagingArea::ReplaceMatchingNotifications(const Predicate& predicate, const Replacer& replacer)
{
    // Equal notifications of several observers share one key.
    m_bHeldAtGuard = false;
    // Collecting first and replacing afterwards keeps the replacer's new notifications away from
    // the predicate and from the walk over the bundles.
    std::map<TvkSharedPtr<Notification>, ObserverRefSet, SharedPtrCompare> replaced;
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto& staging : m_stagedBundles) {
        const auto& reference = staging.first;
        staging.second->DiscardAnyMatching([&](const TvkSharedPtr<Notification>& staged) {
            if (!predicate(*staged)) {
                return false;
            }
            replaced[staged].insert(reference);
            return true;
        });
    }
    ReplacementScope scope(*this);
    for (const auto& [notification, observers] : replaced) {
        // Set anew for each notification: if A and B had N pending and only B had M, replacements
        // for N reach both and those for M reach B alone.
        m_replacementObservers = observers;
        replacer(*notification);
    }
}

void NotificationStagingArea::RemoveObserver(const TvkSharedPtr<ObserverRef>& reference)
{
    m_bHeldAtGuard = false;
    // Only the pending bundle goes; a delivery already running holds its own pointers and
    // finishes.
    m_stagedBundles.erase(reference);
}
