/*
 * Serves a capability query from stored bytes when it can, and otherwise runs the caller's
 * uncached function and stores what comes back. Answer works in three stages: it decides whether
 * the number and the printer's state allow caching, tries the stored record or drops the outdated
 * ones, then asks uncached and inserts. The element size steers all of this, since it turns counts
 * into bytes and marks the numbers that are not stored. Records and interval are both kept per
 * printer name and user, and are reset together.
 */
#include "complugins/tavikui/devicecapabilities/devicecapabilitiescachefront.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilityelements.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/filenamecompatible.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/user.h"
#include "win/devicecapabilities.h"

namespace {

// The driver counts as installed above this installation state.
constexpr std::int32_t kCacheFrontInstalledAbove = 15;

// Zero and DEVCAPS_UNKNOWN_CAPACITY say nothing about the buffer; any other value is read as a
// number of elements, not bytes.
bool IsKnownCapacity(DWORD previousResult)
{
    return previousResult != 0 && previousResult != DEVCAPS_UNKNOWN_CAPACITY;
}

}  // namespace

void IncrementDeviceCapabilitiesProcmonDiagnosticCounter(HANDLE printer, std::uint32_t counter)
{
    // The total is read before each increment: a counter at 999 still goes to 1000, and then
    // stands still.
    if (TavikUtilities::GetProcmonDiagnosticCounter(counter) < DeviceCapabilitiesCacheFront::kCounterLimit) {
        TavikUtilities::IncrementProcmonDiagnosticCounter(printer, counter, 1);
    }
}

CXString DeviceCapabilitiesCacheFront::CheckIntervalKey(const CXString& printerName, const CXString& userName)
{
    return TavikUtilities::MakeStringCompatibleWithFilenameCompatible(
        TavikUtilities::formatString("%s_%s_%s", printerName, userName, "DCCheckInterval"));
}

bool DeviceCapabilitiesCacheFront::IsAnswered(HRESULT code)
{
    // The two codes are compared exactly, so any other code, even another success code, reaches
    // the caller but is not stored.
    return code == S_OK || code == S_DEVCAPS_LIST_FROM_CACHE;
}

HRESULT DeviceCapabilitiesCacheFront::Answer(HANDLE printer, const CXString& printerName, std::uint16_t capability,
                                             void* output, DWORD previousResult, DWORD* result,
                                             const Uncached& uncached)
{
    DeviceCapabilitesInMemoryCache& cache = DeviceCapabilitesInMemoryCache::GetInstance();
    const std::optional<std::uint32_t> elementSize =
        capability >= DCX_SETUPFORCOLLECTION ? std::nullopt : DeviceCapabilityElementSize(capability);
    // An element size of 0 still counts as cacheable, so the presence of a value is tested and not
    // the value.
    const bool cacheable = elementSize.has_value();
    bool installed = false;
    const CXString userName = User::GetCurrentUserName();
    // The driver's state is asked only for cacheable numbers. For the others installed stays false
    // and the query goes straight to uncached.
    if (cacheable) {
        installed = PrintDriver::GetInstallationStateFromHandle(printer) > kCacheFrontInstalledAbove;
    }
    if (installed) {
        const CXString key = CheckIntervalKey(printerName, userName);
        const bool expired = TavikUtilities::OccurrenceIntervalInSecondsHasExpired(key, kIdleIntervalSeconds);
        if (!expired) {
            DeviceCapabilitesInMemoryCache::Answer cached;
            if (cache.Lookup(printerName, userName, capability, cached)) {
                IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kHitCounter);
                // Single values have no bytes to copy: they take the other branch even when a
                // buffer is given, and that buffer is left untouched.
                if (output != nullptr && *elementSize != 0) {
                    // Only as much as the caller's buffer holds, where its
                    // capacity is known.
                    std::size_t bytes = cached.m_bytes.size();
                    DWORD count = cached.m_dataCount;
                    if (IsKnownCapacity(previousResult)) {
                        // With 50 cached elements of 2 bytes and a capacity of 10, bytes becomes
                        // min(100, 20) = 20 and count becomes min(50, 10) = 10.
                        bytes = std::min<std::size_t>(bytes, std::size_t{previousResult} * *elementSize);
                        count = std::min<DWORD>(count, previousResult);
                    }
                    std::memcpy(output, cached.m_bytes.data(), bytes);
                    *result = count;
                } else {
                    *result = cached.m_sizeQueryCount;
                }
                return cached.m_result;
            }
        } else {
            // The interval runs from this emptying, not from the last query:
            // a steady stream of queries must not keep stale answers alive.
            cache.Remove(printerName, userName);
            // Without this restart the next query would find the interval expired again and empty
            // the cache once more.
            TavikUtilities::SetLastOccurrenceTimeToNow(key);
            IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kExpiredCounter);
        }
    }

    IncrementDeviceCapabilitiesProcmonDiagnosticCounter(printer, kUncachedCounter);
    const HRESULT code = uncached(output, previousResult, result);
    // A failed answer is not stored, so the next query asks again instead of repeating the failure
    // for the rest of the interval.
    if (!installed || !IsAnswered(code) || !cacheable) {
        return code;
    }
    const DWORD count = *result;
    DeviceCapabilitesInMemoryCache::Answer answer;
    answer.m_result = code;
    answer.m_sizeQueryCount = count;
    answer.m_dataCount = count;
    if (*elementSize == 0) {
        cache.Insert(printerName, userName, capability, answer);
    } else if (output != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(output);
        answer.m_bytes.assign(bytes, bytes + std::size_t{count} * *elementSize);
        cache.Insert(printerName, userName, capability, answer);
    } else if (count >= 1 && count <= kLargestPrefetchCount) {
        std::vector<std::uint8_t> buffer(std::size_t{count} * *elementSize, 0);
        // The buffer holds the count just answered.
        DWORD second = count;
        // The second call writes its count to a local, so the caller's *result keeps the count of
        // the size query whatever happens here.
        const HRESULT secondCode = uncached(buffer.data(), count, &second);
        // If the fetch fails or reports more elements than the buffer has room for, nothing is
        // stored and the first answer stands.
        if (IsAnswered(secondCode) && second <= count) {
            answer.m_result = secondCode;
            answer.m_dataCount = second;
            // Only the elements answered are kept.
            buffer.resize(std::size_t{second} * *elementSize);
            answer.m_bytes = std::move(buffer);
            cache.Insert(printerName, userName, capability, answer);
            return secondCode;
        }
    }
    return code;
}
