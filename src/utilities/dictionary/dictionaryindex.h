// The abstract index over the entries of a Dictionary.
#pragma once

#include <vector>

template <class Entry>
class DictionaryIndex {
public:
    DictionaryIndex() = default;
    DictionaryIndex(const DictionaryIndex&) = delete;
    DictionaryIndex& operator=(const DictionaryIndex&) = delete;

    virtual ~DictionaryIndex() = default;

    // The stored entry whose key number 0 equals that of the given entry.
    virtual Entry* GetStoredEntryRef(const Entry& entry) = 0;
    // Adds key number keyNumber of the entry; sets moreKeys when another key follows.
    virtual Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) = 0;
    // Adds every entry of this index, with all its keys, to the other index.
    virtual void AddAllEntriesToIndex(DictionaryIndex& other) const = 0;
    virtual void RemoveIndexEntries(const Entry& entry) = 0;
    // Deletes the entry objects; only the primary index owns them.
    virtual void DeleteAllEntries() = 0;
    virtual bool HaveSameKeys(const Entry& a, const Entry& b) const = 0;
    virtual void Dump() const = 0;
    virtual std::vector<const Entry*> GetEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                              bool& moreKeys) const = 0;
    virtual std::vector<Entry*> GetNonConstEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                                bool& moreKeys) = 0;

    // Throws ExceptionDuplicateDictionaryIndexEntry, changing nothing, when
    // adding the entry's keys (key 0 only with firstKeyOnly) would clash: a key
    // held by an entry other than keyOwner, or a key the entry yields twice.
    // keyOwner is the stored entry being rewritten, or null for a new entry.
    // Lets the dictionary refuse an entry before any index has changed.
    virtual void CheckKeysAreFree(const Entry& entry, bool firstKeyOnly, const Entry* keyOwner) const = 0;

    // Whether a layer answers for the keys of the dictionary's built-in
    // entries (DictionaryFixedKeys), so that they need not be added.
    virtual bool HasFixedKeys() const { return false; }

    // Adds every key of the entry, 0, 1, ... while more keys follow.
    void AddAllIndexEntries(Entry* entry)
    {
        bool moreKeys = true;
        for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
            moreKeys = false;
            AddIndexEntry(entry, keyNumber, moreKeys);
        }
    }
};
