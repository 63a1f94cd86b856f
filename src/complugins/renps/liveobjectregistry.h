// The set of live objects of one kind in the module (the rendering objects,
// the PDEV objects): what is inserted is removed again when the object goes.
// At the module's unloading the registry is closed first and what is left
// is handed to the closing action, so no object outlives the module; a
// closed registry is never touched again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>

template <class T>
class LiveObjectRegistry {
public:
    explicit LiveObjectRegistry(const char* logName) : m_logName(logName) {}
    LiveObjectRegistry(const LiveObjectRegistry&) = delete;
    LiveObjectRegistry& operator=(const LiveObjectRegistry&) = delete;

    // Both do nothing once the registry is closed.
    void Insert(T* object)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_closed) {
            m_objects.insert(object);
            ++m_statistics[0];
        }
    }
    void Erase(T* object)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_closed) {
            m_objects.erase(object);
            ++m_statistics[1];
        }
    }
    bool IsClosed() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_closed;
    }
    std::size_t Count() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_objects.size();
    }
    // Closes the registry and hands every object still in it to dispose.
    void Close(const std::function<void(T*)>& dispose)
    {
        std::set<T*> left;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_closed) {
                return;
            }
            m_closed = true;
            left.swap(m_objects);
        }
        for (T* object : left) {
            dispose(object);
        }
    }
    const std::string& LogName() const { return m_logName; }

private:
    mutable std::mutex m_lock;
    std::set<T*> m_objects;
    bool m_closed = false;
    std::string m_logName;
    std::array<std::uint64_t, 8> m_statistics{};
};
