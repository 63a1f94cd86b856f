#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"

DeviceCapabilitesInMemoryCache& DeviceCapabilitesInMemoryCache::GetInstance()
{
    // A function-local static is made once, under the compiler's own
    // creation lock.
    static DeviceCapabilitesInMemoryCache instance;
    return instance;
}

CXString DeviceCapabilitesInMemoryCache::BucketName(const CXString& printer, const CXString& user)
{
    return printer + CXString("_") + user;
}

bool DeviceCapabilitesInMemoryCache::Lookup(const CXString& printer, const CXString& user, std::uint32_t capability,
                                            Answer& answer) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto bucket = m_buckets.find(BucketName(printer, user));
    if (bucket == m_buckets.end()) {
        return false;
    }
    const auto entry = bucket->second.find(capability);
    if (entry == bucket->second.end()) {
        return false;
    }
    answer = entry->second;
    return true;
}

void DeviceCapabilitesInMemoryCache::Insert(const CXString& printer, const CXString& user, std::uint32_t capability,
                                            const Answer& answer)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_buckets[BucketName(printer, user)][capability] = answer;
}

void DeviceCapabilitesInMemoryCache::Remove(const CXString& printer, const CXString& user)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_buckets.erase(BucketName(printer, user));
}

void DeviceCapabilitesInMemoryCache::Clear()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_buckets.clear();
}
