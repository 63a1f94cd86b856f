// The process-wide cache of merged DEVMODEs: one weighted bucket per
// printer, entries keyed by the DEVMODE hash below and holding the merged
// DEVMODE's bytes. A repeated merge of the same DEVMODE by the same
// application within a few seconds reuses the earlier result. Every access
// takes the cache's one lock; the merge itself runs outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

#include "complugins/devicecapabilities/weightedcachebucket.h"
#include "complugins/workflow/singletonbase.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"

class DevmodeInMemoryCache : public SingletonBase<DevmodeInMemoryCache> {
public:
    using Bucket = WeightedCacheBucket<std::uint32_t, ByteBuffer>;
    // Every printer's bucket: enabled, 100 entries, evicted 20 at a time,
    // hits weigh 4, the insertion age -1 and the use age -3.
    static WeightedCacheBucketParameters GetBucketParameters();

    // The hash of a DEVMODE of n = dmSize + dmDriverExtra bytes (0 when
    // dmSize is 0): when n is above 5900 and the private block is found,
    // Hash32 over the first n - 5844 bytes seeded with the block's CRC (the
    // public part, the core driver's part and the block's first 112 bytes,
    // the CRC standing for the rest); 0 otherwise. A caller that knows its
    // buffer's size passes it: a DEVMODE claiming more gives 0, and so does
    // a block that does not end within the n bytes.
    static std::uint32_t GetDevmodeCacheHash(DEVMODEW* devmode, std::size_t bufferSize = 0);

    // Empties the printer's bucket, when there is one.
    void Invalidate(const CXString& printerName);
    // Makes the printer's bucket when missing, then enters or replaces the
    // entry.
    void Store(const CXString& printerName, std::uint32_t hash, const ByteBuffer& devmode);
    // A copy of the entry's bytes when the printer's usable bucket holds it
    // (the use and the hit are counted).
    bool Lookup(const CXString& printerName, std::uint32_t hash, ByteBuffer& devmode);
    // The number of entries in the printer's bucket (0 without one).
    std::size_t GetEntryCount(const CXString& printerName);

private:
    friend class SingletonBase<DevmodeInMemoryCache>;
    DevmodeInMemoryCache() = default;
    ~DevmodeInMemoryCache() = default;

    std::mutex m_lock;
    std::map<CXString, Bucket> m_buckets;
};
