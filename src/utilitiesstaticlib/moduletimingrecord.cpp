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
    // The wall-clock seconds of the local time zone, as the clock on the
    // user's wall shows them.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::int64_t seconds = static_cast<std::int64_t>(now);
    if (::localtime_r(&now, &local) != nullptr) {
        seconds += local.tm_gmtoff;
    }
    slot.localTimeSeconds.store(seconds);
    slot.taken.store(true);
}

ModuleTimingRecord::Stamp ModuleTimingRecord::Read(const Slot& slot)
{
    Stamp stamp;
    stamp.taken = slot.taken.load();
    stamp.counter = slot.counter.load();
    stamp.localTimeSeconds = slot.localTimeSeconds.load();
    return stamp;
}
