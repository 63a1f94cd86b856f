// One bucket of an in-memory cache whose entries are evicted by a weighted
// score: hits count for an entry, the time since its last use and since
// its insertion count against it (with the weights the bucket is made
// with; ages are measured on the bucket's insertion counter, which counts
// up once per new entry). When a new entry makes the bucket hold more than
// its capacity, the batch of entries with the lowest score goes, the new
// entry excepted. The bucket has no lock: its cache holds one for all of
// its buckets.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct WeightedCacheBucketParameters {
    bool enabled = true;
    std::size_t capacity = 0;
    std::size_t evictionBatch = 0;
    std::int64_t hitWeight = 0;
    std::int64_t insertAgeWeight = 0;
    std::int64_t useAgeWeight = 0;
};

template <class Key, class Value>
class WeightedCacheBucket {
public:
    struct Entry {
        Value value;
        std::uint64_t insertedAt = 0;
        std::uint64_t lastUsedAt = 0;
        std::uint64_t hits = 0;
    };

    explicit WeightedCacheBucket(const WeightedCacheBucketParameters& parameters, std::uint64_t counter = 0)
        : m_parameters(parameters), m_counter(counter)
    {
    }

    const WeightedCacheBucketParameters& GetParameters() const { return m_parameters; }
    std::uint64_t GetCounter() const { return m_counter; }
    std::size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }
    // A bucket that can hold anything: not enabled, or of some capacity.
    bool IsUsable() const { return !m_parameters.enabled || m_parameters.capacity != 0; }
    // Null when absent; nothing is counted.
    const Entry* Find(const Key& key) const
    {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : &found->second;
    }

    // An existing key gets the new value, its use stamped and a hit
    // counted; a new key is entered (nothing in an enabled bucket of
    // capacity 0) and may make the bucket evict.
    void Insert(const Key& key, Value value)
    {
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            found->second.value = std::move(value);
            found->second.lastUsedAt = m_counter;
            ++found->second.hits;
            return;
        }
        if (m_parameters.enabled && m_parameters.capacity == 0) {
            return;
        }
        Entry entry;
        entry.value = std::move(value);
        entry.insertedAt = m_counter;
        entry.lastUsedAt = m_counter;
        m_entries.emplace(key, std::move(entry));
        if (m_parameters.enabled && m_entries.size() > m_parameters.capacity) {
            Evict(key);
        }
        ++m_counter;
    }

    // A copy of the value when the usable bucket holds the key; an enabled
    // bucket stamps the use and counts the hit.
    bool Lookup(const Key& key, Value& value)
    {
        if (!IsUsable()) {
            return false;
        }
        const auto found = m_entries.find(key);
        if (found == m_entries.end()) {
            return false;
        }
        value = found->second.value;
        if (m_parameters.enabled) {
            found->second.lastUsedAt = m_counter;
            ++found->second.hits;
        }
        return true;
    }

    std::int64_t Score(const Entry& entry) const
    {
        const auto useAge = static_cast<std::int64_t>(m_counter - entry.lastUsedAt);
        const auto insertAge = static_cast<std::int64_t>(m_counter - entry.insertedAt);
        return static_cast<std::int64_t>(entry.hits) * m_parameters.hitWeight + useAge * m_parameters.useAgeWeight +
               insertAge * m_parameters.insertAgeWeight;
    }

private:
    // The batch of lowest scores goes, the new entry excepted; ties go by
    // key order, so the choice is repeatable.
    void Evict(const Key& newKey)
    {
        std::vector<std::pair<std::int64_t, Key>> scored;
        scored.reserve(m_entries.size());
        for (const auto& [key, entry] : m_entries) {
            if (!(key == newKey)) {
                scored.emplace_back(Score(entry), key);
            }
        }
        const std::size_t batch = std::min(m_parameters.evictionBatch, scored.size());
        std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(batch), scored.end(),
                          [](const auto& left, const auto& right) {
                              return left.first != right.first ? left.first < right.first
                                                               : left.second < right.second;
                          });
        for (std::size_t i = 0; i < batch; ++i) {
            m_entries.erase(scored[i].second);
        }
    }

    WeightedCacheBucketParameters m_parameters;
    std::uint64_t m_counter;
    std::map<Key, Entry> m_entries;
};
