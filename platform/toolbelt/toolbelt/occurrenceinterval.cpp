#include "toolbelt/occurrenceinterval.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace {

struct OccurrenceTable {
    std::mutex lock;
    TavikUtilities::OccurrenceClock clock;
    std::unordered_map<CXString, std::uint64_t> stamps;
};

OccurrenceTable& Occurrences()
{
    static OccurrenceTable table;
    return table;
}

// Called with the table locked.
std::uint64_t OccurrenceNow(const OccurrenceTable& table)
{
    if (table.clock) {
        return table.clock();
    }
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

namespace TavikUtilities {

bool OccurrenceIntervalInSecondsHasExpired(const CXString& key, std::uint32_t seconds)
{
    OccurrenceTable& table = Occurrences();
    const std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.stamps.find(key);
    if (found == table.stamps.end()) {
        return true;
    }
    const std::uint64_t now = OccurrenceNow(table);
    return now > found->second && now - found->second > std::uint64_t{seconds} * 1000;
}

void SetLastOccurrenceTimeToNow(const CXString& key)
{
    OccurrenceTable& table = Occurrences();
    const std::lock_guard<std::mutex> guard(table.lock);
    table.stamps[key] = OccurrenceNow(table);
}

void SetOccurrenceClock(OccurrenceClock clock)
{
    OccurrenceTable& table = Occurrences();
    const std::lock_guard<std::mutex> guard(table.lock);
    table.clock = std::move(clock);
    table.stamps.clear();
}

}  // namespace TavikUtilities
