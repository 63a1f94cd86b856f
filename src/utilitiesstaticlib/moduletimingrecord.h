// When this module was attached to its process and detached from it: each
// module carries its own record (this library is compiled into every
// module), stamped by the module's entry. A stamp holds the monotonic
// high-resolution counter in nanoseconds and the local wall-clock time at
// that moment, so that the times of several modules can be lined up in a
// trace and read by a person.
//
// The stamps are taken from a module's load and unload functions, which run
// inside the dynamic loader, possibly while the module's statics are being
// destroyed: taking one only reads the two clocks into lock-free slots. The
// wall-clock time is kept as UTC and turned into local time when the record
// is read, because the first local-time conversion in a process reads the
// time-zone database and allocates, which has no place in a module's load or
// unload. Whether a stamp was taken is asked with IsAttached, which converts
// nothing.
//
// The class is hidden in every module, inline members included, so that no
// module's entry ever runs, or stamps through, another module's copy.
#pragma once

#include <atomic>
#include <cstdint>

class __attribute__((visibility("hidden"))) ModuleTimingRecord {
public:
    struct Stamp {
        bool taken = false;
        std::uint64_t counter = 0;       // steady clock, nanoseconds
        std::int64_t localTimeSeconds = 0;  // local wall-clock time, seconds since 1970
    };

    static ModuleTimingRecord& Instance();

    void StampAttach() { Take(m_attach); }
    void StampDetach() { Take(m_detach); }
    // Whether the attach stamp was taken; safe where StampDetach is.
    bool IsAttached() const { return m_attach.taken.load(); }
    // The stamps with their local time in the zone in force now.
    Stamp GetAttach() const { return Read(m_attach); }
    Stamp GetDetach() const { return Read(m_detach); }

private:
    // Lock-free and trivially destructible, so the detach stamp can still be
    // taken while the module's other statics are being destroyed.
    struct Slot {
        std::atomic<bool> taken{false};
        std::atomic<std::uint64_t> counter{0};
        std::atomic<std::int64_t> utcSeconds{0};
    };
    static void Take(Slot& slot);
    static Stamp Read(const Slot& slot);

    Slot m_attach;
    Slot m_detach;
};
