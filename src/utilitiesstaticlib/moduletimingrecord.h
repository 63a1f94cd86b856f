// When this module was attached to its process and detached from it: each
// module carries its own record (this library is compiled into every
// module), stamped by the module's entry. A stamp holds the monotonic
// high-resolution counter in nanoseconds and the local wall-clock time at
// that moment, so that the times of several modules can be lined up in a
// trace and read by a person.
#pragma once

#include <atomic>
#include <cstdint>

class ModuleTimingRecord {
public:
    struct Stamp {
        bool taken = false;
        std::uint64_t counter = 0;       // steady clock, nanoseconds
        std::int64_t localTimeSeconds = 0;  // local wall-clock time, seconds since 1970
    };

    static ModuleTimingRecord& Instance();

    void StampAttach() { Take(m_attach); }
    void StampDetach() { Take(m_detach); }
    Stamp GetAttach() const { return Read(m_attach); }
    Stamp GetDetach() const { return Read(m_detach); }

private:
    // Lock-free and trivially destructible, so the detach stamp can still be
    // taken while the module's other statics are being destroyed.
    struct Slot {
        std::atomic<bool> taken{false};
        std::atomic<std::uint64_t> counter{0};
        std::atomic<std::int64_t> localTimeSeconds{0};
    };
    static void Take(Slot& slot);
    static Stamp Read(const Slot& slot);

    Slot m_attach;
    Slot m_detach;
};
