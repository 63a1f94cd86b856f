// Process-wide diagnostic counters: numbered totals that code raises at
// points worth watching from outside (how often device data reached a data
// model, for one). They are never stored.
#pragma once

#include <cstdint>

#include "win/windows.h"

namespace TavikUtilities {

// Adds the amount to the counter; the printer says whose work it was and is
// not kept.
void IncrementProcmonDiagnosticCounter(HANDLE printer, std::uint32_t counter, std::int64_t amount);
// Counts the counter up by one while its total is below the limit, so that a
// counter raised on every call of a busy path stops at a bound.
void IncrementProcmonDiagnosticCounterUpTo(HANDLE printer, std::uint32_t counter, std::int64_t limit);
// The counter's total in this process so far.
std::int64_t GetProcmonDiagnosticCounter(std::uint32_t counter);

}  // namespace TavikUtilities
