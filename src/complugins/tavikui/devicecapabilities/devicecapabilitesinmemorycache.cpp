#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"

#include <cstring>
#include <utility>

#include "toolbelt/formatstring.h"

namespace {

void DcimcPutDword(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t DcimcDword(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

}  // namespace

CXString DeviceCapabilitesInMemoryCache::BucketName(const CXString& printer, const CXString& user)
{
    return TavikUtilities::formatString("%s_%s", printer, user);
}

WeightedCacheBucketParameters DeviceCapabilitesInMemoryCache::EntryParameters()
{
    WeightedCacheBucketParameters parameters;
    parameters.enabled = true;
    parameters.capacity = kCapacity;
    parameters.evictionBatch = kEvictionBatch;
    parameters.hitWeight = kHitWeight;
    parameters.insertAgeWeight = kInsertAgeWeight;
    parameters.useAgeWeight = kUseAgeWeight;
    return parameters;
}

std::vector<std::uint8_t> DeviceCapabilitesInMemoryCache::PackRecord(const Answer& answer)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(answer.m_bytes.size() + 8);
    DcimcPutDword(bytes, static_cast<std::uint32_t>(answer.m_result));
    DcimcPutDword(bytes, answer.m_sizeQueryCount);
    DcimcPutDword(bytes, answer.m_dataCount);
    bytes.insert(bytes.end(), answer.m_bytes.begin(), answer.m_bytes.end());
    return bytes;
}

void DeviceCapabilitesInMemoryCache::StoreRecord(Entry& entry, std::uint32_t index, std::vector<std::uint8_t> bytes)
{
    entry.Insert(index, std::move(bytes));
}

const DeviceCapabilitesInMemoryCache::Entry* DeviceCapabilitesInMemoryCache::FindEntry(const CXString& printer,
                                                                                        const CXString& user) const
{
    const auto found = m_entries.find(BucketName(printer, user));
    return found == m_entries.end() ? nullptr : &found->second;
}

bool DeviceCapabilitesInMemoryCache::Lookup(const CXString& printer, const CXString& user, std::uint32_t capability,
                                            Answer& answer)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_entries.find(BucketName(printer, user));
    if (found == m_entries.end()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!found->second.Lookup(capability, bytes)) {
        return false;
    }
    if (bytes.size() >= kRecordHeaderSize) {
        answer.m_result = static_cast<HRESULT>(DcimcDword(bytes, 0));
        answer.m_sizeQueryCount = DcimcDword(bytes, 4);
        answer.m_dataCount = DcimcDword(bytes, 8);
        answer.m_bytes.assign(bytes.begin() + kRecordHeaderSize, bytes.end());
    }
    return true;
}

void DeviceCapabilitesInMemoryCache::Insert(const CXString& printer, const CXString& user, std::uint32_t capability,
                                            const Answer& answer)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    Entry& entry = m_entries.try_emplace(BucketName(printer, user), EntryParameters()).first->second;
    StoreRecord(entry, capability, PackRecord(answer));
}

void DeviceCapabilitesInMemoryCache::Remove(const CXString& printer, const CXString& user)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_entries.find(BucketName(printer, user));
    if (found != m_entries.end()) {
        found->second.Clear();
    }
}

void DeviceCapabilitesInMemoryCache::Clear()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
}

std::size_t DeviceCapabilitesInMemoryCache::GetRecordCount(const CXString& printer, const CXString& user) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const Entry* entry = FindEntry(printer, user);
    return entry == nullptr ? 0 : entry->Size();
}

std::uint64_t DeviceCapabilitesInMemoryCache::GetClock(const CXString& printer, const CXString& user) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const Entry* entry = FindEntry(printer, user);
    return entry == nullptr ? 0 : entry->GetCounter();
}

bool DeviceCapabilitesInMemoryCache::HoldsRecord(const CXString& printer, const CXString& user,
                                                 std::uint32_t capability) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const Entry* entry = FindEntry(printer, user);
    return entry != nullptr && entry->Find(capability) != nullptr;
}
