// The per-user in-memory cache in front of the user-interface plug-in's
// device-capability answers. For a printer whose driver finished installing,
// an answer asked again within the interval (3 seconds since the printer's
// and user's answers were last dropped) comes from
// DeviceCapabilitesInMemoryCache; the first query after the interval drops
// them and starts the interval again, so that no answer is older than it
// however often the printer is asked. A size
// query of a list also fetches the list, so that the call with the buffer
// that usually follows is a hit.
#pragma once

#include <cstdint>
#include <functional>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class DeviceCapabilitiesCacheFront {
public:
    // The uncached answer: (output, previous result, out result) -> result code.
    using Uncached = std::function<HRESULT(void* output, DWORD previousResult, DWORD* result)>;

    static constexpr std::uint32_t kIdleIntervalSeconds = 3;
    // The diagnostic counters: a hit, a dropped bucket, an uncached answer.
    static constexpr std::uint32_t kHitCounter = 64;
    static constexpr std::uint32_t kExpiredCounter = 60;
    static constexpr std::uint32_t kUncachedCounter = 65;
    // Counters count up to this total only.
    static constexpr std::int64_t kCounterLimit = 1000;

    // Answers the capability for the printer (named by printerName) through
    // the cache. previousResult is the caller's: for a list asked with a
    // buffer it is the buffer's capacity in elements when known (neither 0
    // nor DEVCAPS_UNKNOWN_CAPACITY), and a cached list is then copied only
    // as far as that capacity reaches.
    static HRESULT Answer(HANDLE printer, const CXString& printerName, std::uint16_t capability, void* output,
                          DWORD previousResult, DWORD* result, const Uncached& uncached);

    // The key of the idle interval: printer, user and "DCCheckInterval",
    // joined by underscores, with characters a file name cannot hold made
    // underscores too.
    static CXString CheckIntervalKey(const CXString& printerName, const CXString& userName);

    // A successful answer: S_OK or the capabilities object's list code.
    static bool IsAnswered(HRESULT code);
};

// Counts a device-capability diagnostic counter for the printer, up to the
// limit.
void IncrementDeviceCapabilitiesProcmonDiagnosticCounter(HANDLE printer, std::uint32_t counter);
