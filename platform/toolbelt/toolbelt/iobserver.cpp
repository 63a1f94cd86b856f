/*
 * Gives each observer its own id and a shared liveness token through which an ObserverRef finds it
 * without owning it. Once the observer's destructor drops the token, GetObserver returns null.
 */
#include "toolbelt/iobserver.h"

#include <atomic>

namespace {

std::uint64_t NextObserverId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::atomic<std::uint64_t> g_destroyedObservers{0};

}  // namespace

IObserver::IObserver() : m_observerId(NextObserverId()), m_liveness(std::make_shared<IObserver*>(this)) {}

// A copy is a new observer with its own id and token, so references to the source do not reach it.
IObserver::IObserver(const IObserver&) : IObserver() {}

IObserver& IObserver::operator=(const IObserver&)
{
    // Identity and references stay with this object.
    return *this;
}

IObserver::~IObserver()
{
    // The token goes before the count rises, so whoever reads the new count finds the references
    // already dead.
    m_liveness.reset();
    g_destroyedObservers.fetch_add(1, std::memory_order_release);
}

std::uint64_t IObserver::GetDestroyedObserverCount()
{
    return g_destroyedObservers.load(std::memory_order_acquire);
}

std::uint64_t IObserver::GetObserverId() const { return m_observerId; }

CXString IObserver::GetObserverClassNameHeirarchy() const { return "IObserver"; }

CXString IObserver::GetDumpDisplayString(bool) const
{
    return TavikUtilities::formatString("%s %llu", GetObserverClassNameHeirarchy(), m_observerId);
}

void IObserver::Dump(bool) const {}

ObserverRef IObserver::GetObserverRef(std::uint32_t priority) const { return ObserverRef(*this, priority); }

ObserverRef::ObserverRef(const IObserver& observer, std::uint32_t priority)
    : m_liveness(observer.m_liveness), m_observerId(observer.m_observerId), m_priority(priority)
{
}

IObserver* ObserverRef::GetObserver() const
{
    // This keeps the token alive, not the observer, which must outlive the use of the returned
    // pointer.
    const std::shared_ptr<IObserver*> alive = m_liveness.lock();
    return alive ? *alive : nullptr;
}
