// How long ago something last happened, by key, for the whole process: a
// throttle remembers when it last did its work and asks whether enough time
// has passed. The clock can be replaced, so that tests move time on without
// waiting.
#pragma once

#include <cstdint>
#include <functional>

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// Milliseconds on a clock that never goes back.
using OccurrenceClock = std::function<std::uint64_t()>;

// True when the key never occurred, or more than the seconds have passed
// since SetLastOccurrenceTimeToNow last stamped it.
bool OccurrenceIntervalInSecondsHasExpired(const CXString& key, std::uint32_t seconds);
void SetLastOccurrenceTimeToNow(const CXString& key);

// Replaces the clock (an empty one restores the steady clock) and forgets
// every stamp, which belonged to the previous clock.
void SetOccurrenceClock(OccurrenceClock clock);

}  // namespace TavikUtilities
