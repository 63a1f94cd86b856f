#include "datamodel/observermanager/observermanager.h"

#include <bit>
#include <exception>
#include <utility>
#include <vector>

#include "datamodel/notifications/notificationbundle.h"

class ObserverManager::DeliveryDepthScope {
public:
    explicit DeliveryDepthScope(ObserverManager& manager) : m_manager(manager) { ++m_manager.m_deliveryDepth; }
    ~DeliveryDepthScope()
    {
        if (--m_manager.m_deliveryDepth == 0) {
            m_manager.PruneIfNeeded();
        }
    }
    DeliveryDepthScope(const DeliveryDepthScope&) = delete;
    DeliveryDepthScope& operator=(const DeliveryDepthScope&) = delete;

private:
    ObserverManager& m_manager;
};

ObserverManager::ObserverManager(const CXString& name, bool hashedLookup)
    : m_hashedSubjects(8),
      m_bHashedLookup(hashedLookup),
      m_uiDestroyedObserversAtWalk(IObserver::GetDestroyedObserverCount()),
      m_name(name)
{
    m_hashedSubjects.max_load_factor(1.0f);
}

ObserverManager::~ObserverManager() = default;

void ObserverManager::ProcessNotification(const INotification& notification, std::uint32_t)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        // A copy shares the members and stays unchanged whatever the
        // deliveries do to the original.
        const NotificationBundle members(*bundle);
        NotificationBundleIterator it = members.GetIterator();
        while (it.MoreNotifications()) {
            const Notification& member = it.GetNext();
            SendNotification(member, member.GetObserverSubject());
        }
    } else if (const auto* single = dynamic_cast<const Notification*>(&notification)) {
        SendNotification(*single, single->GetObserverSubject());
    }
}

void ObserverManager::RegisterObserver(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject)
{
    AssertUseByOnlyOneThread();
    NoteRegisteredReference(*reference);
    const ObserverSetEntry entry{reference, false};
    if (subject.HasWildcards()) {
        const auto found = m_wildcardSubjects.find(subject);
        if (found != m_wildcardSubjects.end()) {
            found->second.Insert(entry);
            return;
        }
        m_uiWildcardMatchClasses |= subject.GetMatchClasses();
        m_wildcardSubjects.emplace(subject.Clone(), entry);
        NoteWildcardSubjectsChanged();
        return;
    }
    const auto found = m_hashedSubjects.find(subject);
    if (found != m_hashedSubjects.end()) {
        found->second.Insert(entry);
        return;
    }
    m_hashedSubjects.emplace(subject.Clone(), entry);
}

void ObserverManager::RegisterObserver(const TvkSharedPtr<ObserverRef>& reference,
                                       std::unique_ptr<IObserverSubject> subject)
{
    AssertUseByOnlyOneThread();
    NoteRegisteredReference(*reference);
    const ObserverSetEntry entry{reference, false};
    // One look-up serves both cases: the subject is taken only when it is
    // new, and is freed here otherwise.
    if (subject->HasWildcards()) {
        const std::uint64_t classes = subject->GetMatchClasses();
        const auto [found, added] = m_wildcardSubjects.try_emplace(std::move(subject), entry);
        if (!added) {
            found->second.Insert(entry);
            return;
        }
        m_uiWildcardMatchClasses |= classes;
        NoteWildcardSubjectsChanged();
        return;
    }
    const auto [found, added] = m_hashedSubjects.try_emplace(std::move(subject), entry);
    if (!added) {
        found->second.Insert(entry);
    }
}

void ObserverManager::NoteRegisteredReference(const ObserverRef& reference)
{
    if (!reference.DoesObserverExist()) {
        m_bDeadReferenceRegistered = true;
    }
}

void ObserverManager::UnregisterObserver(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject)
{
    AssertUseByOnlyOneThread();
    const auto unregister = [&](auto& subjects, bool wildcard) {
        const auto found = subjects.find(subject);
        if (found == subjects.end()) {
            return;
        }
        ObserverSet& observers = found->second;
        const std::size_t pos = observers.Find(ObserverSetEntry{reference, false});
        if (pos == ObserverSet::npos) {
            return;
        }
        if (m_deliveryDepth > 0) {
            // A walk may stand on this registration: mark it, erase it later.
            observers.MarkRemovedAt(pos);
            if (!observers.IsRecordedForPruning()) {
                observers.SetRecordedForPruning(true);
                m_markedSubjects.push_back(MarkedSubject{found->first.get(), &observers, wildcard});
            }
            m_bPruneNeeded = true;
            return;
        }
        observers.EraseAt(pos);
        if (observers.empty()) {
            subjects.erase(found);
            if (wildcard) {
                NoteWildcardSubjectsChanged();
            }
        }
    };
    if (subject.HasWildcards()) {
        unregister(m_wildcardSubjects, true);
    } else {
        unregister(m_hashedSubjects, false);
    }
}

void ObserverManager::SendNotification(const Notification& notification, const IObserverSubject& subject)
{
    AssertUseByOnlyOneThread();
    DeliveryDepthScope depth(*this);

    // Registrations made during a delivery may rehash the map, which moves
    // no entry but spoils iterators, so the matching entry is held by
    // reference.
    if (m_bHashedLookup) {
        const auto found = m_hashedSubjects.find(subject);
        if (found != m_hashedSubjects.end()) {
            SendNotificationHelper(notification, *found->first, found->second);
        }
    } else {
        std::vector<std::pair<const IObserverSubject*, ObserverSet*>> matches;
        for (auto& [key, observers] : m_hashedSubjects) {
            if (subject.IsEqual(*key)) {
                matches.emplace_back(key.get(), &observers);
            }
        }
        for (const auto& [key, observers] : matches) {
            SendNotificationHelper(notification, *key, *observers);
        }
    }

    // Wildcards count only on the registered side. Subjects registered
    // during the walk behind its position are matched too. While a send
    // runs no subject leaves the map (unregistering only marks), so the
    // position stays valid through the deliveries. Most sends match no
    // registration's classes, and go without the walk; most registrations
    // the walk meets ask for another leaf.
    const std::uint64_t classes = subject.GetMatchClasses();
    if ((classes & m_uiWildcardMatchClasses) == 0) {
        return;
    }
    if (std::has_single_bit(classes)) {
        SendToWildcardsOfClass(notification, subject, static_cast<std::uint32_t>(std::countr_zero(classes)));
    } else {
        SendToWildcardsFrom(m_wildcardSubjects.begin(), notification, subject, classes);
    }
}

void ObserverManager::SendToWildcardsFrom(WildcardSubjects::iterator it, const Notification& notification,
                                          const IObserverSubject& subject, std::uint64_t classes)
{
    for (; it != m_wildcardSubjects.end(); ++it) {
        const IObserverSubject& registered = *it->first;
        if ((classes & registered.GetMatchClasses()) != 0 && registered.MayMatchLeafOf(subject) &&
            subject.IsEqualWithWildcardsOnlyOnRight(registered)) {
            SendNotificationHelper(notification, registered, it->second);
        }
    }
}

void ObserverManager::SendToWildcardsOfClass(const Notification& notification, const IObserverSubject& subject,
                                             std::uint32_t matchClass)
{
    if (m_uiWildcardIndexGeneration != m_uiWildcardGeneration) {
        RebuildWildcardIndex();
    }
    const std::uint64_t generation = m_uiWildcardGeneration;
    const std::vector<WildcardSubjects::iterator>& members = m_wildcardsByClass[matchClass];
    for (std::size_t i = 0; i < members.size(); ++i) {
        const WildcardSubjects::iterator it = members[i];
        const IObserverSubject& registered = *it->first;
        if (!registered.MayMatchLeafOf(subject) || !subject.IsEqualWithWildcardsOnlyOnRight(registered)) {
            continue;
        }
        SendNotificationHelper(notification, registered, it->second);
        if (m_uiWildcardGeneration != generation) {
            // A registration came during the delivery and may stand behind
            // this subject: the rest of the walk reads the map, as a walk
            // over every wildcard subject does (the index may be made again
            // meanwhile, so it is not read any more).
            SendToWildcardsFrom(std::next(it), notification, subject, std::uint64_t{1} << matchClass);
            return;
        }
    }
}

void ObserverManager::RebuildWildcardIndex()
{
    for (std::vector<WildcardSubjects::iterator>& members : m_wildcardsByClass) {
        members.clear();
    }
    for (auto it = m_wildcardSubjects.begin(); it != m_wildcardSubjects.end(); ++it) {
        for (std::uint64_t classes = it->first->GetMatchClasses(); classes != 0; classes &= classes - 1) {
            m_wildcardsByClass[std::countr_zero(classes)].push_back(it);
        }
    }
    m_uiWildcardIndexGeneration = m_uiWildcardGeneration;
}

void ObserverManager::SendNotificationHelper(const Notification& notification, const IObserverSubject& registered,
                                             ObserverSet& observers)
{
    const std::unique_ptr<Notification> copy = notification.CloneNotification();
    // Each step looks the set up afresh behind the entry just served, so
    // registrations added during the walk are served in it.
    std::size_t i = 0;
    while (i < observers.size()) {
        const ObserverSetEntry current = observers[i];
        if (!current.removed) {
            try {
                DeliverNotification(current.reference, *copy);
            } catch (const std::exception&) {
                throw;
            } catch (...) {
                UnregisterObserver(current.reference, registered);
            }
        }
        i = observers.UpperBound(current);
    }
}

bool ObserverManager::PruneObserverSet(ObserverSet& observers)
{
    observers.SetRecordedForPruning(false);
    for (std::size_t i = observers.size(); i-- > 0;) {
        const ObserverSetEntry& entry = observers[i];
        if (entry.removed || !entry.reference->DoesObserverExist()) {
            observers.EraseAt(i);
        }
    }
    return observers.empty();
}

template <class Map>
void ObserverManager::Prune(Map& subjects)
{
    for (auto entry = subjects.begin(); entry != subjects.end();) {
        if (PruneObserverSet(entry->second)) {
            entry = subjects.erase(entry);
        } else {
            ++entry;
        }
    }
}

template <class Map>
void ObserverManager::PruneMarked(Map& subjects, const MarkedSubject& marked)
{
    if (!PruneObserverSet(*marked.observers)) {
        return;
    }
    const auto found = subjects.find(*marked.subject);
    if (found != subjects.end() && &found->second == marked.observers) {
        subjects.erase(found);
    }
}

void ObserverManager::PruneIfNeeded() noexcept
{
    if (!m_bPruneNeeded) {
        return;
    }
    // Pruning only erases: a wildcard subject gone shows in the map's size.
    const std::size_t wildcards = m_wildcardSubjects.size();
    PruneRegistry();
    if (m_wildcardSubjects.size() != wildcards) {
        NoteWildcardSubjectsChanged();
    }
}

void ObserverManager::PruneRegistry() noexcept
{
    try {
        const std::uint64_t destroyed = IObserver::GetDestroyedObserverCount();
        if (m_bDeadReferenceRegistered || destroyed != m_uiDestroyedObserversAtWalk) {
            Prune(m_hashedSubjects);
            Prune(m_wildcardSubjects);
            m_uiDestroyedObserversAtWalk = destroyed;
            m_bDeadReferenceRegistered = false;
        } else {
            for (const MarkedSubject& marked : m_markedSubjects) {
                if (marked.wildcard) {
                    PruneMarked(m_wildcardSubjects, marked);
                } else {
                    PruneMarked(m_hashedSubjects, marked);
                }
            }
        }
        m_markedSubjects.clear();
        m_bPruneNeeded = false;
    } catch (...) {
        // A subject's look-up failed part way. The records may name entries
        // erased meanwhile, so they are dropped and the next outermost send
        // walks the whole registry, which reads no record.
        m_markedSubjects.clear();
        m_bDeadReferenceRegistered = true;
    }
}

void ObserverManager::DeliverNotification(const TvkSharedPtr<ObserverRef>& reference,
                                          const Notification& notification)
{
    // An observer registered at several priorities tells the deliveries
    // apart by the number it is served with.
    if (IObserver* observer = reference->GetObserver()) {
        observer->ProcessNotification(notification, reference->GetObserverPriority());
    }
}

void ObserverManager::RegisterObserverWithPriority(const IObserver& observer, const IObserverSubject& subject,
                                                   std::uint32_t priority)
{
    RegisterObserver(TvkSharedPtr<ObserverRef>(new ObserverRef(observer.GetObserverRef(priority))), subject);
}

void ObserverManager::UnregisterObserverWithPriority(const IObserver& observer, const IObserverSubject& subject,
                                                     std::uint32_t priority)
{
    UnregisterObserver(TvkSharedPtr<ObserverRef>(new ObserverRef(observer.GetObserverRef(priority))), subject);
}

void ObserverManager::SendEventNotification(const Notification& notification)
{
    SendNotification(notification, notification.GetObserverSubject());
}
