// A re-entrant critical section, and a guard that holds one for its lifetime.
#pragma once

#include <mutex>

class CriticalResource {
public:
    CriticalResource() = default;
    CriticalResource(const CriticalResource&) = delete;
    CriticalResource& operator=(const CriticalResource&) = delete;

    // The owning thread may enter again; each Enter needs its Leave, on the
    // same thread. Throws ExceptionFailedLockResource when the lock fails.
    void Enter();
    void Leave();
    // Enters without waiting; false when another thread holds the resource.
    bool TryEnter();

private:
    std::recursive_mutex m_mutex;
};

class OwnedCriticalResource {
public:
    explicit OwnedCriticalResource(CriticalResource& resource) : m_resource(resource) { m_resource.Enter(); }
    ~OwnedCriticalResource() { m_resource.Leave(); }

    OwnedCriticalResource(const OwnedCriticalResource&) = delete;
    OwnedCriticalResource& operator=(const OwnedCriticalResource&) = delete;

private:
    CriticalResource& m_resource;
};
