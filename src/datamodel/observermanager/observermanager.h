// The registry that joins observers to the subjects they want to hear about
// and delivers notifications to them.
//
// Registrations are kept per subject: subjects without wildcards in a hash
// map, subjects with wildcards in an ordered map that every sent subject is
// matched against. Each map entry owns its subject and holds the subject's
// observers in place, so a registration of a new subject costs the subject
// and the map's node and nothing more. Each registered observer receives a
// private copy of the notification. Delivery may re-enter the manager:
// registrations apply at once, unregistrations during a delivery only mark
// the registration removed and the registry is pruned when the outermost
// send returns (also when it returns by an exception).
//
// Observers are held through weak references, so one that is destroyed while
// registered is never called and leaves the registry at the next pruning.
// A pruning walks the whole registry only when an observer may have died
// since the last such walk; otherwise it visits just the registrations
// marked removed, so that a delivery that unregisters one observer does not
// cost a walk over thousands of registrations.
// One thread uses a manager; it takes no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "datamodel/notifications/iobserversubject.h"
#include "datamodel/notifications/notification.h"
#include "datamodel/observermanager/observerset.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class ObserverManager : public IObserver {
public:
    ObserverManager(const CXString& name, bool hashedLookup);
    // Frees the registry; the observers themselves are not touched.
    ~ObserverManager() override;

    ObserverManager(const ObserverManager&) = delete;
    ObserverManager& operator=(const ObserverManager&) = delete;

    // A bundle is sent member by member, each with its own subject.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool /*verbose*/) const override {}

    bool HasObservers() const { return !m_hashedSubjects.empty() || !m_wildcardSubjects.empty(); }

    // Registering the same observer for the same subject twice changes nothing.
    void RegisterObserver(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject);
    // The same, keeping the subject itself instead of a copy when it is new.
    void RegisterObserver(const TvkSharedPtr<ObserverRef>& reference, std::unique_ptr<IObserverSubject> subject);
    // Nothing happens for a registration that does not exist.
    void UnregisterObserver(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject);

    // Delivers to the observers of the equal subject, then to those of every
    // wildcard subject that matches it. A standard exception from an observer
    // ends the send and leaves it; any other drops that observer from the
    // registration it was served through, and delivery goes on.
    void SendNotification(const Notification& notification, const IObserverSubject& subject);

    void RegisterObserverWithPriority(const IObserver& observer, const IObserverSubject& subject,
                                      std::uint32_t priority);
    void UnregisterObserverWithPriority(const IObserver& observer, const IObserverSubject& subject,
                                        std::uint32_t priority);
    void SendEventNotification(const Notification& notification);

protected:
    // Hands the notification to the observer if it still exists.
    virtual void DeliverNotification(const TvkSharedPtr<ObserverRef>& reference, const Notification& notification);
    void AssertUseByOnlyOneThread() const {}

private:
    // Counts a running send and prunes when the outermost one ends.
    class DeliveryDepthScope;

    using ObserverSetEntry = ObserverSet::Entry;
    // A registered subject, owned by its map entry. Entries of either map
    // stay where they are while the map grows, and none is erased while a
    // send runs, so a walk holds them by reference.
    using SubjectKey = std::unique_ptr<IObserverSubject>;

    // Keys are looked up by the sent subject itself, without copying it.
    struct SubjectHash {
        using is_transparent = void;
        std::size_t operator()(const IObserverSubject& subject) const { return subject.GetHashValue(); }
        std::size_t operator()(const SubjectKey& subject) const { return subject->GetHashValue(); }
    };
    struct SubjectEqual {
        using is_transparent = void;
        static bool Equal(const IObserverSubject& a, const IObserverSubject& b)
        {
            return a.IsEqual(b) && b.IsEqual(a);
        }
        bool operator()(const SubjectKey& a, const SubjectKey& b) const { return Equal(*a, *b); }
        bool operator()(const IObserverSubject& a, const SubjectKey& b) const { return Equal(a, *b); }
        bool operator()(const SubjectKey& a, const IObserverSubject& b) const { return Equal(*a, b); }
    };
    struct SubjectLess {
        using is_transparent = void;
        bool operator()(const SubjectKey& a, const SubjectKey& b) const { return a->LessThan(*b); }
        bool operator()(const IObserverSubject& a, const SubjectKey& b) const { return a.LessThan(*b); }
        bool operator()(const SubjectKey& a, const IObserverSubject& b) const { return a->LessThan(b); }
    };
    using HashedSubjects = std::unordered_map<SubjectKey, ObserverSet, SubjectHash, SubjectEqual>;
    using WildcardSubjects = std::map<SubjectKey, ObserverSet, SubjectLess>;

    // A reference to an observer already gone means the next pruning
    // walks the whole registry.
    void NoteRegisteredReference(const ObserverRef& reference);
    // Delivers a copy of the notification to every live registration of one subject.
    void SendNotificationHelper(const Notification& notification, const IObserverSubject& registered,
                                ObserverSet& observers);
    // Delivers to the wildcard subjects from it on, in map order, that
    // match the sent subject of the given match classes.
    void SendToWildcardsFrom(WildcardSubjects::iterator it, const Notification& notification,
                             const IObserverSubject& subject, std::uint64_t classes);
    // The same for a sent subject of one match class, through the index of
    // that class; once a delivery changed the wildcard subjects, the walk
    // goes on through the map itself.
    void SendToWildcardsOfClass(const Notification& notification, const IObserverSubject& subject,
                                std::uint32_t matchClass);
    // The wildcard subjects changed: the index is made again when next used.
    void NoteWildcardSubjectsChanged() { ++m_uiWildcardGeneration; }
    void RebuildWildcardIndex();
    // A subject whose set holds registrations marked removed; each is
    // recorded once (its set says so), so a pruning visits it once.
    struct MarkedSubject {
        const IObserverSubject* subject;
        ObserverSet* observers;
        bool wildcard;
    };

    // Erases the set's removed registrations and those of observers that
    // are gone; true when the set is empty then.
    static bool PruneObserverSet(ObserverSet& observers);
    // Every subject's set, then the subjects left without observers.
    template <class Map>
    static void Prune(Map& subjects);
    // The marked subjects' sets, and those subjects when left without
    // observers.
    template <class Map>
    static void PruneMarked(Map& subjects, const MarkedSubject& marked);
    void PruneIfNeeded() noexcept;
    void PruneRegistry() noexcept;

    HashedSubjects m_hashedSubjects;
    WildcardSubjects m_wildcardSubjects;
    // The match classes of every wildcard subject registered so far: it
    // only grows, and a class no longer registered costs a walk, not a miss.
    std::uint64_t m_uiWildcardMatchClasses = 0;
    // Per match class, the wildcard subjects of that class in map order, so
    // that a send visits only the registrations of its own class. Made from
    // the map at the generation it records; every insertion or erasure in
    // the map moves the generation on. Erasures wait while a send runs, so
    // the iterators stay valid through every walk.
    static constexpr std::uint32_t kMatchClassCount = 64;
    std::vector<WildcardSubjects::iterator> m_wildcardsByClass[kMatchClassCount];
    std::uint64_t m_uiWildcardGeneration = 0;
    std::uint64_t m_uiWildcardIndexGeneration = ~std::uint64_t{0};
    bool m_bHashedLookup;
    std::uint32_t m_deliveryDepth = 0;
    bool m_bPruneNeeded = false;
    // Recorded as they are marked, for the pruning.
    std::vector<MarkedSubject> m_markedSubjects;
    // The count of destroyed observers when the registry was last walked
    // whole, and whether a reference registered since was already dead: a
    // registration of a dead observer can exist only when either changed.
    std::uint64_t m_uiDestroyedObserversAtWalk;
    bool m_bDeadReferenceRegistered = false;
    CXString m_name;  // for diagnostics
};

// The data model's event manager: a plain manager that delivers every
// priority at once.
using EventObserverManager = ObserverManager;
