// The feature list cache: per setting, the SharedFeatureIdSet last computed
// for it, so the features of a list-of-features setting are not collected
// again on every request. The cached sets are shared with the callers that
// received them, so adding or removing a feature through the cache is seen
// by every holder of that set.
//
// Unbounded by default. A bounded cache keeps at most the entry limit and,
// when an insertion exceeds it, drops the eviction count of entries with the
// lowest merit: use weight x hits + age weight x (insertions since made)
// + idle weight x (insertions since last used). A limit of 0 disables it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ListOfValues;
class Settings;

class SettingIdCache {
public:
    // The name only labels the cache for its owner; it is not kept.
    explicit SettingIdCache(const CXString& name, bool bounded = false, std::int32_t entryLimit = 0,
                            std::int32_t evictionCount = 0, std::int32_t useWeight = 4, std::int32_t ageWeight = -1,
                            std::int32_t idleWeight = -3);
    // Copies the settings, the insertion counter and the entries (sharing
    // their sets).
    SettingIdCache(const SettingIdCache& other) = default;
    SettingIdCache& operator=(const SettingIdCache& other) = default;
    ~SettingIdCache();

    // True on a hit, out then sharing the cached set.
    bool Lookup(const SettingIdentifier& key, SharedFeatureIdSet& out);
    // Stores the set under a copy of the key, or replaces the set of a key
    // already present.
    void Insert(const SettingIdentifier& key, const SharedFeatureIdSet& set);
    // The cached set; on a miss a new set of the features held by the list
    // (without one, by the key's list-of-values setting read from the
    // settings), inserted under a copy of the key.
    SharedFeatureIdSet GetOrCollectFeaturesOfListOfFeatures(const Settings& settings, const SettingIdentifier& key,
                                                            const ListOfValues* list = nullptr);
    // The cached set, or a new empty one; nothing is inserted.
    SharedFeatureIdSet GetCachedFeatures(const SettingIdentifier& key);
    void Forget(const SettingIdentifier& key);
    // Every entry; the sets are collected again when next asked for.
    void ForgetAll() { m_entries.clear(); }
    // The key's cached set (made and inserted when absent) grown by ids.
    SharedFeatureIdSet AddFeatures(const SettingIdentifier& key, const SetOfSharedFeatureIds& ids);
    // The key's cached set (made and inserted when absent) without feature.
    SharedFeatureIdSet RemoveFeature(const SettingIdentifier& key, const FeatureId& feature);
    // Every entry in key order, without marking a use.
    void ForEach(const std::function<void(const SettingIdentifier& key, const SharedFeatureIdSet& set)>& visit) const;

private:
    struct Entry {
        SharedFeatureIdSet set;
        std::int32_t created;
        std::int32_t lastUse;
        std::int32_t hits;
    };
    using Key = TvkSharedPtr<const SettingIdentifier>;
    using Entries = std::map<Key, Entry, SharedPtrCompare>;

    bool IsDisabled() const { return m_bBounded && m_nEntryLimit == 0; }
    // Marks a use of the entry.
    void Touch(Entry& entry);
    // Drops n entries of lowest merit, never keep.
    void Evict(std::int32_t n, Entries::iterator keep);
    // The key's entry, its set made and inserted when absent.
    SharedFeatureIdSet GetOrInsertEmpty(const SettingIdentifier& key);

    bool m_bBounded;
    std::int32_t m_nEntryLimit;
    std::int32_t m_nEvictionCount;
    std::int32_t m_nUseWeight;
    std::int32_t m_nAgeWeight;
    std::int32_t m_nIdleWeight;
    std::int32_t m_nInsertionCounter = 0;
    Entries m_entries;
};
