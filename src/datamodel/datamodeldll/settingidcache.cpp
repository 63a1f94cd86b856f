/*
 * Maps setting identifiers to shared feature sets and, when bounded, evicts the entries of lowest
 * merit after an insertion. Searches use a view of the caller's key, while an insertion stores its
 * own copy. The insertion counter serves as the clock: it advances when a new entry is added, so
 * age and idle time are measured in insertions, not in time or lookups. Adding or removing
 * features first fetches the key's shared set and then changes it in place.
 */
#include "datamodel/datamodeldll/settingidcache.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settings.h"

SettingIdCache::SettingIdCache(const CXString&, bool bounded, std::int32_t entryLimit, std::int32_t evictionCount,
                               std::int32_t useWeight, std::int32_t ageWeight, std::int32_t idleWeight)
    : m_bBounded(bounded),
      m_nEntryLimit(entryLimit),
      m_nEvictionCount(evictionCount),
      m_nUseWeight(useWeight),
      m_nAgeWeight(ageWeight),
      m_nIdleWeight(idleWeight)
{
}

SettingIdCache::~SettingIdCache() = default;

void SettingIdCache::Touch(Entry& entry)
{
    // By default both numbers are 0 and thus equal, so an unbounded cache counts uses too, unless
    // it was given two different numbers.
    if (m_bBounded || m_nEntryLimit == m_nEvictionCount) {
        entry.lastUse = m_nInsertionCounter;
        ++entry.hits;
    }
}

bool SettingIdCache::Lookup(const SettingIdentifier& key, SharedFeatureIdSet& out)
{
    if (IsDisabled()) {
        return false;
    }
    const auto it = m_entries.find(Key(&key, false));
    if (it == m_entries.end()) {
        return false;
    }
    out = it->second.set;
    Touch(it->second);
    return true;
}

void SettingIdCache::Insert(const SettingIdentifier& key, const SharedFeatureIdSet& set)
{
    if (IsDisabled()) {
        return;
    }
    const auto found = m_entries.find(Key(&key, false));
    if (found != m_entries.end()) {
        // Replacing the set counts as a use, but the entry keeps its creation stamp and the
        // counter does not advance.
        found->second.set = set;
        Touch(found->second);
        return;
    }
    const auto inserted =
        m_entries.emplace(MakeTvkShared<const SettingIdentifier>(key),
                          Entry{set, m_nInsertionCounter, m_nInsertionCounter, 0})
            .first;
    // With a limit of 100 and an eviction count of 10, the 101st entry triggers the eviction and
    // 91 remain. A negative limit acts as 0 here, so each new entry leads to an eviction attempt.
    if (m_bBounded && m_entries.size() > static_cast<std::size_t>(std::max<std::int32_t>(m_nEntryLimit, 0))) {
        Evict(m_nEvictionCount, inserted);
    }
    // The counter is only a time stamp; it wraps instead of overflowing.
    m_nInsertionCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nInsertionCounter) + 1u);
}

void SettingIdCache::Evict(std::int32_t n, Entries::iterator keep)
{
    if (n <= 0) {
        return;
    }
    // An eviction count equal to the limit means starting over: everything but the new entry goes,
    // with no rating.
    if (m_nEntryLimit == m_nEvictionCount) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            it = it == keep ? std::next(it) : m_entries.erase(it);
        }
        return;
    }
    struct Rated {
        std::int64_t merit;
        Entries::iterator entry;
    };
    const std::int64_t now = m_nInsertionCounter;
    std::vector<Rated> rated;
    rated.reserve(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it == keep) {
            continue;
        }
        const Entry& e = it->second;
        // With the default weights 4, -1 and -3, an entry with 3 hits, made 10 insertions ago and
        // last used 2 ago, rates 12 - 10 - 6 = -4. An unused entry made 2 insertions ago rates 0 -
        // 2 - 6 = -8 and goes first. The products are formed in 64 bits so that they cannot
        // overflow.
        rated.push_back({std::int64_t{m_nUseWeight} * e.hits + std::int64_t{m_nAgeWeight} * (now - e.created) +
                             std::int64_t{m_nIdleWeight} * (now - e.lastUse),
                         it});
    }
    // Stable, so equal merits go in key order.
    std::stable_sort(rated.begin(), rated.end(), [](const Rated& a, const Rated& b) { return a.merit < b.merit; });
    const std::size_t count = std::min(rated.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < count; ++i) {
        // Erasing from a std::map leaves iterators to other entries valid, so the iterators
        // collected above can be used one after the other.
        m_entries.erase(rated[i].entry);
    }
}

SharedFeatureIdSet SettingIdCache::GetCachedFeatures(const SettingIdentifier& key)
{
    SharedFeatureIdSet set;
    Lookup(key, set);
    return set;
}

void SettingIdCache::Forget(const SettingIdentifier& key)
{
    m_entries.erase(Key(&key, false));
}

SharedFeatureIdSet SettingIdCache::GetOrInsertEmpty(const SettingIdentifier& key)
{
    SharedFeatureIdSet set;
    // On a disabled cache the insertion does nothing, and the caller gets a set that no later call
    // will find.
    if (!Lookup(key, set)) {
        Insert(key, set);
    }
    return set;
}

SharedFeatureIdSet SettingIdCache::AddFeatures(const SettingIdentifier& key, const SetOfSharedFeatureIds& ids)
{
    SharedFeatureIdSet set = GetOrInsertEmpty(key);
    // The ids may be the cached set itself, handed back by a caller that got it from here; a set
    // must not be inserted into itself.
    if (&set.GetSetRef() != &ids) {
        set.GetSetRef().insert(ids.begin(), ids.end());
    }
    return set;
}

SharedFeatureIdSet SettingIdCache::RemoveFeature(const SettingIdentifier& key, const FeatureId& feature)
{
    SharedFeatureIdSet set = GetOrInsertEmpty(key);
    set.GetSetRef().erase(TvkSharedPtr<const FeatureId>(&feature, SHARED_PTR_VIEW));
    return set;
}

SharedFeatureIdSet SettingIdCache::GetOrCollectFeaturesOfListOfFeatures(const Settings& settings,
                                                                        const SettingIdentifier& key,
                                                                        const ListOfValues* list)
{
    SharedFeatureIdSet cached;
    if (Lookup(key, cached)) {
        return cached;
    }
    // A list passed by the caller takes precedence over the settings. If no list is found, an
    // empty set is cached below, so the next request is a hit as well.
    if (list == nullptr && key.IsLeafListOfValuesParentSetting()) {
        bool parentUnspecified = false;
        const AttributeValue* value = settings.FindValue(key, parentUnspecified);
        if (value != nullptr && value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
            list = static_cast<const ListOfValues*>(value);
        }
    }
    SetOfSharedFeatureIds features;
    if (list != nullptr) {
        Settings::CollectFeatureIdsOfList(*list, features);
    }
    SharedFeatureIdSet collected(std::move(features));
    Insert(key, collected);
    return collected;
}

void SettingIdCache::ForEach(
    const std::function<void(const SettingIdentifier& key, const SharedFeatureIdSet& set)>& visit) const
{
    // The visitor must not drop the entry it is given, since the loop still needs that entry's
    // iterator to go on.
    for (const auto& [key, entry] : m_entries) {
        visit(*key, entry.set);
    }
}
