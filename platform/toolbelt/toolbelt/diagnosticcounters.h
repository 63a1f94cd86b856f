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
// The counter's total in this process so far.
std::int64_t GetProcmonDiagnosticCounter(std::uint32_t counter);

}  // namespace TavikUtilities
