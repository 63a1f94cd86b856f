/*
 * Keeps process-wide totals in one map behind one mutex, so threads may raise and read them at the
 * same time. Each function takes the lock for its whole access, and a counter starts at 0 when it
 * is first raised.
 */
#include "toolbelt/diagnosticcounters.h"

#include <map>
#include <mutex>

namespace {

struct DiagnosticCounters {
    std::mutex mutex;
    std::map<std::uint32_t, std::int64_t> totals;
};

DiagnosticCounters& Counters()
{
    static DiagnosticCounters counters;
    return counters;
}

}  // namespace

namespace TavikUtilities {

void IncrementProcmonDiagnosticCounter(HANDLE, std::uint32_t counter, std::int64_t amount)
{
    DiagnosticCounters& counters = Counters();
    std::lock_guard<std::mutex> lock(counters.mutex);
    counters.totals[counter] += amount;
}

void IncrementProcmonDiagnosticCounterUpTo(HANDLE, std::uint32_t counter, std::int64_t limit)
{
    DiagnosticCounters& counters = Counters();
    std::lock_guard<std::mutex> lock(counters.mutex);
    std::int64_t& total = counters.totals[counter];
    if (total < limit) {
        ++total;
    }
}

std::int64_t GetProcmonDiagnosticCounter(std::uint32_t counter)
{
    DiagnosticCounters& counters = Counters();
    std::lock_guard<std::mutex> lock(counters.mutex);
    // A lookup with find adds no entry for a counter that was never raised.
    const auto found = counters.totals.find(counter);
    return found != counters.totals.end() ? found->second : 0;
}

}  // namespace TavikUtilities
