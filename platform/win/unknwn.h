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
