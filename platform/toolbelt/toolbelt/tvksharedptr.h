// The code base's smart pointers. TvkSharedPtr counts references without
// atomics: one family of shared pointers lives on one thread. Its control
// block comes from the calling thread's shared-pointer pool; the last release
// may happen on another thread, which returns the block to that thread's pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

template <class T>
using TvkUniquePtr = std::unique_ptr<T>;

// Type-erased, so one pool block size serves every T.
struct TvkSharedPtrControlBlock {
    void* pointer;            // the pointee as first owned
    void (*destroy)(void*);   // deletes through the type it was first owned as
    std::int32_t count;
    bool owns;
};

namespace TvkSharedPtrDetail {

// From the calling thread's shared-pointer pool; throws ExceptionOutOfMemory.
TvkSharedPtrControlBlock* NewControlBlock(void* pointer, void (*destroy)(void*), bool owns);
// Deletes the pointee when owned and returns the block to the calling thread's pool.
void Dispose(TvkSharedPtrControlBlock* block) noexcept;

template <class T>
void DeleteAs(void* pointer)
{
    static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
    delete static_cast<T*>(pointer);
}

}  // namespace TvkSharedPtrDetail

// Selects the constructor that shares another pointer's pointee seen as a
// derived class, without a check (as static_cast would).
enum SharedPtrStaticCastEnum { SHARED_PTR_STATIC_CAST };

// Selects the constructor of a view: a pointer to the pointee with no control
// block, so no count (use_count 0) and nothing ever deleted. It must not
// outlive the pointee; it serves to look a pointee up among shared pointers
// without a block made and freed for the look-up.
enum SharedPtrViewEnum { SHARED_PTR_VIEW };

template <class T>
class TvkSharedPtr {
public:
    TvkSharedPtr() noexcept = default;
    TvkSharedPtr(std::nullptr_t) noexcept {}  // NOLINT: null converts implicitly

    // owns=false: the pointee is never deleted. When no control block can be
    // had, an owned pointee is deleted before ExceptionOutOfMemory leaves.
    explicit TvkSharedPtr(T* p, bool owns = true)
    {
        if (p == nullptr) {
            return;
        }
        using Plain = std::remove_cv_t<T>;
        try {
            m_block = TvkSharedPtrDetail::NewControlBlock(const_cast<Plain*>(p), &TvkSharedPtrDetail::DeleteAs<Plain>,
                                                          owns);
        } catch (...) {
            if (owns) {
                delete p;
            }
            throw;
        }
        m_pointer = p;
    }

    TvkSharedPtr(T* p, SharedPtrViewEnum) noexcept : m_pointer(p) {}

    TvkSharedPtr(const TvkSharedPtr& other) noexcept : m_pointer(other.m_pointer), m_block(other.m_block)
    {
        AddReference();
    }
    TvkSharedPtr(TvkSharedPtr&& other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr)), m_block(std::exchange(other.m_block, nullptr))
    {
    }
    // Shares the other's control block, so deletion still goes through U.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    TvkSharedPtr(const TvkSharedPtr<U>& other) noexcept  // NOLINT: converts implicitly like a raw pointer
        : m_pointer(other.m_pointer), m_block(other.m_block)
    {
        AddReference();
    }

    // Shares the other's control block; the caller vouches for the class.
    template <class U>
    TvkSharedPtr(const TvkSharedPtr<U>& other, SharedPtrStaticCastEnum) noexcept
        : m_pointer(static_cast<T*>(other.m_pointer)), m_block(other.m_block)
    {
        AddReference();
    }

    ~TvkSharedPtr() { Release(); }

    TvkSharedPtr& operator=(const TvkSharedPtr& other) noexcept
    {
        TvkSharedPtr(other).Swap(*this);
        return *this;
    }
    TvkSharedPtr& operator=(TvkSharedPtr&& other) noexcept
    {
        TvkSharedPtr(std::move(other)).Swap(*this);
        return *this;
    }

    void reset() noexcept { TvkSharedPtr().Swap(*this); }

    T* get() const noexcept { return m_pointer; }
    T& operator*() const noexcept { return *m_pointer; }
    T* operator->() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }
    std::int32_t use_count() const noexcept { return m_block != nullptr ? m_block->count : 0; }

private:
    template <class U>
    friend class TvkSharedPtr;

    void AddReference() noexcept
    {
        if (m_block != nullptr) {
            ++m_block->count;
        }
    }
    void Release() noexcept
    {
        if (m_block != nullptr && --m_block->count == 0) {
            TvkSharedPtrDetail::Dispose(m_block);
        }
    }
    void Swap(TvkSharedPtr& other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        std::swap(m_block, other.m_block);
    }

    T* m_pointer = nullptr;
    TvkSharedPtrControlBlock* m_block = nullptr;
};

template <class T, class U>
bool operator==(const TvkSharedPtr<T>& a, const TvkSharedPtr<U>& b) noexcept
{
    return a.get() == b.get();
}

template <class T>
bool operator==(const TvkSharedPtr<T>& a, std::nullptr_t) noexcept
{
    return !a;
}

template <class T, class... Args>
TvkSharedPtr<T> MakeTvkShared(Args&&... args)
{
    return TvkSharedPtr<T>(new T(std::forward<Args>(args)...));
}

// Orders shared pointers by their pointees, for ordered sets; null sorts first.
struct SharedPtrCompare {
    template <class T, class U>
    bool operator()(const TvkSharedPtr<T>& a, const TvkSharedPtr<U>& b) const
    {
        if (!a || !b) {
            return !a && b;
        }
        return *a < *b;
    }
};
