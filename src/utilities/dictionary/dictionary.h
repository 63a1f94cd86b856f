// A store of entries reachable through several hash indexes. The first index
// added is the primary one: it owns the entries and holds each under its key
// number 0 only; every further index refers to the same objects.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolbelt/criticalresource.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/utctime.h"
#include "utilities/dictionary/dictionaryindex.h"
#include "win/windows.h"

template <class Entry>
class Dictionary {
public:
    Dictionary() : m_creatingThreadId(GetCurrentThreadId()) {}
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    virtual ~Dictionary()
    {
        if (!m_indexes.empty()) {
            m_indexes.front()->DeleteAllEntries();
        }
        for (auto& index : m_indexes) {
            index.reset();
        }
    }

    virtual void Dump() const
    {
        if (!m_indexes.empty()) {
            m_indexes.front()->Dump();
        }
    }

    // A later index is first filled from the primary index; if that throws,
    // the index is freed and the dictionary is unchanged.
    template <class Index>
        requires std::is_base_of_v<DictionaryIndex<Entry>, Index>
    Index* AddIndex(TvkUniquePtr<Index> index)
    {
        OwnedCriticalResource lock(m_lock);
        if (!m_indexes.empty()) {
            m_indexes.front()->AddAllEntriesToIndex(*index);
        }
        Index* added = index.get();
        m_indexes.push_back(TvkUniquePtr<DictionaryIndex<Entry>>(std::move(index)));
        return added;
    }

    // Every key of every index is checked before any is entered, so a clash
    // (ExceptionDuplicateDictionaryIndexEntry) leaves the dictionary as it was
    // and frees the entry. Needs the primary index.
    Entry* AddEntry(TvkUniquePtr<Entry> entry)
    {
        OwnedCriticalResource lock(m_lock);
        assert(!m_indexes.empty());
        CheckKeysAreFree(*entry, nullptr);
        bool moreKeys = false;
        m_indexes.front()->AddIndexEntry(entry.get(), 0, moreKeys);
        Entry* stored = entry.release();
        AddToSecondaryIndexes(stored);
        return stored;
    }

    // Rewrites the stored entry of oldEntry in place and re-indexes it, so
    // pointers to it stay valid. An absent old entry
    // (ExceptionUnknownKeyRequest) or a replacement key held by another entry
    // (ExceptionDuplicateDictionaryIndexEntry) changes nothing. oldEntry only
    // finds the stored entry (by key 0): the keys taken out are those the
    // stored entry holds, so an old copy whose other keys have gone stale
    // cannot leave it half-indexed.
    Entry* ReplaceEntry(const Entry& oldEntry, const Entry& replacement)
    {
        OwnedCriticalResource lock(m_lock);
        Entry* stored = GetPrimaryIndex().GetStoredEntryRef(oldEntry);
        CheckKeysAreFree(replacement, stored);
        // Copied before any index changes, so a failing copy changes nothing.
        Entry staged(replacement);
        for (auto& index : m_indexes) {
            index->RemoveIndexEntries(*stored);
        }
        *stored = std::move(staged);
        // The primary index takes the same object again, not a second one.
        bool moreKeys = false;
        m_indexes.front()->AddIndexEntry(stored, 0, moreKeys);
        AddToSecondaryIndexes(stored);
        return stored;
    }

    // For concrete dictionaries that rewrite a stored entry in place: throws
    // ExceptionDuplicateDictionaryIndexEntry when the candidate's keys clash
    // with an entry other than keyOwner (null for a new entry) in any index.
    void CheckKeysAreFree(const Entry& candidate, const Entry* keyOwner) const
    {
        for (std::size_t i = 0; i < m_indexes.size(); ++i) {
            m_indexes[i]->CheckKeysAreFree(candidate, i == 0, keyOwner);
        }
    }

    DictionaryIndex<Entry>& GetPrimaryIndex() const
    {
        assert(!m_indexes.empty());
        return *m_indexes.front();
    }

    // Held by ReplaceEntry, AddEntry and AddIndex, and by concrete
    // dictionaries around their own in-place rewrites; re-entrant.
    CriticalResource& GetLock() const { return m_lock; }

    const UtcTime& GetCreationTime() const { return m_creationTime; }
    DWORD GetCreatingThreadId() const { return m_creatingThreadId; }

private:
    void AddToSecondaryIndexes(Entry* stored)
    {
        for (std::size_t i = 1; i < m_indexes.size(); ++i) {
            m_indexes[i]->AddAllIndexEntries(stored);
        }
    }

    std::vector<TvkUniquePtr<DictionaryIndex<Entry>>> m_indexes;
    mutable CriticalResource m_lock;
    UtcTime m_creationTime;
    DWORD m_creatingThreadId;
};

// A new index of the kind, with the layer of fixed keys given (none when
// null), added to the dictionary and filled from its entries: an index a
// dictionary makes on the first call for it.
template <class Index, class Entry, class FixedKeys>
[[gnu::visibility("hidden")]] Index* AddNewIndex(Dictionary<Entry>& dictionary, FixedKeys* fixedKeys)
{
    auto index = std::make_unique<Index>();
    if (fixedKeys != nullptr) {
        index->SetFixedKeys(fixedKeys);
    }
    return dictionary.AddIndex(std::move(index));
}
