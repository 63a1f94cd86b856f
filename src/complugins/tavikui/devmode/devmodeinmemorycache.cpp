/*
 * Keeps merged DEVMODEs per printer and finds them again by a hash of DEVMODE bytes. Store is the
 * one place that makes a bucket; the other methods treat a missing bucket as an empty one. The
 * hash touches no shared state and so takes no lock, while the methods working on the map hold the
 * lock from the search to the end. Store and Lookup use the hash as given, so a caller has to deal
 * with 0, the answer for a DEVMODE that cannot be hashed, itself.
 */
#include "complugins/tavikui/devmode/devmodeinmemorycache.h"

#include "complugins/devmode/xdevmode.h"
#include "toolbelt/hash32.h"

namespace {

// The DEVMODE bytes the hash covers: n minus the private block's size plus
// its first 112 bytes.
constexpr std::size_t kDevmodeHashTail = 5844;
// Being above this keeps the subtraction of the tail from wrapping round: the smallest accepted
// size, 5901, leaves 57 bytes to hash.
constexpr std::size_t kDevmodeHashMinimum = 5900;

}  // namespace

WeightedCacheBucketParameters DevmodeInMemoryCache::GetBucketParameters()
{
    WeightedCacheBucketParameters parameters;
    parameters.enabled = true;
    parameters.capacity = 100;
    parameters.evictionBatch = 20;
    parameters.hitWeight = 4;
    parameters.insertAgeWeight = -1;
    parameters.useAgeWeight = -3;
    return parameters;
}

std::uint32_t DevmodeInMemoryCache::GetDevmodeCacheHash(DEVMODEW* devmode, std::size_t bufferSize)
{
    if (devmode == nullptr || devmode->dmSize == 0) {
        return 0;
    }
    const std::size_t total = static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra;
    // This comes before the search for the block, which is given the DEVMODE but not the buffer's
    // size. A buffer size of 0 means unknown and skips the comparison.
    if (total <= kDevmodeHashMinimum || (bufferSize != 0 && total > bufferSize)) {
        return 0;
    }
    const tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(devmode);
    if (block == nullptr) {
        return 0;
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(devmode);
    const auto* blockEnd = reinterpret_cast<const std::uint8_t*>(block) + XDevmode::kOemDevmodeSize;
    if (blockEnd > start + total) {
        return 0;
    }
    // For a DEVMODE of 6176 bytes the first 332 are hashed.
    return Hash32::AddToHash32(block->dwCrc, start, total - kDevmodeHashTail);
}

void DevmodeInMemoryCache::Invalidate(const CXString& printerName)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_buckets.find(printerName);
    if (found != m_buckets.end()) {
        // The emptied bucket stays in the map, so a later Store reuses it.
        found->second.Clear();
    }
}

void DevmodeInMemoryCache::Store(const CXString& printerName, std::uint32_t hash, const ByteBuffer& devmode)
{
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_buckets.find(printerName);
    if (found == m_buckets.end()) {
        found = m_buckets.emplace(printerName, Bucket(GetBucketParameters())).first;
    }
    found->second.Insert(hash, devmode);
}

bool DevmodeInMemoryCache::Lookup(const CXString& printerName, std::uint32_t hash, ByteBuffer& devmode)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_buckets.find(printerName);
    return found != m_buckets.end() && found->second.Lookup(hash, devmode);
}

std::size_t DevmodeInMemoryCache::GetEntryCount(const CXString& printerName)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_buckets.find(printerName);
    return found == m_buckets.end() ? 0 : found->second.Size();
}
