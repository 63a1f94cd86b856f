// A process-wide object of class T, made on first use under its creation
// lock (a caller that finds none takes the lock, looks again and makes it)
// and deleted at the module's unloading or when asked.
#pragma once

#include <atomic>
#include <mutex>

template <class T>
class SingletonBase {
public:
    static T& GetInstance()
    {
        static_cast<void>(&s_reaper);
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard<std::mutex> hold(CreationLock());
            instance = s_instance.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                instance = new T;
                s_instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }
    // Null when none was made.
    static T* GetInstanceIfMade() { return s_instance.load(std::memory_order_acquire); }
    static void DeleteInstance()
    {
        std::lock_guard<std::mutex> hold(CreationLock());
        delete s_instance.exchange(nullptr);
    }

protected:
    SingletonBase() = default;
    ~SingletonBase() = default;

private:
    static std::mutex& CreationLock()
    {
        static std::mutex lock;
        return lock;
    }
    // The module's unloading deletes what is left.
    struct Reaper {
        ~Reaper() { delete s_instance.exchange(nullptr); }
    };
    static inline std::atomic<T*> s_instance{nullptr};
    static inline Reaper s_reaper;
};
