// The root of every COM interface, as the plug-in boundary knows it: three
// slots in the platform's order and no virtual destructor, so that an object
// is only ever freed by its own Release. Each interface names its id as
// kIid; the ids of the interfaces this code base defines are its own.
#pragma once

#include <atomic>

#include "win/windows.h"

struct IUnknown {
    static constexpr IID kIid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::kIid;

// The reference count of one object: starts at 1 for its maker. Release
// answers the count left; the object deletes itself at 0.
class ComReferenceCount {
public:
    ULONG Increment() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Decrement() { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<ULONG> m_count{1};
};

// IUnknown for an object that shows the interface I and, through it, the
// interfaces I derives from that are named in Also: one reference for its
// maker; the last Release deletes it.
template <class I, class... Also>
class ComObject : public I {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IUnknown::kIid || iid == I::kIid || ((iid == Also::kIid) || ...)) {
            *object = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return m_references.Increment(); }
    ULONG Release() override
    {
        const ULONG left = m_references.Decrement();
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    ComReferenceCount m_references;
};

// The class object a module's DllGetClassObject hands out: slots in the
// platform's order after IUnknown's.
struct IClassFactory : public IUnknown {
    static constexpr IID kIid = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    // outer must be null (no aggregation); the new object is asked for iid.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    // Non-zero keeps the module loaded, zero lets it go again.
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr IID IID_IClassFactory = IClassFactory::kIid;
