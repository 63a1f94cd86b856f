// The process-wide cache of device-capability answers of the user-interface
// plug-in (the class name is spelled so). Applications ask the same
// capability many times in a row; an answer is kept per printer and user
// (one bucket each, named "<printer>_<user>") and per capability number, and
// the plug-in drops a bucket after its idle interval. Every operation runs
// under the class lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class DeviceCapabilitesInMemoryCache {
public:
    // One cached answer: the result code, the count a size query was given,
    // the count answered with data and the data bytes.
    struct Answer {
        HRESULT m_result = S_OK;
        std::uint32_t m_sizeQueryCount = 0;
        std::uint32_t m_dataCount = 0;
        std::vector<std::uint8_t> m_bytes;
    };

    // The singleton, made on first use under its creation lock.
    static DeviceCapabilitesInMemoryCache& GetInstance();

    // True on a hit, with the answer copied out.
    bool Lookup(const CXString& printer, const CXString& user, std::uint32_t capability, Answer& answer) const;
    // Stores or replaces the answer.
    void Insert(const CXString& printer, const CXString& user, std::uint32_t capability, const Answer& answer);
    // Drops every answer of the printer's and user's bucket.
    void Remove(const CXString& printer, const CXString& user);
    // Drops everything (tests start from an empty cache).
    void Clear();

    // The bucket's name: printer and user joined with an underscore.
    static CXString BucketName(const CXString& printer, const CXString& user);

private:
    DeviceCapabilitesInMemoryCache() = default;

    mutable std::mutex m_lock;
    std::map<CXString, std::map<std::uint32_t, Answer>> m_buckets;
};
