// Observers of the data model and the weak references through which they are
// registered. An ObserverRef never keeps its observer alive and never calls
// one that is gone: DoesObserverExist turns false when the observer dies.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class INotification;  // defined by the data model
class ObserverRef;

class IObserver {
public:
    IObserver();
    // A copy is a different observer with an identity of its own.
    IObserver(const IObserver& other);
    IObserver& operator=(const IObserver& other);

    // Virtual operations, in this order.
    virtual ~IObserver();
    virtual std::uint64_t GetObserverId() const;
    // The number is the priority the notification is served at, so an
    // observer registered at several priorities can tell them apart.
    virtual void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) = 0;
    virtual CXString GetObserverClassNameHeirarchy() const;
    virtual CXString GetDumpDisplayString(bool verbose) const;
    virtual void Dump(bool verbose) const;

    // A weak reference to this observer carrying a delivery priority.
    ObserverRef GetObserverRef(std::uint32_t priority) const;

    // How many observers have been destroyed in the process so far, counted
    // once their references report them gone. While the count stands still
    // no reference has turned dead, which spares registries a walk over
    // all their references.
    static std::uint64_t GetDestroyedObserverCount();

private:
    friend class ObserverRef;
    std::uint64_t m_observerId;
    // Shared with the weak references; reset when the observer dies.
    std::shared_ptr<IObserver*> m_liveness;
};

class ObserverRef {
public:
    ObserverRef() = default;

    // True while the observer lives.
    bool DoesObserverExist() const { return !m_liveness.expired(); }
    // The observer, or null once it is gone.
    IObserver* GetObserver() const;
    std::uint32_t GetObserverPriority() const { return m_priority; }
    std::uint64_t GetObserverId() const { return m_observerId; }

    // Lower priority numbers first; among equal priorities, observers in the
    // order they were made, so distinct observers never compare equal.
    friend bool operator<(const ObserverRef& a, const ObserverRef& b)
    {
        if (a.m_priority != b.m_priority) {
            return a.m_priority < b.m_priority;
        }
        return a.m_observerId < b.m_observerId;
    }
    friend bool operator==(const ObserverRef& a, const ObserverRef& b)
    {
        return a.m_priority == b.m_priority && a.m_observerId == b.m_observerId;
    }
    friend bool operator!=(const ObserverRef& a, const ObserverRef& b) { return !(a == b); }

private:
    friend class IObserver;
    ObserverRef(const IObserver& observer, std::uint32_t priority);

    std::weak_ptr<IObserver*> m_liveness;
    std::uint64_t m_observerId = 0;
    std::uint32_t m_priority = 0;
};
