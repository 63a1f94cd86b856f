// The process-wide cache of device-capability answers of the user-interface
// plug-in (the class name is spelled so). Applications ask the same
// capability many times in a row; an answer is kept per printer and user
// (one entry each, keyed "<printer>_<user>") and per capability number.
// Each entry is a WeightedCacheBucket of at most 100 records: the 101st
// evicts the 20 lowest rated (4 per hit, -1 per insertion since it was
// stored, -3 per insertion since it was last used), never itself. A record
// is packed as three 32-bit values (the result code, the count a size query
// was given, the count answered with data) and the data bytes. Emptying an
// entry keeps it, with its clock. Every operation runs under the class lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "complugins/devicecapabilities/weightedcachebucket.h"
#include "complugins/workflow/singletonbase.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class DeviceCapabilitesInMemoryCache : public SingletonBase<DeviceCapabilitesInMemoryCache> {
public:
    // One cached answer: the result code, the count a size query was given,
    // the count answered with data and the data bytes.
    struct Answer {
        HRESULT m_result = S_OK;
        std::uint32_t m_sizeQueryCount = 0;
        std::uint32_t m_dataCount = 0;
        std::vector<std::uint8_t> m_bytes;
    };
    // One per-key entry: records by capability number, each packed.
    using Entry = WeightedCacheBucket<std::uint32_t, std::vector<std::uint8_t>>;

    // What a new entry starts with.
    static constexpr std::size_t kCapacity = 100;
    static constexpr std::size_t kEvictionBatch = 20;
    static constexpr std::int64_t kHitWeight = 4;
    static constexpr std::int64_t kInsertAgeWeight = -1;
    static constexpr std::int64_t kUseAgeWeight = -3;
    // The three values in front of a record's bytes.
    static constexpr std::size_t kRecordHeaderSize = 12;

    virtual ~DeviceCapabilitesInMemoryCache() = default;

    // True when the entry holds a record of the capability; the answer is
    // copied out when the record holds its three values. The record's use is
    // stamped and its hit counted.
    bool Lookup(const CXString& printer, const CXString& user, std::uint32_t capability, Answer& answer);
    // Makes the entry when absent, then stores or replaces the record.
    void Insert(const CXString& printer, const CXString& user, std::uint32_t capability, const Answer& answer);
    // Empties the entry's records; the entry, its clock and its parameters
    // stay.
    void Remove(const CXString& printer, const CXString& user);
    // Drops every entry (tests start from an empty cache).
    void Clear();
    // The entry's record count and clock; 0 when there is no entry.
    std::size_t GetRecordCount(const CXString& printer, const CXString& user) const;
    std::uint64_t GetClock(const CXString& printer, const CXString& user) const;
    // Whether the entry holds a record of the capability; nothing is counted.
    bool HoldsRecord(const CXString& printer, const CXString& user, std::uint32_t capability) const;

    // The entry's key: printer and user joined by "%s_%s".
    static CXString BucketName(const CXString& printer, const CXString& user);
    // The three values, little-endian, then the bytes.
    static std::vector<std::uint8_t> PackRecord(const Answer& answer);

private:
    friend class SingletonBase<DeviceCapabilitesInMemoryCache>;
    DeviceCapabilitesInMemoryCache() = default;

    static WeightedCacheBucketParameters EntryParameters();
    // Stores the packed bytes under the index: a new record may make the
    // entry evict (the bucket's weighted eviction), an existing one has its
    // bytes replaced without the clock moving.
    static void StoreRecord(Entry& entry, std::uint32_t index, std::vector<std::uint8_t> bytes);
    const Entry* FindEntry(const CXString& printer, const CXString& user) const;

    mutable std::mutex m_lock;
    std::map<CXString, Entry> m_entries;
};
