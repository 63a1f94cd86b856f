#include "utilitiesstaticlib/moduletimingrecord.h"

#include <chrono>
#include <ctime>

namespace {

// Constant-initialised and trivially destructible: usable in the module's
// first constructor and last destructor alike.
constinit ModuleTimingRecord g_moduleTimingRecord;

}  // namespace

ModuleTimingRecord& ModuleTimingRecord::Instance()
{
    return g_moduleTimingRecord;
}

void ModuleTimingRecord::Take(Slot& slot)
{
    const auto counter = std::chrono::steady_clock::now().time_since_epoch();
    slot.counter.store(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(counter).count()));
    slot.utcSeconds.store(static_cast<std::int64_t>(std::time(nullptr)));
    slot.taken.store(true);
}

ModuleTimingRecord::Stamp ModuleTimingRecord::Read(const Slot& slot)
{
    Stamp stamp;
    stamp.taken = slot.taken.load();
    stamp.counter = slot.counter.load();
    // The wall-clock seconds of the local time zone, as the clock on the
    // user's wall shows them.
    const auto utc = static_cast<std::time_t>(slot.utcSeconds.load());
    std::tm local{};
    stamp.localTimeSeconds = static_cast<std::int64_t>(utc);
    if (stamp.taken && ::localtime_r(&utc, &local) != nullptr) {
        stamp.localTimeSeconds += local.tm_gmtoff;
    }
    return stamp;
}
