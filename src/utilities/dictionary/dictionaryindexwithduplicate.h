// A hash index that holds any number of entries per key. Traits hashes a key
// (operator()(key)) and compares two keys (operator()(a, b)). It never owns
// entries, so it never serves as a dictionary's primary index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/throwexception.h"
#include "utilities/dictionary/dictionaryfixedkeys.h"
#include "utilities/dictionary/dictionaryindex.h"

template <class Key, class Entry, class Traits>
class DictionaryIndexWithDuplicate : public DictionaryIndex<Entry> {
public:
    using KeyType = Key;
    // Each key's entries in the order they were added.
    using Table = std::unordered_map<Key, std::vector<Entry*>, Traits, Traits>;
    using FixedKeys = DictionaryFixedKeys<Key, Entry>;

    // Answers the layer's keys from then on, its entries before the
    // index's own under each key (set before any entry is added); the layer
    // must outlive the index.
    void SetFixedKeys(FixedKeys* layer) { m_pFixed = layer; }
    FixedKeys* GetFixedKeys() const { return m_pFixed; }

    Entry* GetStoredEntryRef(const Entry& entry) override
    {
        bool moreKeys = false;
        return GetNonConstEntryRefs(GetKey(entry, 0, moreKeys)).front();
    }

    // Entries under one key keep the order in which they were added: the new
    // one goes after the last one of its key.
    Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) override
    {
        moreKeys = false;
        Key key = GetKey(*entry, keyNumber, moreKeys);
        if (m_pFixed != nullptr && m_pFixed->TakeKey(*entry, keyNumber, key)) {
            return entry;
        }
        m_table.try_emplace(std::move(key)).first->second.push_back(entry);
        ++m_entryCount;
        return entry;
    }

    void AddAllEntriesToIndex(DictionaryIndex<Entry>&) const override {}

    bool HasFixedKeys() const override { return m_pFixed != nullptr; }

    // Erases, per key, the node of that very entry object when the index
    // holds it, else the first node whose entry equals the given entry.
    // Keys removed before a missing one stay removed.
    void RemoveIndexEntries(const Entry& entry) override
    {
        bool moreKeys = true;
        for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
            moreKeys = false;
            const Key key = GetKey(entry, keyNumber, moreKeys);
            if (m_pFixed != nullptr && m_pFixed->HoldsKey(entry, keyNumber)) {
                continue;  // the layer's keys stay with it
            }
            const auto found = m_table.find(key);
            if (found == m_table.end()) {
                Throw<ExceptionUnknownKeyRequest>(297, "RemoveIndexEntries");
            }
            std::vector<Entry*>& entries = found->second;
            auto first = std::find(entries.begin(), entries.end(), &entry);
            if (first == entries.end()) {
                first = std::find_if(entries.begin(), entries.end(), [&](const Entry* e) { return *e == entry; });
            }
            if (first == entries.end()) {
                Throw<ExceptionUnknownKeyRequest>(297, "RemoveIndexEntries");
            }
            entries.erase(first);
            --m_entryCount;
            if (entries.empty()) {
                m_table.erase(found);
            }
        }
    }

    void DeleteAllEntries() override {}

    bool HaveSameKeys(const Entry& a, const Entry& b) const override
    {
        const Traits equal;
        for (unsigned keyNumber = 0;; ++keyNumber) {
            bool moreA = false;
            bool moreB = false;
            if (!equal(GetKey(a, keyNumber, moreA), GetKey(b, keyNumber, moreB)) || moreA != moreB) {
                return false;
            }
            if (!moreA) {
                return true;
            }
        }
    }

    void Dump() const override {}

    std::vector<const Entry*> GetEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                      bool& moreKeys) const override
    {
        moreKeys = false;
        return GetEntryRefs(GetKey(entry, keyNumber, moreKeys));
    }

    std::vector<Entry*> GetNonConstEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                        bool& moreKeys) override
    {
        moreKeys = false;
        return GetNonConstEntryRefs(GetKey(entry, keyNumber, moreKeys));
    }

    // Key number keyNumber of the entry; sets moreKeys when another key follows.
    virtual Key GetKey(const Entry& entry, unsigned keyNumber, bool& moreKeys) const = 0;
    virtual CXString GetKeyAsString(const Key& key) const = 0;

    // Any number of entries may share a key.
    void CheckKeysAreFree(const Entry&, bool, const Entry*) const override {}

    // The entries under the key in the order they were added; throws
    // ExceptionUnknownKeyRequest when the key is absent.
    std::vector<const Entry*> GetEntryRefs(const Key& key) const
    {
        const std::vector<Entry*> entries = EntriesOf(key);
        return std::vector<const Entry*>(entries.begin(), entries.end());
    }

    std::vector<Entry*> GetNonConstEntryRefs(const Key& key) { return EntriesOf(key); }

    // For callers that must not throw.
    bool ContainsKey(const Key& key) const
    {
        return (m_pFixed != nullptr && m_pFixed->FindFixedEntry(key) != nullptr) || m_table.count(key) != 0;
    }

    // Calls visit with each entry under the key, in GetEntryRefs's order,
    // without building a list; an absent key visits nothing.
    template <class Visit>
    void ForEachEntryRef(const Key& key, Visit&& visit) const
    {
        if (m_pFixed != nullptr) {
            m_pFixed->VisitFixedEntries(
                key, [](void* context, Entry* entry) { (*static_cast<Visit*>(context))(static_cast<const Entry*>(entry)); },
                &visit);
        }
        if (const auto found = m_table.find(key); found != m_table.end()) {
            for (const Entry* entry : found->second) {
                visit(entry);
            }
        }
    }

    std::size_t GetKeyCount() const { return m_entryCount + (m_pFixed != nullptr ? m_pFixed->GetFixedKeyCount() : 0); }

private:
    // Both getters report as GetNonConstEntryRefs, which does the work.
    std::vector<Entry*> EntriesOf(const Key& key) const
    {
        std::vector<Entry*> entries;
        if (m_pFixed != nullptr) {
            m_pFixed->VisitFixedEntries(
                key, [](void* context, Entry* entry) { static_cast<std::vector<Entry*>*>(context)->push_back(entry); },
                &entries);
        }
        if (const auto found = m_table.find(key); found != m_table.end()) {
            entries.insert(entries.end(), found->second.begin(), found->second.end());
        }
        if (entries.empty()) {
            Throw<ExceptionUnknownKeyRequest>(418, "GetNonConstEntryRefs");
        }
        return entries;
    }

    // The method text names the template without its arguments: spelling them
    // as the compiler does is not portable, and the line tells the operation.
    template <class E>
    [[noreturn]] static void Throw(int line, const char* operation)
    {
        ThrowTavikException<E>("utilities/dictionary/dictionaryindexwithduplicate", line,
                               CXString("DictionaryIndexWithDuplicate::") + CXString(operation));
    }

    FixedKeys* m_pFixed = nullptr;  // not owned
    Table m_table;
    std::size_t m_entryCount = 0;  // over every key
};
